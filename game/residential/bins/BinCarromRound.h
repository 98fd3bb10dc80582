#pragma once
// One flick on a bin's carrom board: the white master must knock the yellow target into one of
// six pockets, each labelled with a scrap product, without falling in itself. Everything on the
// board follows from the seed and the one aim, so a search replays the same for the same input.

#include <array>
#include <cstdint>

#include "engine/base/Math.h"

namespace kv {

struct PlayerInventoryData;

class BinCarromRound {
public:
    static constexpr float HalfWidth = 350.0f;
    static constexpr float HalfHeight = 180.0f;
    static constexpr float Radius = 17.0f;
    static constexpr float PocketRadius = 32.0f;
    static constexpr float Step = 1.0f / 120.0f;
    static constexpr float Friction = 95.0f;
    static constexpr float MaxSpeed = 820.0f;
    static constexpr float WallBounce = 0.78f;
    static constexpr float ContactBounce = 0.96f;
    static constexpr double MaxSeconds = 12.0;
    static constexpr double MaxAdvance = 30.0;
    static constexpr int PocketCount = 6;

    explicit BinCarromRound(std::int32_t seed);

    engine::Vec2 Pocket(int i) const { return pockets_[static_cast<std::size_t>(i)]; }
    std::int32_t Product(int i) const { return products_[static_cast<std::size_t>(i)]; }
    engine::Vec2 Direction() const;
    engine::Vec2 Master() const { return master_; }
    engine::Vec2 Target() const { return target_; }
    engine::Vec2 MasterVelocity() const { return masterVelocity_; }
    float Angle() const { return angle_; }
    float Power() const { return power_; }
    bool Shot() const { return shot_; }
    bool Complete() const { return complete_; }
    bool Scratched() const { return scratched_; }
    bool Cancelled() const { return cancelled_; }
    std::int32_t TargetPocket() const { return targetPocket_; }
    std::int32_t Seed() const { return seed_; }
    double Elapsed() const { return elapsed_; }

    bool Won() const;
    std::int32_t RewardProduct() const;

    void Aim(float angle, float power);
    bool Shoot();
    void Cancel();
    bool Claim(PlayerInventoryData& bag);
    void Advance(double seconds);

    // One step of rolling friction on a velocity.
    static engine::Vec2 Slowed(engine::Vec2 velocity);

private:
    // Tests put the discs where a rare shot would leave them.
    friend struct BinCarromRoundProbe;

    void Simulate();
    int PocketAt(engine::Vec2 centre) const;
    static void Walls(engine::Vec2& position, engine::Vec2& velocity);
    void Contact();

    std::array<engine::Vec2, PocketCount> pockets_{};
    std::array<std::int32_t, PocketCount> products_{};
    engine::Vec2 masterVelocity_, targetVelocity_;
    double accumulator_ = 0.0;
    double elapsed_ = 0.0;
    bool claimed_ = false;
    engine::Vec2 master_, target_;
    float angle_ = 48.0f;
    float power_ = 0.65f;
    bool shot_ = false;
    bool complete_ = false;
    bool scratched_ = false;
    bool cancelled_ = false;
    std::int32_t targetPocket_ = -1;
    std::int32_t seed_ = 0;
};

}  // namespace kv
