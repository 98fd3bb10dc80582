/*
 * Switches toggles on and off and keeps their groups exclusive. Taps and submits go through Set,
 * which may refuse a change, stores the new state, has the group turn the other members off, then
 * fades the graphic and invokes the event. The group works back through Set on its members, so
 * both classes share the group's list and its allowSwitchOff flag.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/CloneMap.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// The copied group_ still names the source's group, and a copied ToggleGroup starts with an empty
// list. Clearing the reference and joining the mapped group through SetGroup enters the clone in
// that list.
void Toggle::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    map.Remap(graphic);
    ToggleGroup* g = map.Map(group_.get());
    group_.Reset();
    SetGroup(g);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get())
        old->Unregister(*this);
    group_.Reset(group);
    if (group != nullptr) {
        group->Register(*this);
        // A toggle that joins while on wins: the members already on go off, with their events.
        if (isOn_)
            group->NotifyToggleOn(*this, true);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    PlayEffect(true);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value)
        return;
    ToggleGroup* g = group_.get();
    // In a group that must keep one on, the one that is on stays on.
    if (!value && g != nullptr && !g->allowSwitchOff && isActiveAndEnabled()) {
        // The refusal leaves state, graphic and event untouched. An inactive or disabled toggle
        // skips this check and can go off.
        bool otherOn = false;
        for (const Ref<Toggle>& t : g->toggles_) {
            if (t && t.get() != this && t->isOn_)
                otherOn = true;
        }
        if (!otherOn)
            return;
    }
    // Stored before the group is told, so handlers of the toggles going off already see this one
    // on. With A on and B tapped, A's event comes first, then B's.
    isOn_ = value;
    if (value && g != nullptr)
        g->NotifyToggleOn(*this, notify);
    PlayEffect(toggleTransition == ToggleTransition::None);
    if (notify)
        onValueChanged.Invoke(isOn_);
}

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic.get())
        g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !IsInteractable() || !isActiveAndEnabled())
        return;
    SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData& e) {
    if (IsInteractable() && isActiveAndEnabled())
        SetIsOn(!isOn_);
    e.Use();
}

bool ToggleGroup::AnyTogglesOn() const {
    for (const Ref<Toggle>& t : toggles_) {
        if (t && t->isOn())
            return true;
    }
    return false;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Lifted for the loop, since Set would otherwise refuse to turn off the last toggle that is
    // on.
    allowSwitchOff = true;
    for (const Ref<Toggle>& t : toggles_) {
        if (Toggle* x = t.get())
            x->Set(false, notify);
    }
    allowSwitchOff = old;
}

void ToggleGroup::Register(Toggle& t) {
    for (const Ref<Toggle>& r : toggles_) {
        if (r == &t)
            return;
    }
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r == &t; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
    const bool old = allowSwitchOff;
    // With the flag raised, Set turns each member off without searching the group for another one
    // that is on.
    allowSwitchOff = true;
    for (const Ref<Toggle>& r : toggles_) {
        Toggle* t = r.get();
        if (t != nullptr && t != &on)
            t->Set(false, notify);
    }
    allowSwitchOff = old;
}

}  // namespace engine
