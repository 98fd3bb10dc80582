/*
 * Checks the window in which a carrom round is played: its texts and sliders, its hold on the game
 * clock and its report to the scene. Open takes a seed and a callback; the callback is handed the
 * round once it is finished or cancelled, and the text it returns becomes the result line. Closing
 * before the end cancels or cuts short the round and still reports it, while Abort closes without
 * a report. The stage supplies the window and runs its frames.
 */
#include "game/residential/bins/BinCarromView.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/UiQueries.h"
#include "game/core/session/LifeGameSession.h"
#include "tests/game/residential/bins/BinWindowStage.h"

namespace kv {
namespace {

using kvtest::BinWindowStage;
using kvtest::ResolveLog;

constexpr std::int32_t Seed = 20261101;

// Opens the window on a fixed seed with a callback that records its calls. The callback holds the
// stage's address, so a stage must not be copied or moved.
struct CarromStage : BinWindowStage {
    explicit CarromStage(int width = 1600, int height = 900) : BinWindowStage(width, height) {
        carrom->Open(Seed, [this](BinCarromRound& r) { return log(r); });
        // One frame runs before the checks, so they see the window as it is after an update.
        Frame();
    }
    BinCarromView& view() { return *carrom; }
    // The view keeps its round after closing, and the tests rely on that to read the outcome
    // afterwards.
    const BinCarromRound& round() { return *carrom->Round(); }
    ResolveLog log;
};

TEST(BinCarromViewTest, OpensOnTheFreshRoundWithItsTexts) {
    CarromStage stage;
    BinCarromView& v = stage.view();
    EXPECT_FALSE(v.Closed());
    EXPECT_TRUE(v.window->activeInHierarchy());
    EXPECT_EQ(v.shootLabel->text, "SODOK");
    EXPECT_EQ(v.closeLabel->text, "Batalkan");
    EXPECT_EQ(v.angleLabel->text, "Arah  48\u00b0");
    EXPECT_EQ(v.powerLabel->text, "Tenaga  65%");
    EXPECT_EQ(v.ResultText(), "Sentuh papan untuk membidik, atur tenaga, lalu tekan SODOK.");
    // The sliders have to start on the round's own aim, 48 degrees and 65 percent, to agree with
    // the labels.
    EXPECT_FLOAT_EQ(v.AngleSlider()->value(), 48.0f);
    EXPECT_FLOAT_EQ(v.PowerSlider()->value(), 0.65f);
    for (int i = 0; i < 6; ++i) {
        const auto& product =
            ScrapCatalog::Products()[static_cast<std::size_t>(stage.round().Product(i))];
        EXPECT_EQ(v.pocketLabels[static_cast<std::size_t>(i)]->text, product.Name) << i;
    }
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game clock stands while it is open";
    v.Close();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(BinCarromViewTest, ClosingLeavesAnotherWindowsPauseStanding) {
    BinWindowStage stage;
    const int profile = 0;  // stands for another window holding the clock
    // A pause belongs to the address passed in; the number behind it is not used. The clock runs
    // again only when each holder has resumed with its own address.
    LifeGameSession::Pause(&profile);
    stage.carrom->Open(Seed, nullptr);
    stage.carrom->Close();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    LifeGameSession::Resume(&profile);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(BinCarromViewTest, ClosingBeforeTheShotCancelsAndReportsOnce) {
    CarromStage stage;
    stage.view().CloseButton()->Press();
    EXPECT_TRUE(stage.view().Closed());
    EXPECT_EQ(stage.log.calls, 1);
    EXPECT_TRUE(stage.log.sawCancelled);
    // This is the text the callback returned, shown even though the round was cancelled.
    EXPECT_EQ(stage.view().ResultText(), "Dapat Kardus");
    // The second Close and the frames after it must not report the same round again.
    stage.view().Close();
    stage.Run(0.5);
    EXPECT_EQ(stage.log.calls, 1);
}

TEST(BinCarromViewTest, AbortClosesWithoutReporting) {
    CarromStage stage;
    stage.view().Abort();
    EXPECT_TRUE(stage.view().Closed());
    // The round is cancelled as with Close; what differs is that the scene hears nothing of it.
    EXPECT_TRUE(stage.round().Cancelled());
    EXPECT_EQ(stage.log.calls, 0);
}

TEST(BinCarromViewTest, TheFinishedRoundIsReportedOnceAndItsButtonCloses) {
    for (const bool bySpace : {false, true}) {
        CarromStage stage;
        // Shooting locks the aim: the sliders stop responding and the button's text changes until
        // the discs are at rest.
        stage.view().Shoot();
        EXPECT_EQ(stage.view().shootLabel->text, "BOLA BERGERAK...");
        EXPECT_EQ(stage.view().ResultText(), "Menunggu kedua bola berhenti...");
        EXPECT_FALSE(stage.view().AngleSlider()->interactable());
        stage.view().Advance(30.0);
        ASSERT_TRUE(stage.round().Complete());
        EXPECT_EQ(stage.log.calls, 1);
        EXPECT_FALSE(stage.log.sawCancelled);
        EXPECT_EQ(stage.view().shootLabel->text, "SELESAI");
        EXPECT_EQ(stage.view().closeLabel->text, "Tutup");
        EXPECT_EQ(stage.view().ResultText(), "Dapat Kardus") << "the scene's text stays";
        stage.Run(0.5);
        EXPECT_FALSE(stage.view().Closed()) << "it waits for the player";
        // After the end the shoot button and the space key both close the window instead of
        // shooting.
        if (bySpace)
            stage.Press(engine::Key::Space);
        else
            stage.view().ShootButton()->Press();
        EXPECT_TRUE(stage.view().Closed());
        EXPECT_EQ(stage.log.calls, 1);
    }
}

TEST(BinCarromViewTest, NoTextFromTheSceneReadsAsAnEmptyBin) {
    BinWindowStage stage;
    // No callback is given, so there is no text to show and the view falls back to its own.
    stage.carrom->Open(Seed, nullptr);
    stage.carrom->Close();
    EXPECT_EQ(stage.carrom->ResultText(), "Bak sampah kosong.");
}

TEST(BinCarromViewTest, AimingAtTheBoard) {
    CarromStage stage;
    BinCarromView& v = stage.view();
    const engine::Vec2 master = stage.round().Master();
    // The point is less than one unit from the master, too close to give a direction. Were it
    // taken, the angle would be 45, so the unchanged 48 shows that it was ignored.
    v.AimAt(master + engine::Vec2{0.6f, 0.6f});
    EXPECT_FLOAT_EQ(stage.round().Angle(), 48.0f) << "a touch on the master keeps the aim";
    // Straight down is -90 degrees, which the round stores as 270. The slider has to follow an aim
    // made on the board.
    v.AimAt(master + engine::Vec2{0.0f, -50.0f});
    EXPECT_FLOAT_EQ(stage.round().Angle(), 270.0f);
    EXPECT_FLOAT_EQ(v.AngleSlider()->value(), 270.0f);
    EXPECT_FLOAT_EQ(stage.round().Power(), 0.65f) << "the power stays";

    // A press on the board's screen point right of the master aims along +x.
    engine::Vec2 board;
    const engine::Rect screen = engine::ScreenRectOf(v.board->gameObject());
    // The middle of the board on screen has to land on the board's origin, to within half a unit.
    ASSERT_TRUE(v.board->ToBoard(screen.center(), board));
    EXPECT_NEAR(board.x, 0.0f, 0.5f);
    EXPECT_NEAR(board.y, 0.0f, 0.5f);
}

TEST(BinCarromViewTest, LabelsRoundHalvesToEven) {
    struct Case {
        float angle, power;
        const char* angleText;
        const char* powerText;
    } cases[] = {
        {47.5f, 0.625f, "Arah  48\u00b0", "Tenaga  62%"},
        {46.5f, 0.375f, "Arah  46\u00b0", "Tenaga  38%"},
        {359.6f, 0.15f, "Arah  360\u00b0", "Tenaga  15%"},
    };
    CarromStage stage;
    for (const Case& c : cases) {
        stage.view().SetAim(c.angle, c.power);
        EXPECT_EQ(stage.view().angleLabel->text, c.angleText) << c.angle;
        EXPECT_EQ(stage.view().powerLabel->text, c.powerText) << c.power;
    }
}

TEST(BinCarromViewTest, APausedWindowHoldsStillButStillCloses) {
    CarromStage stage;
    BinCarromView& v = stage.view();
    v.Shoot();
    // Losing the focus pauses the window: neither its own frames nor a direct Advance may move the
    // round.
    v.OnApplicationFocus(false);
    EXPECT_EQ(v.ResultText(), "Dijeda");
    const double elapsed = stage.round().Elapsed();
    stage.Run(1.0);
    v.Advance(1.0);
    EXPECT_EQ(stage.round().Elapsed(), elapsed);
    v.OnApplicationFocus(true);
    // The round goes on with the next frame after the focus returns, with no further input.
    stage.Frame();
    EXPECT_GT(stage.round().Elapsed(), elapsed);
    // Paused again in the middle of the roll: Escape must still close the window and report the
    // round once.
    v.OnApplicationPause(true);
    stage.Press(engine::Key::Escape);
    EXPECT_TRUE(v.Closed());
    EXPECT_EQ(stage.log.calls, 1);
}

TEST(BinCarromViewTest, PausedBeforeTheShotTakesNoAim) {
    CarromStage stage;
    stage.view().OnApplicationPause(true);
    // Both calls are dropped, not stored for later, so the angle stays at 48 and nothing is shot.
    stage.view().SetAim(120.0f, 1.0f);
    stage.view().Shoot();
    EXPECT_FLOAT_EQ(stage.round().Angle(), 48.0f);
    EXPECT_FALSE(stage.round().Shot());
}

TEST(BinCarromViewTest, TheWindowFitsSmallScreens) {
    CarromStage big;
    // The panel is never enlarged: its scale stops at 1 even where there is room to spare.
    EXPECT_FLOAT_EQ(big.view().panel->localScale().x, 1.0f);
    big.view().Close();
    CarromStage small(800, 900);
    const engine::Rect area = small.view().safe->rect();
    // The panel measures 1020 by 820 and keeps 30 units free in each direction; the tighter side
    // decides. A safe area of 800 by 900 would give 770 / 1020, about 0.755.
    const float want = std::min((area.width - 30) / 1020, (area.height - 30) / 820);
    EXPECT_LT(want, 1.0f);
    EXPECT_FLOAT_EQ(small.view().panel->localScale().x, want);
}

TEST(BinCarromViewTest, AReopenedWindowStartsAFreshRound) {
    CarromStage stage;
    stage.view().Shoot();
    // Closing in mid-roll reports the first round here, which accounts for the single call its log
    // shows at the end.
    stage.view().Close();
    ResolveLog second;
    stage.view().Open(7, [&](BinCarromRound& r) { return second(r); });
    EXPECT_FALSE(stage.round().Shot());
    EXPECT_EQ(stage.round().Seed(), 7);
    EXPECT_EQ(stage.view().shootLabel->text, "SODOK");
    // The callback refers to a local log that is destroyed before the stage, so the window is
    // closed while that log still exists.
    stage.view().Close();
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(stage.log.calls, 1);
}

}  // namespace
}  // namespace kv
