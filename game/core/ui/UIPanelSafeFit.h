#pragma once
// Shrinks a panel (uniform local scale) until it fits its parent with a margin on every side;
// grows it too when fillAvailableSpace is set. Waits while the window's entry motion runs, and
// refits when it ends.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/ConversationPanelMotion.h"

namespace kv {

class UIPanelSafeFit : public engine::Component {
public:
    static constexpr float MinimumScale = 0.1f;
    // Squared distance below which two sizes (or scales) count as equal.
    static constexpr float SameTolerance = 9.9999994e-11f;

    UIPanelSafeFit() = default;
    UIPanelSafeFit(const UIPanelSafeFit& other)
        : engine::Component(other),
          fillAvailableSpace(other.fillAvailableSpace),
          edgePadding(other.edgePadding) {}
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<UIPanelSafeFit>(*this);
    }

    bool fillAvailableSpace = false;
    float edgePadding = 16.0f;

    // Rescales the panel when its size or its parent's changed (or a refit is due).
    void Fit();
    // The scale a panel of `panel` size gets in a parent of `parent` size.
    static float ScaleFor(engine::Vec2 panel, engine::Vec2 parent, float padding, bool grow);

    bool dirty() const { return dirty_; }
    ConversationPanelMotion* motion() const { return motion_.get(); }

    void Awake() override { Cache(); }
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Fit(); }

private:
    void Cache();
    void Unsubscribe();

    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::RectTransform> parent_;
    engine::Ref<ConversationPanelMotion> motion_;
    engine::Ref<ConversationPanelMotion> subscribed_;
    engine::EventToken token_ = 0;
    engine::Vec2 lastSize_;
    engine::Vec2 lastParentSize_;
    engine::Vec2 seenSize_;
    bool dirty_ = true;
};

}  // namespace kv
