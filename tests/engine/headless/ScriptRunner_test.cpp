/*
 * Plays short scripts through ScriptRunner against a fake world and checks the frames, inputs and
 * errors that come out. Play parses a script and runs it; the runner injects events into the
 * world's Input and calls Step, which makes them current and stores a snapshot for the assertions.
 * Inspect, HitTest and ActiveButtons answer from tables that a test may edit before the run.
 * RunFile is tested with real files under the test temp folder, for includes and printed errors.
 * The stop signal and the sound counter outlive a single run, so their tests reset them.
 */
#include "engine/headless/ScriptRunner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/base/Random.h"
#include "engine/core/StopSignal.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

// A world of named objects with fixed answers; it records what each frame saw.
class FakeWorld : public ScriptWorld {
public:
    // Step fills this by position, so a member added or moved here must be added or moved in that
    // initializer too; two neighbouring bools could swap without a compile error.
    struct Frame {
        double delta;
        std::vector<PointerEvent> pointers;
        bool eDown, eHeld, eUp, rightHeld, rightUp;
        std::string text;
        Vec2 scroll;
    };

    Input& ScriptInput() override { return input; }
    void Step(double delta) override {
        // Injected events become visible only once BeginFrame has applied them, so the snapshot
        // has to come after it. The pointer events are copied because Input keeps them for one
        // frame only.
        input.BeginFrame();
        Frame f{delta,
                {input.PointerEvents().begin(), input.PointerEvents().end()},
                input.GetKeyDown(Key::E),
                input.GetKey(Key::E),
                input.GetKeyUp(Key::E),
                input.GetKey(Key::Right),
                input.GetKeyUp(Key::Right),
                input.TextThisFrame(),
                input.ScrollDelta()};
        frames.push_back(std::move(f));
        input.EndFrame();
    }
    std::optional<ScriptObject> Inspect(std::string_view path) override {
        auto it = objects.find(std::string(path));
        // An unlisted path gives nullopt, which the runner turns into "no object at ...".
        if (it == objects.end())
            return std::nullopt;
        return it->second;
    }
    ScriptHit HitTest(std::string_view path, Vec2) override {
        // The position is ignored. A path listed in covers reports the object lying on top of it;
        // any other path counts as hit itself, so a test can add an object without touching
        // covers.
        auto it = covers.find(std::string(path));
        if (it != covers.end())
            return {false, it->second};
        return {true, std::string(path)};
    }
    std::vector<ScriptButton> ActiveButtons() override { return buttons; }
    std::string ActiveSceneName() override { return scene; }
    std::string DescribeTree() override { return "scene " + scene + "\n"; }
    bool Screenshot(const std::string& file, std::string& error) override {
        // Recorded before the outcome is decided, so a refused shot is in the list too.
        shots.push_back(file);
        if (failShots)
            error = "no screen";
        return !failShots;
    }
    // Counts and returns, so the process goes on and it is the runner that has to stop after a
    // crash step.
    void Kill() override { ++kills; }

    Input input;
    std::vector<Frame> frames;
    // The values are, in order: active, screen centre, shown text, world position, drawn. Each
    // entry serves a different outcome: Menu has neither centre nor text, Menu/Hidden is inactive,
    // and Player/Flies stands where Player does but draws nothing.
    std::map<std::string, ScriptObject> objects{
        {"Menu/Start", {true, Vec2{100, 50}, "Mulai"}},
        {"Menu/Hidden", {false, Vec2{10, 10}, "Rahasia"}},
        {"Menu", {true, std::nullopt, std::nullopt}},
        {"Menu/Behind", {true, Vec2{300, 200}, "Di belakang"}},
        {"HUD/Money", {true, Vec2{5, 5}, "Uang: Rp12.000"}},
        {"Player", {true, std::nullopt, std::nullopt, Vec3{2, -3, 0}, true}},
        {"Player/Flies", {true, std::nullopt, std::nullopt, Vec3{2, -3, 0}, false}},
    };
    // Menu/Behind is active and has a centre, so a tap on it gets past those checks and fails on
    // the cover alone.
    std::map<std::string, std::string> covers{{"Menu/Behind", "Overlay/Blocker"}};
    // The captions overlap on purpose. "Mulai" is one button's whole caption and part of
    // another's, while "Lanjutkan Lagi" is shown twice, so even an exact match leaves two
    // candidates.
    std::vector<ScriptButton> buttons{{"Menu/Start", "Mulai"},
                                      {"Menu/New", "Mulai Baru"},
                                      {"Menu/Load", "Lanjutkan"},
                                      {"Menu/Load2", "Lanjutkan Lagi"},
                                      {"Menu/Load3", "Lanjutkan Lagi"}};
    std::string scene = "MainMenu";
    std::vector<std::string> shots;
    bool failShots = false;
    int kills = 0;
};

