#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Overrides the sizes a layout group or size fitter reads from an object. Negative values
// leave a size to the object's own content (its layout group or graphic).
class LayoutElement : public UiBehaviour {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    UiKind uiKind() const override { return UiKind::Layout; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<LayoutElement>(*this);
    }

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace engine
