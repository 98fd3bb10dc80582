/*
 * Checks the rules behind the motorbike taxi job as static calls on plain values: who may work,
 * where an offer is placed, how far it goes, what the plate says and how a trip is paid.
 * Randomness comes in through a scripted source, so each draw is known. An order moves from
 * waiting to carrying through CompletePickupMap and then PickUp, and several rules depend on which
 * of the two it is in.
 */
#include "game/motorbike_work/ojol/OjolDriverRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "game/core/life/RentalGameState.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {
namespace {

using Rules = OjolDriverRules;

// Plays back a list of unit draws, again from the start when it runs out.
class ListRandom final : public engine::IRandom {
public:
    // The list must hold at least one draw, because its size is the divisor when the position
    // wraps round.
    explicit ListRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
    double NextDouble() override { return draws_[next_++ % draws_.size()]; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

TEST(OjolDriverRules, AnotherChoiceNeverRepeatsThePreviousIndex) {
    struct Case {
        int count, previous;
        std::set<int> reachable;
    };
    const Case cases[] = {
        {7, 3, {0, 1, 2, 4, 5, 6}},
        {7, 0, {1, 2, 3, 4, 5, 6}},
        {7, 6, {0, 1, 2, 3, 4, 5}},
        {2, 1, {0}},
        {7, -1, {0, 1, 2, 3, 4, 5, 6}},
        {3, 3, {0, 1, 2}},
        {1, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " after " << c.previous);
        std::set<int> seen;
        // Sweeps the unit range in 64 even steps, taken at their midpoints from about 0.008 to
        // 0.992. With at most seven choices each one covers several steps, so the set collects all
        // indexes that can come out.
        for (int step = 0; step < 64; ++step) {
            ListRandom random({(step + 0.5) / 64.0});
            seen.insert(Rules::AnotherChoice(c.count, c.previous, random));
        }
        // A previous index outside the range, -1 or 3 of 3, excludes nothing. With a single choice
        // the repeat is unavoidable, so 0 after 0 is accepted.
        EXPECT_EQ(seen, c.reachable);
    }
}

TEST(OjolDriverRules, OwningNoBikeIsToldBeforeEveryOtherBlock) {
    ShowroomAccount none;
    ShowroomAccount owner;
    owner.ChangeOwned(ShowroomMotor::Bebek, 1);
    struct Case {
        const ShowroomAccount* showroom;
        Rules::Rider rider;
        const char* reason;
    };
    // The order of the checks is what counts: no bike, then no road, then no fuel, then a bike out
    // of view. Either of the last two flags is enough to pass the view check, and it takes both
    // being false to fail it.
    const Case cases[] = {
        {&none, {}, Rules::NoMotor},
        {&none, {true, true, false, true, true}, Rules::NoMotor},
        {&owner, {true, false, false, true, true}, Rules::NoRoad},
        {&owner, {true, true, true, false, true}, Rules::NoFuel},
        {&owner, {true, true, false, true, false}, ""},
        {&owner, {true, true, false, false, true}, ""},
        {&owner, {true, true, false, false, false}, Rules::MotorNotInView},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::BlockReason(*c.showroom, c.rider), c.reason);
}

TEST(OjolDriverRules, AnOfferNeedsFourUnitsOfRoadOnOneSide) {
    ListRandom middle({0.5});
    // The player stands at 3.9, so a road of 7.8 leaves 3.9 on both sides and neither reaches 4.
    // Widening it to 8.2 gives 4.3 on the right, which is enough.
    const DerodeRoadRect narrow{0.0f, -3.85f, 7.8f, 1.7f};
    EXPECT_FALSE(Rules::PlaceOffer(narrow, {3.9f, -3.0f}, 2, 0, middle).has_value());
    const DerodeRoadRect room{0.0f, -3.85f, 8.2f, 1.7f};
    const auto offer = Rules::PlaceOffer(room, {3.9f, -3.0f}, 2, 0, middle);
    ASSERT_TRUE(offer.has_value());
    // A third of the longer side caps the offset; the pickup goes that way, on the side walk.
    EXPECT_NEAR(offer->pickup.x, 3.9f + 0.33f * 4.3f, 1e-4f);
    EXPECT_FLOAT_EQ(offer->pickup.y, Rules::PickupSidewalkY);
    // Two kilometres are 200 units here, so one kilometre is 100 units of street.
    EXPECT_FLOAT_EQ(offer->destination.x, offer->pickup.x + 200.0f);
    // On an open road the offset is drawn in [7, 13], toward the longer side.
    const DerodeRoadRect wide{-1000.0f, -3.85f, 2000.0f, 1.7f};
    // The road runs from -1000 to 1000, leaving 1600 units on the left and 400 on the right. The
    // middle draw gives an offset of 10, so the pickup is at 600 - 10 = 590.
    const auto left = Rules::PlaceOffer(wide, {600.0f, -3.0f}, 7, 4, middle);
    ASSERT_TRUE(left.has_value());
    EXPECT_NEAR(left->pickup.x, 590.0f, 1e-3f);
    EXPECT_EQ(left->DistanceKm(), 7);
    EXPECT_EQ(left->PassengerIndex(), 4);
}

TEST(OjolDriverRules, RepeatedSearchesNeverOfferTheSameDistanceTwiceInARow) {
    ListRandom random({0.0, 0.99, 0.4, 0.6, 0.1, 0.85, 0.3});
    OjolOrder previous;
    for (int i = 0; i < 40; ++i) {
        const std::int32_t km = Rules::NextKilometers(&previous, random);
        ASSERT_GE(km, 1);
        ASSERT_LE(km, 7);
        // The first round starts from an inactive order, which has no distance to avoid. From then
        // on each result becomes the previous order of the next round.
        if (previous.IsActive()) {
            EXPECT_NE(km, previous.DistanceKm());
        }
        previous = OjolOrder("Derode", {0, -2.05f}, km, 0);
    }
}

TEST(OjolDriverRules, ThePlateReadsTheWayAndTheDistanceLeft) {
    struct Case {
        Rules::PlateFacts facts;
        const char* text;
    };
    // An empty tank outranks everything else, and being off the bike outranks having arrived.
    // Delivery is shown in kilometres rounded up to a tenth, so 123 units read 1,3. Pickup is
    // shown in metres, one per unit, and counts height as well: 0.4 across and 2.5 up is about
    // 2.53, shown as 3.
    const Case cases[] = {
        {{false, true, true, false, {650.0f, 0.3f}}, "ANTAR PENUMPANG\nKe kanan  |  6,5 km lagi"},
        {{false, true, true, false, {123.0f, 0.0f}}, "ANTAR PENUMPANG\nKe kanan  |  1,3 km lagi"},
        {{false, true, true, true, {6.9f, 0.0f}}, "SAMPAI TUJUAN\nKetuk untuk turunkan penumpang"},
        {{false, true, false, false, {-9.2f, 0.8f}}, "JEMPUT PENUMPANG\nKe kiri  |  10 m lagi"},
        {{false, true, false, false, {0.4f, 2.5f}}, "JEMPUT PENUMPANG\nDi dekatmu  |  3 m lagi"},
        {{false, true, false, true, {0.4f, 0.5f}},
         "PENUMPANG DI DEKATMU\nKetuk untuk jemput penumpang"},
        {{false, false, true, true, {1.0f, 0.0f}}, "PESANAN OJOL\nNaik motor untuk melanjutkan"},
        {{true, false, true, true, {1.0f, 0.0f}},
         "BENSIN HABIS\nIsi bensin untuk melanjutkan pesanan"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rules::PlateText(c.facts), c.text);
}

TEST(OjolDriverRules, TheStopIsSevenUnitsOnTheRoadWithAPassengerElseBesideHim) {
    OjolOrder waiting("Derode", {10.0f, -2.05f}, 3, 0);
    OjolOrder carrying = waiting;
    // The pickup map has to be completed before PickUp. Working on a copy keeps the waiting order
    // for the other half of the test.
    carrying.CompletePickupMap();
    carrying.PickUp({10.0f, -3.0f});
    // With a passenger the distance along the street decides: (-7, 1.5) is about 7.16 away in a
    // straight line and still counts.
    EXPECT_TRUE(Rules::AtStop(carrying, {-7.0f, 1.5f}));
    EXPECT_FALSE(Rules::AtStop(carrying, {7.01f, 0.0f}));
    EXPECT_TRUE(Rules::AtStop(waiting, {1.8f, 0.0f}));
    // While waiting, the straight distance decides: 1.3 both ways is about 1.84, just beyond the
    // 1.8 accepted above.
    EXPECT_FALSE(Rules::AtStop(waiting, {1.3f, 1.3f}));
}

TEST(OjolDriverRules, AFinishedTripPaysOnceAndAFailedSavePutsEverythingBack) {
    struct Case {
        bool charm, saves;
        std::int32_t money;
        std::int64_t lawful;
        bool orderKept;
    };
    // The seven-kilometre fare is 14'000. The charm doubles what is paid, but the lawful income
    // still grows by the plain fare.
    const Case cases[] = {
        {false, true, 1000 + 14000, 14000, false},
        {true, true, 1000 + 28000, 14000, false},
        {false, false, 1000, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "charm " << c.charm << " saves " << c.saves);
        RentalGameState s;
        s.money = 1000;
        if (c.charm) {
            ASSERT_TRUE(s.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                        std::string_view("Batu bertuah")));
            ASSERT_TRUE(s.TryUseBatuBacan({}));
        }
        // Read after the charm has been used, so the difference covers the trip alone.
        const std::int64_t lawfulBefore = s.halalIncome;
        OjolOrder trip("Derode", {10.0f, -2.05f}, 7, 2);
        trip.CompletePickupMap();
        trip.PickUp({11.0f, -3.0f});
        s.ojolOrder = trip;
        int saves = 0;
        // An empty order replaces the finished one in the same change as the pay. If the save
        // fails, the trip has to come back along with the old balance, or the driver would lose
        // both.
        const bool saved = Rules::SaveOrder(s, OjolOrder{}, trip.Fare(), [&] {
            ++saves;
            return c.saves;
        });
        EXPECT_EQ(saved, c.saves);
        // A failed save is not tried again within the call.
        EXPECT_EQ(saves, 1);
        EXPECT_EQ(s.money, c.money);
        EXPECT_EQ(s.halalIncome - lawfulBefore, c.lawful);
        EXPECT_EQ(s.ojolOrder, c.orderKept ? trip : OjolOrder{});
    }
}

TEST(OjolDriverRules, TheOfferTellsHowFarAndWhichWay) {
    // The pickup is 7.8 units to the left, shown as a whole 8 m. The arguments are the pickup's x
    // first and the player's second.
    EXPECT_EQ(Rules::OfferDetails("Bu Sari", 12.2f, 20.0f),
              "Bu Sari\nPos Ronda \u2022 tepi atas jalan\n8 m ke kiri dari posisi kamu\nTujuan "
              "antar di sebelah kanan");
    EXPECT_EQ(Rules::OfferDetails("Pak Ujang", 30.0f, 20.0f),
              "Pak Ujang\nPos Ronda \u2022 tepi atas jalan\n10 m ke kanan dari posisi kamu\nTujuan "
              "antar di sebelah kanan");
}

}  // namespace
}  // namespace kv