// Returns nullopt when the whole script held, otherwise the error that ended it. The runner lives
// for one call, but the world is the caller's, so a second Play on the same world adds to its
// frames.
std::optional<ScriptError> Play(FakeWorld& world, const char* script) {
    ScriptRunner runner(world);
    return runner.Run(ScriptParser::Parse(script));
}

// Guards the frame cost of each kind of step, since script authors count on it for timing.
TEST(ScriptRunner, StepsRunTheFramesTheyPromise) {
    struct Case {
        const char* script;
        std::size_t frames;
        double firstDelta;
    };
    // Spans are cut into frames of 1/60 s: 0.5 s gives 30, and 0.01 s still gives one whole frame.
    // A hold adds one frame for the release, hence 31. Steps that only check something play no
    // frame, so their firstDelta is not compared.
    const Case cases[] = {
        {"frames 3", 3, 1.0 / 60},
        {"frames 0", 0, 0},
        {"advance 0.5", 30, 1.0 / 60},
        {"advance 0.01", 1, 1.0 / 60},
        {"step 0.25", 1, 0.25},
        {"steps 40 0.25", 40, 0.25},
        {"steps 0 0.25", 0, 0},
        {"key E", 1, 1.0 / 60},
        {"hold Right 0.5", 31, 1.0 / 60},
        {"type halo", 1, 1.0 / 60},
        {"tap Menu/Start", 2, 1.0 / 60},
        {"tap-text Mulai", 2, 1.0 / 60},
        {"drag Menu/Start 60 -30", ScriptRunner::kDragFrames + 2, 1.0 / 60},
        {"scroll Menu/Start 2", 1, 1.0 / 60},
        {"expect HUD/Money Rp12.000", 0, 0},
        {"expect-scene MainMenu", 0, 0},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        const auto error = Play(world, c.script);
        // Reported without leaving the test, so the frame count below is still compared for the
        // same script.
        if (error) {
            ADD_FAILURE() << c.script << ": " << error->reason;
        }
        ASSERT_EQ(world.frames.size(), c.frames) << c.script;
        if (c.frames > 0) {
            EXPECT_DOUBLE_EQ(world.frames[0].delta, c.firstDelta) << c.script;
        }
    }
}

// A world whose tenth frame receives a kill request, as from `kill -TERM` during a long span.
class SignalledWorld : public FakeWorld {
public:
    // The signal is a parameter so that one world serves both SIGTERM and SIGINT.
    explicit SignalledWorld(int signal) : signal_(signal) {}
    void Step(double delta) override {
        FakeWorld::Step(delta);
        // Raised after the tenth snapshot is stored, and std::raise returns only once the handler
        // has run. The request is therefore pending when the runner gets control back, and an
        // eleventh frame would mean it did not look between frames.
        if (frames.size() == 10)
            std::raise(signal_);
    }

private:
    int signal_;
};

// SIGTERM and SIGINT end a script between frames, the rest of the span and every later step
// left unplayed, and the run names the signal instead of passing.
TEST(ScriptRunner, AStopSignalEndsTheScriptAtTheNextFrame) {
    for (int signal : {SIGTERM, SIGINT}) {
        // Each span is far longer than ten frames (60 s is 3600 of them), and the three step kinds
        // each have to notice the signal in mid-span.
        for (const char* span : {"advance 60", "steps 500 0.5", "frames 400"}) {
            // Has to come before the world raises the signal: the default action of SIGTERM and
            // SIGINT would end the test process.
            StopSignal::Install();
            SignalledWorld world(signal);
            const std::string script = std::string(span) + "\nframes 50\n";
            const auto error = Play(world, script.c_str());
            // Read before Reset clears it, and Reset comes before the assertions, because a
            // failing ASSERT leaves the test and a request left pending would stop the scripts of
            // later tests.
            const bool stopped = StopSignal::Requested();
            StopSignal::Reset();
            EXPECT_TRUE(stopped) << span;
            ASSERT_TRUE(error.has_value()) << span;
            EXPECT_EQ(error->line, 1) << span;
            EXPECT_EQ(error->reason, "stopped by signal " + std::to_string(signal));
            EXPECT_EQ(world.frames.size(), 10u) << span;
        }
    }
}

