/*
 * Exercises the player info overlay in two layers: its static rules are called directly with small
 * tables, and the live overlay is then driven inside a scene. For the scene tests a life is
 * stored, the scene is opened, and later changes are written straight into the session's state.
 * The overlay has to pick those changes up by the next frame, even while it holds the game paused.
 * Labels are compared as exact Indonesian text, so a wording change in the overlay needs the same
 * change here.
 */
#include "game/core/menus/PlayerInfoUI.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Screen.h"
#include "game/core/menus/PlayerConditionCardView.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/CarriedWeight.h"
#include "game/shops/EateryCatalog.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::ScratchData;
using menus_test::World;

// The debts set here differ from one another, so a swapped or doubled row fails at its own index
// instead of cancelling out in the sum.
TEST(PlayerInfoRulesTest, EveryDebtTheTotalCountsHasItsRow) {
    RentalGameState s;
    s.debt = 100;
    s.warteg.debt = 200;
    s.warteg.bill = 5;
    s.kelontong.debt = 300;
    s.workshop.debt = 400;
    s.padang.debt = 500;
    s.pinjol.stage = PinjolAccount::Stage::Active;
    s.pinjol.installmentsPaid = 1;
    s.pinjol.feeDays = 2;
    s.residentialWarteg.debt = 700;
    s.highwayWarteg.debt = 800;
    s.fuelCredit.debt = 900;
    s.phoneDebt = 1000;
    s.showroom.ChangeOwned(ShowroomMotor::Matic, 1);
    const auto rows = PlayerInfoUI::DebtAmounts(s);
    // The position in this array is the row index on the card, and later tests rely on it: 6 is
    // the loan, 8 the highway tab, 10 the fuel credit. Row 1 joins 200 of debt and the open bill
    // of 5. Row 9 stays 0 because nothing above sets it. The motor credit is read back from the
    // state, since ChangeOwned decides its amount.
    const std::int64_t expected[PlayerInfoUI::DebtRowCount] = {
        100, 205, 300, 400, 500, s.MotorCreditDebt(), 1'900'000, 700, 800, 0, 900, 1000};
    std::int64_t sum = 0;
    for (int i = 0; i < PlayerInfoUI::DebtRowCount; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i)], expected[i]) << "row " << i;
        sum += rows[static_cast<std::size_t>(i)];
    }
    // Ties the card to the state's own total: a debt set above that the total counts but no row
    // carries breaks this equality, and so does a row the total leaves out.
    EXPECT_EQ(sum, s.TotalOutstandingDebt());

    // Both values here must be flattened to zero. The cash debt is negative, and a loan that is
    // Approved but not Active owes nothing, so its three fee days may not reach row 6.
    RentalGameState owedNothing;
    owedNothing.debt = -50;  // never below zero on the card
    owedNothing.pinjol.stage = PinjolAccount::Stage::Approved;
    owedNothing.pinjol.feeDays = 3;
    for (std::int64_t a : PlayerInfoUI::DebtAmounts(owedNothing))
        EXPECT_EQ(a, 0);
}

// The card's lines are laid out by hand while the eateries are a table: a tab at any eatery of
// the table shows on exactly one line, so the card's total is the life's.
TEST(PlayerInfoRulesTest, EveryEateryTabHasItsLineOnTheCard) {
    // Walks the catalogue instead of a list of names, so an eatery added to the table without a
    // line on the card fails here, with its location id in the trace.
    for (const Eatery& eatery : EateryCatalog::All()) {
        SCOPED_TRACE(std::string(eatery.locationId));
        RentalGameState s;
        eatery.AccountIn(s).debt = 1234;
        const auto rows = PlayerInfoUI::DebtAmounts(s);
        // Exactly one, because zero means the tab is hidden and two means it is charged twice. The
        // sum below also catches a tab that is spread over another line.
        EXPECT_EQ(std::count(rows.begin(), rows.end(), 1234), 1);
        // The int64 zero sets the type std::accumulate adds in; a plain 0 would do the sum in int.
        EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), std::int64_t{0}),
                  s.TotalOutstandingDebt());
    }
}

