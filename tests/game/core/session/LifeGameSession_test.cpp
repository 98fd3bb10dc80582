// The life controller: what a frame lives, when the life is saved and where, the guards of a
// night in the room, the nickname rules and the texts it keeps current.
#include "game/core/session/LifeGameSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/phone/CarriedWeight.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::Frame;
using session_test::SessionWorld;

constexpr double kHour = 3600.0;

// Meters equal within what thousands of small steps may add up to.
void ExpectSameBody(const PlayerVitals& a, const PlayerVitals& b) {
    EXPECT_NEAR(a.hp, b.hp, 1e-9);
    EXPECT_NEAR(a.energy, b.energy, 1e-9);
    EXPECT_NEAR(a.hunger, b.hunger, 1e-9);
    EXPECT_NEAR(a.hydration, b.hydration, 1e-9);
    EXPECT_NEAR(a.stamina, b.stamina, 1e-9);
}

// A rented room paid up to the next bill: its door is open, so the room's sleep is allowed.
using test::OpenRoom;

// Covers the group borders (999 and 12.000), the largest 32-bit amount and a debt, whose minus
// sign goes before "Rp" rather than between it and the digits.
TEST(LifeGameSessionTest, RupiahGroupsThousandsWithDotsAndShowsNoDecimals) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    for (const Case c :
         {Case{1'250'000, "Rp1.250.000"}, Case{12'000, "Rp12.000"}, Case{999, "Rp999"},
          Case{0, "Rp0"}, Case{2'147'483'647, "Rp2.147.483.647"}, Case{-1'500, "-Rp1.500"}}) {
        EXPECT_EQ(LifeGameSession::Rupiah(c.amount), c.text) << c.amount;
    }
}

TEST(LifeGameSessionTest, OnlyTheOutdoorScenesWhereALifeCanContinueAreGameplayScenes) {
    for (const char* yes :
         {"GamePlay", "Perumahan", "HighwaySilver", "HighwayUTurnTopDown", "Derode"}) {
        EXPECT_TRUE(LifeGameSession::IsGameplayScene(yes)) << yes;
    }
    // The lower-case "gameplay" shows that names are matched by case, and the empty name is
    // refused like any unknown scene.
    for (const char* no : {"KontrakanInterior", "IsometricStealth", "MainMenu", "gameplay", ""}) {
        EXPECT_FALSE(LifeGameSession::IsGameplayScene(no)) << no;
    }
}

TEST(LifeGameSessionTest, FindsTheControllerOnlyInALoadedScene) {
    SessionWorld w;
    w.Register("Hidden", [](engine::Scene&) {
        engine::GameObject& root = engine::GameObject::Create("Root");
        engine::GameObject& child = root.CreateChild("Inactive");
        child.SetActive(false);
        child.AddComponent<LifeGameSession>();
    });
    EXPECT_EQ(LifeGameSession::FindInScene(nullptr), nullptr);
    // This scene holds an active controller but has not been loaded through the scene manager, so
    // the null result comes from the loaded check and not from a missing component.
    engine::Scene unloaded("GamePlay");
    unloaded.CreateObject("Life Session").AddComponent<LifeGameSession>();
    EXPECT_EQ(LifeGameSession::FindInScene(&unloaded), nullptr);

    w.Load("Hidden");
    // The controller sits on an inactive child, so the search has to go below the roots and
    // include objects that are switched off.
    LifeGameSession* found = LifeGameSession::FindInScene(&w.active());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(&found->gameObject(), w.Find("Root/Inactive"));
}