// A crash ends the run where it stands: no later step may play, as none would after a kill.
TEST(ScriptRunner, CrashKillsTheWorldAndRunsNothingAfterIt) {
    FakeWorld world;
    // The last step would fail if it were played, so an empty error shows that it was skipped,
    // just as the count of two shows that "frames 5" was.
    const auto error = Play(world, "frames 2\ncrash\nframes 5\nexpect-scene Nowhere");
    EXPECT_FALSE(error.has_value());
    EXPECT_EQ(world.kills, 1);
    EXPECT_EQ(world.frames.size(), 2u);
}

TEST(ScriptRunner, KeyPressesAndReleasesWithinOneFrame) {
    FakeWorld world;
    // The lower-case name also shows that key names are matched without regard to case.
    ASSERT_FALSE(Play(world, "key e").has_value());
    ASSERT_EQ(world.frames.size(), 1u);
    EXPECT_TRUE(world.frames[0].eDown);
    EXPECT_TRUE(world.frames[0].eUp);
    EXPECT_FALSE(world.frames[0].eHeld);
}

TEST(ScriptRunner, HoldKeepsTheKeyDownThenReleasesIt) {
    FakeWorld world;
    // 0.1 s is six frames of 1/60 s with the key held; the release takes a seventh.
    ASSERT_FALSE(Play(world, "hold Right 0.1").has_value());
    ASSERT_EQ(world.frames.size(), 7u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_TRUE(world.frames[i].rightHeld) << i;
    EXPECT_FALSE(world.frames[6].rightHeld);
    EXPECT_TRUE(world.frames[6].rightUp);
}

TEST(ScriptRunner, TapPressesThenReleasesOnTheCentre) {
    FakeWorld world;
    ASSERT_FALSE(Play(world, "tap Menu/Start").has_value());
    ASSERT_EQ(world.frames.size(), 2u);
    ASSERT_EQ(world.frames[0].pointers.size(), 1u);
    ASSERT_EQ(world.frames[1].pointers.size(), 1u);
    const PointerEvent& down = world.frames[0].pointers[0];
    const PointerEvent& up = world.frames[1].pointers[0];
    EXPECT_EQ(down.action, PointerAction::Down);
    EXPECT_EQ(up.action, PointerAction::Up);
    // Both events must carry the same id, or the release would belong to another pointer and the
    // press would never end.
    EXPECT_EQ(down.id, up.id);
    EXPECT_FLOAT_EQ(down.position.x, 100);
    EXPECT_FLOAT_EQ(down.position.y, 50);
}

TEST(ScriptRunner, DragMovesInEvenStepsFromTheCentre) {
    FakeWorld world;
    // The offset is relative to the centre (100, 50), so the drag ends at (160, 20).
    ASSERT_FALSE(Play(world, "drag Menu/Start 60 -30").has_value());
    std::vector<PointerEvent> events;
    for (const auto& f : world.frames) {
        ASSERT_EQ(f.pointers.size(), 1u) << "one pointer event a frame";
        events.push_back(f.pointers[0]);
    }
    // One press, six moves and one release; the six is kDragFrames.
    ASSERT_EQ(events.size(), 8u);
    EXPECT_EQ(events.front().action, PointerAction::Down);
    EXPECT_FLOAT_EQ(events.front().position.x, 100);
    // Each move covers a sixth of the offset, 10 across and -5 down the y value: the third one is
    // at (130, 35). The release then repeats the last position instead of moving further.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(events[i].action, PointerAction::Move);
        EXPECT_FLOAT_EQ(events[i].position.x, 100 + 10 * i);
        EXPECT_FLOAT_EQ(events[i].position.y, 50 - 5 * i);
    }
    EXPECT_EQ(events.back().action, PointerAction::Up);
    EXPECT_FLOAT_EQ(events.back().position.x, 160);
    EXPECT_FLOAT_EQ(events.back().position.y, 20);
}

TEST(ScriptRunner, ScrollTurnsTheWheelWithTheMouseOverTheCentre) {
    FakeWorld world;
    ASSERT_FALSE(Play(world, "scroll Menu/Start -2.5").has_value());
    ASSERT_EQ(world.frames.size(), 1u);
    // The mouse move and the wheel turn share one frame, so the wheel already acts on what lies
    // under the new position.
    ASSERT_EQ(world.frames[0].pointers.size(), 1u);
    EXPECT_EQ(world.frames[0].pointers[0].id, kMousePointer);
    EXPECT_EQ(world.frames[0].pointers[0].action, PointerAction::Move);
    EXPECT_FLOAT_EQ(world.frames[0].scroll.y, -2.5f);
}

