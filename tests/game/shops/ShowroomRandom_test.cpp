// Long random sequences of everything that moves a motorbike or its credit: the record must pass
// its own save check after every step, and survive a JSON round trip unchanged.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/shops/ShowroomAccount.h"
#include "game/shops/ShowroomPurchase.h"

namespace kv {
namespace {

using Motor = ShowroomMotor;

// Drives one account through a seeded sequence of operations. The results of the calls are
// ignored, because a refusal must leave a valid record just as a success must. A failing seed
// repeats only with the same standard library, since the algorithm of uniform_int_distribution is
// left to the implementation.
class Walker {
public:
    explicit Walker(unsigned seed) : rng_(seed) {
        state_.money = 50'000'000;
        state_.gameSeconds = 0.0;
    }

    void Step() {
        ShowroomAccount& a = state_.showroom;
        // About three steps in four move the clock by at most 600 and the fourth by up to 50000,
        // so short and long waits both occur. The draw may be zero but never negative, so time can
        // stand still yet never runs backwards.
        now_ += Pick(0, 3) == 0 ? Pick(0, 50000) : Pick(0, 600);
        state_.gameSeconds = now_;
        const Motor model = static_cast<Motor>(Pick(0, 3));
        const char* scenes[] = {"GamePlay", "HighwaySilver", "Derode", "Perumahan"};
        const std::string scene = scenes[Pick(0, 3)];
        switch (Pick(0, 22)) {
            case 0: {
                std::string error;
                // Zero is listed twice, so it has two chances in six.
                const int terms[] = {0, 0, 5, 12, 24, 36};
                // Tops up a wallet drained by earlier steps, so that purchases late in a walk
                // still start from at least 40,000,000.
                state_.money = std::max(state_.money, 40'000'000);
                const ShowroomAccount::ShowroomParking spot{scene, {Float(), Float()}, Coin()};
                ShowroomPurchase::Try(state_, model, terms[Pick(0, 5)], error, spot);
                break;
            }
            case 1:
                if (a.HasPurchased())
                    a.ParkMotor(scene, {Float(), Float()}, Coin(), Coin());
                break;
            case 2:
                a.MountMotor();
                break;
            case 3:
                a.ObserveParkedMotorVisibility(now_, Coin());
                break;
            case 4:
                // With no roadside motor the range would be 0 to -1, and uniform_int_distribution
                // is undefined when its lower bound exceeds the upper.
                if (a.RoadsideMotorCount() > 0)
                    a.ObserveRoadsideMotor(Pick(0, a.RoadsideMotorCount() - 1), now_, Coin());
                break;
            case 5:
                a.ObserveMotorsOutsideScene(now_, scene);
                break;
            case 6:
                a.ExpireParkedMotor(now_);
                break;
            case 7:
                a.LeaveCityCenterMotor(now_, {0.1f, -5.076f});
                break;
            case 8:
                a.ShiftRoadsideWorld(scene, Float());
                break;
            case 9:
                // Both ends of the range lie outside the list: with two motors the draw is -1 to
                // 2, while only 0 and 1 exist.
                a.TryMountRoadsideMotor(Pick(-1, a.RoadsideMotorCount()));
                break;
            case 10:
                a.TryStoreRentalMotor();
                break;
            case 11:
                a.TryRetrieveRentalMotor(model, now_, Coin());
                break;
            case 12:
                a.TryTakeRentalMotor(model, Coin());
                break;
            case 13:
                a.MoveRentalMotorsOutside(now_);
                break;
            case 14:
                if (Pick(0, 5) == 0)
                    a.ParkOwnedMotorsAfterRevival(now_);
                break;
            case 15:
                if (auto candidate = a.CollateralCandidate())
                    a.TryHoldRentalCollateral(*candidate);
                break;
            case 16:
                a.ReleaseRentalCollateral(now_);
                break;
            case 17:
                if (Pick(0, 3) == 0)
                    a.ForfeitRentalCollateral();
                break;
            case 18:
                a.ConsumeMotorFuel(Pick(0, 3000), 0.02);
                break;
            case 19:
                a.TryRefuelActiveMotor(Pick(0, 5) * 0.5);
                break;
            case 20:
                a.RepairActiveMotor(model);
                break;
            case 21: {
                std::int64_t amount = 0;
                state_.money = std::max(state_.money, 10'000'000);
                a.TryPay(now_, state_.money, amount, Coin());
                break;
            }
            case 22:
                a.RepossessFinancedMotor(Coin());
                break;
        }
    }

    const ShowroomAccount& Account() const { return state_.showroom; }
    double Now() const { return now_; }

private:
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Coin() { return Pick(0, 1) == 1; }
    // Multiples of one eighth from -500 to 500, which a float holds exactly, so the draw itself
    // brings no rounding error.
    float Float() { return static_cast<float>(Pick(-4000, 4000)) / 8.0f; }

    std::mt19937 rng_;
    RentalGameState state_;
    double now_ = 0.0;
};

TEST(ShowroomRandomTest, EveryStepKeepsTheRecordValid) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Walker walker(seed);
        for (int step = 0; step < 1500; ++step) {
            walker.Step();
            // The fatal check stops at the first invalid record, so the reported seed and step
            // point to the operation that broke it.
            ASSERT_TRUE(walker.Account().IsValidAt(walker.Now())) << "step " << step;
            if (step % 50 == 0) {
                // Runs at step 0 and then at every fiftieth step, 30 times per walk. Going through
                // the dumped text also covers how numbers are written and read.
                const engine::Json j = walker.Account();
                ASSERT_EQ(engine::Json::parse(j.dump()).get<ShowroomAccount>(), walker.Account());
            }
        }
    }
}

}  // namespace
}  // namespace kv
