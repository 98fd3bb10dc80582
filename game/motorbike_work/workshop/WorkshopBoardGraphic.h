#pragma once
// What the workshop's three puzzle boards share: a 600 x 460 board of units fitted into the
// graphic's rectangle at any window size, one followed touch by pointer id, the drag threshold
// off so a drag starts at the first pixel, and a mesh rebuilt whenever the window marks it.

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/MeshGraphic.h"

namespace kv {

class WorkshopUI;
class BoardPen;

class WorkshopBoardGraphic : public engine::MeshGraphic,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IInitializePotentialDragHandler,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    static constexpr float Width = 600.0f;
    static constexpr float Height = 460.0f;
    static constexpr int NoPointer = INT_MIN;

    void Initialize(WorkshopUI* owner);
    // Board units per unit of the graphic's rectangle, the whole board always inside it.
    float Scale() const;
    bool ToBoard(engine::Vec2 screenPoint, engine::Vec2& board) const;
    bool Following() const { return pointer_ != NoPointer; }
    // Invisible touch targets over the board's live spots (the leak, the handle, each gear),
    // named so a script or a test can press exactly there; a press on one reaches the board.
    void AddTarget(const std::string& name);
    void PlaceTarget(int index, engine::Vec2 board, bool shown);
    // Moves the targets to where this frame draws their spots.
    virtual void PlaceTargets() = 0;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override { Finish(e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override {
        e.useDragThreshold = false;
    }
    void OnBeginDrag(engine::PointerEventData& e) override { OnDrag(e); }
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override { Finish(e); }
    void OnDisable() override;

    void OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                        float referencePixelsPerUnit) const override;

protected:
    WorkshopBoardGraphic() = default;
    WorkshopBoardGraphic(const WorkshopBoardGraphic&) = default;

    // A press in board units: true when the board follows this touch.
    virtual bool Press(engine::Vec2 point) = 0;
    virtual void Drag(engine::Vec2 point) = 0;
    virtual void Release(engine::Vec2 point) = 0;
    virtual void Cancel() = 0;
    virtual void Draw(BoardPen& pen) const = 0;

    WorkshopUI* Owner() const { return owner_.get(); }

private:
    void Finish(const engine::PointerEventData& e);

    engine::Ref<WorkshopUI> owner_;
    int pointer_ = NoPointer;
    std::vector<engine::Ref<engine::GameObject>> targets_;
};

}  // namespace kv
