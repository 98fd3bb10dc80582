/*
 * Plays whole U-turns from the queue stop and checks who turns next, what the turn pays and how a
 * bus reverses on the way. The stage can first bring a truck to a stand in the far lane, then
 * queues the turning car and steps the road in 0.02 s frames, collecting tips from the reward
 * event. The tip depends on two things the car remembers: whether the player helped, and whether
 * it had to yield. A turned car soon leaves the road, so its state must be read as soon as the
 * turn completes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"
#include "tests/game/street_jobs/uturn/UTurnTestSupport.h"

namespace kv {
namespace {

using uturn_test::EmptyRoad;
using uturn_test::QueueAtStop;
using uturn_test::RunUntil;

struct Tip {
    std::int32_t car;
    std::int32_t amount;
};

// A queued car of direction +1 turning into the side of direction -1, whose through lane the
// player may hold upstream at x 20; a through car of its own side may come up behind it.
struct TurnStage {
    TopDownTrafficSimulation sim = EmptyRoad();
    std::vector<Tip> tips;
    std::int32_t turner = 0;

    // The order matters: the truck is whistled to a stand in front of the player before the
    // turning car is queued, so the far lane is already held when that car first looks for a way
    // round. The reward handler captures this, so a stage must not be copied or moved.
    TurnStage(bool playerHoldsFarLane, bool nearLaneCar,
              TopDownVehicleKind kind = TopDownVehicleKind::Hatchback) {
        sim.TurnRewardEarned.Subscribe([this](TopDownCar& car, std::int32_t amount) {
            tips.push_back({car.Id, amount});
        });
        if (playerHoldsFarLane) {
            sim.Add(-1, false, 40.0f, TopDownVehicleKind::Truck);
            sim.BlowWhistle();
            Hold(2.5f);
            const TopDownCar& truck = *sim.Cars().front();
            EXPECT_TRUE(truck.WaitingForPlayer);
        }
        // The Id is kept rather than the reference, since the car is removed once it has driven
        // off and can then still be looked up without harm.
        turner = QueueAtStop(sim, 1, kind).Id;
        if (nearLaneCar)
            sim.Add(1, false, -40.0f, TopDownVehicleKind::Minivan);
    }
    void Hold(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.02f) {
            // Placed before every advance, as the scene does; with holding off, the same loop just
            // lets time pass on a road without him.
            if (holding)
                sim.SetPlayerObstacle(TopDownVector{20.0f, -6.6f}, 0.28f);
            sim.Advance(0.02f);
        }
    }
    void HoldUntilTurned(float limit) {
        // Hold(0.02f) runs exactly one frame, so the loop stops in the frame that completes the
        // turn, while the car is still on the road.
        for (float t = 0.0f; t < limit && sim.CompletedTurns() == 0; t += 0.02f)
            Hold(0.02f);
    }
    // The turned car leaves the road a few seconds after its turn: read it right after.
    const TopDownCar& Turner() const {
        const TopDownCar* car = uturn_test::FindCar(sim, turner);
        // An ASSERT cannot be used in a function that returns a value, so a missing car is thrown
        // instead, which GoogleTest reports as a failure.
        if (car == nullptr)
            throw std::logic_error("the turning car has left the road");
        return *car;
    }
    // Although declared last, it is set before the constructor's body runs, so the Hold in there
    // already places the player.
    bool holding = true;
};

TEST(TopDownTrafficTurn, AClearTurnWhileThePlayerHoldsTheFarLanePaysTheFullTip) {
    TurnStage stage(true, false);
    stage.HoldUntilTurned(30.0f);
    ASSERT_EQ(stage.sim.CompletedTurns(), 1);
    // Good only until the 12 s run below, during which the car is removed; the last check
    // therefore goes by Id.
    const TopDownCar& car = stage.Turner();
    EXPECT_TRUE(car.HasTurned);
    EXPECT_EQ(car.Direction, -1);
    EXPECT_TRUE(car.AssistedByPlayer);
    EXPECT_FALSE(car.TurnObstructed);
    ASSERT_EQ(stage.tips.size(), 1u);
    EXPECT_EQ(stage.tips[0].car, stage.turner);
    EXPECT_EQ(stage.tips[0].amount, 5000);
    EXPECT_EQ(car.TurnReward, 5000);
    // Paid once: the car drives on out of the road without a second tip.
    stage.Hold(12.0f);
    EXPECT_EQ(stage.tips.size(), 1u);
    EXPECT_EQ(uturn_test::FindCar(stage.sim, stage.turner), nullptr);
}

TEST(TopDownTrafficTurn, ATurnThatHadToYieldPaysTheSmallTip) {
    // A minivan swings wide through its own side's through lane before it turns.
    TurnStage stage(true, true, TopDownVehicleKind::Minivan);
    std::int32_t yields = 0;
    // Yielding comes and goes within the turn, so the turning car is looked at after every single
    // frame. TurnObstructed keeps the fact afterwards, and it brings the tip down from 5000 to
    // 2000.
    for (float t = 0.0f; t < 20.0f && stage.sim.CompletedTurns() == 0; t += 0.02f) {
        stage.Hold(0.02f);
        const TopDownCar* turning = stage.sim.TurningCar();
        if (turning != nullptr && turning->YieldingForTraffic)
            ++yields;
    }
    ASSERT_EQ(stage.sim.CompletedTurns(), 1);
    EXPECT_GT(yields, 0);
    EXPECT_GE(stage.sim.TrafficYieldCount(), 1);
    EXPECT_TRUE(stage.Turner().TurnObstructed);
    ASSERT_EQ(stage.tips.size(), 1u);
    EXPECT_EQ(stage.tips[0].amount, 2000);
}

TEST(TopDownTrafficTurn, ATurnWithoutThePlayerPaysNothing) {
    TurnStage stage(false, false);
    stage.holding = false;
    stage.HoldUntilTurned(30.0f);
    ASSERT_EQ(stage.sim.CompletedTurns(), 1);
    EXPECT_FALSE(stage.Turner().AssistedByPlayer);
    EXPECT_EQ(stage.Turner().TurnReward, 0);
    // No event may fire at all, not even one with an amount of zero.
    EXPECT_TRUE(stage.tips.empty());
}

TEST(TopDownTrafficTurn, DirectionsAlternateWhateverTheWaitingTimes) {
    TopDownTrafficSimulation sim = EmptyRoad();
    const std::int32_t first = QueueAtStop(sim, 1, TopDownVehicleKind::Hatchback).Id;
    const std::int32_t opposite = QueueAtStop(sim, -1, TopDownVehicleKind::Minivan).Id;
    sim.Advance(0.02f);
    ASSERT_NE(sim.TurningCar(), nullptr);
    EXPECT_EQ(sim.TurningCar()->Id, first);
    RunUntil(sim, 30.0f, [&] { return sim.CompletedTurns() == 1; });
    ASSERT_EQ(sim.CompletedTurns(), 1);
    TopDownCar& second = QueueAtStop(sim, 1, TopDownVehicleKind::Hatchback);
    // Far more than the opposite car can have gathered in the 30 s at most since it was queued, so
    // a choice by waiting time would pick this one.
    second.Wait = 100.0f;
    RunUntil(sim, 5.0f, [&] { return sim.TurningCar() != nullptr; });
    ASSERT_NE(sim.TurningCar(), nullptr);
    EXPECT_EQ(sim.TurningCar()->Id, opposite);
}

TEST(TopDownTrafficTurn, ABusReversesAtTheEndOfAForwardRunAndCountsIt) {
    TopDownTrafficSimulation sim = EmptyRoad();
    TopDownCar& bus = QueueAtStop(sim, 1, TopDownVehicleKind::Bus);
    std::int32_t reverses = 0;
    for (float t = 0.0f; t < 90.0f && sim.CompletedTurns() == 0; t += 0.02f) {
        sim.Advance(0.02f);
        // The checks below run only in a frame where the count has just changed, so the bound on
        // reverses after the loop also proves that they ran.
        if (bus.ReverseCount == reverses)
            continue;
        // Counted the moment the forward run ends: standing, now on a backward segment.
        reverses = bus.ReverseCount;
        EXPECT_EQ(bus.SignedSpeed, 0.0f);
        ASSERT_TRUE(bus.Plan.has_value());
        ASSERT_LT(static_cast<std::size_t>(bus.Segment), bus.Plan->size());
        EXPECT_LT((*bus.Plan)[static_cast<std::size_t>(bus.Segment)].Distance, 0.0f);
    }
    EXPECT_EQ(sim.CompletedTurns(), 1);
    EXPECT_GE(reverses, 1);
    // The bus is the only car here, so the road's total must equal its own count.
    EXPECT_EQ(sim.ReverseManeuvers(), bus.ReverseCount);
    EXPECT_TRUE(bus.HasTurned);
    // The turn ends in the opposite inner lane, the mirror image of 3.2, give or take 0.7 m.
    EXPECT_NEAR(bus.Pose.Rear.y, -3.2f, 0.7f);
}

}  // namespace
}  // namespace kv
