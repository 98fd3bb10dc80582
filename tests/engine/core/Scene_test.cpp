/*
 * Checks scene lookup, loading, persistence and building by stepping a real engine and looking at
 * what the scene manager then shows. The fixture registers three small scenes but loads none, so a
 * test begins with no active scene. Outside a frame and with nothing holding it back, a plain load
 * is finished when the call returns; loads made during a frame, asynchronous, gated or spread ones
 * need engine steps. Failures are observed through log captures and subscribed notices, not
 * through exceptions reaching the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::Events;
using enginetest::Recorder;

namespace {

// Has no hooks; the id just tells the tests which marker a search returned.
class SceneMarker : public Component {
public:
    explicit SceneMarker(std::string id) : id(std::move(id)) {}
    std::string id;
};

// "Gameplay HUD/Safe Area/Player Status" with an inactive middle and a decoy branch of the
// same name that does not lead to the target.
void BuildHud(Scene& s) {
    GameObject& hud = s.CreateObject("Gameplay HUD");
    // Created before the real branch, so a path search that settled for the first "Safe Area"
    // would end here and miss "Player Status".
    GameObject& decoy = hud.CreateChild("Safe Area");
    decoy.CreateChild("Joystick");
    GameObject& safe = hud.CreateChild("Safe Area");
    // Only this middle object is switched off. The child added next is not deactivated itself, yet
    // counts as inactive in the hierarchy through its parent.
    safe.SetActive(false);
    safe.CreateChild("Player Status").AddComponent<SceneMarker>("status");
    // An active marker that comes after the inactive one, so searches with and without inactive
    // objects give different first results.
    s.CreateObject("Second Root").AddComponent<SceneMarker>("second");
}

class SceneTest : public ::testing::Test {
protected:
    // The members below are already built when this body runs, which is why it can use the
    // manager.
    SceneTest() {
        scenes.RegisterScene("GamePlay", BuildHud);
        scenes.RegisterScene(
            "MainMenu", [](Scene& s) { s.CreateObject("Menu").AddComponent<SceneMarker>("menu"); });
        scenes.RegisterScene("Overlay", [](Scene& s) { s.CreateObject("Overlay Root"); });
    }
    Events events;  // outlives the engine, whose shutdown still records hooks
    Engine engine;
    // A reference into the engine, so it has to be declared after it.
    SceneManager& scenes = engine.scenes();
};

TEST_F(SceneTest, FindByPathIncludesInactiveAndTriesSameNamedSiblings) {
    scenes.LoadScene("GamePlay");
    GameObject* status = scenes.Find("Gameplay HUD/Safe Area/Player Status");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->activeInHierarchy());
    EXPECT_EQ(status->path(), "Gameplay HUD/Safe Area/Player Status");
    // A leading slash is accepted and means the same as a path without one.
    EXPECT_EQ(scenes.Find("/Gameplay HUD/Safe Area/Joystick")->name(), "Joystick");
    EXPECT_EQ(scenes.Find("Gameplay HUD/Safe Area/Missing"), nullptr);
    EXPECT_EQ(scenes.Find("Safe Area"), nullptr) << "paths start at a root";
    // A search from an object takes a path relative to it, so the object's own name is left out,
    // and it also backs out of the decoy branch.
    EXPECT_EQ(scenes.Find("Gameplay HUD")->Find("Safe Area/Player Status"), status);
    EXPECT_EQ(status->transform().parent()->gameObject().FindChild("Player Status"), status);
}

TEST_F(SceneTest, FirstObjectOfTypeHonoursInactive) {
    scenes.LoadScene("GamePlay");
    Scene* s = scenes.activeScene();
    // "status" comes first in hierarchy order but is inactive, so the default search passes over
    // it to "second"; with true the earlier one wins.
    EXPECT_EQ(s->FindFirstObjectOfType<SceneMarker>()->id, "second");
    EXPECT_EQ(s->FindFirstObjectOfType<SceneMarker>(true)->id, "status");
    EXPECT_EQ(s->FindObjectsOfType<SceneMarker>().size(), 1u);
    EXPECT_EQ(s->FindObjectsOfType<SceneMarker>(true).size(), 2u);
    // The free function is asked for a type that no scene holds and answers null.
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(true), nullptr);
}

TEST_F(SceneTest, RootsInOrderAndSiblingIndex) {
    scenes.LoadScene("GamePlay");
    Scene* s = scenes.activeScene();
    // An object created after loading joins as the last root.
    GameObject& third = s->CreateObject("Third");
    auto names = [&] {
        std::vector<std::string> out;
        for (GameObject* r : s->GetRootGameObjects())
            out.push_back(r->name());
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Gameplay HUD", "Second Root", "Third"}));
    third.SetSiblingIndex(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Third", "Gameplay HUD", "Second Root"}));
    third.SetSiblingIndex(99);  // clamped
    // With three roots the highest index is 2, so 99 ends up there.
    EXPECT_EQ(third.GetSiblingIndex(), 2);
    EXPECT_EQ(third.scene(), s);
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
    LogCapture log;
    EXPECT_TRUE(scenes.CanLoadScene("MainMenu"));
    EXPECT_FALSE(scenes.CanLoadScene("Nowhere"));
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    // One error each from the plain and the asynchronous load; asking CanLoadScene about an
    // unknown name logs nothing.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(scenes.sceneCount(), 0u);
}

TEST_F(SceneTest, LoadedNoticeCarriesSceneAndModeUntilUnsubscribed) {
    std::vector<std::string> notices;
    const EventToken token = scenes.SubscribeSceneLoaded([&](Scene& s, LoadSceneMode mode) {
        // The scene has woken by the time the notice goes out.
        notices.push_back(s.name() + (mode == LoadSceneMode::Single ? " single" : " additive") +
                          (s.isLoaded() ? "" : " (not loaded)"));
    });
    scenes.LoadScene("MainMenu");
    scenes.LoadScene("Overlay", LoadSceneMode::Additive);
    // An additive load leaves the active scene as it was and raises the count to two.
    EXPECT_EQ(scenes.activeScene()->name(), "MainMenu");
    EXPECT_EQ(scenes.sceneCount(), 2u);
    EXPECT_TRUE(scenes.UnsubscribeSceneLoaded(token));
    // A single load replaces both open scenes, hence the count of one, and its notice no longer
    // reaches the removed handler.
    scenes.LoadScene("GamePlay");
    EXPECT_EQ(notices, (std::vector<std::string>{"MainMenu single", "Overlay additive"}));
    EXPECT_EQ(scenes.sceneCount(), 1u);
    // Removing the same token a second time reports false.
    EXPECT_FALSE(scenes.UnsubscribeSceneLoaded(token));
}

class LoadsOnUpdate : public Component {
public:
    // Asks once. The flag keeps a later Update from queueing the same load again.
    void Update() override {
        if (!asked)
            SceneManager::Get().LoadScene("MainMenu");
        asked = true;
    }
    bool asked = false;
};

TEST_F(SceneTest, LoadAskedForDuringAFrameHappensAtTheNextFrameStart) {
    scenes.LoadScene("GamePlay");
    scenes.activeScene()->CreateObject("loader").AddComponent<LoadsOnUpdate>();
    // The request is made inside Update, so this frame finishes with GamePlay still active and the
    // switch waits for the next Step.
    engine.Step(0.01);
    EXPECT_EQ(scenes.activeScene()->name(), "GamePlay");
    engine.Step(0.01);
    EXPECT_EQ(scenes.activeScene()->name(), "MainMenu");
}

TEST_F(SceneTest, DontDestroyOnLoadSurvivesSingleLoads) {
    scenes.LoadScene("MainMenu");
    GameObject& sfx = GameObject::Create("Gameplay SFX");
    sfx.AddComponent<Recorder>(events, "sfx");
    GameObject& child = sfx.CreateChild("Voice");
    // The call names the child, yet the root moves too, and both end up in the persistent scene.
    DontDestroyOnLoad(child);  // moves its root
    EXPECT_TRUE(sfx.scene()->isPersistent());
    EXPECT_EQ(child.scene(), sfx.scene());
    scenes.LoadScene("GamePlay");
    scenes.LoadScene("MainMenu");
    engine.Step(0.01);
    EXPECT_EQ(scenes.Find("Gameplay SFX/Voice"), &child);
    // Type searches from the free function reach the persistent scene as well as the loaded one.
    EXPECT_EQ(FindFirstObjectOfType<Recorder>(), sfx.GetComponent<Recorder>());
    EXPECT_EQ(enginetest::Only(events, "OnDestroy"), Events{});
    // A single Awake over three loads shows that the object was kept and not built anew.
    EXPECT_EQ(enginetest::Only(events, "Awake"), (Events{"sfx:Awake"}));
}

TEST_F(SceneTest, ObjectsCreatedBeforeAnySceneGoAwayWithTheFirstLoad) {
    // With no scene loaded, Create still needs a home and gets a scene named "Untitled", which the
    // first single load replaces.
    GameObject& early = GameObject::Create("early");
    EXPECT_EQ(early.scene()->name(), "Untitled");
    scenes.LoadScene("MainMenu");
    EXPECT_EQ(scenes.Find("early"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    scenes.LoadScene("MainMenu");
    std::vector<std::string> notices;
    // Subscribed after MainMenu loaded, so that load is not among the notices.
    scenes.SubscribeSceneLoaded([&](Scene& s, LoadSceneMode) { notices.push_back(s.name()); });
    auto op = scenes.LoadSceneAsync("GamePlay");
    ASSERT_NE(op, nullptr);
    // Held back before the first Step, because a load that may activate finishes on its second
    // frame.
    op->SetAllowSceneActivation(false);
    int completions = 0;
    op->OnCompleted([&](AsyncOperation& done) {
        ++completions;
        EXPECT_TRUE(done.isDone());
        // Size one means GamePlay's notice is out and the queued Overlay's is not: the operation
        // completes before the load behind it is handled.
        EXPECT_EQ(notices.size(), 1u) << "completion follows the loaded notice";
    });
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    std::vector<float> progress;
    for (int i = 0; i < 4; ++i) {
        engine.Step(0.01);
        progress.push_back(op->progress());
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(scenes.activeScene()->name(), "MainMenu") << "held back";
        EXPECT_EQ(scenes.Find("Gameplay HUD"), nullptr) << "not loaded while held";
    }
    // The first Step already brings progress to 0.9, and it stays there however many frames pass
    // while activation is held.
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 0.9f, 0.9f, 0.9f}));

    // A synchronous load asked for meanwhile waits behind the held one.
    scenes.LoadScene("Overlay", LoadSceneMode::Additive);
    engine.Step(0.01);
    EXPECT_EQ(scenes.GetSceneByName("Overlay"), nullptr);

    op->SetAllowSceneActivation(true);
    // One frame finishes both: the released load goes first and the Overlay queued behind it
    // follows, as the order of the notices shows.
    engine.Step(0.01);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scenes.activeScene()->name(), "GamePlay");
    EXPECT_NE(scenes.GetSceneByName("Overlay"), nullptr);
    EXPECT_EQ(notices, (std::vector<std::string>{"GamePlay", "Overlay"}));
    int late = 0;
    // A handler added to a finished operation is called at once, without waiting for a Step.
    op->OnCompleted([&](AsyncOperation&) { ++late; });
    EXPECT_EQ(late, 1);
}

TEST_F(SceneTest, AsyncLoadAllowedFromTheStartTakesTwoFrames) {
    auto op = scenes.LoadSceneAsync("MainMenu");
    // The first frame brings the load to 0.9 and the second activates it; nothing is skipped even
    // when activation was allowed all along.
    engine.Step(0.01);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    engine.Step(0.01);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes.activeScene()->name(), "MainMenu");
}

TEST_F(SceneTest, ComponentsInParentsAndChildren) {
    scenes.LoadScene("GamePlay");
    GameObject* status = scenes.Find("Gameplay HUD/Safe Area/Player Status");
    GameObject* hud = scenes.Find("Gameplay HUD");
    hud->AddComponent<SceneMarker>("hud");
    // The search towards the parents begins at the object itself, so its own marker is found when
    // inactive objects are included.
    EXPECT_EQ(status->GetComponentInParent<SceneMarker>(true)->id, "status");
    EXPECT_EQ(status->GetComponentInParent<SceneMarker>()->id, "hud") << "inactive objects skipped";
    EXPECT_EQ(hud->GetComponentInChildren<SceneMarker>()->id, "hud");
    std::vector<std::string> ids;
    for (SceneMarker* m : hud->GetComponentsInChildren<SceneMarker>(true))
        ids.push_back(m->id);
    // The object's own component comes before those of its descendants.
    EXPECT_EQ(ids, (std::vector<std::string>{"hud", "status"}));
    EXPECT_EQ(hud->GetComponentsInChildren<SceneMarker>().size(), 1u);
}

TEST_F(SceneTest, ReparentingRefusesCyclesAndMovesScenes) {
    scenes.LoadScene("GamePlay");
    scenes.LoadScene("Overlay", LoadSceneMode::Additive);
    GameObject* hud = scenes.Find("Gameplay HUD");
    GameObject* status = scenes.Find("Gameplay HUD/Safe Area/Player Status");
    LogCapture log;
    // The new parent is a descendant of hud, so accepting it would close a loop. The call returns
    // false and logs an error.
    EXPECT_FALSE(hud->SetParent(status));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetParent refused"));
    GameObject* overlay = scenes.Find("Overlay Root");
    // Reparenting under an object of another scene moves the child into that scene, and its active
    // state is worked out again from the new parents.
    ASSERT_TRUE(status->SetParent(overlay));
    EXPECT_EQ(status->scene(), overlay->scene());
    EXPECT_TRUE(status->activeInHierarchy()) << "its inactive parent is gone";
    EXPECT_EQ(scenes.Find("Overlay Root/Player Status"), status);
    // A null parent makes it a root of the scene it is in now, Overlay, and does not send it back
    // to GamePlay.
    ASSERT_TRUE(status->SetParent(nullptr));
    EXPECT_EQ(status->scene()->name(), "Overlay");
    EXPECT_EQ(status->parent(), nullptr);
}

}  // namespace

namespace {

// MainMenu is the active scene while Street is built. The root counts show that Create and
// Instantiate follow the scene being built: two roots in Street, the original and its copy, and
// still one in MainMenu.
TEST_F(SceneTest, BuilderObjectsMadeWithoutTheSceneStillLandInIt) {
    scenes.RegisterScene("Street", [](Scene&) {
        GameObject& a = GameObject::Create("Made by Create");
        Instantiate(a);
    });
    scenes.LoadScene("MainMenu");
    scenes.LoadScene("Street", LoadSceneMode::Additive);
    Scene* street = scenes.GetSceneByName("Street");
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->rootCount(), 2u);
    EXPECT_EQ(scenes.GetSceneByName("MainMenu")->rootCount(), 1u);
}

class Faulty : public Component {
public:
    void Update() override { throw std::runtime_error("faulty update"); }
};

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    scenes.RegisterScene("F", [this](Scene& s) {
        // Created ahead of the recorder, so the throw happens with another object's hooks still to
        // come in the same frame.
        s.CreateObject("bad").AddComponent<Faulty>();
        s.CreateObject("good").AddComponent<Recorder>(events, "good");
    });
    scenes.LoadScene("F");
    LogCapture log;
    engine.Step(0.01);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "faulty update"));
    // LateUpdate follows Update, so finding it once proves that the frame carried on past the
    // exception.
    EXPECT_EQ(enginetest::Only(events, "LateUpdate"), (Events{"good:LateUpdate"}));
}

// A builder that throws half way leaves a scene that must never be seen: nothing of it wakes,
// the scene shown before stays, and the failure is told once with the scene and the error,
// for a load at once and for one in the background alike.
TEST_F(SceneTest, AHalfBuiltSceneIsDroppedUnseenAndTheFailureTold) {
    scenes.RegisterScene("Broken", [this](Scene& s) {
        // Made before the throw, so there is a real object to drop; its missing Awake is the proof
        // that nothing woke.
        s.CreateObject("Road").AddComponent<Recorder>(events, "road");
        throw std::runtime_error("texture is null");
    });
    std::vector<std::string> failures;
    scenes.SubscribeBuildFailed([&](const std::string& scene, const std::string& error) {
        failures.push_back(scene + ": " + error);
    });
    scenes.LoadScene("MainMenu");
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "at once");
        failures.clear();
        events.clear();
        LogCapture log;
        std::shared_ptr<AsyncOperation> op;
        bool completed = false;
        if (async) {
            op = scenes.LoadSceneAsync("Broken");
            ASSERT_NE(op, nullptr);
            op->OnCompleted([&](AsyncOperation&) { completed = true; });
        } else {
            // True says the request was accepted. The failed build is told through the notice and
            // the log, not through this result.
            EXPECT_TRUE(scenes.LoadScene("Broken"));
        }
        // Two frames, since the asynchronous load builds on its second one; the plain load has
        // already failed by now.
        engine.Step(0.01);
        engine.Step(0.01);
        EXPECT_EQ(scenes.activeScene()->name(), "MainMenu");
        EXPECT_EQ(scenes.GetSceneByName("Broken"), nullptr);
        EXPECT_EQ(scenes.Find("Road"), nullptr);
        EXPECT_EQ(enginetest::Only(events, "Awake"), Events{});
        EXPECT_EQ(failures, std::vector<std::string>{"Broken: texture is null"});
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        if (async) {
            // A failed operation is still done and still calls its handlers, so code waiting on it
            // is not left hanging; failed() tells the two outcomes apart.
            EXPECT_TRUE(op->isDone());
            EXPECT_TRUE(op->failed());
            EXPECT_TRUE(completed);
        }
        // Loads after it still work.
        scenes.LoadScene("Overlay");
        engine.Step(0.01);
        EXPECT_EQ(scenes.activeScene()->name(), "Overlay");
        // Back to MainMenu, so the second pass starts from the same scene as the first.
        scenes.LoadScene("MainMenu");
        engine.Step(0.01);
    }
}

}  // namespace

namespace {

// A scene's preparation starts when its load is asked for; the load then waits, frame after
// frame, while the gate is shut, and comes at the first frame that finds it open.
TEST_F(SceneTest, LoadsWaitForTheGateAfterTheirPreparationStarts) {
    int prepared = 0;
    bool open = false;
    scenes.SetScenePreparation("GamePlay", [&] { ++prepared; });
    scenes.SetLoadGate([&] { return open; });
    // With the gate shut even a plain load outside a frame is queued, so there is no active scene
    // yet.
    scenes.LoadScene("MainMenu");  // no preparation: the gate holds it all the same
    EXPECT_EQ(scenes.activeScene(), nullptr);
    open = true;
    engine.Step(0.01);
    ASSERT_EQ(scenes.activeScene()->name(), "MainMenu");
    open = false;
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "at once");
        std::shared_ptr<AsyncOperation> op;
        if (async)
            op = scenes.LoadSceneAsync("GamePlay");
        else
            scenes.LoadScene("GamePlay");
        // The counter runs on over both passes, so it reads 1 and then 2. It is checked before any
        // Step, which shows that preparation starts with the request and does not wait for the
        // gate.
        EXPECT_EQ(prepared, async ? 2 : 1);
        for (int frame = 0; frame < 3; ++frame)
            engine.Step(0.01);
        EXPECT_NE(scenes.activeScene()->name(), "GamePlay");
        open = true;
        engine.Step(0.01);
        // The asynchronous load needs one frame more than the plain one after the gate opens.
        if (async)
            engine.Step(0.01);
        EXPECT_EQ(scenes.activeScene()->name(), "GamePlay");
        EXPECT_NE(scenes.Find("Gameplay HUD"), nullptr);
        // Shut before MainMenu is asked for, so that load is queued too and needs the opened gate
        // and one Step. The next pass then starts on MainMenu with the gate shut.
        open = false;
        scenes.LoadScene("MainMenu");
        open = true;
        engine.Step(0.01);
        open = false;
    }
}

}  // namespace

namespace {

// A builder whose steps queue steps of their own: the roots record the order they were made in.
void BuildInSteps(Scene& s) {
    SceneManager& scenes = SceneManager::Get();
    s.CreateObject("builder");
    // Steps queued from within a step run before those already waiting behind it. "a" queues "a.1"
    // and "a.2", and both come before "b" although "b" was queued earlier.
    scenes.BuildLater([&scenes](Scene& built) {
        built.CreateObject("a");
        scenes.BuildLater([](Scene& again) { again.CreateObject("a.1"); });
        scenes.BuildLater([](Scene& again) { again.CreateObject("a.2"); });
    });
    scenes.BuildLater([](Scene& built) { built.CreateObject("b"); });
}

// Reads the roots by index, so the result is in sibling order.
std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        names.push_back(scene.GetRoot(i)->name());
    return names;
}

TEST_F(SceneTest, SpreadBuildsMakeTheSceneInTheSameOrderOneStepAFrame) {
    scenes.RegisterScene("Steps", BuildInSteps);
    const std::vector<std::string> order = {"builder", "a", "a.1", "a.2", "b"};
    for (bool spread : {false, true}) {
        SCOPED_TRACE(spread ? "spread" : "whole");
        // Turned off first so that MainMenu is loaded when the call returns, in the second pass
        // too; the setting under test applies just to Steps.
        scenes.SetSpreadsBuilds(false);
        scenes.LoadScene("MainMenu");
        scenes.SetSpreadsBuilds(spread);
        scenes.LoadScene("Steps");
        int frames = 0;
        // The limit of 20 keeps a load that does not finish from hanging the test; the name check
        // after the loop then fails.
        while (scenes.activeScene()->name() != "Steps" && frames < 20) {
            EXPECT_NE(scenes.Find("Menu"), nullptr) << "the scene left runs on meanwhile";
            engine.Step(0.01);
            ++frames;
        }
        ASSERT_EQ(scenes.activeScene()->name(), "Steps");
        // The order must be the same in both modes, so spreading changes when a step runs and not
        // what the scene looks like.
        EXPECT_EQ(RootNames(*scenes.activeScene()), order);
        // The builder, then each of the four steps, at a frame of its own; then the wake-up.
        EXPECT_EQ(frames, spread ? 6 : 0);
    }
}

TEST_F(SceneTest, AThrowingStepDropsTheSpreadSceneAndTellsTheFailure) {
    scenes.RegisterScene("Broken", [](Scene& s) {
        // Built by the builder itself, one step ahead of the throw, so the drop has to take along
        // what earlier steps made.
        s.CreateObject("Road");
        SceneManager::Get().BuildLater([](Scene&) { throw std::runtime_error("no keeper"); });
    });
    std::vector<std::string> failures;
    scenes.SubscribeBuildFailed([&](const std::string& scene, const std::string& error) {
        failures.push_back(scene + ": " + error);
    });
    scenes.LoadScene("MainMenu");
    scenes.SetSpreadsBuilds(true);
    LogCapture log;
    scenes.LoadScene("Broken");
    // The builder takes one frame and the throwing step the next; the remaining frames show that
    // the failure is not reported again.
    for (int i = 0; i < 4; ++i)
        engine.Step(0.01);
    EXPECT_EQ(scenes.activeScene()->name(), "MainMenu");
    EXPECT_EQ(scenes.Find("Road"), nullptr);
    EXPECT_EQ(failures, std::vector<std::string>{"Broken: no keeper"});
    // The failed load has left the queue, so it cannot block later ones.
    EXPECT_FALSE(scenes.HasPending());
}

}  // namespace