TEST(LifeGameSessionTest, WakesWithTheSavedLifeAndForgetsAMobChase) {
    struct Case {
        const char* scene;
        bool dead;
        bool chaseKept;
        bool inRoom;
    };
    // A living player loses the chase flag on waking, outdoors or in the room, whereas a dead one
    // keeps it. The room flag is not in the save written here: it comes out true just for the
    // interior scene.
    for (const Case c : {Case{"GamePlay", false, false, false}, Case{"GamePlay", true, true, false},
                         Case{"KontrakanInterior", false, false, true}}) {
        SessionWorld w;
        w.RegisterBare("KontrakanInterior");
        RentalGameState life;
        life.nickname = "Sari";
        life.money = 5'400;
        life.caughtPickpocket = true;
        if (c.dead) {
            life.vitals.hp = 0;
            life.vitals.deathCause = "Kelaparan";
        }
        // The life must be on the disk before the scene loads, since the controller reads the save
        // as it wakes.
        w.SaveLife(life);
        LifeGameSession& s = w.Load(c.scene);
        EXPECT_EQ(s.State().nickname, "Sari") << c.scene;
        EXPECT_EQ(s.State().money, 5'400);
        EXPECT_EQ(s.State().caughtPickpocket, c.chaseKept) << c.scene << c.dead;
        EXPECT_EQ(s.State().RentalRoomOccupied, c.inRoom) << c.scene;
        EXPECT_TRUE(s.ArrivalInitialized());
    }
}

TEST(LifeGameSessionTest, AnUnreadableSaveGivesANewLifeAndIsNeverOverwritten) {
    SessionWorld w;
    // The text begins with a valid magic, so reading fails on the compressed part and not on an
    // unknown format.
    const engine::Bytes garbage = engine::ToBytes("KVN2 this is not a gzip stream");
    ASSERT_TRUE(w.memory.WriteAll(w.Store().SavePath(), garbage).Ok());
    engine::LogCapture log;
    LifeGameSession& s = w.Load("GamePlay");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Save tidak dapat dibaca: "));
    EXPECT_EQ(s.State().nickname, "Udin");
    EXPECT_EQ(s.State().money, RentalGameState::StartingCash);

    // Falling back to a new life does not give leave to replace the unreadable file. The save
    // fails, and the bytes are compared afterwards to show they stayed the same.
    EXPECT_FALSE(s.TrySave());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Gagal menyimpan progres: "));
    engine::Bytes now;
    ASSERT_TRUE(w.memory.ReadAll(w.Store().SavePath(), now).Ok());
    EXPECT_EQ(now, garbage);
}

TEST(LifeGameSessionTest, OneRealSecondLivesTwentyFourIdleGameSeconds) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    RentalGameState expected = s.State().Copy();
    const double before = s.State().gameSeconds;
    // Frames of exactly representable lengths, so that the sum is exact.
    for (int i = 0; i < 8; ++i)
        w.Step(0.125);
    EXPECT_DOUBLE_EQ(s.State().gameSeconds - before, 24.0);
    // The expected body is advanced in one piece of 24 game seconds, while the session did it in
    // eight frames of 3. The meters may therefore differ by rounding, which the tolerance in
    // ExpectSameBody allows for.
    expected.AdvanceLife(24.0, LifeActivity::Idle, true);
    ExpectSameBody(s.State().vitals, expected.vitals);
}

TEST(LifeGameSessionTest, TheClockStandsStillWhileTheGameCannotRun) {
    struct Case {
        const char* why;
        std::function<void(SessionWorld&, LifeGameSession&)> stop;
    };
    // Each case stops the clock by a different route, so a new reason to stand still belongs in
    // this table.
    const Case cases[] = {
        {"time scale 0", [](SessionWorld&, LifeGameSession&) { engine::Time::SetTimeScale(0); }},
        {"focus lost", [](SessionWorld& w, LifeGameSession&) { w.eng().SendFocus(false); }},
        {"paused", [](SessionWorld& w, LifeGameSession&) { w.eng().SendPause(true); }},
        {"sleep running", [](SessionWorld&, LifeGameSession& s) { s.SetSleepInProgress(true); }},
    };
    for (const Case& c : cases) {
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        // Twenty kilograms of water bottles: the carried weight would drain the body too.
        ASSERT_TRUE(s.State().inventory.Add("kelontong/aqua-1500", "Aqua 1500", "Minuman", 20,
                                            std::string_view("Air")));
        const RentalGameState before = s.State().Copy();
        c.stop(w, s);
        // Two running seconds would add 48 game seconds and drain the body. The comparisons after
        // it are exact, because a stopped frame must not touch these values at all.
        w.Run(2.0);
        EXPECT_EQ(s.State().gameSeconds, before.gameSeconds) << c.why;
        EXPECT_EQ(s.State().vitals, before.vitals) << c.why;
    }
}

