/*
 * Checks the conversation panel from the outside: a test loads a life, opens a talk through one of
 * the Begin methods, moves on with Next, Choose or Escape, and compares the stage, the shown text
 * and the resulting state. The panel serves one host at a time; the landlady's talks run through
 * numbered stages, while other hosts bring their own lines or callbacks. Where a choice changes
 * the life, S() shows the live state and world.Saved() what reached the save. The table tests load
 * a fresh street for each row.
 */
#include "game/room/dialogue/RentalDialogueUI.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "tests/game/room/dialogue/DialogueStreet.h"

namespace kv::dialogue_test {
namespace {

using test::Hour;

class RentalDialogueUITest : public DialogueStreet {};

// A bill she came to collect: the panel opens at stage 10 at any hour.
RentalGameState Collecting(std::int32_t debt = 800'000) {
    RentalGameState s;
    s.phase = RentalPhase::WaitingPayment;
    // Both are set together because she cannot take a payment when the debt is smaller than the
    // amount asked, as in the "wrong amount" row further down.
    s.debt = s.requiredPayment = debt;
    // 24 hours of game time, counted in seconds.
    s.deadline = 86'400;
    s.ratnaCollecting = true;
    return s;
}

// Plays the workshop's host: it records what the panel forwards and, on Close, ends the talk
// itself. Set `panel` before a talk that may be closed, since Close uses it without a check.
class FakeMechanic : public RoadsideMechanic {
public:
    int advances = 0, chosen = -1, closes = 0;
    RentalDialogueUI* panel = nullptr;
    void Advance() override { ++advances; }
    void Choose(int index) override { chosen = index; }
    void Close() override {
        ++closes;
        panel->EndWorkshop();
    }
};

// The portrait is a sprite object of its own on an empty texture handle, which is enough for tests
// that compare portraits by pointer.
ConversationWalker Walker(const char* name = "Pak Polisi") {
    engine::TexturePtr texture;
    return {name, engine::Sprite::Create(texture, {0, 0, 8, 8}), false};
}

TEST_F(RentalDialogueUITest, ASecondBeginIsRefusedAndTheOpenHostKeepsThePanel) {
    Load(Collecting());
    panel->Begin(Place("Kontrakan"));
    ASSERT_TRUE(panel->RentalOpen());
    ASSERT_EQ(panel->Stage(), 10);
    EXPECT_TRUE(session->ModalOpen());  // the clock stands still
    EXPECT_TRUE(player->InteractionLocked());

    // Its panel pointer stays null, which works only because the refused BeginWorkshop never hands
    // it the talk.
    FakeMechanic mechanic;
    EXPECT_FALSE(panel->BeginRatnaCall({}));
    EXPECT_FALSE(panel->BeginRatnaAtDoor({}, {}, false));
    EXPECT_FALSE(panel->BeginPassenger(nullptr, [] { return true; }));
    EXPECT_FALSE(panel->BeginWorkshop(mechanic, nullptr));
    EXPECT_FALSE(panel->BeginPoliceConversation(Walker(), {}, {}));
    EXPECT_FALSE(panel->BeginPhoneCharging(Place("KonterHP"), {}));
    // A refusal must leave no trace: host, stage and speaker are still the landlady's.
    EXPECT_TRUE(panel->RentalOpen());
    EXPECT_EQ(panel->Stage(), 10);
    EXPECT_EQ(panel->SpeakerText(), "BU RATNA");

    // Closing releases both holds taken on opening, the player's interaction lock and the modal
    // that stops the clock.
    panel->Close();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_FALSE(session->ModalOpen());
}

TEST_F(RentalDialogueUITest, NextAndChoicesWaitForTheSlideInAndTheLineTransition) {
    RentalGameState life;
    life.phase = RentalPhase::FirstDemand;
    life.debt = life.requiredPayment = 2'400'000;
    Load(life);
    panel->Begin(Place("Kontrakan"));
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->IsAnimating());
    EXPECT_FALSE(panel->CanAdvance());
    // Calls the panel directly, without the fixture's Settle, so the press falls into the
    // slide-in. It must be dropped, not queued: the later Next reaches stage 1, not 2.
    panel->Next();
    EXPECT_EQ(panel->Stage(), 0);

