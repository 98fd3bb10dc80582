/*
 * Runs the roadside mechanic's talk and payment as plain calls on a life state, with no scene
 * loaded. A talk starts with Open, moves on through Advance, which rewrites the caller's line, and
 * may end in an offer that Choose answers. The talk itself reads the life without changing it.
 * Finish is the step that takes the price and clears the damage, and it then asks the caller's
 * save callback whether that change was stored.
 */
#include "game/motorbike_work/derode/RoadsideRepair.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/core/life/RentalGameState.h"
#include "tests/game/core/life/LifeTestSupport.h"

namespace kv {
namespace {

constexpr float StreetY = -2.15f;

RentalGameState WithBike(bool damaged, std::int32_t money) {
    RentalGameState life;
    test::GiveActiveBike(life);
    life.showroom.motorDamaged = damaged;
    life.money = money;
    return life;
}

TEST(RoadsideRepair, HeTalksOnlyToSomeoneAtHisDoorOnTheStreetEdge) {
    struct Case {
        engine::Vec2 player;
        bool reached;
    };
    // A Reach of 1 is the edge of the area. It lies between 2.6 and 2.7 units to either side of
    // the door and between 1.1 and 1.2 units below the street line. The NaN position must count as
    // out of reach, so its result may not compare as at most 1.
    for (const Case c : {Case{{10.0f + 2.6f, StreetY}, true}, Case{{10.0f - 2.6f, StreetY}, true},
                         Case{{10.0f + 2.7f, StreetY}, false}, Case{{10.0f, StreetY - 1.2f}, false},
                         Case{{10.0f, StreetY - 1.1f}, true},
                         Case{{std::numeric_limits<float>::quiet_NaN(), StreetY}, false}}) {
        SCOPED_TRACE(c.player.x);
        EXPECT_EQ(RoadsideRepair::Reach(c.player, 10.0f, StreetY) <= 1.0f, c.reached);
    }
}

TEST(RoadsideRepair, WithoutABrokenBikeTheTalkIsOneLine) {
    RentalGameState noBike;
    RoadsideRepair talk;
    RoadsideRepair::Line line = talk.Open(noBike);
    EXPECT_TRUE(line.closing);
    EXPECT_EQ(line.caption, "Selesai");
    EXPECT_EQ(line.text,
              "Saya Bowo. Kalau motor rusak, dorong dulu sampai ke depan bengkel. Nanti saya lihat "
              "kerusakannya.");
    RoadsideRepair again;
    line = again.Open(WithBike(false, 500'000));
    EXPECT_TRUE(line.closing);
    EXPECT_EQ(line.text, "Motor kamu masih bagus. Saya menangani perbaikan motor rusak di sini.");
    // A closing line has no successor, so Advance reports false instead of moving on.
    EXPECT_FALSE(again.Advance(WithBike(false, 500'000), line));
}

TEST(RoadsideRepair, TheOfferNeedsTheWholePriceInCash) {
    struct Case {
        std::int32_t money;
        const char* third;
        bool offered;
    };
    // The two amounts sit on either side of the price: 200'000 is exactly enough, and 199'999 is
    // one Rupiah short and gets a closing line that quotes both sums.
    for (const Case c :
         {Case{200'000, "Bisa. Biayanya Rp200.000, dibayar tunai. Mau saya kerjakan sekarang?",
               true},
          Case{199'999,
               "Biayanya Rp200.000, tapi uangmu baru Rp199.999. Maaf, bengkel ini bayar tunai. "
               "Balik lagi kalau uangnya sudah cukup.",
               false}}) {
        SCOPED_TRACE(c.money);
        const RentalGameState life = WithBike(true, c.money);
        RoadsideRepair talk;
        RoadsideRepair::Line line = talk.Open(life);
        EXPECT_EQ(line.text, "Saya Bowo. Wah, bodi motornya lecet. Habis jatuh, ya?");
        // ASSERT rather than EXPECT, because the later checks read the line that this call writes.
        ASSERT_TRUE(talk.Advance(life, line));
        EXPECT_TRUE(line.fromPlayer);
        ASSERT_TRUE(talk.Advance(life, line));
        EXPECT_EQ(line.text, c.third);
        EXPECT_EQ(line.closing, !c.offered);
        if (c.offered) {
            EXPECT_EQ(line.options, (std::vector<std::string>{"Bayar Rp200.000", "Nanti dulu"}));
            EXPECT_EQ(talk.Choose(0, life, true, line), RoadsideRepair::Choice::Repair);
            EXPECT_EQ(talk.Choose(1, life, true, line), RoadsideRepair::Choice::Close);
        }
    }
}

TEST(RoadsideRepair, PayingAtTheEndTakesTheMoneyOnlyWhenTheRepairIsStored) {
    // With 250'000 in cash and a price of 200'000, a stored repair leaves 50'000. A failed save
    // must bring back both the 250'000 and the damage.
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        RentalGameState life = WithBike(true, 250'000);
        const RentalGameState before = life.Copy();
        bool asked = false;
        // The callback looks at the life in the middle of Finish: the change has to be in place
        // before the save runs, or the old state would be written.
        const bool paid = RoadsideRepair::Finish(life, ShowroomMotor::Matic, [&] {
            asked = true;
            EXPECT_EQ(life.money, 50'000);  // what the save writes is the paid repair
            EXPECT_FALSE(life.showroom.MotorDamaged());
            return saved;
        });
        EXPECT_TRUE(asked);
        EXPECT_EQ(paid, saved);
        if (saved) {
            EXPECT_EQ(life.money, 50'000);
            EXPECT_FALSE(life.showroom.MotorDamaged());
            continue;
        }
        EXPECT_EQ(life.money, before.money);
        EXPECT_TRUE(life.showroom.MotorDamaged());
        RoadsideRepair talk;
        EXPECT_EQ(talk.Ending(false, false, life).text,
                  "Perbaikannya belum bisa disimpan. Uangmu belum saya ambil. Coba lagi, ya.");
    }
}

TEST(RoadsideRepair, NothingIsTakenForABikeThatIsNotBrokenOrForShortCash) {
    // One refusal cause at a time: an intact bike with ample cash, then a broken bike one Rupiah
    // short. The save callback must not run in either case, since there is no change to store.
    for (const bool damaged : {false, true}) {
        RentalGameState life = WithBike(damaged, damaged ? 199'999 : 300'000);
        const RentalGameState before = life.Copy();
        bool asked = false;
        EXPECT_FALSE(RoadsideRepair::Finish(life, ShowroomMotor::Matic, [&] {
            asked = true;
            return true;
        }));
        EXPECT_FALSE(asked);
        EXPECT_EQ(life.money, before.money);
        EXPECT_EQ(life.showroom.MotorDamaged(), damaged);
    }
}

}  // namespace
}  // namespace kv