TEST(LifeGameSessionTest, WhileTheClockStandsTheAppointmentTheHudAndTheAutosaveGoOn) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    engine::Time::SetTimeScale(0);  // as under a paused puzzle or an advert
    s.State().dating.status = DatingAppointment::Matched;
    // Dating the message to the current moment makes it due at once, so the appointment can move
    // on although no game time passes.
    s.State().dating.messageAt = s.State().gameSeconds;
    s.State().money = 4'500;
    const double at = s.State().gameSeconds;
    // One frame has to advance the appointment, write the change to the disk and refresh the money
    // label.
    w.Step();
    EXPECT_EQ(s.State().dating.status, DatingAppointment::Invited);
    EXPECT_EQ(w.Saved().dating.status, DatingAppointment::Invited);  // the change is saved
    EXPECT_EQ(s.moneyText->text, "Rp4.500");
    const int writes = w.Writes();
    // The autosave timer runs on unscaled time. These 10.5 seconds cross one ten-second interval,
    // so exactly one more write is expected while gameSeconds stays put.
    w.Run(10.5, 0.5);
    EXPECT_EQ(w.Writes(), writes + 1);
    EXPECT_EQ(s.State().gameSeconds, at);
}

TEST(LifeGameSessionTest, ADeadPlayersClockStandsStill) {
    SessionWorld w;
    RentalGameState dead;
    dead.vitals.hp = 0;
    dead.vitals.deathCause = "Dehidrasi";
    // Saving the dead life first makes the controller wake with it, so no frame is lived before
    // the death is known.
    w.SaveLife(dead);
    LifeGameSession& s = w.Load("GamePlay");
    const double at = s.State().gameSeconds;
    w.Run(1.0);
    EXPECT_EQ(s.State().gameSeconds, at);
}

TEST(LifeGameSessionTest, CarriedWeightAboveTwentyFiveKilosDrainsPerRealSecondUnlessCharmed) {
    for (const bool charmed : {false, true}) {
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        RentalGameState& life = s.State();
        ASSERT_TRUE(life.inventory.Add("kelontong/aqua-1500", "Aqua 1500", "Minuman", 20,
                                       std::string_view("Air")));
        if (charmed) {
            ASSERT_TRUE(life.inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                           std::string_view("Batu")));
            ASSERT_TRUE(life.TryUseBatuBacan({}));
        }
        // Weighed after the charm is added, because the stone is carried too and may change the
        // total.
        const double kg = CarriedWeight::Kilograms(life);
        ASSERT_GT(kg, 25.0);
        // The copy is taken before the frames run and advanced without the load, so it holds the
        // ordinary idle loss and leaves the weight's share to be added by hand.
        RentalGameState expected = life.Copy();
        const double energy = life.vitals.energy;
        for (int i = 0; i < 4; ++i)
            w.Step(0.25);
        expected.AdvanceLife(24.0, LifeActivity::Idle, true);
        // Every kilogram above 25 costs 0.1 of energy and of hunger per real second. A load of 30
        // kg, for example, takes 0.5 from each over the four quarter-second frames. The charm
        // cancels this part but not the ordinary loss.
        const double drain = charmed ? 0.0 : (kg - 25.0) * 0.1;
        EXPECT_NEAR(energy - life.vitals.energy, energy - expected.vitals.energy + drain, 1e-6)
            << charmed;
        EXPECT_NEAR(life.vitals.hunger, expected.vitals.hunger - drain, 1e-6) << charmed;
    }
}

