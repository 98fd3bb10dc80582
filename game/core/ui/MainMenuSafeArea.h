#pragma once
// Keeps its rectangle on the platform's safe area: the anchors follow the safe part of the
// screen, so the content stays clear of notches and rounded corners whatever the canvas scale.

#include "engine/core/Component.h"
#include "engine/render/Rect.h"

namespace kv {

class MainMenuSafeArea : public engine::Component {
public:
    MainMenuSafeArea() = default;
    MainMenuSafeArea(const MainMenuSafeArea&) = default;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<MainMenuSafeArea>(*this);
    }

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }

    // The safe area and screen size seen at the last application.
    engine::Rect last() const { return last_; }
    int lastWidth() const { return width_; }
    int lastHeight() const { return height_; }

private:
    void Refresh();
    void Apply(const engine::Rect& area, int width, int height);

    engine::Rect last_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace kv
