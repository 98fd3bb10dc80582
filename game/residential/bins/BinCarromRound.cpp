/*
 * Simulates one shot with a fixed time step, from a seeded layout to its result. Aim may be called
 * repeatedly, Shoot turns the aim into velocity once, and Advance then runs Simulate until
 * complete_ is set. From that point aiming, shooting, cancelling and advancing do nothing, and
 * Won, RewardProduct and Claim read the outcome. The order of the random draws and of the steps in
 * Simulate is part of the result: changing either changes how a seed plays.
 */
#include "game/residential/bins/BinCarromRound.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Random.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

using engine::Vec2;

// How far a disc's centre may go before its rim meets the wall: 350 - 17 = 333 across and 180 - 17
// = 163 up.
constexpr float Limit(float half) {
    return half - BinCarromRound::Radius;
}
constexpr float ContactDistance = 2.0f * BinCarromRound::Radius;
// The target never starts closer than this to the master, so the first flick has room.
constexpr float MinStartDistance = 90.0f;

}  // namespace

BinCarromRound::BinCarromRound(std::int32_t seed) : seed_(seed) {
    engine::SubtractiveRandom random(seed);
    for (std::size_t i = 0; i < products_.size(); ++i)
        products_[i] = static_cast<std::int32_t>(i);
    // Swaps each slot, from the last down, with one at or below it, so every product keeps exactly
    // one pocket.
    for (int n = PocketCount - 1; n >= 1; --n)
        std::swap(products_[static_cast<std::size_t>(n)],
                  products_[static_cast<std::size_t>(random.Next(0, n + 1))]);
    for (int i = 0; i < PocketCount; ++i) {
        // Columns at -260, 0 and 260 shift by at most 32, so neighbouring pockets stay at least
        // 196 apart and cannot overlap.
        const float x =
            -260.0f + 260.0f * static_cast<float>(i % 3) + static_cast<float>(random.Next(-32, 33));
        pockets_[static_cast<std::size_t>(i)] = {x, i < 3 ? HalfHeight : -HalfHeight};
    }
    master_ = {-105.0f, -95.0f};
    do {
        const double u = random.NextDouble();
        const double v = random.NextDouble();
        target_ = {static_cast<float>(-270.0 + 540.0 * u), static_cast<float>(-100.0 + 210.0 * v)};
    } while ((target_ - master_).SqrMagnitude() < MinStartDistance * MinStartDistance);
}

Vec2 BinCarromRound::Direction() const {
    const float radians = angle_ * engine::kDeg2Rad;
    return {std::cos(radians), std::sin(radians)};
}

bool BinCarromRound::Won() const {
    return complete_ && !cancelled_ && !scratched_ && targetPocket_ >= 0;
}

std::int32_t BinCarromRound::RewardProduct() const {
    return Won() ? products_[static_cast<std::size_t>(targetPocket_)] : -1;
}

void BinCarromRound::Aim(float angle, float power) {
    if (shot_ || complete_ || !std::isfinite(angle) || !std::isfinite(power))
        return;
    // Wraps into one turn: -90 becomes 270 and 360 becomes 0.
    const float turned = angle - 360.0f * std::floor(angle / 360.0f);
    angle_ = std::clamp(turned, 0.0f, 360.0f);
    power_ = std::clamp(power, 0.15f, 1.0f);
}

bool BinCarromRound::Shoot() {
    if (shot_ || complete_)
        return false;
    shot_ = true;
    masterVelocity_ = Direction() * (power_ * MaxSpeed);
    return true;
}

void BinCarromRound::Cancel() {
    if (complete_)
        return;
    cancelled_ = true;
    complete_ = true;
}

bool BinCarromRound::Claim(PlayerInventoryData& bag) {
    if (!Won() || claimed_)
        return false;
    // Set before adding, so the reward is tried once even if Add returns false.
    claimed_ = true;
    return ScrapCatalog::Add(bag, RewardProduct(), 1);
}