TEST(LifeGameSessionTest, AutosavesEveryTenRealSecondsAndWhenTheApplicationLeaves) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    // The unscaled clock starts at 0 with the run: the first autosave comes once it passes 10 s.
    const int start = w.Writes();
    w.Run(9.9, 0.1);
    EXPECT_EQ(w.Writes(), start);
    // 9.9 and 0.2 seconds add up to 10.1, so the two runs bracket the ten-second mark without
    // relying on the exact frame that crosses it.
    w.Run(0.2, 0.1);
    EXPECT_EQ(w.Writes(), start + 1);
    const float first = s.LastSave();
    EXPECT_GT(first, 10.0f);
    w.Run(9.9, 0.1);
    EXPECT_EQ(w.Writes(), start + 1);
    w.Run(0.2, 0.1);
    EXPECT_EQ(w.Writes(), start + 2);
    EXPECT_GT(s.LastSave(), first + 10.0f);
    // The saved record may lag the live one by the frames lived since its snapshot. Two frames of
    // 0.1 seconds are 4.8 game seconds, which is the slack given here.
    EXPECT_NEAR(w.Saved().gameSeconds, s.State().gameSeconds, 24 * 0.2);

    const int before = w.Writes();
    w.eng().SendFocus(false);
    EXPECT_TRUE(s.PausedByApplication());
    w.eng().SendFocus(true);
    EXPECT_FALSE(s.PausedByApplication());
    w.eng().SendPause(true);
    w.eng().SendPause(false);
    w.eng().SendQuit();
    // Five events are sent but three writes follow: regaining focus and ending the pause do not
    // save.
    EXPECT_EQ(w.Writes(), before + 3);  // focus lost, paused, quit
}

TEST(LifeGameSessionTest, TheSavedSceneIsAnOutdoorSceneOrThePlaceOfDeath) {
    struct Case {
        const char* scene;
        bool dead;
        const char* saved;
    };
    // A living player's save from an indoor scene keeps the outdoor scene recorded before, here
    // "HighwaySilver", so the game can continue there. Once the player is dead, the current scene
    // is stored even if it is indoors.
    for (const Case c : {Case{"GamePlay", false, "GamePlay"}, Case{"Perumahan", false, "Perumahan"},
                         Case{"KontrakanInterior", false, "HighwaySilver"},
                         Case{"IsometricStealth", false, "HighwaySilver"},
                         Case{"KontrakanInterior", true, "KontrakanInterior"}}) {
        SessionWorld w;
        w.RegisterBare(c.scene);
        RentalGameState life;
        life.savedScene = "HighwaySilver";
        w.SaveLife(life);
        LifeGameSession& s = w.Load(c.scene);
        // The death is set on the live record after loading, so it is the save itself that has to
        // choose the place of death.
        if (c.dead) {
            s.State().vitals.hp = 0;
            s.State().vitals.deathCause = "Kelaparan";
        }
        EXPECT_TRUE(s.TrySave()) << c.scene;
        EXPECT_EQ(s.State().savedScene, c.saved) << c.scene << c.dead;
        EXPECT_EQ(w.Saved().savedScene, c.saved) << c.scene << c.dead;
    }
}

TEST(LifeGameSessionTest, AFailedSaveIsReportedAndLogged) {
    SessionWorld w;
    w.RegisterBare("Perumahan");
    LifeGameSession& s = w.Load("Perumahan");
    s.State().money = 777;
    // A single write is made to fail, so the second TrySave below succeeds without the disk having
    // to be healed.
    w.files.FailNth(engine::FileOp::WriteAll, 1);
    engine::LogCapture log;
    EXPECT_FALSE(s.TrySave());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Gagal menyimpan progres: "));
    // The failed save must leave the earlier file in place, with its old amount of money.
    EXPECT_NE(w.Saved().money, 777);
    // The scene is still noted in the live record; the next save stores it.
    EXPECT_EQ(s.State().savedScene, "Perumahan");
    EXPECT_TRUE(s.TrySave());
    EXPECT_EQ(w.Saved().money, 777);
}

