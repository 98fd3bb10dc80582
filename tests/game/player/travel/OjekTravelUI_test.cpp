/*
 * Plays trips between scenes in a simulated world, frame by frame, and checks what each one does
 * to the life record, the save file, the loading card and the clock. The trip tests first save a
 * life and load a scene from it, then start a trip, let frames run until the card is gone, and
 * look up the session again in the scene that is active by then. Refused and failed trips are
 * compared with a snapshot of the record taken beforehand. The card and the arrival slot are
 * reached through static calls and outlive a single test, so the fixture clears them on both
 * sides. The last tests need no world and check the arrival slot, the cost texts and the fuel
 * limit directly.
 */
#include "game/player/travel/OjekTravelUI.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/session/TravelArrivalSlot.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/player/travel/WalkingTravel.h"
#include "game/shops/ShowroomAccount.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

// A bought motorbike that he has with him (not parked).
void GiveBike(RentalGameState& life) {
    test::GiveActiveBike(life);
    life.showroom.MountMotor();
    // In a helper, a failed ASSERT only leaves the helper: the test is marked as failed but its
    // body carries on.
    ASSERT_TRUE(life.ActiveMotor());
}

// GoogleTest builds a new fixture, and so a new world, for each test. Only the static travel state
// has to be reset by hand.
class TravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        OjekTravelUI::ResetArrival();
        for (const char* scene : {"GamePlay", "HighwaySilver", "Perumahan", "Derode"})
            world.RegisterBare(scene);
        // A scene whose life controller never reports that it has taken the record.
        world.Register("Stuck", [](engine::Scene&) {
            // The session component exists but is disabled, so a trip to this scene finds a life
            // controller that never gets going. The time-out test depends on this.
            engine::GameObject::Create("Life Session")
                .AddComponent<LifeGameSession>()
                .SetEnabled(false);
        });
    }
    void TearDown() override {
        // Eight seconds outlast even the slowest card, which shows for 1.4 s and then waits up to
        // 5 s for the arrival, 6.4 s before it fades. A shorter run could leave a card busy for
        // the next test.
        world.Run(8.0);  // any card still under way ends
        OjekTravelUI::ResetArrival();
    }
    // The life goes through the save file, as in a real start, so the session begins with a record
    // that matches the disk. The returned reference belongs to the loaded scene; after a trip, use
    // Active() instead.
    LifeGameSession& Start(std::int32_t money, const char* scene = "GamePlay") {
        RentalGameState life;
        life.money = money;
        world.SaveLife(life);
        return world.Load(scene);
    }
    // Searches the scene that is active at the moment of the call, and gives null when that scene
    // has no session.
    LifeGameSession* Active() {
        return LifeGameSession::FindInScene(world.eng().scenes().activeScene());
    }
    std::string ActiveName() { return world.active().name(); }
    // Runs frames until the card is gone; returns the real seconds that took.
    double RunTrip(double limit = 10.0) {
        // Reaching the limit ends the loop without a failure, so a caller that needs the card gone
        // has to check IsBusy() itself. Time is counted in simulated frames, which keeps it
        // independent of the speed of the machine.
        double t = 0;
        while (TravelLoadingPanel::IsBusy() && t < limit) {
            world.Step();
            t += session_test::Frame;
        }
        return t;
    }

    SessionWorld world;
};

