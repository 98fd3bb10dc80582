#pragma once

#include "engine/ui/UiBehaviour.h"

namespace engine {

class GameObject;

// Fades, locks or makes see-through a whole subtree: alpha multiplies down the hierarchy,
// interactable and blocksRaycasts must hold at every group above (up to one that ignores its
// parents).
class CanvasGroup : public UiBehaviour {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;
    UiKind uiKind() const override { return UiKind::CanvasGroup; }
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CanvasGroup>(*this);
    }

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

// The combined effect of every enabled group on and above an object.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);
// The state below `parent` after applying `group` (nullptr or disabled: unchanged).
GroupState ApplyGroup(const GroupState& parent, const CanvasGroup* group);

}  // namespace engine
