/*
 * Gives the workshop boards their shared base: one finger followed at a time, screen points turned
 * into board units, and a mesh drawn to fit the rectangle. A press that the board accepts stores
 * its pointer, and drags and the lift count only for that pointer. The lift ends in Release, or in
 * Cancel when the owner is gone or the point cannot be mapped.
 */
#include "game/motorbike_work/workshop/WorkshopBoardGraphic.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "game/core/ui/BoardPen.h"
#include "game/motorbike_work/workshop/WorkshopUI.h"

namespace kv {

void WorkshopBoardGraphic::Initialize(WorkshopUI* owner) {
    owner_ = owner;
    raycastTarget = true;
    SetVerticesDirty();
}

// An invisible child that still takes raycasts. It starts inactive until PlaceTarget shows it, and
// its index is the order of adding.
void WorkshopBoardGraphic::AddTarget(const std::string& name) {
    engine::GameObject& target = engine::GameObject::Create(name, &gameObject());
    auto& rect = target.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta({24, 24});
    auto& image = target.AddComponent<engine::Image>();
    image.color = engine::Color::Clear();
    image.raycastTarget = true;
    target.SetActive(false);
    targets_.emplace_back(&target);
}

void WorkshopBoardGraphic::PlaceTarget(int index, engine::Vec2 board, bool shown) {
    if (index < 0 || index >= static_cast<int>(targets_.size()))
        return;
    engine::GameObject* target = targets_[static_cast<std::size_t>(index)].get();
    if (target == nullptr)
        return;
    // Switched just on a change, as this may be called over and over with the same value.
    if (target->activeSelf() != shown)
        target->SetActive(shown);
    if (auto* rect = target->GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(board * Scale());
}

// The largest scale at which the whole board fits. An empty rectangle gives 1, which also keeps
// ToBoard from dividing by zero.
float WorkshopBoardGraphic::Scale() const {
    const engine::RectTransform* rt = rectTransform();
    if (rt == nullptr)
        return 1.0f;
    const engine::Rect r = rt->rect();
    const float scale = std::min(r.width / Width, r.height / Height);
    return scale > 0.0f ? scale : 1.0f;
}

bool WorkshopBoardGraphic::ToBoard(engine::Vec2 screenPoint, engine::Vec2& board) const {
    const engine::RectTransform* rt = rectTransform();
    engine::Vec2 local;
    if (rt == nullptr || !engine::ScreenPointToLocalPoint(*rt, screenPoint, nullptr, local))
        return false;
    board = (local - rt->rect().center()) / Scale();
    return true;
}

// A second finger is ignored while one is followed.
void WorkshopBoardGraphic::OnPointerDown(engine::PointerEventData& e) {
    engine::Vec2 point;
    if (Following() || owner_.get() == nullptr || !ToBoard(e.position, point))
        return;
    if (Press(point))
        pointer_ = e.pointerId;
    SetVerticesDirty();
}

void WorkshopBoardGraphic::OnDrag(engine::PointerEventData& e) {
    engine::Vec2 point;
    if (e.pointerId != pointer_ || owner_.get() == nullptr || !ToBoard(e.position, point))
        return;
    Drag(point);
    SetVerticesDirty();
}

void WorkshopBoardGraphic::Finish(const engine::PointerEventData& e) {
    if (e.pointerId != pointer_ || !Following())
        return;
    // Cleared before Release or Cancel runs, so the board already counts as free inside them.
    pointer_ = NoPointer;
    engine::Vec2 point;
    if (owner_.get() != nullptr && ToBoard(e.position, point))
        Release(point);
    else
        Cancel();
    SetVerticesDirty();
}

// Cancel is called even when no finger was down, so a board's version must allow for that.
void WorkshopBoardGraphic::OnDisable() {
    pointer_ = NoPointer;
    Cancel();
    MeshGraphic::OnDisable();
}

void WorkshopBoardGraphic::OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                                          float) const {
    mesh.Clear();
    // The same fit and centre as Scale and ToBoard; if one changes alone, touches no longer meet
    // what is drawn.
    const float scale = std::min(rect.width / Width, rect.height / Height);
    BoardPen pen(mesh, rect.center(), scale > 0.0f ? scale : 1.0f);
    if (owner_.get() != nullptr)
        Draw(pen);
}

}  // namespace kv