TEST_F(TravelTest, ChecksComeInOrderAndARefusalChangesNothing) {
    struct Case {
        const char* from;
        const char* to;
        std::int32_t money, cost;
        TravelLoadingKind kind;
        bool motor, dead;
        const char* error;
    };
    // Each row isolates one refusal. 9999 against 10000 is the closest miss on money. From the
    // third row on, 50000 covers the cost, so the refusal must come from the negative cost, the
    // death, the motorbike that is not parked, the kind of travel or the unregistered scene. A
    // negative cost and a dead player share the text for too little money.
    const Case cases[] = {
        // The scene check comes before the money check.
        {"GamePlay", "GamePlay", 0, 10000, TravelLoadingKind::Ojek, false, false,
         "Kamu sudah berada di lokasi ini."},
        {"GamePlay", "HighwaySilver", 9999, 10000, TravelLoadingKind::Ojek, false, false,
         "Uang belum cukup untuk ongkos ojek."},
        {"GamePlay", "HighwaySilver", 50000, -1, TravelLoadingKind::Ojek, false, false,
         "Uang belum cukup untuk ongkos ojek."},
        {"GamePlay", "HighwaySilver", 50000, 10000, TravelLoadingKind::Ojek, false, true,
         "Uang belum cukup untuk ongkos ojek."},
        {"GamePlay", "Perumahan", 50000, 10000, TravelLoadingKind::Ojek, true, false,
         "Parkir motor dulu"},
        {"GamePlay", "Perumahan", 50000, 0, TravelLoadingKind::JakLingko, false, false,
         "Jalan kaki atau naik ojek"},
        {"GamePlay", "Kemang", 50000, 10000, TravelLoadingKind::Ojek, false, false,
         "Tujuan belum tersedia."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.to) + " / " + c.error);
        RentalGameState life;
        life.money = c.money;
        if (c.motor) {
            GiveBike(life);
        }
        world.SaveLife(life);
        LifeGameSession& session = world.Load(c.from);
        // Death is set on the live record after loading, so the snapshot below already contains it
        // and the comparison still holds.
        if (c.dead)
            session.State().vitals.hp = 0;
        const RentalGameState before = session.State();
        // An equal record alone would not reveal a save that wrote the same values again; the
        // write count does.
        const int writes = world.Writes();
        // The old text must be replaced, so a refusal that forgets to set its message shows up as
        // "stale".
        std::string error = "stale";
        EXPECT_FALSE(OjekTravelUI::TryTravel(&session, c.to, c.cost, error, c.kind));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(session.State(), before);
        EXPECT_EQ(world.Writes(), writes);
        EXPECT_FALSE(TravelArrivalSlot::Pending());
        EXPECT_FALSE(TravelLoadingPanel::IsBusy());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

TEST_F(TravelTest, ARideToTheCityCentrePaysOnceSavesTheDestinationAndArrives) {
    LifeGameSession& session = Start(12000);
    std::string error;
    ASSERT_TRUE(OjekTravelUI::TryTravel(&session, "HighwaySilver", OjekTravelUI::Fare, error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(TravelLoadingPanel::IsBusy());
    // Scaled game time stands still under the card, so the card has to advance on real time or it
    // would never end.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // A run killed now continues at the destination with the fare paid.
    EXPECT_EQ(world.Saved().money, 2000);
    EXPECT_EQ(world.Saved().savedScene, "HighwaySilver");
    ASSERT_NE(TravelLoadingPanel::Current(), nullptr);
    EXPECT_EQ(TravelLoadingPanel::Current()->DestinationText(), "Menuju Pusat Kota");
    EXPECT_EQ(TravelLoadingPanel::Current()->ModeText(), "Naik ojek");

    // Not even a second trip may start meanwhile.
    std::string second;
    // The cost is 0 and the destination is a different, registered scene, so only the trip under
    // way can be the reason for the refusal.
    EXPECT_FALSE(OjekTravelUI::TryTravel(&session, "Perumahan", 0, second));
    EXPECT_EQ(second, "Perjalanan sedang berlangsung.");

    RunTrip();
    EXPECT_EQ(ActiveName(), "HighwaySilver");
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->State().money, 2000);
    EXPECT_FALSE(TravelArrivalSlot::Pending());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The arrived session saves from its own record. If it had started from the record before the
    // trip, or paid again, the file would no longer hold 2000 (12000 less the fare of 10000).
    EXPECT_TRUE(Active()->TrySave());
    EXPECT_EQ(world.Saved().savedScene, "HighwaySilver");
    EXPECT_EQ(world.Saved().money, 2000);
}

TEST_F(TravelTest, AGameKilledDuringTheCardContinuesAtTheDestination) {
    LifeGameSession& session = Start(12000);
    std::string error;
    ASSERT_TRUE(OjekTravelUI::TryTravel(&session, "HighwaySilver", OjekTravelUI::Fare, error));
    // Half a second is well under the minimum time of the card, so the departing scene is still
    // the active one when the quit arrives.
    world.Run(0.5);
    // The window is closed: the quit save of the departing scene must not undo the trip.
    session.OnApplicationQuit();
    RentalGameState saved = world.Saved();
    EXPECT_EQ(saved.savedScene, "HighwaySilver");
    EXPECT_EQ(saved.money, 2000);
    // The restart: the saved life is loaded where it was saved, fare paid once.
    world.eng().scenes().UnloadAll();
    // Both runs share one process here, so the static travel state that a real restart would lose
    // is reset by hand.
    OjekTravelUI::ResetArrival();
    world.Step();
    LifeGameSession& again = world.Load(saved.savedScene);
    EXPECT_EQ(again.State().money, 2000);
}

TEST_F(TravelTest, TheCardShowsForTheMinimumCountedFromItsStart) {
    LifeGameSession& session = Start(12000);
    std::string error;
    ASSERT_TRUE(OjekTravelUI::TryTravel(&session, "Perumahan", OjekTravelUI::Fare, error));
    double t = 0;
    // Stops at the change of scene, not at the end of the card, because the minimum applies to the
    // moment of arrival. The 5 s limit keeps a trip that never arrives from hanging the test.
    while (ActiveName() != "Perumahan" && t < 5.0) {
        world.Step();
        t += session_test::Frame;
    }
    EXPECT_GE(t, TravelLoadingPanel::MinimumTravelSeconds);
    EXPECT_LT(t, TravelLoadingPanel::MinimumTravelSeconds + 0.2);
    EXPECT_TRUE(TravelLoadingPanel::IsBusy());  // still fading out over the new scene
    RunTrip();
    EXPECT_FALSE(TravelLoadingPanel::IsBusy());
}

TEST_F(TravelTest, AnArrivalThatNeverReportsTimesOutAndGivesTheClockBack) {
    LifeGameSession& session = Start(12000);
    // Created before the trip so that the warning falls within its lifetime.
    engine::LogCapture log;
    std::string error;
    ASSERT_TRUE(OjekTravelUI::TryTravel(&session, "Stuck", 0, error, TravelLoadingKind::Area));
    // The wait can last until about 6.4 s, so the card must still be up at 6 s; two more seconds
    // cover the rest and the fade.
    world.Run(6.0);
    EXPECT_TRUE(TravelLoadingPanel::IsBusy());  // 1.4 s, then up to 5 s of waiting
    world.Run(2.0);
    EXPECT_FALSE(TravelLoadingPanel::IsBusy());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Inisialisasi scene tujuan melewati batas waktu."));
}

TEST_F(TravelTest, TheCardRefusesWithNoSideEffect) {
    Start(12000);
    // Counted before any attempt, so that a root object left behind by a refused start would show
    // as well as one added by the accepted start.
    const std::size_t roots = world.active().rootCount();
    EXPECT_FALSE(TravelLoadingPanel::TryStart("Kemang", TravelLoadingKind::Ojek, nullptr));
    EXPECT_FALSE(TravelLoadingPanel::TryStart("Derode", TravelLoadingKind::PersonalMotor, nullptr));
    EXPECT_FALSE(TravelLoadingPanel::TryStart("Derode", TravelLoadingKind::PushingMotor, nullptr));
    ASSERT_TRUE(TravelLoadingPanel::TryStart("Derode", TravelLoadingKind::Walking, nullptr));
    // The second start must neither queue nor replace the first: the kind read next is still
    // Walking.
    EXPECT_FALSE(TravelLoadingPanel::TryStart("Perumahan", TravelLoadingKind::Ojek, nullptr));
    EXPECT_EQ(TravelLoadingPanel::Current()->Kind(), TravelLoadingKind::Walking);
    EXPECT_EQ(TravelLoadingPanel::Current()->ModeText(), "Jalan kaki \u2022 10 km");
    EXPECT_EQ(world.active().rootCount(), roots);  // the card lives outside the scene
    RunTrip();
    EXPECT_EQ(ActiveName(), "Derode");
}

TEST_F(TravelTest, AFareTripWhoseCardRefusesRefundsAndSaysWhetherThatWasSaved) {
    for (bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "refund not saved" : "refund saved");
        LifeGameSession& session = Start(12000);
        // An own-motorbike card without a model is refused after the fare was taken.
        std::string error;
        // Counted from here, the first replace is the save that starts the trip and the second is
        // the save of the refund. Failing the second leaves the refund in memory but not on disk,
        // which has its own message. Arming it before Start would shift the count.
        if (saveFails)
            world.files.FailNth(engine::FileOp::ReplaceAtomic, 2);
        EXPECT_FALSE(OjekTravelUI::TryTravel(&session, "Derode", 0, error,
                                             TravelLoadingKind::PersonalMotor));
        EXPECT_FALSE(TravelArrivalSlot::Pending());
        EXPECT_EQ(session.State().money, 12000);
        EXPECT_EQ(error, saveFails ? OjekTravelUI::FareRefundedNotSaved
                                   : std::string("Perjalanan gagal. Ongkos dikembalikan."));
        // The next pass begins by saving a life, so no injected failure may remain.
        world.files.Heal();
    }
    LifeGameSession& session = Start(12000);
    // Now the very first save of the trip fails. The fare must be back in the live record and no
    // card may start, since nothing on disk would back the trip.
    world.files.FailNth(engine::FileOp::ReplaceAtomic, 1);
    std::string error;
    EXPECT_FALSE(OjekTravelUI::TryTravel(&session, "HighwaySilver", 10000, error));
    EXPECT_EQ(error, "Perjalanan belum tersimpan. Coba lagi.");
    EXPECT_EQ(session.State().money, 12000);
    EXPECT_FALSE(TravelLoadingPanel::IsBusy());
}

TEST_F(TravelTest, AnOwnTripRollBackPutsTheOldRecordBackEvenWhenItsSaveFails) {
    for (bool saveFails : {false, true}) {
        SCOPED_TRACE(saveFails ? "roll-back not saved" : "roll-back saved");
        LifeGameSession& session = Start(12000);
        const RentalGameState before = session.State();
        std::optional<RentalGameState> preview;
        std::string error;
        ASSERT_TRUE(WalkingTravel::TryPreview(before, TravelLoadingKind::Walking, preview, error));
        std::string message;
        // As with the fare, replace one stores the changed record and replace two stores the
        // restored one. The live record has to be restored even when the second fails.
        if (saveFails)
            world.files.FailNth(engine::FileOp::ReplaceAtomic, 2);
        // A card for the motorbike kinds without a model refuses to start.
        EXPECT_FALSE(OjekTravelUI::StartTravelWithVitals(
            &session, "Perumahan", *preview, TravelLoadingKind::PushingMotor, std::nullopt,
            [&](const std::string& text) { message = text; }));
        EXPECT_EQ(session.State(), before);
        EXPECT_FALSE(TravelArrivalSlot::Pending());
        EXPECT_EQ(message, saveFails ? OjekTravelUI::RestoredNotSaved
                                     : std::string("Perjalanan gagal. Kondisi dikembalikan."));
        world.files.Heal();
    }
}

TEST_F(TravelTest, WalkingHomeFromTheCityCentreCostsTwoHours) {
    LifeGameSession& session = Start(5000, "HighwaySilver");
    const RentalGameState before = session.State();
    std::optional<RentalGameState> preview;
    std::string error;
    ASSERT_TRUE(WalkingTravel::TryPreview(before, TravelLoadingKind::Walking, preview, error));
    EXPECT_EQ(session.State(), before);  // a preview never touches the live record
    ASSERT_TRUE(OjekTravelUI::StartTravelWithVitals(
        &session, "GamePlay", *preview, TravelLoadingKind::Walking, std::nullopt, nullptr));
    EXPECT_EQ(world.Saved().savedScene, "GamePlay");
    RunTrip();
    ASSERT_EQ(ActiveName(), "GamePlay");
    // Two hours are 2 x 3600 = 7200 game seconds, carried over by the previewed record and not by
    // waiting, as the trip itself takes only seconds.
    EXPECT_NEAR(Active()->State().gameSeconds, before.gameSeconds + 7200.0, 1.0);
    EXPECT_LT(Active()->State().vitals.energy, before.vitals.energy);
    EXPECT_EQ(Active()->State().money, 5000);
}

// The slot hands its record only to the scene it was filled for, compared with upper and lower
// case. A wrong name leaves it pending, while the right one empties it, so the second take at the
// end gets nothing.
TEST(TravelArrival, TakenOnceAndOnlyByItsScene) {
    RentalGameState life;
    life.money = 4321;
    TravelArrivalSlot::Fill(life, "Perumahan");
    EXPECT_FALSE(OjekTravelUI::TakeArrivalState("GamePlay"));
    EXPECT_FALSE(OjekTravelUI::TakeArrivalState("perumahan"));
    ASSERT_TRUE(TravelArrivalSlot::Pending());
    std::optional<RentalGameState> taken = OjekTravelUI::TakeArrivalState("Perumahan");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->money, 4321);
    EXPECT_FALSE(OjekTravelUI::TakeArrivalState("Perumahan"));
}

