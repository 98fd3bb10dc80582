/*
 * Combines canvas groups in two ways that follow the same rules: GroupStateOf climbs from an
 * object to its ancestors, while ApplyGroup takes one step down from a known parent state.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GroupState ApplyGroup(const GroupState& parent, const CanvasGroup* group) {
    if (group == nullptr || !group->enabled())
        return parent;
    if (group->ignoreParentGroups)
        return {group->alpha, group->interactable, group->blocksRaycasts};
    return {parent.alpha * group->alpha, parent.interactable && group->interactable,
            parent.blocksRaycasts && group->blocksRaycasts};
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState s;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        const RectTransform* rt = o->GetComponent<RectTransform>();
        const CanvasGroup* g = rt != nullptr ? rt->Parts().group : o->GetComponent<CanvasGroup>();
        if (g == nullptr || !g->enabled())
            continue;
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
        // Tested after the group's own values are merged: alpha 0.5 under a parent of 0.4 gives
        // 0.2, but 0.5 when it ignores parents. A disabled group never stops the climb.
        if (g->ignoreParentGroups)
            break;
    }
    return s;
}

}  // namespace engine
