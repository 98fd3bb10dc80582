#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Turns the frame's pointer, wheel and keyboard input into UI events, one pointer event at a
// time in the order they happened:
// - down: the selection is cleared unless the press lands on the selected object; pointer
//   enter; IPointerDown up the hierarchy (the object that takes it, or else the click handler,
//   becomes the pressed object); the drag handler gets IInitializePotentialDrag;
// - move: enter/exit as the pointer crosses objects; once it has moved pixelDragThreshold
//   pixels from the press (at once when the handler switched the threshold off) the drag
//   begins; dragging an object other than the pressed one cancels the press (pointer up, no
//   click), so a drag that starts on a button inside a scroll view scrolls instead;
// - up: IPointerUp to the pressed object, then IPointerClick when the release is over the same
//   click handler and nothing cancelled it; IDrop and IEndDrag for a drag; touches also exit.
// Then the wheel (IScroll under the mouse), the selected object's IUpdateSelected, and, unless
// that used the frame's keys, Enter as ISubmit and Escape as ICancel to the selected object.
class EventSystem {
public:
    static EventSystem& Current();

    void Process(const Input& input);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Sends deselect to the old object and select to the new one (null clears).
    void SetSelectedGameObject(GameObject* object);
    // True while the pointer hovers (or, for a touch, presses) an object that takes touches.
    bool IsPointerOverGameObject(int pointerId = kMousePointer) const;
    // The pointer's event data, or null when it is unknown.
    const PointerEventData* PointerData(int pointerId) const;
    // Forgets every pointer and the selection (no events sent).
    void Reset();

    int pixelDragThreshold = 10;
    // Enter and Escape reach the selected object.
    bool sendNavigationEvents = true;

private:
    struct Pointer {
        PointerEventData data;
        std::vector<Ref<GameObject>> hovered;  // the entered object and its ancestors
        bool down = false;
    };
    Pointer& PointerFor(int id);
    void Down(Pointer& p, GameObject* hit);
    void Move(Pointer& p, GameObject* hit);
    void Up(Pointer& p, GameObject* hit);
    void Hover(Pointer& p, GameObject* target);
    void Drag(Pointer& p);

    std::vector<Pointer> pointers_;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace engine