void BinCarromRound::Advance(double seconds) {
    // The negated comparison turns NaN away as well.
    if (!shot_ || complete_ || !(seconds > 0.0) || !std::isfinite(seconds))
        return;
    accumulator_ += std::min(seconds, MaxAdvance);
    // Leftover time waits for the next call: 0.02 s runs two steps and keeps about 0.0033 s, so
    // the path does not depend on the frame rate.
    while (accumulator_ >= Step && !complete_) {
        accumulator_ -= Step;
        Simulate();
    }
}

Vec2 BinCarromRound::Slowed(Vec2 velocity) {
    constexpr float drop = Friction * Step;
    const float speed = velocity.Magnitude();
    // One step removes about 0.79. Stopping here keeps friction from reversing a slow disc and
    // avoids dividing by zero.
    if (speed <= drop)
        return {};
    return velocity * ((speed - drop) / speed);
}

void BinCarromRound::Simulate() {
    elapsed_ += Step;
    master_ += masterVelocity_ * Step;
    const bool targetOnBoard = targetPocket_ < 0;
    if (targetOnBoard)
        target_ += targetVelocity_ * Step;
    // The master is tested first: both falling in on one step is still a scratch.
    if (PocketAt(master_) >= 0) {
        scratched_ = true;
        complete_ = true;
        return;
    }
    if (targetOnBoard) {
        const int pocket = PocketAt(target_);
        if (pocket >= 0) {
            // The sunk target is parked without speed, so only the master keeps the round running;
            // it may still fall in and lose the reward.
            targetPocket_ = pocket;
            target_ = pockets_[static_cast<std::size_t>(pocket)];
            targetVelocity_ = {};
        }
    }
    Walls(master_, masterVelocity_);
    if (targetPocket_ < 0) {
        Walls(target_, targetVelocity_);
        Contact();
    }
    masterVelocity_ = Slowed(masterVelocity_);
    targetVelocity_ = Slowed(targetVelocity_);
    if ((masterVelocity_.SqrMagnitude() < 1.0f && targetVelocity_.SqrMagnitude() < 1.0f) ||
        elapsed_ >= MaxSeconds)
        complete_ = true;
}

int BinCarromRound::PocketAt(Vec2 centre) const {
    for (int i = 0; i < PocketCount; ++i) {
        if ((centre - pockets_[static_cast<std::size_t>(i)]).SqrMagnitude() <=
            PocketRadius * PocketRadius)
            return i;
    }
    return -1;
}

void BinCarromRound::Walls(Vec2& position, Vec2& velocity) {
    const float x = Limit(HalfWidth);
    const float y = Limit(HalfHeight);
    if (position.x < -x) {
        position.x = -x;
        velocity.x = std::fabs(velocity.x) * WallBounce;
    } else if (position.x > x) {
        position.x = x;
        // The absolute value sends the disc inwards whatever its sign was: x = 336 at speed 200
        // becomes 333 at -156.
        velocity.x = -std::fabs(velocity.x) * WallBounce;
    }
    if (position.y < -y) {
        position.y = -y;
        velocity.y = std::fabs(velocity.y) * WallBounce;
    } else if (position.y > y) {
        position.y = y;
        velocity.y = -std::fabs(velocity.y) * WallBounce;
    }
}

void BinCarromRound::Contact() {
    const Vec2 between = target_ - master_;
    const float d = between.Magnitude();
    if (d >= ContactDistance)
        return;
    const Vec2 n = d <= 0.0001f ? Vec2{1.0f, 0.0f} : between / d;
    const Vec2 push = n * ((ContactDistance - d) / 2.0f);
    master_ -= push;
    target_ += push;
    const float j = engine::Dot(n, masterVelocity_ - targetVelocity_);
    // Discs already parting keep their speeds: the overlap alone was the fault.
    if (j > 0.0f) {
        // Both discs trade the same amount, which keeps their total momentum: a head-on hit at 100
        // leaves the master 4 and gives the target 96.
        masterVelocity_ -= n * (ContactBounce * j);
        targetVelocity_ += n * (ContactBounce * j);
    }
}

}  // namespace kv
