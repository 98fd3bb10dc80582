#pragma once
// One throw of two dice on a bin's 24-square snakes and ladders board: the token walks the sum,
// climbs or slides where a link starts, and the final square's scrap product (or a "zonk") is
// the bin's yield. Board and dice both come from the seed; the walk is timed for the window.

#include <array>
#include <cstdint>

#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace kv {

struct PlayerInventoryData;

class BinSnakesRound {
public:
    static constexpr int SquareCount = 24;
    static constexpr int Columns = 6;
    static constexpr double ShakeSeconds = 0.8;
    static constexpr double StepSeconds = 0.42;
    static constexpr double HopSeconds = 0.2;
    static constexpr float HopHeight = 26.0f;
    static constexpr double JumpSeconds = 0.95;
    static constexpr double MaxAdvance = 30.0;
    static constexpr std::int32_t Zonk = -1;

    explicit BinSnakesRound(std::int32_t seed);

    // Centre of a square in board units; square 0 and below is the start left of square 1.
    static engine::Vec2 Position(int square);
    // Where a ladder or snake starting on the square ends; the square itself elsewhere.
    static int Destination(int square);

    std::int32_t Product(int square) const;
    std::int32_t Seed() const { return seed_; }
    std::int32_t DieOne() const { return dieOne_; }
    std::int32_t DieTwo() const { return dieTwo_; }
    bool Rolled() const { return rolled_; }
    bool Complete() const { return complete_; }
    bool Cancelled() const { return cancelled_; }
    double Elapsed() const { return elapsed_; }
    int Total() const { return dieOne_ + dieTwo_; }
    int LandingSquare() const { return rolled_ ? Total() : 0; }
    int FinalSquare() const { return rolled_ ? Destination(Total()) : 0; }
    bool Won() const;
    std::int32_t RewardProduct() const;

    bool Roll();
    void Advance(double seconds);
    void Cancel();
    bool Claim(PlayerInventoryData& bag);

    bool Shaking() const;
    bool Jumping() const;
    bool TransportStarted() const;
    int LandedSteps() const;
    int VisibleSquare() const;
    int DisplayDie(int index) const;
    engine::Vec2 TokenPosition() const;

private:
    double WalkEnd() const { return ShakeSeconds + StepSeconds * Total(); }
    bool RideTime() const;

    std::array<std::int32_t, SquareCount> items_{};
    engine::SubtractiveRandom random_;
    bool claimed_ = false;
    double elapsed_ = 0.0;
    std::int32_t seed_ = 0;
    std::int32_t dieOne_ = 0;
    std::int32_t dieTwo_ = 0;
    bool rolled_ = false;
    bool complete_ = false;
    bool cancelled_ = false;
};

}  // namespace kv
