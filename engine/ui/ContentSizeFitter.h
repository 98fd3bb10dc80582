#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Sizes its own rectangle to its content's minimum or preferred size on the chosen axes.
class ContentSizeFitter : public UiBehaviour {
public:
    enum class FitMode : uint8_t { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    UiKind uiKind() const override { return UiKind::Layout; }
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<ContentSizeFitter>(*this);
    }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
