/*
 * Loads scenes whole and spread over frames, and compares the order in which their components'
 * hooks run. Part and the Ticks routine append tagged strings to a shared event list, LoadTown
 * plays one complete run on a fresh engine and hands back what was recorded, and Hooks filters
 * that list for the assertions. The lists belong to the test and are held by pointer or reference,
 * so they are declared ahead of the engine that drives the components. Slow Starts use up the wake
 * budget, which is what forces a spread scene to need several frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace engine;
using enginetest::Events;

namespace {

// Long enough that two of them overrun a frame's share of Starts.
constexpr std::chrono::microseconds kSlowStart = SceneManager::WakeBudget * 5 / 8;

// The tag is taken by value so the coroutine keeps its own copy across suspensions, while the
// event list stays the caller's. Waiting comes before recording, so starting the routine in Awake
// adds no event by itself.
Routine Ticks(Events& events, std::string tag) {
    for (;;) {
        co_await NextFrame{};
        events.push_back(tag + ":routine");
    }
}

// Records its hooks; its Start is slow, and the first one asks its neighbour for what the
// neighbour's Start set up, as a HUD reads the session.
class Part : public Component {
public:
    Part(Events& events, std::vector<std::int64_t>& startFrames, std::string tag)
        : events_(&events), startFrames_(&startFrames), tag_(std::move(tag)) {}
    void Awake() override {
        Add("Awake");
        StartRoutine(Ticks(*events_, tag_));
    }
    void Start() override {
        Add("Start");
        startFrames_->push_back(Time::frameCount());
        // Two sleeps add up to 10/8 of the wake budget, so four Starts cannot fit into one frame's
        // share.
        std::this_thread::sleep_for(kSlowStart);
        ready = true;
    }
    // Records one entry per Part found, itself included: with four Parts in the scene, one Update
    // adds four entries. A neighbour whose Start has not finished changes the text, which the
    // tests look for.
    void Update() override {
        for (const Part* other : gameObject().scene()->FindObjectsOfType<Part>())
            Add(other->ready ? "Update" : "Update before a Start");
    }
    // Set as the last act of Start, after the sleep, so true means that Start ran to its end.
    bool ready = false;

private:
    void Add(const char* hook) { events_->push_back(tag_ + ":" + hook); }
    Events* events_;
    std::vector<std::int64_t>* startFrames_;
    std::string tag_;
};

struct TownRun {
    Events events;
    std::vector<std::int64_t> startFrames;
    std::int64_t activatedAt = -1;
    int keeperUpdates = 0;
};

// Runs the same script for both modes, so the two results differ by the spread setting alone. The
// result is declared before the engine because components hold pointers into it.
TownRun LoadTown(bool spread) {
    TownRun run;
    Engine engine;
    SceneManager& scenes = engine.scenes();
    scenes.RegisterScene("Menu", [](Scene& s) { s.CreateObject("Menu"); });
    scenes.RegisterScene("Town", [&run](Scene& s) {
        for (const char* tag : {"session", "hud", "shop", "bus"})
            s.CreateObject(tag).AddComponent<Part>(run.events, run.startFrames, tag);
    });
    scenes.LoadScene("Menu");
    GameObject& keeper = GameObject::Create("Keeper");
    scenes.DontDestroyOnLoad(keeper);
    keeper.AddComponent<enginetest::Updater>(run.events, "keeper", 0);
    scenes.SetSpreadsBuilds(spread);
    // Subscribed after Menu has loaded, so the frame stored is that of Town's notice.
    scenes.SubscribeSceneLoaded(
        [&](Scene&, LoadSceneMode) { run.activatedAt = Time::frameCount(); });
    scenes.LoadScene("Town");
    for (int frame = 0; frame < 8; ++frame)
        engine.Step(1.0 / 60.0);
    // The predicate counts while it erases. The keeper leaves "keeper" from Update and "late
    // keeper" from LateUpdate; both go, but just the first is counted, giving one per frame.
    std::erase_if(run.events, [&](const std::string& e) {
        run.keeperUpdates += e == "keeper";
        return e == "keeper" || e == "late keeper";
    });
    return run;
}

// Matches the whole ending after the colon, so asking for "Update" does not pick up "Update before
// a Start".
std::vector<std::string> Hooks(const Events& events, const std::string& hook) {
    std::vector<std::string> out;
    for (const std::string& e : events) {
        if (e.ends_with(":" + hook))
            out.push_back(e);
    }
    return out;
}

TEST(SceneWaking, ASpreadSceneStartsOverFramesInTheWholeLoadsOrderAndRunsOnlyOnceAllStarted) {
    const TownRun whole = LoadTown(false);
    const TownRun spread = LoadTown(true);

    EXPECT_EQ(Hooks(spread.events, "Awake"), Hooks(whole.events, "Awake"));
    EXPECT_EQ(Hooks(spread.events, "Start"), Hooks(whole.events, "Start"));
    ASSERT_EQ(spread.startFrames.size(), 4u);
    EXPECT_GT(spread.startFrames.front(), spread.activatedAt) << "the wake frame starts none";
    EXPECT_GT(std::set<std::int64_t>(spread.startFrames.begin(), spread.startFrames.end()).size(),
              1u)
        << "the Starts share frames";

    for (const TownRun* run : {&whole, &spread}) {
        const Events& e = run->events;
        // Searching backwards finds the last match; base() points one past it, and the step back
        // gives a forward iterator that can be compared with firstRun.
        const auto lastStart = std::find(e.rbegin(), e.rend(), "bus:Start").base() - 1;
        const auto firstRun = std::find_if(e.begin(), e.end(), [](const std::string& event) {
            return event.find(":Update") != std::string::npos || event.ends_with(":routine");
        });
        ASSERT_NE(firstRun, e.end());
        EXPECT_LT(lastStart, firstRun) << "nothing of the scene ran before its last Start";
        EXPECT_EQ(Hooks(run->events, "Update before a Start"), std::vector<std::string>{});
        EXPECT_EQ(run->keeperUpdates, 8) << "the scene that stays runs every frame";
    }
}

TEST(SceneWaking, AWakingSceneUnloadedLeavesItsStartsUnrunAndTheNextSceneWakes) {
    Events events;
    std::vector<std::int64_t> frames;
    Engine engine;
    SceneManager& scenes = engine.scenes();
    // The tag and count are captured by value because they are parameters that are gone once build
    // returns, while the lists are captured by reference and outlive the call.
    const auto build = [&](const char* tag, int parts) {
        return [&, tag, parts](Scene& s) {
            for (int i = 0; i < parts; ++i)
                s.CreateObject(tag).AddComponent<Part>(events, frames, tag);
        };
    };
    // Two frames of Town's Starts at most before Road takes over.
    scenes.RegisterScene("Town", build("town", 8));
    scenes.RegisterScene("Road", build("road", 4));
    scenes.SetSpreadsBuilds(true);
    scenes.LoadScene("Town");
    // Stops after the frame in which the first Start ran, so Town is caught partly started when
    // Road is asked for.
    while (frames.empty())
        engine.Step(1.0 / 60.0);
    scenes.LoadScene("Road");
    for (int frame = 0; frame < 10; ++frame)
        engine.Step(1.0 / 60.0);
    const auto starts = Hooks(events, "Start");
    EXPECT_LT(std::count(starts.begin(), starts.end(), "town:Start"), 8);
    EXPECT_EQ(std::count(starts.begin(), starts.end(), "road:Start"), 4);
    EXPECT_FALSE(scenes.activeScene()->waking());
    EXPECT_EQ(std::count(events.begin(), events.end(), "town:Update"), 0);
    EXPECT_GT(std::count(events.begin(), events.end(), "road:Update"), 0);
}

}  // namespace
