/*
 * Gives UI tests a stage they drive by hand. The constructor resets the shared screen, font and
 * time settings, loads an empty scene, builds the screen in it and then connects a UI system to
 * the engine and the input. Time moves when a test calls Frame or Tap, and injected pointer events
 * wait for such a step. Screen and time settings are static, so the destructor sets them back to
 * fixed values for the next test.
 */
#pragma once
// A running engine with one loaded scene holding a screen built by the kit's recipe: an overlay
// canvas scaled from 1600 x 900 matched on height, a raycaster, and a "Safe Area".

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"

namespace kvtest {

class KitScene {
public:
    explicit KitScene(int screenW = 1600, int screenH = 900) {
        // The static settings come first, so the canvas below is built against the requested size
        // and not one left by an earlier test.
        engine::Screen::SetSize(screenW, screenH);
        engine::Screen::SetSafeAreaProvider(nullptr);
        engine::SetBuiltinFont(nullptr);
        engine::Time::SetTimeScale(1.0f);
        // The builder is empty: loading it provides a scene for the objects that the constructor
        // and the tests create themselves.
        engine_.scenes().RegisterScene("Kit", [](engine::Scene&) {});
        engine_.scenes().LoadScene("Kit");
        canvas = &MakeScreen("Screen", 0);
        safeArea = &kv::PhoneScreen::Stretch("Safe Area", canvas->gameObject());
        safeArea->gameObject().AddComponent<kv::MainMenuSafeArea>();
        system_ = std::make_unique<engine::UiSystem>(engine_, input);
    }
    ~KitScene() {
        // The UI system was built on engine_ and input, so it goes first, while both still exist.
        system_.reset();
        engine::Screen::SetSize(1600, 900);
        engine::Screen::SetSafeAreaProvider(nullptr);
        engine::Time::SetTimeScale(1.0f);
    }
    KitScene(const KitScene&) = delete;
    KitScene& operator=(const KitScene&) = delete;

    // Static, so tests can add further screens without going through the kit's own canvas; a
    // higher order draws on top.
    static engine::Canvas& MakeScreen(std::string name, int order) {
        engine::GameObject& go = engine::GameObject::Create(std::move(name));
        engine::RectTransform::Of(go);
        auto& c = go.AddComponent<engine::Canvas>();
        c.sortingOrder = order;
        go.AddComponent<engine::CanvasScaler>();
        go.AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    engine::GameObject& root() { return canvas->gameObject(); }
    engine::GameObject& safe() { return safeArea->gameObject(); }
    void Frame(double dt = 1.0 / 60.0) { engine_.Step(dt); }
    engine::Engine& eng() { return engine_; }

    // Press and release pointer 0 at a screen point, a frame each.
    void Tap(engine::Vec2 p) {
        // Down and up are handled in separate frames, so the button sees a press and then a
        // release.
        input.InjectPointer(engine::PointerAction::Down, 0, p);
        Frame();
        input.InjectPointer(engine::PointerAction::Up, 0, p);
        Frame();
    }
    // Aims at the centre of the object's rectangle; whatever lies on top at that point receives
    // the tap.
    void Tap(const engine::GameObject& object) { Tap(engine::ScreenRectOf(object).center()); }

    // Plain pointers to objects owned by the loaded scene, valid while it stays loaded.
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* safeArea = nullptr;
    engine::Input input;

private:
    engine::Engine engine_;
    std::unique_ptr<engine::UiSystem> system_;
};

}  // namespace kvtest