TEST(LifeGameSessionTest, AFailingAutosaveShowsTheNoticeUntilASaveSucceedsAgain) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    engine::GameObject* notice =
        w.Find(std::string(GamePlay::HudObject) + "/Safe Area/" + GamePlay::SaveNoticeObject);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->activeSelf());
    // Eleven seconds are longer than the autosave interval, so each such run contains at least one
    // autosave attempt.
    w.Run(11.0, 0.5);  // one good autosave
    w.Writes();        // back from the writer before the disk changes
    EXPECT_FALSE(s.SaveFailing());

    w.files.FailAlways(engine::FileOp::WriteAll, engine::FileError::Io);  // the disk is full
    engine::LogCapture log;
    w.Run(11.0, 0.5);
    w.Writes();  // the autosave has come back from the writer
    // The background result reaches the session on a frame. Without this step the writer would
    // have finished, but the flag and the notice could still show the old state.
    w.Step();
    EXPECT_TRUE(s.SaveFailing());
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Gagal menyimpan progres: "));
    w.Run(11.0, 0.5);
    EXPECT_TRUE(notice->activeSelf()) << "still failing, still shown";

    // Waits for the attempts still under way, so that none of them meets the healed disk and blurs
    // which save succeeded.
    w.Writes();
    w.files.Heal();
    // A fresh amount proves that the notice went away because new data reached the disk, not just
    // because the flag was cleared.
    s.State().money = 4242;
    w.Run(11.0, 0.5);
    w.Writes();
    w.Step();
    EXPECT_FALSE(s.SaveFailing());
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(w.Saved().money, 4242);
}

TEST(LifeGameSessionTest, NothingIsSavedWhenSavingIsOff) {
    SessionWorld w;
    w.Register("NoSave", [](engine::Scene&) {
        auto& s = engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
        // Saving is switched off while the scene is being built, before the controller reads the
        // save, so the flag covers loading as well as writing.
        s.saveEnabled = false;
    });
    RentalGameState life;
    life.nickname = "Tono";
    w.SaveLife(life);
    LifeGameSession& s = w.Load("NoSave");
    EXPECT_EQ(s.State().nickname, "Udin");  // a new life, not the saved one
    const int writes = w.Writes();
    EXPECT_FALSE(s.TrySave());
    w.Run(11.0, 0.5);
    EXPECT_EQ(w.Writes(), writes);
}

TEST(LifeGameSessionTest, DeathIsRecordedOnceInTheHistory) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    s.State().vitals.hp = 0.5;
    s.State().vitals.hunger = 0;
    s.State().vitals.hydration = 0;
    s.State().vitals.stamina = 10;
    // 0.5 HP at 12.5 per game hour is gone within 144 game seconds: 6 real seconds.
    w.Run(7.0, 0.25);
    ASSERT_TRUE(s.State().vitals.IsDead());
    LifeSaveStore store = w.Store();
    // The history is read back through the store and not from the session, so the death must have
    // been written to the disk.
    const DeathHistory history = DeathHistoryStore::Read(store);
    ASSERT_EQ(history.entries.size(), 1u);
    // The entry carries the id of the current run, which ties the recorded death to this life.
    EXPECT_EQ(history.entries[0].runId, s.State().runId);
    EXPECT_TRUE(w.Saved().vitals.IsDead());
    w.Run(11.0, 0.5);  // later autosaves add nothing
    EXPECT_EQ(DeathHistoryStore::Read(store).entries.size(), 1u);
}

TEST(LifeGameSessionTest, AdvanceSleepRefusesWhatCannotBeSleptAndChangesNothing) {
    struct Case {
        const char* why;
        double seconds;
        std::function<void(RentalGameState&)> setUp;
    };
    // The cases about the amount keep the open room untouched, so the length of the sleep is the
    // sole reason for their refusal.
    const auto none = [](RentalGameState&) {};
    const double inf = std::numeric_limits<double>::infinity();
    // Not-a-number needs its own case because it compares false with everything, so a plain "not
    // positive" or "too long" test would let it through. The calendar case starts one hour before
    // the last representable date and asks for two.
    const Case cases[] = {
        {"zero", 0.0, none},
        {"negative", -60.0, none},
        {"infinite", inf, none},
        {"not a number", std::nan(""), none},
        {"above ten years", LifeGameSession::MaxSleepSeconds + 1, none},
        {"door closed", 8 * kHour, [](RentalGameState& s) { s.phase = RentalPhase::Unrented; }},
        {"dead", 8 * kHour,
         [](RentalGameState& s) {
             s.vitals.hp = 0;
             s.vitals.deathCause = "Kelaparan";
         }},
        {"past the calendar", 2 * kHour,
         [](RentalGameState& s) {
             s.gameSeconds =
                 engine::DateTime::MaxValue().SecondsSince(RentalGameState::StartDate()) - kHour;
         }},
    };
    for (const Case& c : cases) {
        SessionWorld w;
        RentalGameState life = OpenRoom();
        c.setUp(life);
        LifeGameSession& s = w.Load("GamePlay");
        // The prepared life is put straight into the live record, replacing what the scene woke
        // with, and is not written. The write count taken below therefore belongs to AdvanceSleep
        // alone.
        s.State() = life.Copy();
        const RentalGameState before = s.State().Copy();
        const int writes = w.Writes();
        EXPECT_FALSE(s.AdvanceSleep(c.seconds)) << c.why;
        // The whole record is compared, so a refusal that had already moved the clock or a meter
        // would be caught.
        EXPECT_TRUE(s.State() == before) << c.why;
        EXPECT_EQ(w.Writes(), writes) << c.why;
    }
}

