/*
 * Drives the snakes window through a loaded scene and compares its labels, button, sounds and
 * result report with the round it holds. SnakesStage opens the window with a seed and a logging
 * result function, then key presses, button presses and timed runs move it on. The result function
 * is called once when a game finishes or is closed, and not at all when it is aborted. Sound
 * counts and clip folders are shared by the whole process, so ShortClips swaps them in before a
 * stage and puts them back after it.
 */
#include "game/residential/bins/BinSnakesView.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSystem.h"
#include "game/core/sound/GameplaySfx.h"
#include "tests/game/residential/bins/BinWindowStage.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using kvtest::BinWindowStage;
using kvtest::ResolveLog;

// The first seed whose throw sums to `total`.
std::int32_t ThrowingSeed(int total) {
    // Only the sum matters here, so the board that comes with the seed may hold anything on the
    // final square. The seed is found again by search, which keeps the tests independent of
    // particular seed values.
    for (std::int32_t seed = 1; seed < 100000; ++seed) {
        BinSnakesRound round(seed);
        round.Roll();
        if (round.Total() == total)
            return seed;
    }
    ADD_FAILURE() << "no seed throws " << total;
    return 0;
}

// Two short clips under the names the window plays, in a folder of their own.
class ShortClips {
public:
    // The process id in the folder name keeps test processes running side by side from deleting
    // each other's clips.
    ShortClips() : dir_(fs::temp_directory_path() / ("kv-snakes-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_ / "GameplaySfx");
        engine::AudioClip clip;
        clip.sampleRate = 1000;
        // Twenty samples at 1000 Hz last no more than 20 ms, far less than the 0.42 s between
        // hops.
        clip.samples.assign(20, 400);
        const auto bytes = engine::EncodeWav(clip);
        for (const char* name : {"SnakesHop", "SnakesClimb"}) {
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anything tries to load it.
            std::ofstream(dir_ / "GameplaySfx" / (std::string(name) + ".wav"), std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        // The old roots are saved before they are replaced, and the store is cleared so that a
        // clip loaded earlier under the same name is not reused. Resetting the sound statics
        // starts the play counts from zero for each instance.
        roots_ = engine::AudioClipStore::Instance().Roots();
        engine::AudioClipStore::Instance().SetRoots({dir_.string()});
        engine::AudioClipStore::Instance().Clear();
        engine::AudioSystem::Instance().SetBackend(nullptr);
        GameplaySfx::ResetStatics();
    }
    ~ShortClips() {
        engine::AudioClipStore::Instance().SetRoots(roots_);
        engine::AudioClipStore::Instance().Clear();
        GameplaySfx::ResetStatics();
        // The error code overload is used because an exception leaving a destructor would end the
        // process.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

private:
    fs::path dir_;
    std::vector<std::string> roots_;
};

struct SnakesStage : BinWindowStage {
    explicit SnakesStage(std::int32_t seed = 20261101) {
        // The base constructor has already loaded the scene, so the window pointer is set. The
        // callback keeps a pointer to this stage, which stays valid because the base class forbids
        // copying.
        snakes->Open(seed, [this](BinSnakesRound& r) { return log(r); });
        Frame();
    }
    BinSnakesView& view() { return *snakes; }
    const BinSnakesRound& round() { return *snakes->Round(); }
    ResolveLog log;
};

TEST(BinSnakesViewTest, OpensOnTheBoardWithItsZonks) {
    SnakesStage stage;
    BinSnakesView& v = stage.view();
    EXPECT_EQ(v.rollLabel->text, "LEMPAR 2 DADU");
    EXPECT_EQ(v.diceTotal->text, "DUA DADU");
    EXPECT_EQ(v.ResultText(), "Satu kesempatan. Barang dan zonk diacak setiap permainan.");
    int zonks = 0;
    for (int s = 1; s <= 24; ++s) {
        // Squares count from 1 and the label and icon arrays from 0.
        const engine::Text& label = *v.items[static_cast<std::size_t>(s - 1)];
        const bool zonk = stage.round().Product(s) < 0;
        zonks += zonk;
        EXPECT_EQ(label.text, zonk ? "ZONK" : "") << s;
        EXPECT_EQ(label.enabled(), zonk) << s;
        EXPECT_EQ(v.itemIcons[static_cast<std::size_t>(s - 1)]->Product(),
                  stage.round().Product(s));
    }
    EXPECT_EQ(zonks, 4);
}

TEST(BinSnakesViewTest, HopAndClimbSoundsFollowTheWalk) {
    // A throw of 3 ends at a ladder to 18 and plays the climb. A throw of 8 meets a snake down to
    // 2, which must stay silent apart from its eight hops.
    struct Case {
        int total, hops, climbs;
    } cases[] = {{5, 5, 0}, {3, 3, 1}, {8, 8, 0}};
    for (const Case& c : cases) {
        // The clips are declared before the stage and so outlive it. A fresh pair for each row
        // also keeps one row's counts out of the next.
        ShortClips clips;
        SnakesStage stage(ThrowingSeed(c.total));
        stage.view().Roll();
        stage.Run(6.0);
        ASSERT_TRUE(stage.round().Complete());
        EXPECT_EQ(GameplaySfx::Count("SnakesHop"), c.hops) << "throw " << c.total;
        EXPECT_EQ(GameplaySfx::Count("SnakesClimb"), c.climbs) << "throw " << c.total;
    }
}

TEST(BinSnakesViewTest, TheWalkIsToldInTheStatusLine) {
    SnakesStage stage(ThrowingSeed(3));
    BinSnakesView& v = stage.view();
    stage.Press(engine::Key::Space);
    EXPECT_EQ(v.rollLabel->text, "PION BERJALAN...");
    EXPECT_EQ(v.ResultText(), "Mengocok dua dadu...");
    EXPECT_EQ(v.diceTotal->text, "DUA DADU");
    // Pressing the key took two frames, so the round is now at about 0.93 s, past the shaking at
    // 0.8 s. The next run reaches about 2.23 s, inside the climb that starts at 2.06 s, and the
    // last goes beyond its end near 3.01 s.
    stage.Run(0.9);
    EXPECT_EQ(v.ResultText(), "Pion menuju kotak 3...");
    const std::string total = std::to_string(stage.round().DieOne()) + " + " +
                              std::to_string(stage.round().DieTwo()) + " = 3";
    EXPECT_EQ(v.diceTotal->text, total);
    stage.Run(1.3);
    EXPECT_EQ(v.ResultText(), "Naik tangga ke kotak 18");
    stage.Run(1.0);
    EXPECT_EQ(stage.log.calls, 1);
    // This text is the answer of the result function, shown as it was returned, and not something
    // the window words itself.
    EXPECT_EQ(v.ResultText(), "Dapat Kardus");
    EXPECT_EQ(v.rollLabel->text, "SELESAI");
}

TEST(BinSnakesViewTest, ALongFrameMovesTheGameByATenth) {
    SnakesStage stage;
    stage.view().Roll();
    // A two-second hitch counts as 0.1 s of play, so the player does not miss the shaking and the
    // walk.
    stage.Frame(2.0);
    EXPECT_NEAR(stage.round().Elapsed(), 0.1, 1e-9);
}

TEST(BinSnakesViewTest, ClosingBeforeTheThrowCancelsAndReportsOnce) {
    SnakesStage stage;
    stage.Press(engine::Key::Escape);
    EXPECT_TRUE(stage.view().Closed());
    EXPECT_EQ(stage.log.calls, 1);
    // The flag is read during the call, which shows that the round was cancelled before its result
    // was asked for.
    EXPECT_TRUE(stage.log.sawCancelled);
    stage.view().Close();
    EXPECT_EQ(stage.log.calls, 1);
}

TEST(BinSnakesViewTest, AbortNeverReports) {
    SnakesStage stage;
    stage.view().Roll();
    stage.Run(1.0);
    stage.view().Abort();
    EXPECT_TRUE(stage.view().Closed());
    EXPECT_TRUE(stage.round().Cancelled());
    EXPECT_EQ(stage.log.calls, 0);
}

TEST(BinSnakesViewTest, TheRollButtonClosesAFinishedGame) {
    SnakesStage stage;
    stage.view().RollButton()->Press();
    // This seed throws 2 and 3, whose fifth hop lands at 2.68 s, so seven seconds are plenty.
    stage.Run(7.0);
    ASSERT_TRUE(stage.round().Complete());
    EXPECT_FALSE(stage.view().Closed());
    EXPECT_TRUE(stage.view().RollButton()->interactable());
    stage.view().RollButton()->Press();
    EXPECT_TRUE(stage.view().Closed());
    // The report was made when the game finished, and closing the window afterwards must not add a
    // second.
    EXPECT_EQ(stage.log.calls, 1);
}

TEST(BinSnakesViewTest, NothingMovesWhilePaused) {
    SnakesStage stage;
    stage.view().Roll();
    stage.Run(0.5);
    stage.view().OnApplicationFocus(false);
    EXPECT_EQ(stage.view().ResultText(), "Dijeda");
    const double elapsed = stage.round().Elapsed();
    stage.Run(2.0);
    // Calling Advance directly goes past the frame loop, so this shows that the window itself
    // refuses time while paused. Exact equality is right because nothing at all may be added.
    stage.view().Advance(1.0);
    EXPECT_EQ(stage.round().Elapsed(), elapsed);
    stage.view().OnApplicationFocus(true);
    stage.Run(0.2);
    EXPECT_GT(stage.round().Elapsed(), elapsed);
}

TEST(BinSnakesViewTest, PausedBeforeTheThrowTheDiceStay) {
    SnakesStage stage;
    stage.view().OnApplicationPause(true);
    EXPECT_FALSE(stage.view().RollButton()->interactable());
    // The disabled button is not the only guard: a direct call must be refused as well.
    stage.view().Roll();
    EXPECT_FALSE(stage.round().Rolled());
}

}  // namespace
}  // namespace kv
