#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// Interfaces any component can implement to receive UI events. The event system sends an event
// to the first object, from the hit object up through its parents, that has an enabled
// component implementing the interface, and to every such component on that object.

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// A press and release on the same object, not cancelled by a drag away from it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// At the press, on the object that would be dragged; may turn the drag threshold off.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};
// Every frame, to the selected object (text entry reads the keyboard here).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};
// Enter on the selected object.
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& e) = 0;
};
// Escape on the selected object.
class ICancelHandler {
public:
    virtual ~ICancelHandler() = default;
    virtual void OnCancel(BaseEventData& e) = 0;
};

// The object that would receive H: `start` or the nearest ancestor with an enabled component
// implementing it (null when none).
template <class H>
GameObject* GetEventHandler(GameObject* start);
// Calls fn(H&) on every enabled component of `object` implementing H; false when none.
template <class H, class Fn>
bool Execute(GameObject* object, Fn&& fn);
// Execute on GetEventHandler<H>(start); returns the object that handled it, or null.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn);

// ---------------------------------------------------------------------------------------------

namespace detail {
template <class H>
bool HasHandler(const GameObject& object) {
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.GetComponentAt(i);
        if (c->enabled() && !c->IsDestroying() && dynamic_cast<H*>(c) != nullptr)
            return true;
    }
    return false;
}
}  // namespace detail

template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (GameObject* o = start; o != nullptr; o = o->parent()) {
        if (o->activeInHierarchy() && detail::HasHandler<H>(*o))
            return o;
    }
    return nullptr;
}

template <class H, class Fn>
bool Execute(GameObject* object, Fn&& fn) {
    if (object == nullptr || !object->activeInHierarchy())
        return false;
    // Handlers may add components; walk by index and re-check the count.
    bool any = false;
    const Ref<GameObject> keep(object);
    for (std::size_t i = 0; keep && i < object->componentCount(); ++i) {
        Component* c = object->GetComponentAt(i);
        if (!c->enabled() || c->IsDestroying())
            continue;
        if (H* h = dynamic_cast<H*>(c)) {
            any = true;
            fn(*h);
        }
    }
    return any;
}

template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
    GameObject* target = GetEventHandler<H>(start);
    if (target != nullptr)
        Execute<H>(target, fn);
    return target;
}

}  // namespace engine