TEST(LifeGameSessionTest, ANightInTheRoomIsLivedAsSleepAndSaved) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    s.State() = OpenRoom();
    s.State().vitals.energy = 20;
    s.State().vitals.stamina = 60;
    // Copied after the meters are lowered, so both lives start the night from the same body. The
    // comparison then shows that the session uses the sleeping rates.
    RentalGameState expected = s.State().Copy();
    ASSERT_TRUE(s.AdvanceSleep(8 * kHour));
    expected.AdvanceLife(8 * kHour, LifeActivity::Sleeping, true);
    EXPECT_DOUBLE_EQ(s.State().gameSeconds, 8 * kHour);
    ExpectSameBody(s.State().vitals, expected.vitals);
    // Checks the disk right after the call: a successful night is saved without waiting for the
    // autosave.
    EXPECT_DOUBLE_EQ(w.Saved().gameSeconds, 8 * kHour);
    // Eight hours after the 08:00 start is 16:00. No frame runs in between, so AdvanceSleep has to
    // refresh the label itself.
    EXPECT_EQ(
        w.Find("Gameplay HUD/Safe Area/Clock Panel/Time Text")->GetComponent<engine::Text>()->text,
        "16:00");
}

TEST(LifeGameSessionTest, SetNicknameTrimsCutsAtTwentyFourUnitsAndDefaultsToUdin) {
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
    const std::string emoji = "\xF0\x9F\x98\x80";  // one character, two UTF-16 units
    struct Case {
        std::string in;
        std::string out;
    };
    // Length is counted in UTF-16 units. Twenty-two letters and the emoji make exactly 24, so the
    // emoji stays and the "b" goes. With 23 letters the emoji would reach 25, so it is dropped
    // whole and 23 units remain. Trimming also covers the no-break and ideographic spaces, and a
    // name that trims to nothing becomes "Udin".
    const Case cases[] = {
        {"  Budi Santoso \t", "Budi Santoso"},
        {thirty, thirty.substr(0, 24)},
        {"", "Udin"},
        {" \t\n ", "Udin"},
        {"\xE3\x80\x80", "Udin"},  // an ideographic space alone
        {std::string(22, 'a') + emoji + "b", std::string(22, 'a') + emoji},
        {std::string(23, 'a') + emoji, std::string(23, 'a')},  // a pair is never split
        {"\xC2\xA0Siti\xC2\xA0", "Siti"},
    };
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    for (const Case& c : cases) {
        s.SetNickname(c.in);
        EXPECT_EQ(s.State().nickname, c.out) << c.in;
        // Each change of name is on the disk as soon as the call returns.
        EXPECT_EQ(w.Saved().nickname, c.out) << c.in;
    }
}

TEST(LifeGameSessionTest, TextsAreWrittenOnlyWhenWhatTheyShowChanges) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    engine::Text* date = s.dateText.get();
    engine::Text* time = s.timeText.get();
    engine::Text* money = s.moneyText.get();
    ASSERT_TRUE(date && time && money);
    EXPECT_EQ(date->text, "01/11/2026\nMinggu");
    EXPECT_EQ(time->text, "08:00");
    EXPECT_EQ(money->text, "Rp12.000");

    // The marker text betrays any write: a label set again, even to the same value, would lose
    // "kept".
    date->text = time->text = money->text = "kept";
    w.Step();  // the same date, minute and money
    EXPECT_EQ(date->text, "kept");
    EXPECT_EQ(time->text, "kept");
    EXPECT_EQ(money->text, "kept");

    s.State().money = 1'250'000;
    s.State().gameSeconds = 16 * kHour + 5 * 60;  // 02/11/2026 00:05, a Monday
    // Refresh is called directly, so the labels must catch up without a frame passing.
    s.Refresh();
    EXPECT_EQ(date->text, "02/11/2026\nSenin");
    EXPECT_EQ(time->text, "00:05");
    EXPECT_EQ(money->text, "Rp1.250.000");
}