    Next();
    ASSERT_EQ(panel->Stage(), 1);
    EXPECT_TRUE(panel->PlayerPortraitVisible());
    EXPECT_FALSE(panel->MotherPortraitVisible());
    EXPECT_EQ(panel->DialogueText(),
              "Maaf, Bu, belum ada duit. Uang saya cuma Rp12.000, itu juga buat makan.");
    panel->Next();  // the new line is still coming in
    EXPECT_EQ(panel->Stage(), 1);
    // One step is not enough to end the transition, so the press after it is dropped too.
    world.Step();
    panel->Next();
    EXPECT_EQ(panel->Stage(), 1);

    Next();
    ASSERT_EQ(panel->Stage(), 2);
    panel->Choose(0);  // during the transition
    // Branch stays -1 while no answer has been taken, and the early choice must not touch the rent
    // phase either.
    EXPECT_EQ(panel->Branch(), -1);
    EXPECT_EQ(S().phase, RentalPhase::FirstDemand);
}

TEST_F(RentalDialogueUITest, OptionsAreNumberedAndUnusedButtonsStayHidden) {
    Load(Collecting());
    panel->Begin(Place("Kontrakan"));
    Settle();
    EXPECT_TRUE(panel->ChoicesVisible());
    EXPECT_FALSE(panel->NextVisible());
    EXPECT_EQ(panel->ChoiceTexts(),
              (std::vector<std::string>{"1. Bayar Rp800.000", "2. Nanti dulu"}));
    // Choice indexes start at 0 and their labels at 1, so index 1 reads "2.".
    EXPECT_EQ(RentalDialogueUI::OptionLabel(1, "Bayar hari ini"), "2. Bayar hari ini");

    // A plain line after a choice must swap the buttons back: options hidden, Next shown.
    panel->Line(false, "Satu baris lagi.");
    EXPECT_FALSE(panel->ChoicesVisible());
    EXPECT_TRUE(panel->NextVisible());
}

TEST_F(RentalDialogueUITest, FirstDemandPromiseOfAWeekIsSaved) {
    RentalGameState life;
    life.phase = RentalPhase::FirstDemand;
    life.debt = life.requiredPayment = 2'400'000;
    Load(life);
    panel->Begin(Place("Kontrakan"));
    Next();
    Next();
    // Stages 0 and 1 are plain lines; stage 2 offers the answers, and the first one promises the
    // money within a week. The promise is saved at this choice, not when the talk ends.
    Choose(0);
    EXPECT_EQ(panel->Stage(), 3);
    EXPECT_EQ(S().phase, RentalPhase::WeekGrace);
    EXPECT_EQ(world.Saved().phase, RentalPhase::WeekGrace);
    Next();
    ASSERT_EQ(panel->Stage(), 4);
    // The date is taken from the live state, so the text must agree with the deadline that the
    // choice has just set.
    EXPECT_EQ(panel->DialogueText(),
              "Oke, gua tunggu sampai " +
                  engine::FormatDate(S().DeadlineDate(), "dd/MM/yyyy HH:mm") +
                  ". Rp2.400.000 buat tiga bulan, ya. Jangan sampai ingkar janji!");
    Next();
    EXPECT_FALSE(panel->IsOpen());
}

TEST_F(RentalDialogueUITest, PaymentResultsLeadToTheirStages) {
    // Each row pays through the same two choices, the bill at stage 10 and the confirmation at 11.
    // The stage after that tells the result: 13 paid, 12 too little cash, 14 save failed, and a
    // closed panel when the amount cannot be taken.
    struct Case {
        const char* name;
        RentalGameState life;
        std::int32_t money;
        bool failSave;
        int stage;  // -1: closed
        RentalPhase phase;
    };
    RentalGameState secured;
    test::GiveActiveBike(secured, ShowroomMotor::Retro);
    test::LandladyArrived(secured);
    EXPECT_TRUE(secured.TryStartSecuredRental(ShowroomMotor::Retro, {}));
    // Letting 32 days pass through the game's own rules makes the payment of the secured lease
    // fall due, instead of setting the phase by hand.
    secured.Advance(32 * test::Day);
    secured.gameSeconds = 0;  // morning again, the month is over
    secured.nextBill = 40 * test::Day;
    ASSERT_EQ(secured.phase, RentalPhase::SecuredPaymentDue);
    RentalGameState shortDebt = Collecting();
    shortDebt.debt = 500'000;  // less than she asks: she cannot take it
    const Case cases[] = {
        {"paid", Collecting(), 900'000, false, 13, RentalPhase::SettledUntilNextBill},
        {"too little cash", Collecting(), 799'999, false, 12, RentalPhase::WaitingPayment},
        {"secured, save failed", secured, 800'000, true, 14, RentalPhase::SecuredPaymentDue},
        {"secured, paid", secured, 800'000, false, 13, RentalPhase::SettledUntilNextBill},
        {"wrong amount", shortDebt, 900'000, false, -1, RentalPhase::WaitingPayment},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState life = c.life;
        life.money = c.money;
        Load(life);
        // A copy, since S() is a reference to the state that the payment is about to change.
        const RentalGameState before = S().Copy();
        panel->Begin(Place("Kontrakan"));
        ASSERT_EQ(panel->Stage(), 10);
        Choose(0);
        ASSERT_EQ(panel->Stage(), 11);
        EXPECT_EQ(panel->DialogueText(),
                  "Bayar " + LifeGameSession::Rupiah(life.requiredPayment) + " sekarang, Bu?");
        // Saves fail only from the confirming choice on, so the street and the first choice are
        // not affected.
        if (c.failSave)
            FailSaves();
        Choose(0);
        EXPECT_EQ(panel->IsOpen() ? panel->Stage() : -1, c.stage);
        EXPECT_EQ(S().phase, c.phase);
        // Any result but stage 13 must leave the cash untouched, also after a failed save.
        if (c.stage != 13) {
            EXPECT_EQ(S().money, before.money);
        }
        // The next row's Load has to write a save again.
        world.files.Heal();
        if (c.stage == 13) {
            EXPECT_EQ(world.Saved().phase, RentalPhase::SettledUntilNextBill);
            // In the "paid" row 900,000 in cash minus the 800,000 asked leaves 100,000 in the
            // save.
            EXPECT_EQ(world.Saved().money, c.money - life.requiredPayment);
        }
        // Both setbacks lead back to the bill, so the player can try again or put it off.
        if (c.stage == 12 || c.stage == 14) {
            Next();
            EXPECT_EQ(panel->Stage(), 10);
        }
        // Must be accepted on a closed panel too: the "wrong amount" row arrives here with the
        // talk already over.
        panel->Close();
    }
}

TEST_F(RentalDialogueUITest, SecuredPaymentWithAFullRoomParksTheBikeOutside) {
    RentalGameState life;
    test::GiveActiveBike(life, ShowroomMotor::Retro);
    test::LandladyArrived(life);
    ASSERT_TRUE(life.TryStartSecuredRental(ShowroomMotor::Retro, {}));
    life.Advance(32 * test::Day);
    life.gameSeconds = 0;
    life.money = 800'000;
    Load(life);
    // Only a player inside the room keeps his bikes stored while the lease is unpaid.
    S().RentalRoomOccupied = true;
    // These two bikes take up the storage, so the pledged Retro finds no place inside once the
    // bill is paid.
    test::GiveStoredBike(S(), ShowroomMotor::Matic);
    test::GiveStoredBike(S(), ShowroomMotor::Bebek);
    panel->Begin(Place("Kontrakan"));
    Choose(0);
    Choose(0);
    ASSERT_EQ(panel->Stage(), 13);
    EXPECT_EQ(panel->DialogueText(),
              "Tagihan lunas. Pintu sudah Ibu buka. Tempat simpan penuh, jadi motor jaminan Ibu "
              "parkir di depan kontrakan.");
}

TEST_F(RentalDialogueUITest, TheEveningClosesAHouseTalkUnlessSheCollectsOrWasJustPaid) {
    struct Case {
        const char* name;
        bool collecting;
        bool pay;
        bool staysOpen;
    };
    const Case cases[] = {
        {"daytime bill talk", false, false, false},
        {"collection", true, false, true},
        {"just paid", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState life = Collecting();
        life.ratnaCollecting = c.collecting;
        life.money = 1'000'000;
        // The game clock counts from 08:00, so 10 hours and 59 minutes later it is one minute
        // before closing time.
        life.gameSeconds = 10 * Hour + 59 * 60;  // 18:59
        Load(life);
        panel->Begin(Place("Kontrakan"));
        ASSERT_TRUE(panel->IsOpen());
        // Paying takes the talk to stage 13, whose closing words may still be read after hours.
        if (c.pay) {
            Choose(0);
            Choose(0);
            ASSERT_EQ(panel->Stage(), 13);
        }
        // The open panel stops the clock, so the test moves it over the closing hour by hand; one
        // step is then enough for the panel to notice.
        S().gameSeconds = 11 * Hour;  // 19:00
        world.Step();
        EXPECT_EQ(panel->IsOpen(), c.staysOpen);
        panel->Close();
    }
}

TEST_F(RentalDialogueUITest, PhoneAnswers) {
    struct Case {
        const char* name;
        std::function<void(RentalGameState&)> setup;
        std::string player;
        std::string answer;
        // Whether the save holds a visit after the call, no matter if this call booked it or it
        // stood before.
        bool booked;
    };
    const Case cases[] = {
        {"new life books her visit", [](RentalGameState&) {},
         "Bu, saya mau sewa kamar. Masih tersedia, Bu?",
         "Kamarnya masih kosong. Tunggu di depan kontrakan, ya. Ibu ke sana sebentar lagi.", true},
        {"already on her way", [](RentalGameState& s) { s.ratnaArrival = 5'000; },
         "Bu, saya mau tanya soal kontrakan.", "Ibu lagi menuju kontrakan. Tunggu di depan, ya.",
         true},
        {"already arrived", [](RentalGameState& s) { test::LandladyArrived(s); },
         "Bu, saya mau tanya soal kontrakan.", "Ibu sudah di depan kontrakan. Temui Ibu di sana.",
         true},
        {"evicted without a bike",
         [](RentalGameState& s) {
             s.phase = RentalPhase::Evicted;
             s.debt = 1'600'000;
         },
         "Bu, boleh saya ngontrak lagi sebulan? Motor saya bisa jadi jaminan, Bu.",
         "Ibu perlu motor milik kamu sebagai jaminan. Hubungi Ibu lagi kalau sudah punya motor. "
         "Tunggakan sewa kamu masih Rp1.600.000.",
         false},
        {"evicted with a bike",
         [](RentalGameState& s) {
             s.phase = RentalPhase::Evicted;
             test::GiveActiveBike(s);
         },
         "Bu, boleh saya ngontrak lagi sebulan? Motor saya bisa jadi jaminan, Bu.",
         "Ibu ke depan kontrakan sebentar lagi. Kita bahas motornya di sana, ya.", true},
        {"a payment due",
         [](RentalGameState& s) {
             // The same bill without her collecting: the call only sends the player to her and
             // books nothing.
             s = Collecting();
             s.ratnaCollecting = false;
         },
         "Bu, saya mau tanya soal kontrakan.",
         "Temui Ibu di depan kontrakan untuk bayar tagihannya.", false},
        {"paid up", [](RentalGameState& s) { test::Settled(s); },
         "Bu, saya mau tanya soal kontrakan.", "Kontrakannya masih terbuka.", false},
        {"first demand",
         [](RentalGameState& s) {
             s.phase = RentalPhase::FirstDemand;
             s.debt = 2'400'000;
         },
         "Bu, saya mau tanya soal kontrakan.",
         "Untuk urusan tagihan, temui Ibu di depan kontrakan pukul 07.00\u201319.00.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState life;
        c.setup(life);
        Load(life);
        int finished = 0;
        ASSERT_TRUE(panel->BeginRatnaCall([&finished] { ++finished; }));
        EXPECT_EQ(panel->SpeakerText(), "BU RATNA \u00B7 TELEPON");
        EXPECT_EQ(panel->DialogueText(), "Halo? Ini Bu Ratna.");
        Next();
        EXPECT_EQ(panel->SpeakerText(), S().nickname + " \u00B7 TELEPON");
        EXPECT_EQ(panel->DialogueText(), c.player);
        // This second Next brings her answer and, where the case calls for it, the booked visit,
        // which is already in the save while the answer is on screen.
        Next();
        EXPECT_EQ(panel->DialogueText(), c.answer);
        EXPECT_EQ(world.Saved().RatnaVisitBooked(), c.booked);
        Next();
        EXPECT_FALSE(panel->IsOpen());
        // The end of the call is reported exactly once.
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(RentalDialogueUITest, ABookingThatCannotBeSavedIsUndone) {
    Load();
    ASSERT_TRUE(panel->BeginRatnaCall({}));
    Next();
    // Placed between the player's request and her answer, because the visit is booked together
    // with the answer.
    FailSaves();
    Next();
    EXPECT_EQ(panel->DialogueText(), "Janji temu belum tersimpan. Coba telepon Ibu lagi.");
    // The booking is taken out of the live state too, so a later call can book it anew.
    EXPECT_FALSE(S().RatnaVisitBooked());
}

TEST_F(RentalDialogueUITest, LeaseMeeting) {
    RentalGameState life;
    test::LandladyArrived(life);
    Load(life);
    panel->Begin(Place("Kontrakan"));
    // With the landlady arrived and no room rented yet, the talk opens on the lease offer at stage
    // 33.
    ASSERT_EQ(panel->Stage(), 33);
    Choose(0);  // Rp12.000 is not enough
    ASSERT_EQ(panel->Stage(), 34);
    EXPECT_EQ(panel->DialogueText(),
              "Uangmu baru Rp12.000. Ibu bisa tahan motor sebagai jaminan. Kamu bisa masuk sebulan "
              "dan bayar Rp800.000 saat jatuh tempo.");
    Choose(0);  // no bike to pledge
    EXPECT_EQ(panel->Stage(), 35);
    Next();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(S().RatnaVisitBooked());  // the meeting is used up
    EXPECT_FALSE(world.Saved().RatnaVisitBooked());

    RentalGameState rich;
    test::LandladyArrived(rich);
    rich.money = 800'000;
    Load(rich);
    panel->Begin(Place("Kontrakan"));
    // The street is loaded by now, so only the save of the lease itself fails.
    FailSaves();
    Choose(0);
    EXPECT_EQ(panel->Stage(), 36);
    // A lease that cannot be saved is rolled back whole: phase and cash are as before, and the
    // next press returns to the offer at 33.
    EXPECT_EQ(S().phase, RentalPhase::Unrented);
    EXPECT_EQ(S().money, 800'000);
    world.files.Heal();
    Next();
    ASSERT_EQ(panel->Stage(), 33);
    Choose(0);
    ASSERT_EQ(panel->Stage(), 37);
    EXPECT_EQ(panel->DialogueText(),
              "Sewa bulan pertama sudah lunas. Pintu sudah Ibu buka sampai 01/12/2026 08:00.");
    EXPECT_EQ(world.Saved().phase, RentalPhase::SettledUntilNextBill);
    // 800,000 in cash minus 800,000 for the first month.
    EXPECT_EQ(world.Saved().money, 0);
}

TEST_F(RentalDialogueUITest, CollateralLeaseFromEviction) {
    RentalGameState life;
    life.phase = RentalPhase::Evicted;
    life.debt = 400'000;
    test::GiveActiveBike(life, ShowroomMotor::Retro);
    test::LandladyArrived(life);
    Load(life);
    panel->Begin(Place("Kontrakan"));
    ASSERT_EQ(panel->Stage(), 30);
    // The arrears are named apart from the month's rent: 800,000 plus the 400,000 from before,
    // 1,200,000 together.
    EXPECT_NE(panel->DialogueText().find("bayar Rp800.000 ditambah tunggakan Rp400.000."),
              std::string::npos);
    Choose(0);
    EXPECT_EQ(panel->Stage(), 31);
    // Old arrears do not stand in the way of a new lease here, since there is a bike to pledge.
    EXPECT_EQ(S().phase, RentalPhase::SecuredRental);
    EXPECT_EQ(world.Saved().phase, RentalPhase::SecuredRental);
}

TEST_F(RentalDialogueUITest, RoomDoorWarning) {
    RentalGameState life = Collecting();
    Load(life);
    int left = 0, stayed = 0;
    // The talk has two ways out with a callback each: the first choice leaves, Escape stays. The
    // counters run on through all three talks of this test.
    ASSERT_TRUE(panel->BeginRatnaAtDoor([&] { ++left; }, [&] { ++stayed; }, false));
    EXPECT_EQ(panel->SpeakerText(), "BU RATNA \u00B7 DI LUAR");
    Choose(0);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(stayed, 0);

    ASSERT_TRUE(panel->BeginRatnaAtDoor([&] { ++left; }, [&] { ++stayed; }, false));
    Settle();
    Press(engine::Key::Escape);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(stayed, 1);

    // With the last argument true the talk opens on stage 42, where Next counts as staying.
    ASSERT_TRUE(panel->BeginRatnaAtDoor([&] { ++left; }, [&] { ++stayed; }, true));
    EXPECT_EQ(panel->Stage(), 42);
    Next();
    EXPECT_EQ(stayed, 2);
    EXPECT_EQ(left, 1);
}

TEST_F(RentalDialogueUITest, NextGoesToTheHostThatHoldsThePanel) {
    struct Case {
        const char* name;
        std::function<void(RentalDialogueUITest&, int&)> begin;
        std::string afterNext;  // the line after one Next ("" when the host handles it itself)
        int calls;              // host callbacks expected from that Next
    };
    // One Next is sent to each host. Those with lines of their own move to the following line
    // without a callback; the taxi notice keeps its text and calls its host instead.
    const Case cases[] = {
        {"passenger",
         [](RentalDialogueUITest& t, int& n) {
             ASSERT_TRUE(t.panel->BeginPassenger(nullptr, [&n] { return ++n > 0; }));
         },
         "Iya, saya yang ambil pesanannya. Silakan naik.", 0},
        {"showroom",
         [](RentalDialogueUITest& t, int& n) {
             RentalDialogueUI* p = t.panel;
             // The close callback has to end the showroom talk itself, and it copies the panel
             // pointer because it may run after this lambda has returned.
             p->BeginShowroom(
                 t.Place("ShowroomMotor"), [p] { p->EndShowroom(); }, [&n] { ++n; });
         },
         "Boleh lihat daftar harga dan cara bayarnya, Mbak?", 0},
        {"taxi notice with the map",
         [](RentalDialogueUITest& t, int& n) {
             t.panel->BeginOjekNotice(t.Place("ShowroomMotor"), "Mau ke mana?", {}, [&n] { ++n; });
         },
         "Mau ke mana?", 1},
        {"phone charging",
         [](RentalDialogueUITest& t, int& n) {
             ASSERT_TRUE(t.panel->BeginPhoneCharging(t.Place("KonterHP"), [&n] { ++n; }));
         },
         "Boleh. Titip di sini aja. Nanti balik ke sini buat ambil HP-mu, ya.", 0},
        {"police",
         [](RentalDialogueUITest& t, int&) {
             ASSERT_TRUE(t.panel->BeginPoliceConversation(Walker(), {}, {}));
         },
         "Lho, ada apa, Pak?", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This life would open the landlady's talk at stage 10, so the stage of 0 checked below
        // shows that she never got hold of the panel.
        Load(Collecting());
        int calls = 0;
        c.begin(*this, calls);
        ASSERT_TRUE(panel->IsOpen());
        Next();
        EXPECT_EQ(panel->DialogueText(), c.afterNext);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(panel->Stage(), 0);  // the landlady's machine was not touched
        panel->Close();
        EXPECT_FALSE(panel->IsOpen());
    }

    Load(Collecting());
    FakeMechanic mechanic;
    // Escape at the end of the talk arrives in FakeMechanic::Close, which needs this pointer.
    mechanic.panel = panel;
    ASSERT_TRUE(panel->BeginWorkshop(mechanic, nullptr));
    // The line is prepared here and put on screen by ShowWorkshop. It carries a Next caption as
    // well as options, so one talk can test both paths into the host.
    panel->WorkshopLine(false, "Motornya kenapa, Mas?", "Lanjut", {"Ganti ban", "Batal"});
    panel->ShowWorkshop();
    EXPECT_EQ(panel->SpeakerText(), "PAK BOWO");
    Next();
    Choose(1);
    EXPECT_EQ(mechanic.advances, 1);
    EXPECT_EQ(mechanic.chosen, 1);
    // Escape only asks the mechanic to close; the panel goes away through his EndWorkshop call.
    Press(engine::Key::Escape);
    EXPECT_EQ(mechanic.closes, 1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(player->InteractionLocked());
}

TEST_F(RentalDialogueUITest, EscapeClosesOnlyTheTalksThatMayBeLeft) {
    // Talks the player has to sit through show no close button and ignore Escape; in each row the
    // two go together.
    struct Case {
        const char* name;
        std::function<bool(RentalDialogueUI&)> begin;
        bool closes;
        bool closeButton;
    };
    // A callback that is set but does nothing, as distinct from {}, which passes an empty one.
    const auto none = [] {};
    const Case cases[] = {
        {"police", [](RentalDialogueUI& p) { return p.BeginPoliceConversation(Walker(), {}, {}); },
         false, false},
        {"collector",
         [none](RentalDialogueUI& p) {
             return p.BeginDebtCollectorConversation(Walker("Penagih"), "Bayar!", {}, none, true);
         },
         false, false},
        {"son",
         [](RentalDialogueUI& p) {
             return p.BeginRentalSonConversation(Walker("Anak Bu Ratna"), {});
         },
         false, false},
        {"farewell",
         [none](RentalDialogueUI& p) { return p.BeginPedestrianFarewell(Walker(), "Dah.", none); },
         false, false},
        {"surrender",
         [none](RentalDialogueUI& p) {
             return p.BeginFightConversation(Walker(), true, 0, none, {});
         },
         false, false},
        {"charm gift",
         [none](RentalDialogueUI& p) {
             // Differs from the beaten walker below in naming no money and in passing a second
             // callback.
             return p.BeginFightConversation(Walker("Pocong"), false, 0, none, none);
         },
         false, false},
        {"beaten walker",
         [none](RentalDialogueUI& p) {
             return p.BeginFightConversation(Walker(), false, 12'500, none, {});
         },
         true, true},
        {"help",
         [none](RentalDialogueUI& p) {
             return p.BeginPedestrianHelp(
                 Walker(), "Ada apa?", "Tolong, Bang.",
                 [] {
                     return RentalDialogueUI::HelpAnswer{"Nih.", true};
                 },
                 none);
         },
         true, true},
        {"house", [](RentalDialogueUI& p) { return p.BeginRatnaCall({}); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load(Collecting());
        ASSERT_TRUE(c.begin(*panel));
        EXPECT_EQ(panel->CloseVisible(), c.closeButton);
        // Waits first, so that an ignored Escape is due to the kind of talk and not to the
        // slide-in.
        Settle();
        Press(engine::Key::Escape);
        EXPECT_EQ(panel->IsOpen(), !c.closes);
        // Close called from code ends even the talks that Escape cannot.
        panel->Close();
        EXPECT_FALSE(panel->IsOpen());
        EXPECT_TRUE(panel->CloseVisible());  // shown again for the next host
    }
}

TEST_F(RentalDialogueUITest, ClosingAWalkerTalkRestoresTheLandladysLook) {
    Load(Collecting());
    // Taken before the walker's talk replaces them. The panel is shared by its hosts, so a
    // portrait or caption left behind would turn up in the landlady's next talk.
    const engine::SpritePtr landlady = panel->OtherPortrait();
    const bool aspect = panel->OtherPortraitPreservesAspect();
    const std::string caption = panel->NextCaption();
    const ConversationWalker walker = Walker("Preman");
    int closed = 0;
    ASSERT_TRUE(panel->BeginPedestrianFarewell(walker, "Awas lo!", [&] { ++closed; }));
    EXPECT_EQ(panel->OtherPortrait(), walker.portrait);
    EXPECT_EQ(panel->SpeakerText(), "PREMAN");
    EXPECT_EQ(panel->NextCaption(), "Selesai");
    Next();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(panel->OtherPortrait(), landlady);
    EXPECT_EQ(panel->OtherPortraitPreservesAspect(), aspect);
    EXPECT_EQ(panel->NextCaption(), caption);
    EXPECT_FALSE(player->InteractionLocked());
}

TEST_F(RentalDialogueUITest, SurrenderPaymentTable) {
    struct Case {
        const char* name;
        std::int32_t money;
        double draw;
        std::int32_t after;
        int line;  // which line of the talk ends it: 3 takes the money, 4 refuses it, -1 scorn
    };
    // One fixed draw serves both decisions: times 4 and cut to a whole number it picks the talk,
    // and below 0.5 the money is taken. So 0.49 gives talk 1 (1.96 cut down) and a yes, 0.5 gives
    // talk 2 and a no.
    const Case cases[] = {
        {"one short of the offer", 49'999, 0.0, 49'999, -1},
        {"takes it", 50'000, 0.49, 0, 3},
        {"refuses it", 80'000, 0.5, 80'000, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RentalGameState life;
        life.money = c.money;
        Load(life);
        draw = c.draw;
        int closed = 0;
        ASSERT_TRUE(
            panel->BeginFightConversation(Walker("Preman"), true, 0, [&] { ++closed; }, {}));
        const int talk = static_cast<int>(c.draw * 4);
        const auto& lines = RentalDialogueUI::SurrenderDialogues()[talk];
        EXPECT_EQ(panel->DialogueText(), lines[0]);
        Next();
        EXPECT_EQ(panel->DialogueText(), lines[1]);
        Next();
        // The offer is 50,000: with that much in hand the player makes it, with one rupiah less he
        // has to say that he has nothing.
        EXPECT_EQ(panel->DialogueText(), c.money >= 50'000 ? lines[2] : "Gak ada, Bang.");
        Next();
        EXPECT_EQ(panel->NextCaption(), "Selesai");
        if (c.line >= 0) {
            EXPECT_EQ(panel->DialogueText(), lines[c.line]);
        } else {
            // The scornful words are not pinned down; it is enough that they are not the line that
            // takes the money.
            EXPECT_NE(panel->DialogueText(), lines[3]);
        }
        // The money is settled and saved as soon as the last line appears, before the talk is
        // closed.
        EXPECT_EQ(S().money, c.after);
        EXPECT_EQ(world.Saved().money, c.after);
        Next();
        EXPECT_FALSE(panel->IsOpen());
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(RentalDialogueUITest, BeatenWalkerNamesHisMoneyWithGroupPoints) {
    Load();
    // Fixes which talk is picked, so the third line is a known text.
    draw = 0.0;
    ASSERT_TRUE(panel->BeginFightConversation(Walker("Warga"), false, 12'500, {}, {}));
    Next();
    Next();
    EXPECT_EQ(panel->DialogueText(), "Nih, Bang. Gua cuma bawa Rp12.500.");
}

TEST_F(RentalDialogueUITest, KeeperPortraitIsTheUpperPartOfTheFigure) {
    engine::TexturePtr texture;
    const engine::SpritePtr figure =
        engine::Sprite::Create(texture, {10, 20, 100, 200}, {0.5f, 0}, 150);
    const engine::SpritePtr face = RentalDialogueUI::KeeperPortrait(figure);
    ASSERT_NE(face, nullptr);
    EXPECT_FLOAT_EQ(face->TextureRect().x, 10);
    // Here y grows upwards: the portrait keeps the top 90 of the figure's 200 rows, so it starts
    // at 20 + 200 - 90 = 130 and ends at 220, where the figure ends.
    EXPECT_FLOAT_EQ(face->TextureRect().y, 130);
    EXPECT_FLOAT_EQ(face->TextureRect().width, 100);
    EXPECT_FLOAT_EQ(face->TextureRect().height, 90);
    // Pivot and scale are taken over from the figure; only the rectangle is cut.
    EXPECT_EQ(face->Pivot(), (engine::Vec2{0.5f, 0.0f}));
    EXPECT_EQ(face->PixelsPerUnit(), 150);
    // Without a figure there is simply no portrait, so callers have to expect null.
    EXPECT_EQ(RentalDialogueUI::KeeperPortrait(nullptr), nullptr);
}

}  // namespace
}  // namespace kv::dialogue_test
