#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

// Marks a canvas as taking touches: graphics are hit-tested only under a canvas (on the object
// or above it) that carries an enabled GraphicRaycaster.
class GraphicRaycaster : public UiBehaviour {
public:
    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
    UiKind uiKind() const override { return UiKind::Raycaster; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<GraphicRaycaster>(*this);
    }
};

}  // namespace engine