TEST(ScriptRunner, TapTextPrefersAnExactMatchThenAContainingOne) {
    FakeWorld world;
    // The button list names Menu/New but the object table does not, and the tap needs a centre to
    // aim at. A centre far from Menu/Start's tells which button was chosen.
    world.objects["Menu/New"] = {true, Vec2{400, 80}, "Mulai Baru"};
    // Both "Mulai" and "Mulai Baru" contain the text; the exact caption wins, so this is not
    // reported as ambiguous.
    ASSERT_FALSE(Play(world, "tap-text Mulai").has_value());
    EXPECT_FLOAT_EQ(world.frames[0].pointers[0].position.x, 100);
    world.frames.clear();
    // No caption equals "Baru" and one contains it, so the search falls back to that one.
    ASSERT_FALSE(Play(world, "tap-text Baru").has_value());
    EXPECT_FLOAT_EQ(world.frames[0].pointers[0].position.x, 400);
}

TEST(ScriptRunner, TypeSendsTheTextInOneFrame) {
    FakeWorld world;
    // The quotes keep the two spaces inside the text and are not typed themselves.
    ASSERT_FALSE(Play(world, "type \"Budi  S\"").has_value());
    EXPECT_EQ(world.frames[0].text, "Budi  S");
}

TEST(ScriptRunner, FailuresNameTheLineAndTheReason) {
    struct Case {
        const char* step;
        const char* reasonPart;
    };
    // Reasons are compared by part, so the rest of the wording may change. Player stands at (2,
    // -3), which is 0.5 from (2, -2.5) and so outside the 0.4 allowed. "Lagi" equals no caption
    // but is contained in two, which is refused just as two exact matches are.
    const Case cases[] = {
        {"tap Menu/Nope", "no object at \"Menu/Nope\""},
        {"tap Menu/Hidden", "\"Menu/Hidden\" is inactive"},
        {"tap Menu", "has no screen rectangle"},
        {"tap Menu/Behind", "\"Overlay/Blocker\" is on top"},
        {"drag Menu/Behind 10 0", "\"Overlay/Blocker\" is on top"},
        {"scroll Menu/Hidden 1", "is inactive"},
        {"tap-text Keluar", "no active, interactable button shows \"Keluar\""},
        {"tap-text Lanjutkan Lagi",
         "2 buttons show \"Lanjutkan Lagi\": \"Menu/Load2\", \"Menu/Load3\""},
        {"tap-text Lagi", "2 buttons show"},
        {"expect HUD/Money Rp13.000", "shows \"Uang: Rp12.000\", not containing \"Rp13.000\""},
        {"expect HUD/Nope x", "no object at \"HUD/Nope\""},
        {"expect Menu/Hidden Rahasia", "is inactive"},
        {"expect Menu x", "shows no text"},
        {"expect-scene GamePlay", "the active scene is \"MainMenu\""},
        {"key Hyper", "unknown key \"Hyper\""},
        {"hold Hyper 1", "unknown key"},
        {"screenshot shot.png", "screenshot failed: no screen"},
        {"expect-position Player 2 -2.5 0.4", "\"Player\" stands at (2, -3), 0.5 from (2, -2.5)"},
        {"expect-position Nobody 0 0 1", "no object at \"Nobody\""},
        {"expect-drawn Player/Flies", "\"Player/Flies\" draws nothing"},
        {"expect-drawn Nobody", "no object at \"Nobody\""},
        {"expect-hidden Player", "\"Player\" is drawn"},
    };
    for (const Case& c : cases) {
        FakeWorld world;
        world.failShots = true;
        const std::string script = std::string("frames 1\n# then\n") + c.step + "\nframes 5\n";
        const auto error = Play(world, script.c_str());
        ASSERT_TRUE(error.has_value()) << c.step;
        EXPECT_EQ(error->line, 3) << c.step;
        EXPECT_EQ(error->source, c.step);
        EXPECT_NE(error->reason.find(c.reasonPart), std::string::npos) << error->reason;
        // At most one rather than exactly one, which leaves room for a step that is refused before
        // anything plays.
        EXPECT_LE(world.frames.size(), 1u) << "steps after a failure must not run: " << c.step;
    }
}

