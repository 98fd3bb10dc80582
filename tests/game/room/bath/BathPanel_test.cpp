/*
 * Checks bathing and filling the tub in two layers. The number format, animation curve and status
 * texts are tested as plain functions of their inputs, without a scene. The panel tests then load
 * a small scene from a saved state, start an action, run the world past the animation and compare
 * the state, the save and the status line. Each outcome is checked after the animation has had
 * time to end, because the panel stays busy until then.
 */
#include "game/room/bath/BathPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/room/bath/BathAnimation.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

// The comma is the decimal sign and trailing zeros are dropped, so 50 reads 0,5 and 100 reads 1. A
// zero right after the comma has to stay: 7 is 0,07, not 0,7. Large amounts get no thousands
// separator.
TEST(BathKwh, HundredthsReadAsIndonesianDecimals) {
    struct Case {
        std::int64_t hundredths;
        const char* text;
    };
    for (const Case& c :
         {Case{50, "0,5 kWh"}, Case{100, "1 kWh"}, Case{12345, "123,45 kWh"}, Case{0, "0 kWh"},
          Case{7, "0,07 kWh"}, Case{69, "0,69 kWh"}, Case{390451500, "3904515 kWh"}})
        EXPECT_EQ(BathPanel::FormatKwh(c.hundredths), c.text) << c.hundredths;
}

TEST(BathAnimationTiming, TheWaterDropsOnlyWhileTheDipperIsDown) {
    // The arguments are whether this is a bath, the water before it and the token. The level holds
    // at 100 up to 38 % of the time and has lost its 50 by 78 %, so the rest of the motion no
    // longer changes the water.
    const BathAnimation bath(true, 100, 0);
    EXPECT_FLOAT_EQ(bath.At(0).water, 100);
    EXPECT_FLOAT_EQ(bath.At(0.38f * BathAnimation::BathSeconds).water, 100);
    EXPECT_FLOAT_EQ(bath.At(0.78f * BathAnimation::BathSeconds).water, 50);
    EXPECT_FLOAT_EQ(bath.At(BathAnimation::BathSeconds).water, 50);
    // Deepest at 48 %: tipped the whole 32 degrees, back at rest by the end.
    EXPECT_FLOAT_EQ(bath.At(0.48f * BathAnimation::BathSeconds).dipperDegrees, -32);
    const BathAnimation::Frame end = bath.At(BathAnimation::BathSeconds);
    EXPECT_NEAR(end.dipper.x, BathAnimation::DipperRest.x, 1e-3);
    EXPECT_FALSE(end.stream);

    // The pump's stream falls while the meter counts down with the water it lets in.
    const BathAnimation fill(false, 30, 70);
    // Halfway, half of the missing 70 percent has come in, so the water is 30 + 35 = 65, and the
    // token has dropped by the same 35. The stream gets shorter as the surface rises: 236 - 1.88 x
    // 65 = 113.8.
    const BathAnimation::Frame half = fill.At(BathAnimation::FillSeconds * 0.5f);
    EXPECT_TRUE(half.stream);
    EXPECT_FLOAT_EQ(half.water, 65);
    EXPECT_EQ(half.token, 35);
    EXPECT_FLOAT_EQ(half.streamHeight, 236 - 1.88f * 65);
    EXPECT_EQ(fill.At(BathAnimation::FillSeconds).token, 0);
}

// FinishedStatus takes whether it was a bath, whether the save worked, and the water before and
// after. A failed save overrides the rest. A fill from 30 to 100 reports 0,7 kWh, one hundredth
// for each percent added.
TEST(BathAnimationTexts, StatusLinesAfterEachOutcome) {
    EXPECT_EQ(BathAnimation::IdleStatus(49), "Isi air dulu untuk mandi.");
    EXPECT_EQ(BathAnimation::IdleStatus(50), "");
    EXPECT_EQ(BathAnimation::FinishedStatus(true, true, 50, 0),
              "Selesai mandi. Isi air sebelum mandi lagi.");
    EXPECT_EQ(BathAnimation::FinishedStatus(true, true, 100, 50),
              "Selesai mandi. Lalat kembali ke 0.");
    EXPECT_EQ(BathAnimation::FinishedStatus(false, true, 30, 100),
              "Bak sudah penuh. Terpakai 0,7 kWh.");
    EXPECT_EQ(BathAnimation::FinishedStatus(false, false, 30, 30), "Gagal menyimpan. Coba lagi.");
    // Halves go to the even neighbour: 62.5 shows 62, while 63.5 shows 64.
    EXPECT_EQ(BathAnimation::LevelText(62.5f), "Isi bak 62%");
    EXPECT_EQ(BathAnimation::LevelText(63.5f), "Isi bak 64%");
}

