/*
 * Runs SdlLauncher from start to exit and checks the order of start-up, the exit status and the
 * files left behind. The fixture takes the linked game's own start-up hooks out and puts three
 * logging hooks in, so a run writes its steps into one shared log that the test reads afterwards.
 * Hooks and the persistent data path belong to the whole process, so TearDown has to put back what
 * SetUp and the run changed.
 */
#include "engine/sdl/SdlLauncher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/files/FileSystem.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/online/PlayGamesScriptSteps.h"
#include "tests/support/ProcessTempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Records the start-up order as the launcher runs it, headless.
class SdlLauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This binary also links game screens whose files register a start-up hook of their
        // own (it makes an object before the first scene); only the launcher's order is tested.
        gameHook_ = Boot::Unregister(BootPhase::BeforeFirstScene, kGameHook);
        // The result tells whether the hook was registered at all, so TearDown puts back only what
        // this binary really had.
        cloudHook_ = Boot::Unregister(BootPhase::BeforeFirstScene, kCloudHook);
        // These hooks capture the fixture, so they must be unregistered before it is destroyed; a
        // later run would otherwise call into a dead object.
        Boot::Register(BootPhase::AtRegistration, "test.at", [this] { Note("at registration"); });
        Boot::Register(BootPhase::BeforeFirstScene, "test.before",
                       [this] { Note("before first scene"); });
        Boot::Register(BootPhase::AfterFirstScene, "test.after",
                       [this] { Note("after first scene"); });
        setup.firstScene = "Start";
        // Called from inside Run. The inner callback runs later, when the scene is built, which is
        // why the two steps log separate lines.
        setup.registerScenes = [this] {
            Note("register scenes");
            SceneManager::Get().RegisterScene("Start", [this](Scene&) { Note("build Start"); });
        };
        options.headless = true;
        options.frames = 2;
        // One folder per test: CTest may run them side by side.
        dir = kv_test::ProcessTempDir("kv-launcher") /
              testing::UnitTest::GetInstance()->current_test_info()->name();
        // Clears what an earlier run left, so a file found here was written by this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Boot::Unregister(BootPhase::AtRegistration, "test.at");
        Boot::Unregister(BootPhase::BeforeFirstScene, "test.before");
        Boot::Unregister(BootPhase::AfterFirstScene, "test.after");
        if (gameHook_)
            Boot::Register(BootPhase::BeforeFirstScene, kGameHook,
                           [] { kv::FullScreenModalBlocker::RegisterSceneHook(); });
        if (cloudHook_)
            Boot::Register(
                BootPhase::BeforeFirstScene, kCloudHook, [] { kv::PlayGamesScriptSteps::Boot(); },
                50);
        // A run with a dataDir leaves the process-wide path set after it returns, and the next
        // test must not inherit it.
        SetPersistentDataPath({});
    }
    static constexpr const char* kGameHook = "FullScreenModalBlocker";
    static constexpr const char* kCloudHook = "PlayGamesCloudSave";
    bool gameHook_ = false;
    bool cloudHook_ = false;

    // What was running when each step happened.
    void Note(const std::string& what) {
        std::string state = what;
        // There is no engine yet in the at-registration phase, so that line gets no suffix.
        if (Engine* e = Engine::Current()) {
            Scene* active = e->scenes().activeScene();
            // An engine with no active scene gives "[engine]"; with Start active it gives
            // "[engine, Start]".
            state += active ? " [engine, " + active->name() + "]" : " [engine]";
        }
        log.push_back(state);
    }

    GameSetup setup;
    LaunchOptions options;
    fs::path dir;
    std::vector<std::string> log;
};

TEST_F(SdlLauncherTest, RunsTheBootPhasesAroundTheFirstScene) {
    options.dataDir = (dir / "data").string();
    EXPECT_EQ(SdlLauncher::Run(options, setup), 0);
    // The suffixes matter as much as the order: Start is not yet the active scene while its own
    // builder runs, and is by the time the after-first-scene hook runs.
    const std::vector<std::string> want = {
        "at registration",      "register scenes [engine]",          "before first scene [engine]",
        "build Start [engine]", "after first scene [engine, Start]",
    };
    EXPECT_EQ(log, want);
    EXPECT_EQ(PersistentDataPath(), options.dataDir);
}

TEST_F(SdlLauncherTest, WritesTheScreenshotAfterTheFrames) {
    // The test never makes the "shots" folder, so the launcher has to.
    options.screenshot = (dir / "shots" / "first.png").string();
    options.width = 320;
    options.height = 180;
    ASSERT_EQ(SdlLauncher::Run(options, setup), 0);
    EXPECT_GT(fs::file_size(options.screenshot), 0u);
}

TEST_F(SdlLauncherTest, ExitStatusTellsScriptFailuresFromStartFailures) {
    const fs::path good = dir / "good.kvs";
    const fs::path bad = dir / "bad.kvs";
    // The unnamed stream closes at the end of the statement, so the script is on disk before Run
    // reads it.
    std::ofstream(good) << "frames 1\nexpect-scene Start\n";
    std::ofstream(bad) << "frames 1\nexpect-scene Elsewhere\n";
    // Drops the fixture's two frames, leaving the script's own "frames 1" to set the length.
    options.frames.reset();
    options.script = good.string();
    EXPECT_EQ(SdlLauncher::Run(options, setup), 0);
    options.script = bad.string();
    EXPECT_EQ(SdlLauncher::Run(options, setup), 1);

    // Only Start is registered, so this run cannot begin. The log is cleared because the two runs
    // above did reach the after-first-scene hook.
    setup.firstScene = "Missing";
    log.clear();
    EXPECT_EQ(SdlLauncher::Run(options, setup), 2);
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
        // Tests for a prefix, since Note adds the engine state after the words.
        return line.rfind("after first scene", 0) == 0;
    })) << "no after-first-scene hooks without a first scene";
}

TEST_F(SdlLauncherTest, BadOptionsExitWithTwoAndHelpWithZero) {
    char program[] = "kalvanor";
    char bogus[] = "--bogus";
    char help[] = "--help";
    char* bad[] = {program, bogus};
    char* asksHelp[] = {program, help};
    EXPECT_EQ(SdlLauncher::Main(2, bad, setup), 2);
    EXPECT_EQ(SdlLauncher::Main(2, asksHelp, setup), 0);
    EXPECT_TRUE(log.empty()) << "nothing starts";
}

// Started where there is no display, the game says so and stops instead of running in an
// off-screen window nobody sees.
TEST_F(SdlLauncherTest, AWindowWithoutADisplayStopsWithAClearError) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::pair<std::string, std::string>> saved;
    for (const char* name : names) {
        // The value is copied into a string before unsetenv, which may invalidate the pointer
        // getenv gave.
        if (const char* value = std::getenv(name))
            saved.emplace_back(name, value);
        unsetenv(name);
    }
    options.headless = false;
    testing::internal::CaptureStderr();
    const int status = SdlLauncher::Run(options, setup);
    const std::string err = testing::internal::GetCapturedStderr();
    // Only variables that were set come back; the others stay unset, as they were.
    for (const auto& [name, value] : saved)
        setenv(name.c_str(), value.c_str(), 1);
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("build Start", 0) == 0;
    })) << "no scene is built";
}

}  // namespace
}  // namespace engine
