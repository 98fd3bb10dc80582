/*
 * Plays the fuel kiosk in a running scene, from the keeper's talk to the card and its buttons.
 * Load stores a life, builds a small street and fetches the session, the conversation panel and
 * the card from it. Open starts the talk on the panel, and its last line either brings up the card
 * or calls the close callback. Payments are checked in the session's state, on the card and, where
 * storage matters, in the saved life.
 */
#include "game/motorbike_work/fuel/FuelStationUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/files/FileSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/support/FootStreet.h"

namespace kv {
namespace {

// Siskae's fuel point beside a player on foot, with the street's conversation panel.
class FuelStationUITest : public ::testing::Test {
protected:
    // The release is followed by one step so that the frame handles it while the world still
    // exists; fixture members are destroyed after TearDown.
    void TearDown() override {
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    void Load(RentalGameState life) {
        // The builder runs when the scene is loaded further down, not here. It captures nothing
        // and so depends on no local of Load.
        world.Register("Fuel Street", [](engine::Scene&) {
            engine::GameObject& sessionObject = *kv_test::FootStreet::Build();
            engine::GameObject& root = engine::GameObject::Create("Bensin Eceran");
            engine::GameObject& keeper = engine::GameObject::Create("Keeper");
            keeper.transform().SetParent(&root.transform(), false);
            keeper.AddComponent<engine::SpriteRenderer>();
            root.AddComponent<LocationPoint2D>().Configure(FuelCounter::LocationId, "Bensin Eceran",
                                                           "Siskae", "", "", &keeper.transform(),
                                                           &keeper.transform());
            RentalDialogueUI::Install(sessionObject);
            FuelStationUI::Install(true);
        });
        // Stored before the scene loads, so that the session starts from this life. The argument
        // is moved from and must not be read afterwards.
        world.SaveLife(std::move(life));
        ASSERT_TRUE(world.eng().scenes().LoadScene("Fuel Street"));
        world.Step();
        session = LifeGameSession::FindInScene(world.eng().scenes().activeScene());
        panel = RentalDialogueUI::FindInScene(&world.active());
        ui = world.active().FindFirstObjectOfType<FuelStationUI>(true);
        place = world.Find("Bensin Eceran")->GetComponent<LocationPoint2D>();
        ASSERT_NE(ui, nullptr);
    }

    // The talk's three lines, each read to its end before Next.
    void ReadTheTalk() {
        // Three lines take three Next calls. The final run gives the last one time to take effect
        // before a test looks at the card.
        for (int line = 0; line < 3; ++line) {
            world.Run(0.4);
            panel->Next();
        }
        world.Run(0.4);
    }

    session_test::SessionWorld world;
    // These point into the loaded scene and stay null until Load has run. The scene owns the
    // objects, so nothing is deleted here.
    LifeGameSession* session = nullptr;
    RentalDialogueUI* panel = nullptr;
    FuelStationUI* ui = nullptr;
    LocationPoint2D* place = nullptr;
};

// No bike is given, so the debt alone decides whether the kiosk has anything to show. The nickname
// is what the panel prints for the player's own lines.
RentalGameState OnFoot(std::int32_t money, std::int32_t debt) {
    RentalGameState life;
    life.nickname = "Joko";
    life.money = money;
    life.fuelCredit.debt = debt;
    return life;
}

TEST_F(FuelStationUITest, WithoutABikeOrADebtTheTalkEndsOnItsLastNext) {
    Load(OnFoot(20'000, 0));
    int closed = 0;
    // The callback counts its calls and hides the card itself, as closing is left to whoever
    // opened it. The count shows that it runs once and not on the earlier Next presses.
    ui->Open(*place, [&closed, this] {
        ++closed;
        ui->Hide();
    });
    ASSERT_TRUE(panel->FuelStationOpen());
    EXPECT_EQ(panel->SpeakerText(), "Joko");
    world.Run(0.4);
    panel->Next();
    world.Run(0.4);
    // The place was set up as "Siskae"; the panel shows the name in capitals.
    EXPECT_EQ(panel->SpeakerText(), "SISKAE");
    EXPECT_EQ(panel->DialogueText(),
              "Kalau mau beli bensin, bawa motornya ke kios dulu, ya. "
              "Boleh dikendarai atau didorong.");
    world.Run(0.4);
    panel->Next();
    world.Run(0.4);
    EXPECT_EQ(panel->NextCaption(), "Tutup");
    panel->Next();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(ui->IsOpen()) << "nothing to sell and nothing to collect";
}

TEST_F(FuelStationUITest, ADebtorWithoutABikeSeesOnlyTheBillAndPaysWhatHeHas) {
    Load(OnFoot(5'000, 20'000));
    ui->Open(*place, [this] { ui->Hide(); });
    ReadTheTalk();
    ASSERT_TRUE(ui->IsOpen());
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(ui->Counter().ReviewingDebt());
    EXPECT_FALSE(ui->DebtButton()->gameObject().activeSelf()) << "no way back to refuelling";
    EXPECT_FALSE(ui->BorrowButton()->gameObject().activeSelf());
    EXPECT_FALSE(ui->FuelButton(0)->gameObject().activeSelf());
    // 5'000 in hand against 20'000 owed: the whole wallet goes and 15'000 remains.
    EXPECT_EQ(ui->DebtDetailsText(), "Pembayaran Rp5.000\nSisa utang Rp15.000");

    // Makes the atomic file replacement fail, so the payment goes through the real save path and
    // has to be undone there. Heal lifts this for the second press.
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    ui->BuyButton()->Press();
    EXPECT_EQ(ui->FeedbackText(), "Pembayaran belum tersimpan. Coba lagi.");
    EXPECT_EQ(session->State().money, 5'000);
    EXPECT_EQ(session->State().fuelCredit.debt, 20'000);

    world.files.Heal();
    ui->BuyButton()->Press();
    EXPECT_EQ(ui->FeedbackText(), "Utang dibayar Rp5.000.");
    EXPECT_EQ(session->State().money, 0);
    EXPECT_EQ(session->State().fuelCredit.debt, 15'000);
    EXPECT_EQ(world.Saved().fuelCredit.debt, 15'000) << "the payment is on the disk";
    EXPECT_FALSE(ui->BuyButton()->IsInteractable()) << "an empty wallet pays nothing more";
}

TEST_F(FuelStationUITest, TheAmountFieldKeepsDigitsAlone) {
    Load(OnFoot(5'000, 0));
    // Shows the card directly, without the talk, since only the field matters here.
    ui->Show(false);
    engine::InputField* field = ui->AmountField();
    ASSERT_NE(field, nullptr);
    // Unwanted characters are dropped and the rest is kept, so "-1000" becomes "1000" instead of
    // being refused. The counter receives the filtered text. Fourteen digits are cut to the first
    // twelve, the longest amount the counter can parse.
    field->SetText("-1000");
    EXPECT_EQ(field->text(), "1000");
    EXPECT_EQ(ui->Counter().Amount(), "1000");
    field->SetText("12345678901234");
    EXPECT_EQ(field->text(), "123456789012") << "twelve digits at most";
}

TEST_F(FuelStationUITest, WalkingOutOfReachStopsThePayment) {
    Load(OnFoot(5'000, 20'000));
    ui->Open(*place, [this] { ui->Hide(); });
    ReadTheTalk();
    ASSERT_TRUE(ui->IsOpen());
    // The card was opened within reach, so this shows that the opening check is not enough. One
    // step passes between the move and the press to let the scene take in the new position.
    world.Find("Player")->GetComponent<engine::Rigidbody2D>()->SetPosition({30, 0});
    world.Step();
    ui->BuyButton()->Press();
    EXPECT_EQ(session->State().fuelCredit.debt, 20'000);
    EXPECT_EQ(session->State().money, 5'000);
}

}  // namespace
}  // namespace kv
