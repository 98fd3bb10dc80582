/*
 * Keeps one record per pointer and turns raw input into handler calls on the objects under it.
 * Process raycasts each pointer event and passes the hit to Down, Move or Up, which share the
 * pressed object, the drag object and the click eligibility through the pointer's data. Hover
 * keeps the chain of entered objects in step with the hit. The wheel and the selected object's
 * keyboard events come after all pointer events. Handlers can destroy objects or change the
 * selection, so targets are held in Refs and read again between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiRaycast.h"

namespace engine {

namespace {

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r == o; });
}

// An object already marked for destruction counts as gone, even while its Ref still resolves.
bool Alive(const Ref<GameObject>& r) {
    return r && !r->IsDestroying();
}

}  // namespace

EventSystem& EventSystem::Current() {
    static EventSystem system;
    return system;
}

void EventSystem::Reset() {
    pointers_.clear();
    selected_.Reset();
}

// Finds the pointer's record or adds one. Adding can move the vector's storage, so a reference
// from an earlier call must not be used after a new id has been added.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_) {
        if (p.data.pointerId == id)
            return p;
    }
    Pointer& p = pointers_.emplace_back();
    p.data.pointerId = id;
    return p;
}

const PointerEventData* EventSystem::PointerData(int pointerId) const {
    for (const Pointer& p : pointers_) {
        if (p.data.pointerId == pointerId)
            return &p.data;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* d = PointerData(pointerId);
    return d != nullptr && Alive(d->pointerEnter);
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    // While select or deselect handlers run, further selection changes from inside them are
    // ignored rather than nested.
    if (selecting_ || selected_.get() == object)
        return;
    selecting_ = true;
    BaseEventData e;
    if (GameObject* old = selected_.get())
        Execute<IDeselectHandler>(old, [&](IDeselectHandler& h) { h.OnDeselect(e); });
    // Switched between the two events: OnDeselect still sees the old object as selected, OnSelect
    // already sees the new one.
    selected_.Reset(object);
    if (object != nullptr)
        Execute<ISelectHandler>(object, [&](ISelectHandler& h) { h.OnSelect(e); });
    selecting_ = false;
}

void EventSystem::Hover(Pointer& p, GameObject* target) {
    // A null target doesn't return early: the entered object may have been destroyed, leaving
    // pointerEnter null while its ancestors in hovered still need their exit.
    if (p.data.pointerEnter == target && target != nullptr)
        return;
    // The new chain of entered objects: the target and its ancestors.
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = target; o != nullptr; o = o->parent())
        chain.emplace_back(o);
    // Only the difference between the chains is told. Moving from child B to child C of the same
    // parent exits B and enters C, while the parent hears nothing. Exits run from the child
    // upwards.
    for (const Ref<GameObject>& old : p.hovered) {
        GameObject* o = old.get();
        if (o != nullptr && !Contains(chain, o))
            Execute<IPointerExitHandler>(o,
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
    }
    // Walked backwards, so that parents are entered before their children.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = it->get();
        if (o != nullptr && !Contains(p.hovered, o))
            Execute<IPointerEnterHandler>(
                o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    }
    p.hovered = std::move(chain);
    p.data.pointerEnter.Reset(target);
}

void EventSystem::Down(Pointer& p, GameObject* hit) {
    PointerEventData& d = p.data;
    p.down = true;
    d.eligibleForClick = true;
    // A new pointer's delta was measured from its record's initial position, not from a real
    // movement, so a press starts at zero.
    d.delta = {};
    d.dragging = false;
    // Set again at each press, before OnInitializePotentialDrag below gets its chance to turn it
    // off for this one.
    d.useDragThreshold = true;
    d.used = false;
    d.pressPosition = d.position;
    d.pointerPressRaycast.Reset(hit);

    // Pressing anything but the selected object clears the selection; a selectable with
    // navigation selects itself in its own press handler.
    if (GetEventHandler<ISelectHandler>(hit) != selected_.get())
        SetSelectedGameObject(nullptr);
    Hover(p, hit);

    GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no press handler in the hierarchy, the click handler becomes the pressed object, so
    // that Up can still match it and send the click.
    if (pressed == nullptr)
        pressed = GetEventHandler<IPointerClickHandler>(hit);
    const double now = Time::unscaledTimeAsDouble();
    if (pressed != nullptr && pressed == d.pointerPress.get() && now - d.clickTime < 0.3)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress.Reset(pressed);
    d.rawPointerPress.Reset(hit);
    d.pointerDrag.Reset(GetEventHandler<IDragHandler>(hit));
    if (GameObject* drag = d.pointerDrag.get()) {
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
    }
}

void EventSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    GameObject* drag = d.pointerDrag.get();
    if (drag == nullptr)
        return;
    if (!d.dragging) {
        const Vec2 moved = d.position - d.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Squared lengths avoid a square root. With a threshold of 10, a move of (6, 7) gives 85 <
        // 100 and waits, while (6, 8) gives 100 and starts the drag.
        if (d.useDragThreshold && moved.SqrMagnitude() < threshold * threshold)
            return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (GameObject* pressed = d.pointerPress.get(); pressed != nullptr && pressed != drag) {
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        // Cleared so that later moves don't send another pointer up. If the pressed object is also
        // the dragged one, it keeps its press and can still be clicked.
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // Read again, because the handlers above may have destroyed the dragged object.
    if (GameObject* still = d.pointerDrag.get())
        Execute<IDragHandler>(still, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Move(Pointer& p, GameObject* hit) {
    p.data.pointerCurrentRaycast.Reset(hit);
    // The mouse hovers with no button held; a touch enters objects only while it is down.
    if (p.data.pointerId == kMousePointer || p.down)
        Hover(p, hit);
    if (p.down)
        Drag(p);
}

void EventSystem::Up(Pointer& p, GameObject* hit) {
    PointerEventData& d = p.data;
    p.down = false;
    if (GameObject* pressed = d.pointerPress.get())
        Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up after OnPointerUp, so changes made by that handler count. The click goes out only
    // if this is still the pressed object; otherwise a running drag may be dropped here.
    GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit);
    GameObject* pressed = d.pointerPress.get();
    if (pressed != nullptr && pressed == clickHandler && d.eligibleForClick) {
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    } else if (d.dragging && d.pointerDrag) {
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    }
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    // The drag state stays in place until the drop and end-drag handlers have run, as both receive
    // it in the event data.
    if (d.dragging) {
        if (GameObject* drag = d.pointerDrag.get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerDrag.Reset();
    // A lifted touch is over nothing, so whatever it had entered gets its exit.
    if (d.pointerId != kMousePointer)
        Hover(p, nullptr);
}

void EventSystem::Process(const Input& input) {
    for (const PointerEvent& e : input.PointerEvents()) {
        Pointer& p = PointerFor(e.id);
        // Must come before the position is overwritten, as it is the step from the previous one.
        p.data.delta = e.position - p.data.position;
        p.data.position = e.position;
        p.data.button = e.button;
        // Raycast anew for each event, so that what earlier handlers opened, closed or moved is
        // taken into account.
        GameObject* hit = UiRaycast::RaycastTop(e.position).object;
        p.data.pointerCurrentRaycast.Reset(hit);
        switch (e.action) {
            case PointerAction::Down:
                Down(p, hit);
                break;
            case PointerAction::Move:
                Move(p, hit);
                break;
            case PointerAction::Up:
                Up(p, hit);
                break;
        }
    }
    // Records of lifted touches are dropped, while the mouse keeps its record and with it the
    // hover state between frames.
    std::erase_if(pointers_,
                  [](const Pointer& p) { return !p.down && p.data.pointerId != kMousePointer; });

    if (input.ScrollDelta() != Vec2{}) {
        Pointer& mouse = PointerFor(kMousePointer);
        if (const PointerState* s = input.FindPointer(kMousePointer))
            mouse.data.position = s->position;
        mouse.data.scrollDelta = input.ScrollDelta();
        GameObject* hit = UiRaycast::RaycastTop(mouse.data.position).object;
        ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(mouse.data); });
        mouse.data.scrollDelta = {};
    }

    // An object being destroyed loses the selection without an OnDeselect.
    if (GameObject* s = selected_.get(); s != nullptr && s->IsDestroying())
        selected_.Reset();
    // One event is shared by the three calls below. If the update handler uses it, for instance in
    // text entry, Enter and Escape go no further.
    BaseEventData e;
    e.input = &input;
    if (GameObject* s = selected_.get())
        Execute<IUpdateSelectedHandler>(s,
                                        [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(e); });
    if (!sendNavigationEvents || e.used)
        return;
    if (GameObject* s = selected_.get()) {
        if (input.GetKeyDown(Key::Enter) || input.GetKeyDown(Key::KeypadEnter))
            Execute<ISubmitHandler>(s, [&](ISubmitHandler& h) { h.OnSubmit(e); });
    }
    // Read again, since the submit handler may have moved or cleared the selection.
    if (GameObject* s = selected_.get()) {
        if (input.GetKeyDown(Key::Escape))
            Execute<ICancelHandler>(s, [&](ICancelHandler& h) { h.OnCancel(e); });
    }
}

}  // namespace engine
