#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Clips everything below the object (and hit tests) to the object's rectangle without needing
// a graphic of its own.
class RectMask : public UiBehaviour {
public:
    RectMask() = default;
    RectMask(const RectMask&) = default;
    UiKind uiKind() const override { return UiKind::RectMask; }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RectMask>(*this); }
};

}  // namespace engine