TEST(TravelCost, ExactTexts) {
    RentalGameState before;
    RentalGameState after;
    // The values exercise the rounding to one decimal with a comma: 12.34 becomes 12,3, 5.0 loses
    // its decimal and becomes 5, and 0.06 rounds up to 0,1.
    after.vitals.energy = before.vitals.energy - 12.34;
    after.vitals.stamina = before.vitals.stamina - 5.0;
    after.vitals.hydration = before.vitals.hydration - 0.06;
    after.vitals.hunger = before.vitals.hunger + 3.0;  // a gain shows as no loss
    struct Case {
        TravelLoadingKind mode;
        bool both;
        const char* text;
    };
    const Case cases[] = {
        {TravelLoadingKind::Walking, false, "Jalan 10 km \u2022 \u00b12 jam"},
        {TravelLoadingKind::Walking, true,
         "Jalan 10 km \u2022 \u00b12 jam\nEnergi \u221212,3 \u2022 Stamina \u22125\n"
         "Hidrasi \u22120,1 \u2022 Nutrisi \u22120"},
        {TravelLoadingKind::PushingMotor, true,
         "10 km | 3 jam | Bensin 0 L\nEnergi -12,3 \u00b7 Stamina -5\n"
         "Hidrasi -0,1 \u00b7 Nutrisi -0"},
        {TravelLoadingKind::PersonalMotor, false, "10 km \u00b7 15 menit \u00b7 Bensin 0,5 L"},
        {TravelLoadingKind::PersonalMotor, true,
         "10 km \u00b7 15 menit \u00b7 Bensin 0,5 L\nEnergi -12,3 \u00b7 Stamina -5\n"
         "Hidrasi -0,1 \u00b7 Nutrisi -0"},
    };
    // Without an after record there is nothing to subtract, so only the line with distance and
    // time is expected.
    for (const Case& c : cases)
        EXPECT_EQ(WalkingTravel::DescribeCost(&before, c.both ? &after : nullptr, c.mode), c.text);
}

TEST(TravelCost, TheBikeNeedsHalfALitre) {
    // Tries both sides of the limit: 0.5 l is just enough and leaves an empty tank, 0.49 l is
    // refused and yields no preview at all.
    for (double liters : {0.5, 0.49}) {
        RentalGameState life;
        GiveBike(life);
        life.showroom.motorTank.initialized = true;
        life.showroom.motorTank.liters = liters;
        std::optional<RentalGameState> result;
        std::string error;
        const bool ok =
            WalkingTravel::TryPreview(life, TravelLoadingKind::PersonalMotor, result, error);
        EXPECT_EQ(ok, liters >= 0.5) << liters;
        if (ok) {
            EXPECT_NEAR(result->showroom.motorTank.Liters(), 0.0, 1e-6);
        } else {
            EXPECT_FALSE(result);
            EXPECT_EQ(error, "Bensin kurang. Perjalanan ini butuh 0,5 L.");
        }
    }
}

}  // namespace
}  // namespace kv