// The value is rounded up, so 149.01 reads 150 and even 0.0001 reads 1. A reading of 0 therefore
// means the meter really is empty, while whole values such as 87 stay as they are.
TEST(PlayerInfoRulesTest, MetersRoundUpAgainstTheirMaximum) {
    struct Case {
        double value, maximum;
        const char* text;
    } cases[] = {{149.01, 150, "150 / 150"},
                 {99.01, 100, "100 / 100"},
                 {0, 100, "0 / 100"},
                 {87, 100, "87 / 100"},
                 {0.0001, 100, "1 / 100"}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerInfoUI::MeterText(c.value, c.maximum), c.text);
}

// The factor is the smaller of the two axis ratios, after 40 units are taken off each side length
// of the safe area, capped at 1. For 800x450 the width gives 760 / 1180 = 0.64 and the height 410
// / 860 = 0.48, so the height decides. An authored scale of 2 doubles the card to 1720 units high
// and halves the factor, a mirrored scale of -1 still gives 1, and a 60x60 area stops at the floor
// of 0.1.
TEST(PlayerInfoRulesTest, CardsShrinkToTheSafeAreaButNeverGrowOrVanish) {
    struct Case {
        engine::Vec2 safe, card;
        engine::Vec3 authored;
        float factor;
    } cases[] = {
        {{1600, 900}, {1180, 860}, {1, 1, 1}, 1.0f},
        {{1600, 2000}, {1180, 860}, {1, 1, 1}, 1.0f},
        {{1200, 900}, {1180, 860}, {1, 1, 1}, 1160.0f / 1180.0f},
        {{800, 450}, {1180, 860}, {1, 1, 1}, 410.0f / 860.0f},
        {{1600, 900}, {1180, 860}, {2, 2, 1}, 860.0f / 1720.0f},
        {{1600, 900}, {1180, 860}, {-1, 1, 1}, 1.0f},
        {{60, 60}, {1180, 860}, {1, 1, 1}, 0.1f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerInfoUI::FitFactor(c.safe, c.card, c.authored), c.factor, 1e-6)
            << c.safe.x << "x" << c.safe.y;
}

// Page 0 is its description plus a paragraph on recovery. The rate, the stamina threshold of 50
// and the cap of 150 HP are spelled out in full, so changing any of them in the text means
// changing this string as well.
TEST(PlayerInfoRulesTest, OnlyTheHealthPageTellsTheRecoveryRateTheBodyUses) {
    const std::string hp = PlayerInfoUI::DetailBody(0);
    EXPECT_TRUE(hp.starts_with(PlayerInfoUI::DetailDescriptions[0]));
    EXPECT_TRUE(hp.ends_with(
        "\n\nHP pulih 2 poin per jam game saat energi, nutrisi, dan hidrasi di atas 0 serta "
        "stamina minimal 50. Pemulihan maksimal sampai 150 HP."))
        << hp;
    // The other pages must equal their description exactly, with no recovery text added.
    for (int i = 1; i < PlayerInfoUI::HelpCount; ++i) {
        EXPECT_EQ(PlayerInfoUI::DetailBody(i), PlayerInfoUI::DetailDescriptions[i]);
        EXPECT_EQ(PlayerInfoUI::DetailBody(i).find("HP pulih"), std::string::npos);
    }
    // An index past the last page gives an empty body instead of reading beyond the description
    // table.
    EXPECT_EQ(PlayerInfoUI::DetailBody(6), "");
}

// The samples lie on a sine with a period of one second, centred on 0.675 with a swing of 0.325:
// the start is the middle, a quarter second the peak of 1.0, three quarters the low of 0.35. The
// sample at 1.25 repeats the one at 0.25. Without an alert the pulse is 0 at a moment that would
// otherwise be the peak.
TEST(PlayerInfoRulesTest, ThePortraitPulsesOncePerSecondBetweenAThirdAndFull) {
    struct Case {
        double t;
        bool alert;
        float pulse;
    } cases[] = {{0.0, true, 0.675f},
                 {0.25, true, 1.0f},
                 {0.75, true, 0.35f},
                 {1.25, true, 1.0f},
                 {0.25, false, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(PlayerInfoUI::Pulse(c.t, c.alert), c.pulse, 1e-5) << c.t;
}

// A gameplay scene with its life controller, a HUD status block (unless a test leaves it out)
// and the overlay.
class ProfileOverlayTest : public ::testing::Test {
public:
    // Stores the life before the scene opens, so that the session starts from it. The scene
    // callback runs inside world.Open and fills session and ui, which is why neither may be used
    // earlier. The status block is built before the overlay, so it is already there when
    // CreateOverlay runs. A test that needs values a stored life might not keep writes them to
    // session->State() afterwards.
    void Start(const RentalGameState& life, bool withStatusBlock = true) {
        World::Store(life);
        world.Register("GamePlay", [this, withStatusBlock](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Life Session");
            session = &root.AddComponent<LifeGameSession>();
            if (withStatusBlock)
                StatusBlock();
            ui = &PlayerInfoUI::CreateOverlay();
        });
        world.Open("GamePlay");
        ASSERT_TRUE(ui->enabled());
    }
    void StatusBlock() {
        engine::GameObject& hud = engine::GameObject::Create("Gameplay HUD");
        engine::RectTransform::Of(hud);
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::GraphicRaycaster>();
        engine::RectTransform& safe = PhoneScreen::Stretch("Safe Area", hud);
        engine::RectTransform& status = PhoneScreen::Box("Player Status", safe, 24, 20, 430, 290);
        status.gameObject().AddComponent<engine::Image>();
        engine::RectTransform& frame = PhoneScreen::Box("Portrait Frame", status, 14, 14, 84, 84);
        frame.gameObject().AddComponent<engine::Image>().color = {0.9f, 0.7f, 0.3f, 1};
        engine::RectTransform& mask = PhoneScreen::Stretch("Portrait Mask", frame);
        engine::RectTransform& portrait = PhoneScreen::Stretch("Player Portrait", mask);
        // The pulse test compares against this grey to see that the portrait gets its own colour
        // back, so the two values have to stay equal.
        portrait.gameObject().AddComponent<engine::Image>().color = {0.8f, 0.8f, 0.8f, 1};
    }
    void Open() {
        world.Do([this] { ui->Open(); });
    }
    void PressEscape() { world.Key(engine::Key::Escape); }
    // Takes the same row index as DebtAmounts and reads the label the overlay has written, so it
    // shows the state as of the last refresh.
    std::string Debt(int row) const { return ui->DebtText(row)->text; }

    ScratchData data;
    World world;
    // Owned by the scene and not by the fixture. Each Start points both at the newly built
    // objects.
    LifeGameSession* session = nullptr;
    PlayerInfoUI* ui = nullptr;
};

// A row without a debt says "Lunas" in the paid colour, while the total is still written as an
// amount, "Rp0".
TEST_F(ProfileOverlayTest, WithoutDebtsEveryRowIsPaid) {
    Start(RentalGameState{});
    session->State().debt = -5;  // not a debt, whatever wrote it
    Open();
    ASSERT_TRUE(ui->IsOpen());
    // Stops at the fixed rows because others may be hidden when nothing is owed, as the eatery
    // rows 7 and 8 are in a later test.
    for (int i = 0; i < PlayerInfoUI::FixedDebtRows; ++i) {
        EXPECT_EQ(Debt(i), "Lunas") << i;
        EXPECT_EQ(ui->DebtText(i)->color, PlayerInfoUI::PaidColor);
    }
    EXPECT_EQ(ui->TotalDebtText()->text, "Rp0");
    auto* active = engine::SceneManager::Get().Find(
        "Player Info HUD/Safe Area/Window/Profile Card/Active Debts");
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->GetComponent<engine::Text>()->text, "Tidak ada utang aktif");
}

TEST_F(ProfileOverlayTest, TheLoanRowShowsWhatIsLeftOfAnActiveLoan) {
    RentalGameState life;
    life.pinjol.stage = PinjolAccount::Stage::Active;
    life.pinjol.installmentsPaid = 1;
    life.pinjol.feeDays = 2;
    life.debt = 850000;
    Start(life);
    Open();
    // The same loan figures as in the rule test above, now read from the card: one instalment paid
    // and two fee days leave 1,900,000, and with the 850,000 in row 0 the total is 2,750,000.
    EXPECT_EQ(Debt(6), "Rp1.900.000");
    EXPECT_EQ(Debt(0), "Rp850.000");
    EXPECT_EQ(ui->DebtText(0)->color, PlayerInfoUI::Ink);
    EXPECT_EQ(ui->TotalDebtText()->text, "Rp2.750.000");
}

// Uses two debts from the rows further down the card, 20,000 and 15,000, so that a summary which
// looked at the upper rows alone would wrongly report no active debt.
TEST_F(ProfileOverlayTest, NeverSaysNoDebtWhileTheTotalCountsOne) {
    RentalGameState life;
    life.fuelCredit.debt = 20000;
    life.highwayWarteg.debt = 15000;
    Start(life);
    Open();
    ASSERT_GT(session->State().TotalOutstandingDebt(), 0);
    EXPECT_EQ(ui->TotalDebtText()->text,
              PlayerInfoUI::Money(session->State().TotalOutstandingDebt()));
    auto* active = engine::SceneManager::Get().Find(
        "Player Info HUD/Safe Area/Window/Profile Card/Active Debts");
    EXPECT_EQ(active->GetComponent<engine::Text>()->text, "Total dari 2 utang aktif");
    EXPECT_EQ(Debt(10), "Rp20.000");
    EXPECT_EQ(Debt(8), "Rp15.000");
    // Asks for activeInHierarchy, so a row also counts as hidden when one of its parents is
    // switched off.
    EXPECT_TRUE(ui->DebtText(10)->gameObject().activeInHierarchy());
    EXPECT_TRUE(ui->DebtText(8)->gameObject().activeInHierarchy());
    EXPECT_FALSE(ui->DebtText(7)->gameObject().activeInHierarchy()) << "nothing owed there";

    // Paying one off while the card is open takes its row away at the next frame.
    session->State().highwayWarteg.debt = 0;
    world.Frame();
    EXPECT_FALSE(ui->DebtText(8)->gameObject().activeInHierarchy());
    EXPECT_EQ(active->GetComponent<engine::Text>()->text, "Total dari 1 utang aktif");
}

TEST_F(ProfileOverlayTest, MetersShowRoundedUpWithBarsThatNeverOverflow) {
    RentalGameState life;
    life.vitals.hp = 149.01;
    life.vitals.energy = 40;
    Start(life);
    // Written to the live state after Start, so the overlay meets a stamina of 130 when it draws.
    // The bar's right anchor has to stop at 1.0, where an unclamped ratio would give 1.3.
    session->State().vitals.stamina = 130;  // above the maximum
    Open();
    EXPECT_EQ(ui->StatText(0)->text, "150 / 150");
    EXPECT_EQ(ui->StatText(1)->text, "40 / 100");
    // The fill is the bar's right anchor as a fraction of its parent: 40 of 100 energy is 0.4.
    EXPECT_NEAR(ui->bars[1]->rectTransform()->anchorMax().x, 0.4f, 1e-3);
    EXPECT_FLOAT_EQ(ui->bars[4]->rectTransform()->anchorMax().x, 1.0f);
}

TEST_F(ProfileOverlayTest, OpeningPausesTheGameAndEscapeClosesPageThenOverlay) {
    Start(RentalGameState{});
    // A scale other than 1 makes the last checks meaningful: closing must bring back the 0.5 that
    // was in force, not reset time to normal speed.
    engine::Time::SetTimeScale(0.5f);
    const double before = session->State().gameSeconds;
    Open();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioSystem::Instance().ListenerPaused());
    world.Frames(60);
    EXPECT_EQ(session->State().gameSeconds, before) << "the clock stands still";

    world.Do([this] { ui->ShowDetail(2); });
    ASSERT_TRUE(ui->DetailOpen());
    // Each Escape closes one layer, the help page first and then the card. If one press closed
    // both, the IsOpen check two lines down would fail.
    PressEscape();
    EXPECT_FALSE(ui->DetailOpen());
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_EQ(ui->SelectedDetail(), -1);
    PressEscape();
    EXPECT_FALSE(ui->IsOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(engine::AudioSystem::Instance().ListenerPaused());
}

TEST_F(ProfileOverlayTest, HelpPagesShowTheirMeterOrTheDebtTotal) {
    RentalGameState life;
    life.vitals.hunger = 86.2;
    life.kelontong.debt = 12000;
    Start(life);
    // A help page belongs to the open card, so asking for one beforehand does nothing.
    world.Do([this] { ui->ShowDetail(1); });
    EXPECT_FALSE(ui->DetailOpen()) << "the card is not open";
    Open();
    // These are the indices just outside the valid pages 0 to 5.
    for (int bad : {-1, 6}) {
        world.Do([this, bad] { ui->ShowDetail(bad); });
        EXPECT_FALSE(ui->DetailOpen()) << bad;
    }
    world.Do([this] { ui->ShowDetail(2); });
    EXPECT_EQ(ui->detailTitle->text, "Nutrisi - Asupan tubuh");
    EXPECT_EQ(ui->detailValue->text, "87 / 100");
    EXPECT_EQ(ui->DetailText()->text, PlayerInfoUI::DetailDescriptions[2]);
    world.Do([this] { ui->CloseDetail(); });
    // Page 5 has no meter; its value line is the debt total, here the single kelontong debt of
    // 12,000.
    world.Do([this] { ui->ShowDetail(5); });
    EXPECT_EQ(ui->detailValue->text, "Rp12.000");
    session->State().kelontong.debt = 2000;
    world.Frame();
    EXPECT_EQ(ui->detailValue->text, "Rp2.000") << "the value line follows the card";
}

// While conditions are active, Open goes to the conditions window and leaves the card hidden.
// Dehydration and low stamina give two conditions, so two rows are shown and the third stays off.
TEST_F(ProfileOverlayTest, ABodyInTroubleOpensTheConditionsFirst) {
    RentalGameState life;
    life.vitals.hydration = 0;
    life.vitals.stamina = 30;
    Start(life);
    world.Frame();
    EXPECT_TRUE(ui->HasConditionAlert());
    EXPECT_TRUE(ui->AlertBadge()->activeSelf());
    Open();
    ASSERT_TRUE(ui->ConditionOpen());
    EXPECT_FALSE(ui->window->activeSelf());
    // CloseButton follows whichever window is showing, here the one with the conditions.
    EXPECT_EQ(ui->CloseButton(), ui->conditionClose.get());
    EXPECT_EQ(ui->conditionSummary->text,
              "2 kondisi aktif \u2022 Penyebab yang mengurangi HP ditampilkan lebih dahulu.");
    EXPECT_TRUE(ui->conditionRows[0]->gameObject().activeSelf());
    EXPECT_TRUE(ui->conditionRows[1]->gameObject().activeSelf());
    EXPECT_FALSE(ui->conditionRows[2]->gameObject().activeSelf());
    // Dehydration comes first because causes that drain HP are listed ahead of the others, as the
    // summary line tells the player.
    EXPECT_EQ(ui->conditionRows[0]->Title()->text, "DEHIDRASI \u2014 Cairan tubuh habis");
    EXPECT_TRUE(ui->conditionRows[1]->Remedy()->text.starts_with("Cara mengatasi: "));
    EXPECT_FALSE(ui->conditionEmpty->gameObject().activeSelf());

    // Recovery while the window is open.
    session->State().vitals.hydration = 100;
    session->State().vitals.stamina = 100;
    world.Frame();
    EXPECT_EQ(ui->conditionSummary->text, "Semua penyebab sudah teratasi.");
    EXPECT_TRUE(ui->conditionEmpty->gameObject().activeSelf());
    EXPECT_FALSE(ui->conditionRows[0]->gameObject().activeSelf());
    EXPECT_EQ(ui->ConditionText(), "");

    // Moves from the conditions to the card without closing the overlay, so time must not start
    // running in between.
    world.Do([this] { ui->OpenProfileFromConditions(); });
    EXPECT_FALSE(ui->ConditionOpen());
    EXPECT_TRUE(ui->window->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the pause stays";
}

// Five conditions are active: no water, no food, stamina at 30, no energy and too much weight.
// That makes the list long enough to be scrolled.
TEST_F(ProfileOverlayTest, AnUnchangedListLeavesTheScrolledViewAlone) {
    RentalGameState life;
    life.vitals.hydration = 0;
    life.vitals.hunger = 0;
    life.vitals.stamina = 30;
    life.vitals.energy = 0;
    life.money = 400'000'000;  // 40 kg of notes
    Start(life);
    Open();
    ASSERT_EQ(ui->conditionSummary->text.rfind("5 kondisi aktif", 0), 0u);
    engine::RectTransform* content = ui->conditionContent.get();
    content->SetAnchoredPosition({0, 100});
    // Refreshes with the same five conditions. Resetting the scroll on every refresh would pull
    // the list away from a player who is reading it.
    world.Do([this] { ui->RefreshConditions(); });
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 100.0f);

    // A shorter list never leaves the view scrolled past its end.
    session->State().vitals.energy = 50;
    session->State().money = 12000;
    session->State().vitals.stamina = 60;
    world.Frame();
    EXPECT_EQ(ui->conditionSummary->text.rfind("2 kondisi aktif", 0), 0u);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
}

TEST_F(ProfileOverlayTest, CarryingTwentyFiveKilogramsIsNoConditionYet) {
    // Notes weigh a gram per started Rp10.000: make up the rest of 25 kg with cash.
    RentalGameState bare;
    bare.money = 0;
    // Whatever an empty-handed life already weighs is subtracted first, so the test still holds if
    // that base weight changes. The remainder must be whole grams, because cash can add weight
    // only in steps of 1000 mg.
    const std::int64_t rest = 25'000'000 - CarriedWeight::TotalMilligrams(bare);
    ASSERT_EQ(rest % 1000, 0);
    const auto exact = static_cast<std::int32_t>(rest / 1000 * 10'000);
    struct Case {
        // The limit itself is still allowed: at exactly 25 kg there is no condition, and one more
        // note of Rp10.000 adds the gram that sets it off.
        std::int32_t money;
        bool condition;
    } cases[] = {{exact, false}, {exact + 10'000, true}};
    for (const Case& c : cases) {
        RentalGameState life;
        life.money = c.money;
        // Start runs once per case and replaces ui, so the check must read the pointer after the
        // call.
        Start(life);
        EXPECT_EQ(ui->HasActiveConditions(), c.condition) << c.money;
    }
}

// With a status block present, the overlay puts its button on that existing object and switches
// its own fallback button off.
TEST_F(ProfileOverlayTest, TheStatusBlockBecomesTheProfileButton) {
    Start(RentalGameState{});
    engine::GameObject* status =
        engine::SceneManager::Get().Find("Gameplay HUD/Safe Area/Player Status");
    ASSERT_NE(ui->ProfileButton(), nullptr);
    EXPECT_EQ(&ui->ProfileButton()->gameObject(), status);
    EXPECT_FALSE(ui->fallback->gameObject().activeSelf());
    ASSERT_NE(ui->AlertFrame(), nullptr);
    EXPECT_EQ(ui->AlertPortrait()->gameObject().name(), "Player Portrait");
    engine::Button* profile = ui->ProfileButton();
    world.Do([profile] { profile->Press(); });
    EXPECT_TRUE(ui->IsOpen());
    world.Do([this] { ui->Close(); });

    // A dead player opens nothing.
    session->State().vitals.hp = 0;
    world.Do([profile] { profile->Press(); });
    EXPECT_FALSE(ui->IsOpen());
}

TEST_F(ProfileOverlayTest, WithoutAStatusBlockTheOverlaysOwnButtonOpensIt) {
    Start(RentalGameState{}, /*withStatusBlock=*/false);
    ASSERT_NE(ui->ProfileButton(), nullptr);
    EXPECT_EQ(ui->ProfileButton(), ui->fallback.get());
    EXPECT_TRUE(ui->fallback->gameObject().activeSelf());
    // Without a status block there is no portrait frame to tint, so this accessor returns null and
    // callers have to allow for it.
    EXPECT_EQ(ui->AlertFrame(), nullptr);
}

TEST_F(ProfileOverlayTest, TheAlertPulsesRedAndGoesBackWhenItEnds) {
    RentalGameState life;
    life.vitals.energy = 0;
    Start(life);
    const engine::Color normal = {0.8f, 0.8f, 0.8f, 1};
    world.Frames(7);
    const engine::Color pulsing = ui->AlertPortrait()->color;
    // The pulse stays at 0.35 or above during an alert, so the portrait is tinted whichever frame
    // is sampled. The tint goes towards red: green drops, red does not fall, and alpha stays at 1.
    EXPECT_NE(pulsing, normal);
    EXPECT_EQ(pulsing.a, 1.0f);
    EXPECT_GT(pulsing.r, normal.r - 1e-6f);
    EXPECT_LT(pulsing.g, normal.g);
    session->State().vitals.energy = 50;
    world.Frame();
    // Exact equality, because the original colour must be put back rather than approached by
    // blending.
    EXPECT_EQ(ui->AlertPortrait()->color, normal);
    EXPECT_FALSE(ui->AlertBadge()->activeSelf());
}

TEST_F(ProfileOverlayTest, ChangingTheSafeAreaWhileOpenRefitsTheCards) {
    Start(RentalGameState{});
    Open();
    EXPECT_FLOAT_EQ(ui->card->localScale().x, 1.0f);
    // At 1200 wide the card has 1160 units for its 1180, a scale of about 0.983. Going back to
    // 1600 must give exactly 1, which shows that the fit starts from the authored scale and not
    // from the already shrunken one.
    engine::Screen::SetSize(1200, 900);
    world.Frames(2);
    EXPECT_NEAR(ui->card->localScale().x, 1160.0f / 1180.0f, 1e-4);
    engine::Screen::SetSize(1600, 900);
    world.Frames(2);
    EXPECT_FLOAT_EQ(ui->card->localScale().x, 1.0f);
}

// Runs without the fixture, which would create the overlay. A scene counts as gameplay when it
// holds a LifeGameSession, so the menu passes quietly. Bootstrap is called while the menu is open,
// and the error has to appear when the street opens later.
TEST(ProfileOverlayCheckTest, AGameplaySceneWithoutTheOverlayIsReported) {
    ScratchData data;
    World world;
    world.Register("Street", [](engine::Scene&) {
        engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
    });
    world.Register("Menu");
    engine::LogCapture log;
    world.Open("Menu");
    PlayerInfoUI::Bootstrap();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, PlayerInfoUI::MissingError));
    world.Open("Street");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, PlayerInfoUI::MissingError));
}

}  // namespace
}  // namespace kv
