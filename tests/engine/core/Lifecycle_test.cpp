/*
 * Pins the order in which the engine calls component hooks, from scene load through frames to
 * destruction and unload. Recorder and Updater append each hook to one shared event list, and a
 * test compares that list with the expected sequence, often after clearing the part it does not
 * care about. Scene builders run inside LoadScene, and the finished tree wakes before LoadScene
 * returns. Start, the updates and deferred destruction happen inside Step, so a test must step the
 * engine to see them.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::Events;
using enginetest::Only;
using enginetest::Recorder;
using enginetest::Updater;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    Events events;  // outlives the engine, whose shutdown still records hooks
    Engine engine;
    // Bound to the engine above, so it has to be declared after it.
    SceneManager& scenes = engine.scenes();
};

// Wakes another component's object from its own Awake, to see that Starts still wait.
class Spawner : public Component {
public:
    Spawner(Events& events) : events_(&events) {}
    void Awake() override {
        events_->push_back("spawner:Awake");
        // The new object is live already, so its Recorder wakes and is enabled inside this call,
        // before the Spawner itself is enabled. That is why "spawned" starts ahead of "spawner".
        GameObject::Create("spawned").AddComponent<Recorder>(*events_, "spawned");
    }
    void Start() override { events_->push_back("spawner:Start"); }

private:
    Events* events_;
};

TEST_F(LifecycleTest, SceneLoadWakesEveryComponentBeforeAnyStart) {
    scenes.RegisterScene("Town", [&](Scene& s) {
        GameObject& a = s.CreateObject("a");
        a.AddComponent<Recorder>(events, "a");
        GameObject& b = a.CreateChild("b");
        // Disabled while the scene is still being built, so b later gets Awake but neither
        // OnEnable, Start nor Update.
        b.AddComponent<Recorder>(events, "b").SetEnabled(false);
        s.CreateObject("c").AddComponent<Spawner>(events);
        EXPECT_TRUE(events.empty()) << "nothing wakes while the scene is being built";
    });
    ASSERT_TRUE(scenes.LoadScene("Town"));
    // Disabled components wake but are not enabled; a component created during a wake wakes
    // at once.
    EXPECT_EQ(events, (Events{"a:Awake", "a:OnEnable", "b:Awake", "spawner:Awake", "spawned:Awake",
                              "spawned:OnEnable"}));
    events.clear();
    // Shorter than the fixed step of 0.02, so no FixedUpdate comes between the Starts and the
    // Updates.
    engine.Step(0.01);
    // Starts run in the order the components were enabled.
    EXPECT_EQ(Only(events, "Start"), (Events{"a:Start", "spawned:Start", "spawner:Start"}));
    // Start comes right before the first update of the frame.
    EXPECT_EQ(events.front(), "a:Start");
    EXPECT_EQ(Only(events, "Update"), (Events{"a:Update", "spawned:Update"}));
}

TEST_F(LifecycleTest, FrameOrderOfHooks) {
    scenes.RegisterScene(
        "S", [&](Scene& s) { s.CreateObject("x").AddComponent<Recorder>(events, "x"); });
    scenes.LoadScene("S");
    events.clear();
    engine.Step(0.02);  // exactly one fixed step
    EXPECT_EQ(events, (Events{"x:Start", "x:FixedUpdate", "x:Update", "x:LateUpdate"}));
    events.clear();
    // A frame of zero length still runs Update and LateUpdate, but no time has built up for a
    // fixed step, and Start is not repeated.
    engine.Step(0.0);
    EXPECT_EQ(events, (Events{"x:Update", "x:LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderLowerFirstTiesKeepAddOrder) {
    scenes.RegisterScene("S", [&](Scene& s) {
        GameObject& o = s.CreateObject("o");
        o.AddComponent<Updater>(events, "late700", 700);
        o.AddComponent<Updater>(events, "zeroA", 0);
        // On a second object and added third, yet it runs first: the order is kept across the
        // whole scene, not per object.
        s.CreateObject("p").AddComponent<Updater>(events, "minus", -5);
        o.AddComponent<Updater>(events, "zeroB", 0);
        o.AddComponent<Updater>(events, "hit200", 200);
    });
    scenes.LoadScene("S");
    engine.Step(0.01);
    // All Updates finish before the first LateUpdate, and both passes use the same order. zeroA
    // and zeroB share order 0 and stay as they were added.
    EXPECT_EQ(events, (Events{"minus", "zeroA", "zeroB", "hit200", "late700", "late minus",
                              "late zeroA", "late zeroB", "late hit200", "late late700"}));

    // Changing an order takes effect from the next frame on.
    events.clear();
    FindFirstObjectOfType<Updater>()->SetExecutionOrder(1000);  // "late700" was first found
    engine.Step(0.01);
    EXPECT_EQ(events.front(), "minus");
    // Index 4 is the last of the five Updates; the LateUpdates begin at 5.
    EXPECT_EQ(events[4], "late700");
}

TEST_F(LifecycleTest, EnableDisablePairsFollowActiveInHierarchy) {
    scenes.RegisterScene("S", [&](Scene& s) {
        GameObject& parent = s.CreateObject("parent");
        parent.CreateChild("child").AddComponent<Recorder>(events, "c");
    });
    scenes.LoadScene("S");
    engine.Step(0.01);
    GameObject* parent = scenes.Find("parent");
    Recorder* c = parent->GetComponentInChildren<Recorder>();
    events.clear();

    parent->SetActive(false);
    EXPECT_FALSE(c->gameObject().activeInHierarchy());
    // activeSelf is the object's own flag and stays set, while activeInHierarchy also depends on
    // the parents.
    EXPECT_TRUE(c->gameObject().activeSelf());
    c->SetEnabled(false);  // already off by its parent: no second OnDisable
    // Enabled again while still inactive, so nothing fires here; OnEnable comes when the parent is
    // activated.
    c->SetEnabled(true);
    engine.Step(0.01);  // inactive: no updates
    parent->SetActive(true);
    c->SetEnabled(false);
    // The component is off already, so the repeated call adds no second OnDisable.
    c->SetEnabled(false);
    c->SetEnabled(true);
    // The first pair comes from the parent's switch, the second from the component's own.
    EXPECT_EQ(events, (Events{"c:OnDisable", "c:OnEnable", "c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    scenes.RegisterScene("S", [&](Scene& s) {
        GameObject& hidden = s.CreateObject("hidden");
        hidden.SetActive(false);
        hidden.CreateChild("inner").AddComponent<Recorder>(events, "inner");
    });
    scenes.LoadScene("S");
    engine.Step(0.01);
    EXPECT_TRUE(events.empty());
    // Found by path although inactive.
    GameObject* hidden = scenes.Find("hidden");
    ASSERT_NE(hidden, nullptr);
    // Awake and OnEnable of the child run inside this call; Start waits for the next frame.
    hidden->SetActive(true);
    EXPECT_EQ(events, (Events{"inner:Awake", "inner:OnEnable"}));
    engine.Step(0.01);
    EXPECT_EQ(Only(events, "Start"), (Events{"inner:Start"}));
}

TEST_F(LifecycleTest, StartWaitsWhileDisabledAndRunsOnce) {
    scenes.RegisterScene("S", [&](Scene& s) { s.CreateObject("x"); });
    scenes.LoadScene("S");
    // Added to a live scene, so it wakes and is enabled at once, then is disabled before any frame
    // could run its Start.
    Recorder& r = scenes.Find("x")->AddComponent<Recorder>(events, "r");
    r.SetEnabled(false);
    engine.Step(0.01);
    EXPECT_EQ(Only(events, "Start"), Events{});
    r.SetEnabled(true);
    engine.Step(0.01);
    // Going off and on after Start has run must not queue it a second time.
    r.SetEnabled(false);
    r.SetEnabled(true);
    engine.Step(0.01);
    EXPECT_EQ(Only(events, "Start"), (Events{"r:Start"}));
    EXPECT_EQ(Only(events, "Awake"), (Events{"r:Awake"}));
}

// Destroys a target during its Update and records what the target does afterwards.
class Destroyer : public Component {
public:
    Destroyer(Events& events, GameObject* target) : events_(&events), target_(target) {}
    void Update() override {
        if (!target_)
            return;
        // Only marks the target, which stays valid until the end of the frame, so it can still be
        // asked for its state on the next line.
        Destroy(target_);
        events_->push_back(target_->IsDestroying() ? "marked" : "not marked");
        // Cleared so that later frames neither destroy it twice nor touch an object that is gone.
        target_ = nullptr;
    }

private:
    Events* events_;
    GameObject* target_;
};

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    scenes.RegisterScene("S", [&](Scene& s) {
        // Created before the killer so that it updates first in the frame. The reference stays
        // good after the builder returns, because the scene owns the object.
        GameObject& victim = s.CreateObject("victim");
        victim.AddComponent<Recorder>(events, "v");
        victim.CreateChild("kid").AddComponent<Recorder>(events, "k");
        s.CreateObject("killer").AddComponent<Destroyer>(events, &victim);
    });
    scenes.LoadScene("S");
    engine.Step(0.01);
    // One step covers the whole life of the victim: Start, Update, marking and removal. The
    // expected list has no LateUpdate, as a marked object is skipped for the rest of the frame.
    ASSERT_EQ(scenes.Find("victim"), nullptr);
    // Marked inside the killer's Update; updated no more in that frame (the victim came first
    // and had already updated); OnDisable of the whole tree before any OnDestroy, at the end.
    const Events expected{"v:Awake",     "v:OnEnable",  "k:Awake",    "k:OnEnable", "v:Start",
                          "k:Start",     "v:Update",    "k:Update",   "marked",     "v:OnDisable",
                          "k:OnDisable", "v:OnDestroy", "k:OnDestroy"};
    EXPECT_EQ(events, expected);
}

TEST_F(LifecycleTest, DestroyedObjectStaysFindableUntilFrameEnd) {
    scenes.RegisterScene(
        "S", [&](Scene& s) { s.CreateObject("x").AddComponent<Recorder>(events, "x"); });
    scenes.LoadScene("S");
    engine.Step(0.01);
    GameObject* x = scenes.Find("x");
    // Refs to the object and to its component, to show that both turn null when the target is
    // destroyed.
    Ref<GameObject> ref = x;
    Ref<Recorder> comp = x->GetComponent<Recorder>();
    Destroy(x);
    Destroy(x);  // twice is harmless
    EXPECT_EQ(scenes.Find("x"), x);
    EXPECT_TRUE(ref);
    events.clear();
    engine.Step(0.01);
    // Marked between frames, so the next frame gives it no Update at all, just the teardown at its
    // end. After that step the raw pointer x must not be used.
    EXPECT_EQ(events, (Events{"x:OnDisable", "x:OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyOneComponentKeepsTheObject) {
    scenes.RegisterScene("S", [&](Scene& s) {
        GameObject& o = s.CreateObject("o");
        o.AddComponent<Recorder>(events, "a");
        o.AddComponent<Recorder>(events, "b");
    });
    scenes.LoadScene("S");
    engine.Step(0.01);
    GameObject* o = scenes.Find("o");
    // GetComponent returns the first match, which is "a" because it was added first.
    Destroy(o->GetComponent<Recorder>());
    events.clear();
    engine.Step(0.0);
    // Even a zero-length frame carries out pending destruction, after the remaining component has
    // had its Update and LateUpdate.
    EXPECT_EQ(events, (Events{"b:Update", "b:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
    ASSERT_EQ(o->componentCount(), 1u);
    EXPECT_EQ(o->GetComponent<Recorder>()->tag(), "b");
}

TEST_F(LifecycleTest, ApplicationNoticesReachEnabledComponents) {
    scenes.RegisterScene("S", [&](Scene& s) {
        s.CreateObject("on").AddComponent<Recorder>(events, "on");
        s.CreateObject("off").AddComponent<Recorder>(events, "off").SetEnabled(false);
    });
    scenes.LoadScene("S");
    events.clear();
    EXPECT_TRUE(Application::isPlaying());
    // Notices are delivered during the call itself, so no Step is needed. Losing focus is recorded
    // as Unfocus, and the disabled component hears nothing.
    engine.SendFocus(false);
    engine.SendPause(true);
    engine.SendPause(false);
    engine.SendFocus(true);
    engine.SendQuit();
    EXPECT_EQ(events, (Events{"on:Unfocus", "on:Pause", "on:Resume", "on:Focus", "on:Quit"}));
    // SendQuit also ends the playing state.
    EXPECT_FALSE(Application::isPlaying());
}

TEST_F(LifecycleTest, SceneUnloadDisablesThenDestroys) {
    scenes.RegisterScene(
        "A", [&](Scene& s) { s.CreateObject("a").AddComponent<Recorder>(events, "a"); });
    scenes.RegisterScene(
        "B", [&](Scene& s) { s.CreateObject("b").AddComponent<Recorder>(events, "b"); });
    scenes.LoadScene("A");
    engine.Step(0.01);
    events.clear();
    scenes.LoadScene("B");
    // Everything here happens inside LoadScene, without a frame: the old scene is not left to the
    // end of a frame but is fully torn down before the new one wakes.
    EXPECT_EQ(events, (Events{"a:OnDisable", "a:OnDestroy", "b:Awake", "b:OnEnable"}));
    EXPECT_EQ(scenes.activeScene()->name(), "B");
}

}  // namespace
