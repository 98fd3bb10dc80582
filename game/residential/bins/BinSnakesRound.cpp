/*
 * Holds the rules and timing of one throw. The constructor shuffles the board, Roll fixes both
 * dice, and Advance adds time until the walk and the final pause are over; Cancel ends the round
 * early without a win. Positions, landed steps and displayed dice are all computed from the
 * elapsed time and the dice, so no animation state needs to be kept in step. Claim pays out at
 * most once, after a win.
 */
#include "game/residential/bins/BinSnakesRound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

using engine::Vec2;

constexpr int ZonkSquares = 4;

struct Link {
    int from, to;
};
// Ladders climb, snakes slide; a throw of two dice never reaches the snake from 16.
constexpr Link Links[] = {{3, 18}, {6, 21}, {9, 23}, {8, 2}, {11, 4}, {16, 7}};

}  // namespace

BinSnakesRound::BinSnakesRound(std::int32_t seed) : random_(seed), seed_(seed) {
    // This count is a divisor below, so the catalogue must hold at least one product.
    const int products = static_cast<int>(ScrapCatalog::Products().size());
    for (int k = 0; k < SquareCount; ++k)
        items_[static_cast<std::size_t>(k)] = k < ZonkSquares ? Zonk : (k - ZonkSquares) % products;
    // Shuffles from the end, swapping each square with one at or below it. Board and dice share
    // one generator, so an added or reordered draw changes what a seed produces.
    for (int k = SquareCount - 1; k >= 1; --k)
        std::swap(items_[static_cast<std::size_t>(k)],
                  items_[static_cast<std::size_t>(random_.Next(0, k + 1))]);
}

Vec2 BinSnakesRound::Position(int square) {
    if (square <= 0)
        return {-427.0f, -150.0f};
    const int row = (square - 1) / Columns;
    int column = (square - 1) % Columns;
    // Odd rows run right to left, so the path snakes upward: square 6 is at (325, -150) and square
    // 7 directly above it at (325, -50).
    if (row % 2 == 1)
        column = Columns - 1 - column;
    return {130.0f * static_cast<float>(column) - 325.0f,
            100.0f * static_cast<float>(row) - 150.0f};
}

// Links are followed once; no link in the table ends where another starts.
int BinSnakesRound::Destination(int square) {
    for (const Link& link : Links) {
        if (link.from == square)
            return link.to;
    }
    return square;
}

std::int32_t BinSnakesRound::Product(int square) const {
    if (square < 1 || square > SquareCount)
        return Zonk;
    return items_[static_cast<std::size_t>(square - 1)];
}

bool BinSnakesRound::Won() const {
    return complete_ && !cancelled_ && Product(FinalSquare()) >= 0;
}

std::int32_t BinSnakesRound::RewardProduct() const {
    return Won() ? Product(FinalSquare()) : -1;
}

bool BinSnakesRound::Roll() {
    if (rolled_ || complete_)
        return false;
    dieOne_ = random_.Next(1, 7);
    dieTwo_ = random_.Next(1, 7);
    rolled_ = true;
    return true;
}

void BinSnakesRound::Advance(double seconds) {
    // The negated comparison also rejects NaN.
    if (!rolled_ || complete_ || !(seconds > 0.0) || !std::isfinite(seconds))
        return;
    elapsed_ += std::min(seconds, MaxAdvance);
    // The last pause is waited on a plain square too, so the player sees where the token ends.
    if (elapsed_ >= WalkEnd() + JumpSeconds)
        complete_ = true;
}

void BinSnakesRound::Cancel() {
    if (complete_)
        return;
    // Time stops counting once complete, so a cancelled token stays where it was.
    complete_ = true;
    cancelled_ = true;
}

bool BinSnakesRound::Claim(PlayerInventoryData& bag) {
    if (!Won() || claimed_)
        return false;
    // Marked before the add, so a second call returns false whatever the first add returned.
    claimed_ = true;
    return ScrapCatalog::Add(bag, RewardProduct(), 1);
}

bool BinSnakesRound::Shaking() const {
    return rolled_ && !complete_ && elapsed_ < ShakeSeconds;
}

bool BinSnakesRound::RideTime() const {
    return rolled_ && elapsed_ >= WalkEnd() && Total() != FinalSquare();
}

bool BinSnakesRound::Jumping() const {
    return !complete_ && RideTime();
}

// Unlike Jumping, this stays true after completion, so a long step that runs past the whole ride
// still reports it.
bool BinSnakesRound::TransportStarted() const {
    return !cancelled_ && RideTime();
}

int BinSnakesRound::LandedSteps() const {
    if (!rolled_)
        return 0;
    // Hop n lands at 1.0 + 0.42 * (n - 1) s. At 1.5 s this is floor(0.5 / 0.42) + 1 = 2; during
    // the shake it is zero or negative and clamps to 0.
    const double hops = std::floor((elapsed_ - ShakeSeconds - HopSeconds) / StepSeconds) + 1.0;
    return static_cast<int>(std::clamp(hops, 0.0, static_cast<double>(Total())));
}

int BinSnakesRound::VisibleSquare() const {
    return !complete_ || cancelled_ ? LandedSteps() : FinalSquare();
}

int BinSnakesRound::DisplayDie(int index) const {
    if (Shaking())
        return (3 * index + static_cast<int>(std::floor(18.0 * elapsed_))) % 6 + 1;
    return index == 0 ? dieOne_ : dieTwo_;
}

Vec2 BinSnakesRound::TokenPosition() const {
    if (complete_ && !cancelled_)
        return Position(FinalSquare());
    if (!rolled_ || (!complete_ && Shaking()))
        return Position(0);
    const int total = Total();
    // The lower bound keeps a round cancelled during the shake on the start point.
    const double walked = std::max(0.0, (elapsed_ - ShakeSeconds) / StepSeconds);
    if (walked < total) {
        const int k = static_cast<int>(std::floor(walked));
        // Each step is a 0.2 s hop followed by a rest. At 1.3 s walked is about 1.19, so k = 1 and
        // h = 0.08 / 0.2 = 0.4: the token is 40% of the way from square 1 to 2, raised by the sine
        // arc.
        const double h = std::clamp((walked - k) * StepSeconds / HopSeconds, 0.0, 1.0);
        if (h >= 1.0)
            return Position(k + 1);
        const Vec2 from = Position(k);
        const Vec2 to = Position(k + 1);
        const float f = static_cast<float>(h);
        Vec2 at = from + (to - from) * f;
        at.y += HopHeight * static_cast<float>(std::sin(engine::kPi * h));
        return at;
    }
    // On a square without a link both ends are equal, so the token simply waits here.
    const double ride = std::clamp((elapsed_ - WalkEnd()) / JumpSeconds, 0.0, 1.0);
    const Vec2 from = Position(total);
    const Vec2 to = Position(FinalSquare());
    return from + (to - from) * static_cast<float>(ride);
}

}  // namespace kv