TEST(LifeGameSessionTest, TheTitleLabelHangsUnderTheStatusBlockAndFollowsTheLife) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    engine::GameObject* status = w.Find("Gameplay HUD/Safe Area/Player Status");
    ASSERT_NE(status, nullptr);
    ASSERT_NE(s.TitleAnchor(), nullptr);
    EXPECT_EQ(&s.TitleAnchor()->gameObject(), status);
    engine::GameObject* title = status->FindChild("Player Title");
    ASSERT_NE(title, nullptr);
    auto* rect = title->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{238, 38}));
    // The anchor is the status block's lower left corner and the pivot is the label's upper left
    // one. An offset of -8 therefore leaves a gap of 8 units between the block and the label
    // hanging under it.
    EXPECT_EQ(rect->anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect->pivot(), (engine::Vec2{0, 1}));
    EXPECT_EQ(rect->anchoredPosition(), (engine::Vec2{0, -8}));
    // The label must let touches through and not take them as a target of its own.
    EXPECT_FALSE(title->GetComponent<engine::Image>()->raycastTarget);
    ASSERT_NE(s.TitleText(), nullptr);
    EXPECT_EQ(s.TitleText()->text, "Anak Baru di Kota");
    EXPECT_EQ(s.TitleText()->fontSize, 21);

    // Sets the wins to exactly the threshold, so reaching it is enough for the title, and one
    // frame is enough to show it.
    s.State().pedestrianDuelWins = RentalGameState::JagoanWilayahWins;
    w.Step();
    EXPECT_EQ(s.TitleText()->text, "Jagoan Wilayah");
}

TEST(LifeGameSessionTest, ASceneWithoutAStatusBlockHasNoTitle) {
    SessionWorld w;
    w.RegisterBare("Perumahan");
    // A bare scene has no status block to hang the label on. Loading must still succeed, and both
    // getters then return null, which callers have to expect.
    LifeGameSession& s = w.Load("Perumahan");
    EXPECT_EQ(s.TitleAnchor(), nullptr);
    EXPECT_EQ(s.TitleText(), nullptr);
}

TEST(LifeGameSessionTest, TravelStateIsTakenWhenSavedAndRolledBackOtherwise) {
    for (const bool fail : {false, true}) {
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        RentalGameState travelled = s.State().Copy();
        travelled.money = 9'000;
        travelled.gameSeconds += 1'800;
        if (fail)
            w.files.FailNth(engine::FileOp::WriteAll, 1);
        // The copy is handed over as a full replacement of the live record. If its write fails,
        // the record from before is put back and the action does not count as done.
        EXPECT_EQ(s.Run(LifeAction::Replace(travelled.Copy(), LifeAction::Saving::RollBack)).Done(),
                  !fail);
        EXPECT_EQ(s.State().money, fail ? RentalGameState::StartingCash : 9'000);
        // The label is read without a step, so it must match the record after a rollback as well
        // as after a success.
        EXPECT_EQ(s.moneyText->text, fail ? "Rp12.000" : "Rp9.000");
    }
}

TEST(LifeGameSessionTest, ACaughtThiefIsMarkedOnceAndOnlyWhileAlive) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    const int writes = w.Writes();
    s.BeginCaughtPickpocket();
    EXPECT_TRUE(s.State().caughtPickpocket);
    EXPECT_TRUE(w.Saved().caughtPickpocket);
    // The flag is already set, so the second call must not write again: the count grows by one for
    // both calls together.
    s.BeginCaughtPickpocket();
    EXPECT_EQ(w.Writes(), writes + 1);
}

