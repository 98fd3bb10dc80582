/*
 * Draws a carrom round as one mesh and turns pointer positions into aims. Each repaint reads the
 * bound round afresh, so whoever changes the round must call Refresh. Input runs the other way: a
 * press or drag goes through ToBoard to the view's AimAt, and the round itself is never altered
 * here. Drawing and ToBoard must keep the same scale and centre, or presses would miss what they
 * point at.
 */
#include "game/residential/bins/BinCarromGraphic.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQueries.h"
#include "game/core/ui/BoardPen.h"
#include "game/residential/bins/BinCarromView.h"

namespace kv {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int Segments = 32;
constexpr Color FrameWood{0.53f, 0.32f, 0.13f, 1};
constexpr Color Felt{0.075f, 0.28f, 0.21f, 1};
constexpr Color Field{0.1f, 0.33f, 0.25f, 1};
constexpr Color Hole{0.018f, 0.035f, 0.03f, 1};
constexpr Color AimDot{1, 1, 0.8f, 0.65f};
constexpr Color Cue{0.86f, 0.65f, 0.34f, 1};
constexpr Color MasterWhite{0.96f, 0.96f, 0.86f, 1};
constexpr Color TargetYellow{1, 0.72f, 0.16f, 1};
constexpr Color Shadow{0, 0, 0, 0.3f};
constexpr Color Highlight{1, 1, 1, 0.7f};

void DrawDisc(BoardPen& pen, Vec2 centre, Color body) {
    pen.Disc(centre + Vec2{2, -3}, 18, Shadow, Segments);
    pen.Disc(centre, BinCarromRound::Radius, body, Segments);
    pen.Disc(centre + Vec2{-4, 5}, 4, Highlight, Segments);
}

// Eight dots run from 30 to 128 units ahead of the master's centre and the cue lies 28 to 85
// behind it, both clear of the disc's radius of 17.
void DrawAim(BoardPen& pen, const BinCarromRound& round) {
    const Vec2 master = round.Master();
    const Vec2 along = round.Direction();
    for (int i = 0; i < 8; ++i)
        pen.Disc(master + along * (30.0f + 14.0f * static_cast<float>(i)), 2, AimDot, Segments);
    pen.Line(master - along * 28.0f, master - along * 85.0f, 5, Cue);
}

}  // namespace

Color BinCarromGraphic::ItemColor(std::int32_t product) {
    switch (product) {
        case 0:
            return {0.43f, 0.8f, 1.0f, 1};
        case 1:
            return {0.8f, 0.57f, 0.3f, 1};
        case 2:
            return {0.8f, 0.85f, 0.9f, 1};
        case 3:
            return {0.68f, 0.6f, 0.57f, 1};
        case 4:
            return {0.76f, 0.85f, 0.52f, 1};
        default:
            return {1.0f, 0.48f, 0.25f, 1};
    }
}

// The round is borrowed, so it must outlive the binding. With a null round only the empty board is
// drawn, and with a null owner presses are ignored.
void BinCarromGraphic::Bind(const BinCarromRound* round, BinCarromView* owner) {
    round_ = round;
    owner_ = owner;
    raycastTarget = true;
    Refresh();
}

// Rectangle units per board unit: a width of 796.4 gives 1.1. A missing transform or a zero width
// yields 1, which keeps the division in ToBoard defined.
float BinCarromGraphic::Scale() const {
    const engine::RectTransform* rt = rectTransform();
    const float width = rt ? rt->rect().width : FrameWidth;
    return width > 0 ? width / FrameWidth : 1.0f;
}

bool BinCarromGraphic::ToBoard(Vec2 screenPoint, Vec2& board) const {
    const engine::RectTransform* rt = rectTransform();
    Vec2 local;
    if (!rt || !engine::ScreenPointToLocalPoint(*rt, screenPoint, nullptr, local))
        return false;
    // The local origin is the pivot; the board's origin is the rectangle's centre.
    board = (local - rt->rect().center()) / Scale();
    return true;
}

void BinCarromGraphic::AimFrom(const engine::PointerEventData& e) {
    Vec2 board;
    if (owner_ && ToBoard(e.position, board))
        owner_->AimAt(board);
}

void BinCarromGraphic::OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                                      float) const {
    mesh.Clear();
    BoardPen pen(mesh, rect.center(), rect.width > 0 ? rect.width / FrameWidth : 1.0f);
    pen.Rect({-362, -192}, {724, 384}, FrameWood);
    pen.Rect({-350, -180}, {700, 360}, Felt);
    pen.Rect({-328, -158}, {656, 316}, Field);
    if (!round_)
        return;
    for (int i = 0; i < BinCarromRound::PocketCount; ++i) {
        // The hole covers all but the outer 4 units of this disc, which leaves the coloured ring.
        pen.Disc(round_->Pocket(i), 36, ItemColor(round_->Product(i)), Segments);
        pen.Disc(round_->Pocket(i), BinCarromRound::PocketRadius, Hole, Segments);
    }
    if (!round_->Shot() && !round_->Complete())
        DrawAim(pen, *round_);
    // A scratched master or a sunk target has left the board, so neither is drawn.
    if (!round_->Scratched())
        DrawDisc(pen, round_->Master(), MasterWhite);
    if (round_->TargetPocket() < 0)
        DrawDisc(pen, round_->Target(), TargetYellow);
}

}  // namespace kv
