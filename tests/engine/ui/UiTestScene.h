/*
 * Gives UI tests an engine, an input queue and a UI system that work together without a window.
 * The constructor sets the screen size, loads an empty scene, adds the root canvas and only then
 * creates the UI system on the engine and the input. Tests add boxes below root(), inject pointer
 * or key events, and step frames to have them handled. The screen size is global, so each scene
 * sets it on entry and the destructor puts back 1600 x 900.
 */
#pragma once
// A running engine with one loaded scene and a screen-space canvas, for UI tests.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/UiBox.h"

#include <memory>

namespace uitest {

class UiScene {
public:
    explicit UiScene(int screenW = 1600, int screenH = 900) {
        engine::Screen::SetSize(screenW, screenH);
        engine::Screen::SetSafeAreaProvider(nullptr);
        engine::SetBuiltinFont(nullptr);
        engine_.scenes().RegisterScene("UI", [](engine::Scene&) {});
        engine_.scenes().LoadScene("UI");
        canvas = &MakeCanvas("Canvas", 0);
        system_ = std::make_unique<engine::UiSystem>(engine_, input);
    }
    ~UiScene() {
        engine::Screen::SetSize(1600, 900);
        engine::Screen::SetSafeAreaProvider(nullptr);
    }

    engine::Canvas& MakeCanvas(std::string name, int order, bool raycaster = true) {
        engine::GameObject& go = engine::GameObject::Create(std::move(name));
        engine::RectTransform::Of(go);
        auto& c = go.AddComponent<engine::Canvas>();
        c.sortingOrder = order;
        go.AddComponent<engine::CanvasScaler>();
        // A canvas without this component is still drawn but takes no touches, which some tests
        // need for a cover that lets them through.
        if (raycaster)
            go.AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    // x right and y down from the parent's top-left corner.
    static engine::RectTransform& Box(const std::string& name, engine::GameObject& parent, float x,
                                      float y, float w, float h) {
        return kv_test::Box(name, parent, x, y, w, h);
    }
    static engine::Image& ImageBox(std::string name, engine::GameObject& parent, float x, float y,
                                   float w, float h) {
        return Box(std::move(name), parent, x, y, w, h).gameObject().AddComponent<engine::Image>();
    }

    engine::GameObject& root() { return canvas->gameObject(); }
    void Frame(double dt = 1.0 / 60.0) { engine_.Step(dt); }
    engine::Engine& eng() { return engine_; }

    // Canvas coordinates (x right, y down from the top-left, 1600 x 900) to screen pixels.
    engine::Vec2 At(float x, float y) const {
        // One factor taken from the height serves both axes, so the screen must keep the 16:9
        // shape. At 800 x 450 the factor is 0.5, and (800, 400) becomes (400, 250).
        const float s = static_cast<float>(engine::Screen::height()) / 900.0f;
        return {x * s, (900 - y) * s};
    }
    void Down(engine::Vec2 p, int id = 0) {
        // This only queues the event; a test that calls Down, Move or Up directly must step a
        // frame itself.
        input.InjectPointer(engine::PointerAction::Down, id, p);
    }
    void Move(engine::Vec2 p, int id = 0) {
        input.InjectPointer(engine::PointerAction::Move, id, p);
    }
    void Up(engine::Vec2 p, int id = 0) { input.InjectPointer(engine::PointerAction::Up, id, p); }
    // Press and release at one point, a frame each.
    void Tap(engine::Vec2 p) {
        Down(p);
        Frame();
        Up(p);
        Frame();
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4) {
        Down(from);
        Frame();
        // Counting from 1 to steps makes the last move land exactly on `to` before the release.
        // From x 0 to 100 in 4 steps the pointer visits 25, 50, 75 and 100.
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        Up(to);
        Frame();
    }
    void Key(engine::Key k) {
        // Press and release both arrive within the same frame.
        input.InjectKey(k, true);
        input.InjectKey(k, false);
        Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    engine::Canvas* canvas = nullptr;

private:
    // Members are destroyed in reverse order, so the engine has to stay declared before the input
    // and the UI system. The system then goes first, while both objects it was built on still
    // exist.
    engine::Engine engine_;

public:
    engine::Input input;

private:
    std::unique_ptr<engine::UiSystem> system_;
};

}  // namespace uitest
