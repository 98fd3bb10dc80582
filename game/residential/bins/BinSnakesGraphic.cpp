/*
 * Draws a snakes-and-ladders round as a mesh, in one of several layers chosen by the flags given
 * to Bind. Refresh compares the dice or token position with the values last shown and marks the
 * mesh dirty on a change; OnPopulateMesh then reads the round again and draws it in board units
 * through a BoardPen. The round is held by plain pointer, so it must outlive its use here.
 */
#include "game/residential/bins/BinSnakesGraphic.h"

#include <array>
#include <cmath>

#include "game/core/ui/BoardPen.h"

namespace kv {
namespace {

using engine::Color;
using engine::Vec2;

constexpr int Segments = 24;
constexpr Color DieEdge{0.88f, 0.69f, 0.28f, 1};
constexpr Color DieFace{1, 0.98f, 0.87f, 1};
constexpr Color Pip{0.08f, 0.15f, 0.11f, 1};
constexpr Color Backdrop{0.78f, 0.6f, 0.25f, 1};
constexpr Color ZonkTile{0.36f, 0.12f, 0.12f, 1};
constexpr Color OddTile{0.12f, 0.36f, 0.27f, 1};
constexpr Color EvenTile{0.08f, 0.29f, 0.21f, 1};
constexpr Color Ladder{1, 0.78f, 0.25f, 0.65f};
constexpr Color Snake{0.95f, 0.34f, 0.31f, 0.75f};
constexpr Color White{1, 1, 1, 1};
constexpr Color TokenBlue{0.15f, 0.8f, 1, 1};
constexpr Color TokenShine{0.8f, 1, 1, 1};
// These must match the link starts in the round's own table: a link left out here would still move
// the token, but with nothing drawn under it.
constexpr int LinkSquares[] = {3, 6, 8, 9, 11, 16};
constexpr Vec2 Lift{0, 8};

void DrawDie(BoardPen& pen, Vec2 at, int value) {
    pen.RectAround(at, {76, 76}, DieEdge);
    pen.RectAround(at, {68, 68}, DieFace);
    // Before the throw the dice are 0, shown as a dash.
    if (value <= 0) {
        pen.Line(at + Vec2{-10, 0}, at + Vec2{10, 0}, 3, Pip);
        return;
    }
    auto pip = [&](float x, float y) { pen.Disc(at + Vec2{x, y}, 5, Pip, Segments); };
    // Pips add up by rule: 5 is the centre, one diagonal pair from the second test and the other
    // pair from the third; 6 has both pairs and the two middle side pips.
    if (value % 2 == 1)
        pip(0, 0);
    if (value >= 2) {
        pip(-18, 18);
        pip(18, -18);
    }
    if (value >= 4) {
        pip(18, 18);
        pip(-18, -18);
    }
    if (value == 6) {
        pip(-18, 0);
        pip(18, 0);
    }
}

void DrawTiles(BoardPen& pen, const BinSnakesRound& round) {
    // The outer tiles reach 388 by 198 units from the centre, so this backdrop leaves a 10-unit
    // border, and shows through the 4-unit gaps between tiles.
    pen.Rect({-398, -208}, {796, 416}, Backdrop);
    for (int s = 1; s <= BinSnakesRound::SquareCount; ++s) {
        const Color tile = round.Product(s) < 0 ? ZonkTile : (s % 2 == 1 ? OddTile : EvenTile);
        pen.RectAround(BinSnakesRound::Position(s), {126, 96}, tile);
    }
}

void DrawLink(BoardPen& pen, int square) {
    const int end = BinSnakesRound::Destination(square);
    const Vec2 a = BinSnakesRound::Position(square) + Lift;
    const Vec2 b = BinSnakesRound::Position(end) + Lift;
    // Unit normal to the link: it spaces the ladder's rails 16 units apart and bends the snake
    // sideways.
    const Vec2 n = Vec2{a.y - b.y, b.x - a.x}.Normalized();
    if (end > square) {
        pen.Line(a + n * 8.0f, b + n * 8.0f, 3, Ladder);
        pen.Line(a - n * 8.0f, b - n * 8.0f, 3, Ladder);
        for (int i = 0; i <= 10; ++i) {
            const Vec2 at = a + (b - a) * (static_cast<float>(i) / 10.0f);
            pen.Line(at - n * 8.0f, at + n * 8.0f, 3, Ladder);
        }
        return;
    }
    std::array<Vec2, 25> line{};
    line[0] = a;
    for (int i = 1; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        // The sine makes three full waves and is zero at t = 0 and t = 1, so the body meets both
        // squares exactly. The head sits at a, the square the token slides from.
        line[static_cast<std::size_t>(i)] =
            a + (b - a) * t + n * (9.0f * std::sin(6.0f * engine::kPi * t));
    }
    pen.Polyline(line.data(), static_cast<int>(line.size()), 7, Snake);
    pen.Disc(a, 11, Snake, Segments);
    pen.Disc(a + Vec2{0, 2}, 2, White, Segments);
}

void DrawToken(BoardPen& pen, const BinSnakesRound& round) {
    const Vec2 at = round.TokenPosition() + Lift;
    pen.Disc(at, 20, White, Segments);
    pen.Disc(at, 16, TokenBlue, Segments);
    pen.Disc(at + Vec2{-4, 5}, 4, TokenShine, Segments);
}

}  // namespace

void BinSnakesGraphic::Bind(const BinSnakesRound* round, bool diceOnly, bool tokenOnly,
                            bool hideToken) {
    round_ = round;
    dice_ = diceOnly;
    tokenOnly_ = tokenOnly;
    hideToken_ = hideToken;
    raycastTarget = false;
    // Forces the next Refresh to redraw whatever the cached values say, which matters when a new
    // round is bound at the same address.
    drawn_ = false;
    Refresh();
}

void BinSnakesGraphic::Refresh() {
    if (!round_ || !drawn_) {
        drawn_ = round_ != nullptr;
        shownDice_[0] = round_ ? round_->DisplayDie(0) : -1;
        shownDice_[1] = round_ ? round_->DisplayDie(1) : -1;
        shownToken_ = round_ ? round_->TokenPosition() : engine::Vec2{};
        SetVerticesDirty();
        return;
    }
    if (dice_) {
        const int one = round_->DisplayDie(0);
        const int two = round_->DisplayDie(1);
        if (one == shownDice_[0] && two == shownDice_[1])
            return;
        shownDice_[0] = one;
        shownDice_[1] = two;
        SetVerticesDirty();
        return;
    }
    // The tiles alone do not change during a round, so this layer has nothing to compare.
    if (hideToken_ && !tokenOnly_)
        return;
    const Vec2 token = round_->TokenPosition();
    if (token == shownToken_)
        return;
    shownToken_ = token;
    SetVerticesDirty();
}

void BinSnakesGraphic::OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                                      float) const {
    mesh.Clear();
    if (!round_)
        return;
    const float across = dice_ ? DiceWidth : BoardWidth;
    // Scales units to the graphic's width: a board 945 wide gives 945 / 900 = 1.05. A rect without
    // width falls back to 1.
    BoardPen pen(mesh, rect.center(), rect.width > 0 ? rect.width / across : 1.0f);
    if (dice_) {
        DrawDie(pen, {-52, 0}, round_->DisplayDie(0));
        DrawDie(pen, {52, 0}, round_->DisplayDie(1));
        return;
    }
    // With neither token flag set, one layer draws tiles, links and token together; hideToken
    // stops after the tiles, and tokenOnly skips them.
    if (!tokenOnly_) {
        DrawTiles(pen, *round_);
        if (hideToken_)
            return;
    }
    for (const int square : LinkSquares)
        DrawLink(pen, square);
    DrawToken(pen, *round_);
}

}  // namespace kv
