#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Clips everything below the object (and hit tests) to the object's rectangle, taken as its
// screen-aligned bounds. The object's own graphic is drawn unless showMaskGraphic is off.
class Mask : public UiBehaviour {
public:
    Mask() = default;
    Mask(const Mask&) = default;
    UiKind uiKind() const override { return UiKind::Mask; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Mask>(*this); }

    bool showMaskGraphic = true;
};

}  // namespace engine