TEST(ScriptRunner, KeyDownHoldsTheKeyThroughTheStepsUntilKeyUp) {
    FakeWorld world;
    ASSERT_FALSE(Play(world, "key-down Right\nsteps 3 0.25\nkey-up Right\nframes 1").has_value());
    // Pressing and releasing take a frame each: one for key-down, three steps, one for key-up and
    // one plain frame make six. The key is held in the first four, and the release shows in the
    // fifth alone.
    ASSERT_EQ(world.frames.size(), 6u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(world.frames[i].rightHeld) << i;
    EXPECT_DOUBLE_EQ(world.frames[2].delta, 0.25);
    EXPECT_FALSE(world.frames[4].rightHeld);
    EXPECT_TRUE(world.frames[4].rightUp);
    EXPECT_FALSE(world.frames[5].rightUp);
    EXPECT_TRUE(Play(world, "key-down Hyper").has_value());
}

TEST(ScriptRunner, ExpectHiddenHoldsForMissingObjectsAndThoseDrawingNothing) {
    FakeWorld world;
    // One script covers both ways of being hidden, an absent object and a present one that draws
    // nothing, and checks the opposite on Player.
    EXPECT_FALSE(
        Play(world, "expect-hidden Nobody\nexpect-hidden Player/Flies\nexpect-drawn Player")
            .has_value());
}

TEST(ScriptRunner, ExpectPositionHoldsWithinTheTolerance) {
    FakeWorld world;
    // The target is 0.6 and 0.8 away on the two axes, a straight distance of 1. The tolerances lie
    // just on either side of it, so a check made per axis would wrongly accept 0.99.
    EXPECT_FALSE(Play(world, "expect-position Player 2.6 -3.8 1.01").has_value());
    EXPECT_TRUE(Play(world, "expect-position Player 2.6 -3.8 0.99").has_value());
}

TEST(ScriptRunner, RunFilePrintsFileLineSourceAndReason) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kv-runner";
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "fail.kvs").string();
    std::ofstream(file) << "frames 2\n\nexpect-scene GamePlay\n";
    FakeWorld world;
    ScriptRunner runner(world);
    std::ostringstream errors;
    EXPECT_EQ(runner.RunFile(file, errors), 1);
    EXPECT_EQ(errors.str(), file + ":3: expect-scene GamePlay: the active scene is \"MainMenu\"\n");

    // A script that cannot be opened gives the same result 1 as a failing step, with its reason on
    // the error stream.
    std::ostringstream missing;
    EXPECT_EQ(runner.RunFile((dir / "absent.kvs").string(), missing), 1);
    EXPECT_NE(missing.str().find("cannot read the script"), std::string::npos);

    const std::string good = (dir / "good.kvs").string();
    // The test does not create the "out" folder itself; the tree step has to be able to write
    // there.
    std::ofstream(good) << "frames 2\ntree " << (dir / "out" / "tree.txt").string() << "\n";
    std::ostringstream none;
    EXPECT_EQ(runner.RunFile(good, none), 0) << none.str();
    EXPECT_TRUE(none.str().empty());
    std::ifstream tree(dir / "out" / "tree.txt");
    std::string first;
    std::getline(tree, first);
    EXPECT_EQ(first, "scene MainMenu");
}

// Writes `text` to `name` under a fresh folder of its own and returns the file's path.
std::string WriteScript(const std::filesystem::path& dir, const std::string& name,
                        const std::string& text) {
    const std::filesystem::path file = dir / name;
    // Creates missing folders and keeps existing ones, so old files stay unless the caller clears
    // dir first, as the include tests do with remove_all.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
    return file.string();
}

TEST(ScriptRunner, IncludePlaysTheIncludedStepsInPlaceRelativeToTheIncludingFile) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kv-include";
    std::filesystem::remove_all(dir);
    // inner.kvs sits beside outer.kvs and not beside top.kvs, so it is found only when a nested
    // include is resolved against the file that contains it.
    WriteScript(dir, "lib/inner.kvs", "type dua\n");
    WriteScript(dir, "lib/outer.kvs", "type satu\ninclude inner.kvs\n");
    const std::string top = WriteScript(dir, "top.kvs", "include lib/outer.kvs\ntype tiga\n");
    FakeWorld world;
    ScriptRunner runner(world);
    std::ostringstream errors;
    ASSERT_EQ(runner.RunFile(top, errors), 0) << errors.str();
    std::vector<std::string> typed;
    for (const FakeWorld::Frame& f : world.frames)
        typed.push_back(f.text);
    // "tiga" comes last because the including script resumes after the whole nested chain has
    // played.
    EXPECT_EQ(typed, (std::vector<std::string>{"satu", "dua", "tiga"}));
}

