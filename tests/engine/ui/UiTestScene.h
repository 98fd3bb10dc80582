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
    }
    ~UiScene() { engine::Screen::SetSize(1600, 900); }

    engine::Canvas& MakeCanvas(std::string name, int order, bool raycaster = true) {
        engine::GameObject& go = engine::GameObject::Create(std::move(name));
        engine::RectTransform::Of(go);
        auto& c = go.AddComponent<engine::Canvas>();
        c.sortingOrder = order;
        go.AddComponent<engine::CanvasScaler>();
        if (raycaster) go.AddComponent<engine::GraphicRaycaster>();
        return c;
    }

    // x right and y down from the parent's top-left corner.
    static engine::RectTransform& Box(std::string name, engine::GameObject& parent, float x,
                                      float y, float w, float h) {
        engine::RectTransform& rt = engine::RectTransform::Create(std::move(name), &parent);
        rt.SetAnchors({0, 1}, {0, 1});
        rt.SetPivot({0, 1});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, -y});
        return rt;
    }
    static engine::Image& ImageBox(std::string name, engine::GameObject& parent, float x, float y,
                                   float w, float h) {
        return Box(std::move(name), parent, x, y, w, h).gameObject().AddComponent<engine::Image>();
    }

    engine::GameObject& root() { return canvas->gameObject(); }
    void Frame(double dt = 1.0 / 60.0) { engine_.Step(dt); }
    engine::Engine& eng() { return engine_; }

    engine::Canvas* canvas = nullptr;

private:
    engine::Engine engine_;
};

}  // namespace uitest
