#pragma once
// Test screens lay their boxes out the way a designer reads a mock-up: x right and y down from
// the parent's top-left corner, in canvas units.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kv_test {

inline engine::RectTransform& Box(const std::string& name, engine::GameObject& parent, float x,
                                  float y, float w, float h) {
    engine::RectTransform& rt = engine::RectTransform::Create(name, &parent);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, -y});
    return rt;
}

// A test screen's canvas, scaled and hit-tested as the game's canvases are.
inline engine::GameObject& ScreenCanvas(engine::Scene& scene) {
    engine::GameObject& canvas = scene.CreateObject("Canvas");
    engine::RectTransform::Of(canvas);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// The screen's panel (1400 x 700 at 100, 100) that its controls are laid out on.
inline engine::Image& ScreenPanel(engine::GameObject& canvas, engine::Color color) {
    engine::Image& panel =
        Box("Panel", canvas, 100, 100, 1400, 700).gameObject().AddComponent<engine::Image>();
    panel.color = color;
    return panel;
}

// A test screen's big tappable button (360 x 90 at x 60), named and labelled `name`.
inline engine::Button& LabelledButton(const std::string& name, engine::GameObject& panel, float y,
                                      engine::Color fill, engine::Color ink) {
    engine::Image& image =
        Box(name, panel, 60, y, 360, 90).gameObject().AddComponent<engine::Image>();
    image.color = fill;
    engine::Button& button = image.gameObject().AddComponent<engine::Button>();
    button.targetGraphic.Reset(&image);
    button.navigation = engine::NavigationMode::None;
    engine::RectTransform& rt = engine::RectTransform::Create("Label", &image.gameObject());
    rt.Stretch();
    engine::Text& t = rt.gameObject().AddComponent<engine::Text>();
    t.text = name;
    t.fontSize = 32;
    t.fontStyle = engine::FontStyleKind::Bold;
    t.color = ink;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return button;
}

}  // namespace kv_test