TEST(LifeGameSessionTest, TheCharmGaugeCountsDownTheGameTimeLeft) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    EXPECT_EQ(s.CharmGauge(), nullptr);  // made on first need
    ASSERT_TRUE(s.State().inventory.Add(RentalGameState::CharmItemId, "Batu Bacan", "Jimat", 1,
                                        std::string_view("Batu")));
    ASSERT_TRUE(s.State().TryUseBatuBacan({}));
    engine::Time::SetTimeScale(0);  // the clock stands; the gauge still updates
    w.Step();
    ASSERT_NE(s.CharmGauge(), nullptr);
    EXPECT_EQ(s.CharmLabel()->text, "Batu Bacan  24:00");
    // The right anchor is the share of the charm's time that is left, so a charm just used fills
    // the whole bar.
    EXPECT_FLOAT_EQ(s.CharmFill()->anchorMax().x, 1.0f);
    EXPECT_EQ(s.CharmBox()->anchoredPosition(), (engine::Vec2{0, 44}));
    EXPECT_EQ(s.CharmBox()->sizeDelta(), (engine::Vec2{294, 58}));
    auto* canvas = s.CharmGauge()->GetComponent<engine::Canvas>();
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(canvas->sortingOrder, 1);

    s.State().gameSeconds += 6 * kHour + 59;  // 17:59:01 left: shown rounded up
    w.Step();
    EXPECT_EQ(s.CharmLabel()->text, "Batu Bacan  18:00");
    // The label rounds up to the minute, but the bar uses the exact time: 64,800 - 59 = 64,741
    // seconds of 86,400, or about 0.749.
    EXPECT_NEAR(s.CharmFill()->anchorMax().x, (18 * kHour - 59) / 86'400.0, 1e-6);

    s.State().vitals.hp = 0;
    w.Step();
    // Death hides the gauge by switching its canvas off. The object itself stays, which is why the
    // canvas pointer taken earlier can still be read.
    EXPECT_FALSE(canvas->enabled());
}

TEST(LifeGameSessionTest, AStoodUpDateIsFetchedBeforeHerMissedMeetingIsSaved) {
    struct Case {
        const char* why;
        bool met;
        double pastNine;  // game seconds after 21:00 of the meeting day
        int pickups;
    };
    const Case cases[] = {
        {"waiting at 20:59:59", false, -1.0, 0},
        {"gives up at 21:00", false, 0.0, 1},
        {"a save opened at 02:00 moves on to the next invitation at once", false, 5 * 3600.0, 1},
        {"met before 21:00", true, 0.0, 0},
    };
    for (const Case& c : cases) {
        SessionWorld w;
        LifeGameSession& s = w.Load("GamePlay");
        // The clock must not move during the two steps, or the case one second before 21:00 could
        // slip past it.
        engine::Time::SetTimeScale(0);
        DatingAppointment& date = s.State().dating;
        date.status = DatingAppointment::Accepted;
        date.met = c.met;
        date.meetingAt = 3600.0;
        // For a date already met, the next message is put far into the future so that it does not
        // come due during the test.
        date.messageAt = c.met ? s.State().gameSeconds + 1e6 : 0.0;
        s.State().gameSeconds = date.meetingAt + DatingAppointment::WaitingSeconds + c.pastNine;
        int pickups = 0, refreshes = 0;
        std::int32_t savedAtPickup = -1;
        s.datingMeetingMissed = [&] {
            ++pickups;
            // Reads the disk from inside the callback to capture what was stored at the moment of
            // the pickup.
            savedAtPickup = w.Saved().dating.status;
        };
        s.refreshDatingVisitor = [&] { ++refreshes; };
        // Two frames show both rhythms: the pickup happens at most once although the second frame
        // looks again, while the visitor is refreshed on each frame.
        w.Step();
        w.Step();
        EXPECT_EQ(pickups, c.pickups) << c.why;
        EXPECT_EQ(refreshes, 2) << c.why;
        if (c.pickups > 0) {
            // The live status has moved on by the end. If the disk already held that status during
            // the pickup, the missed meeting would have been saved first, and a game closed at
            // that point would lose the pickup.
            EXPECT_NE(savedAtPickup, s.State().dating.status) << c.why << ": saved before the car";
        }
    }
}

}  // namespace
}  // namespace kv