// A failure names the file and line the step was written on, so an included prelude that
// breaks points at itself rather than at every script that includes it.
TEST(ScriptRunner, IncludeFailuresNameTheFileTheyAreIn) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kv-include-bad";
    std::filesystem::remove_all(dir);
    const std::string failing = WriteScript(dir, "fails.kvs", "frames 1\nexpect-scene GamePlay\n");
    const std::string malformed = WriteScript(dir, "malformed.kvs", "\njump\n");
    const std::string self = WriteScript(dir, "self.kvs", "include self.kvs\n");
    struct Case {
        std::string script;
        std::string error;
        std::size_t frames;
    };
    // The frame counts show when each fault is found. A failing expectation lets both "frames 1"
    // steps play, one in each file. A malformed, absent or endlessly nested include is found
    // before playing starts, so even the step ahead of it leaves no frame. An absent file is
    // blamed on the include line, as it has no line of its own.
    const Case cases[] = {
        {"frames 1\ninclude fails.kvs\n",
         failing + ":2: expect-scene GamePlay: the active scene is \"MainMenu\"", 2},
        {"frames 1\ninclude malformed.kvs\n", malformed + ":2: jump: unknown step 'jump'", 0},
        {"frames 1\ninclude absent.kvs\n", ":2: include absent.kvs: cannot read ", 0},
        {"include self.kvs\n", self + ":1: include self.kvs: includes nested deeper than", 0},
    };
    for (const Case& c : cases) {
        const std::string top = WriteScript(dir, "top.kvs", c.script);
        FakeWorld world;
        ScriptRunner runner(world);
        std::ostringstream errors;
        EXPECT_EQ(runner.RunFile(top, errors), 1) << c.script;
        EXPECT_NE(errors.str().find(c.error), std::string::npos) << errors.str();
        EXPECT_EQ(world.frames.size(), c.frames) << c.script;
    }
}

TEST(ScriptRunner, SeedMakesTheSharedRandomDrawsRepeat) {
    FakeWorld world;
    // Two draws are compared rather than one, so the sequence has to repeat and not just its first
    // value. Braced initializers are evaluated left to right, which keeps the draws in order.
    auto drawsAfter = [&](const char* script) {
        EXPECT_FALSE(Play(world, script).has_value()) << script;
        return std::vector<double>{SharedRandom().NextDouble(), SharedRandom().NextDouble()};
    };
    const std::vector<double> first = drawsAfter("seed 20261101");
    EXPECT_EQ(drawsAfter("seed 20261101"), first);
    EXPECT_NE(drawsAfter("seed 7"), first);
}

TEST(ScriptRunner, ExpectSoundComparesTheGamesCountOfPlays) {
    struct Case {
        const char* step;
        const char* reasonPart;  // empty when the step holds
    };
    const Case cases[] = {
        {"expect-sound MoneyIn 1", ""},
        {"expect-sound Whistle 0", ""},
        {"expect-sound MoneyIn 2", "\"MoneyIn\" played 1 time"},
        {"expect-sound Horn 1", "\"Horn\" played 3 times"},
        {"expect-sound Whistle 1", "\"Whistle\" played 0 times"},
    };
    // std::less<> lets find take the string_view as it is, without building a string.
    const std::map<std::string, int, std::less<>> played{{"MoneyIn", 1}, {"Horn", 3}};
    // The counter is shared by all runners and holds a reference to the local map, so it must be
    // cleared before the test ends. A sound not in the map counts as played 0 times.
    ScriptRunner::SetSoundCounter([&](std::string_view name) {
        const auto it = played.find(name);
        return it == played.end() ? 0 : it->second;
    });
    for (const Case& c : cases) {
        FakeWorld world;
        const auto error = Play(world, c.step);
        if (*c.reasonPart == '\0') {
            EXPECT_FALSE(error.has_value()) << c.step << ": " << error->reason;
            continue;
        }
        ASSERT_TRUE(error.has_value()) << c.step;
        EXPECT_NE(error->reason.find(c.reasonPart), std::string::npos) << error->reason;
    }
    ScriptRunner::SetSoundCounter(nullptr);
    FakeWorld world;
    // Without a counter even an expected count of 0 fails, so a missing hookup cannot pass for
    // silence.
    const auto error = Play(world, "expect-sound MoneyIn 0");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->reason.find("no sound counter"), std::string::npos) << error->reason;
}

}  // namespace
}  // namespace engine