// The panel on a bare canvas over a life controller.
class BathPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Register("Bath", [](engine::Scene&) {
            engine::GameObject::Create("Life Session").AddComponent<LifeGameSession>();
            MenuWindowKit::Screen("HUD", 10);
            engine::GameObject::Create("Bath").AddComponent<BathPanel>();
        });
    }
    // Can be called several times in one test. Each call clears simulated file failures, writes a
    // new save and loads the scene again, so session and panel are looked up anew; pointers from
    // before the call must not be kept. The closes counter is not reset.
    void Load(std::int32_t water, std::int64_t token) {
        world.files.Heal();
        RentalGameState s;
        test::Settled(s);
        s.gameSeconds = 50'000;
        s.bathWaterPercent = water;
        s.electricityTokenHundredths = token;
        world.SaveLife(s);
        session = &world.Load("Bath");
        panel = world.Find("Bath")->GetComponent<BathPanel>();
        auto* safe = world.Find("HUD/Safe Area")->GetComponent<engine::RectTransform>();
        // The panel only reports the close, and this callback does the hiding, which is why IsOpen
        // is false after an accepted press.
        panel->Show(session, *safe, [this] {
            ++closes;
            panel->Hide();
        });
        world.Step();
    }
    // Has to outlast both the bath and the fill, as the tests read the final state right after it.
    void Play() { world.Run(1.8); }
    const RentalGameState& State() const { return session->State(); }

    session_test::SessionWorld world;
    // Declared after world because it is built from the world's engine; it is also destroyed
    // before it.
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    BathPanel* panel = nullptr;
    int closes = 0;
};

// A bath costs 50 percent, so 50 is the lowest level that allows one and leaves 0. At 49 Begin
// does nothing, and the advice that was already showing stays.
TEST_F(BathPanelTest, BathingTakesHalfATubAndResetsTheFlies) {
    struct Case {
        std::int32_t water;
        bool bathes;
        std::int32_t after;
        const char* status;
    };
    for (const Case& c : {Case{49, false, 49, "Isi air dulu untuk mandi."},
                          Case{50, true, 0, "Selesai mandi. Isi air sebelum mandi lagi."},
                          Case{100, true, 50, "Selesai mandi. Lalat kembali ke 0."}}) {
        Load(c.water, 0);
        EXPECT_EQ(panel->Status(), c.bathes ? "" : c.status) << c.water;
        panel->Begin(true);
        EXPECT_EQ(panel->Busy(), c.bathes) << c.water;
        Play();
        EXPECT_EQ(State().bathWaterPercent, c.after) << c.water;
        EXPECT_EQ(panel->Status(), c.status) << c.water;
        // A bath resets the time since the last one (the clock runs on through the animation).
        EXPECT_EQ(State().SecondsSinceBath() < 60, c.bathes) << c.water;
        // The save is compared too, so a bath that changed only the state in memory would fail.
        EXPECT_EQ(world.Saved().bathWaterPercent, c.after) << c.water;
    }
}

// From 30 percent, 70 are missing and cost 70 hundredths of token. With 69 the panel shows a
// notice and starts nothing; there is no partial fill for the token at hand.
TEST_F(BathPanelTest, AFillNeedsTokenForTheWholeTub) {
    Load(30, 69);
    panel->Begin(false);
    EXPECT_TRUE(panel->NoticeShown());
    EXPECT_FALSE(panel->Busy());
    Play();
    EXPECT_EQ(State().bathWaterPercent, 30);
    EXPECT_EQ(State().electricityTokenHundredths, 69);

    Load(30, 70);
    panel->Begin(false);
    EXPECT_FALSE(panel->NoticeShown());
    Play();
    EXPECT_EQ(State().bathWaterPercent, 100);
    EXPECT_EQ(State().electricityTokenHundredths, 0);
    EXPECT_EQ(State().bathElectricityHundredths, 70);
    EXPECT_EQ(panel->Status(), "Bak sudah penuh. Terpakai 0,7 kWh.");
}

TEST_F(BathPanelTest, TheCloseWaitsForTheAnimationAndAFailedSaveRollsBack) {
    Load(100, 0);
    panel->Begin(true);
    world.Step();
    ASSERT_TRUE(panel->Busy());
    // The button is switched off while the panel is busy, so the press below never reaches the
    // callback and closes stays 0.
    EXPECT_FALSE(panel->CloseButton()->interactable());
    panel->CloseButton()->Press();
    EXPECT_EQ(closes, 0);
    Play();
    panel->CloseButton()->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(panel->IsOpen());

    Load(100, 0);
    // Has to come after Load, which clears file failures. The bath then plays to its end, but
    // water and last bath time return to their old values because the save did not go through.
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    const double lastBath = State().lastBathGameSeconds;
    panel->Begin(true);
    Play();
    EXPECT_EQ(State().bathWaterPercent, 100);
    EXPECT_EQ(State().lastBathGameSeconds, lastBath);
    EXPECT_EQ(panel->Status(), "Gagal menyimpan. Coba lagi.");
}

}  // namespace
}  // namespace kv
