/*
 * Checks how object trees are copied with Instantiate and built from a Prefab. A copy is made
 * component by component through Clone, after which OnCloned redirects references that pointed
 * into the source tree to their counterparts in the copy. When the result is active in the loaded
 * scene it wakes at once, and the shared event list shows when and in what order. The fixture
 * loads an empty scene first, so objects made in the test bodies are live from the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

using namespace engine;
using enginetest::Events;
using enginetest::Recorder;

namespace {

// A button-like component: points at a graphic inside its own tree and at a shared service
// outside it, and has a click list that a copy must not share.
class Clicky : public Component {
public:
    std::unique_ptr<Component> Clone() const override {
        // The copy constructor carries over every field, so graphic and service still point at the
        // originals until OnCloned runs.
        auto copy = std::make_unique<Clicky>(*this);
        copy->clicks.clear();  // a copy starts with a fresh click event
        return copy;
    }
    // Both references go through the map, although just one needs changing: a target inside the
    // cloned tree is replaced by its copy, a target outside it is left as it is.
    void OnCloned(const CloneMap& map) override {
        map.Remap(graphic);
        map.Remap(service);
    }
    Ref<GameObject> graphic;
    Ref<GameObject> service;
    std::vector<int> clicks;
};

// Cannot be copied: left out of clones.
class Unclonable : public Component {};

class CloneTest : public ::testing::Test {
protected:
    CloneTest() {
        // The builder is empty because each test makes its own objects; the scene has to be loaded
        // so that they can wake.
        engine.scenes().RegisterScene("S", [](Scene&) {});
        engine.scenes().LoadScene("S");
        scene = engine.scenes().activeScene();
    }
    // Declared before the engine and so destroyed after it, since Recorders hold on to this list
    // while the engine shuts down.
    Events events;
    Engine engine;
    Scene* scene = nullptr;
};

TEST_F(CloneTest, CopiesTreeRemapsInnerReferencesAndSkipsUnclonable) {
    GameObject& service = scene->CreateObject("Service");
    GameObject& row = scene->CreateObject("Row");
    GameObject& label = row.CreateChild("Label");
    GameObject& hidden = row.CreateChild("Hidden");
    hidden.SetActive(false);
    row.transform().SetLocalPosition({1, 2, 3});
    Clicky& click = row.AddComponent<Clicky>();
    click.graphic = &label;
    click.service = &service;
    click.clicks = {1, 2};
    click.SetExecutionOrder(42);
    row.AddComponent<Unclonable>();
    label.AddComponent<Recorder>(events, "label");
    // The original label woke as soon as its Recorder was added; clearing leaves just the events
    // of the copy.
    events.clear();

    GameObject& copy = Instantiate(row);
    EXPECT_EQ(copy.name(), "Row(Clone)");
    EXPECT_EQ(copy.scene(), scene);
    ASSERT_EQ(copy.childCount(), 2u);
    EXPECT_EQ(copy.GetChild(0)->name(), "Label");
    EXPECT_FALSE(copy.GetChild(1)->activeSelf());
    EXPECT_EQ(copy.transform().position(), (Vec3{1, 2, 3}));
    // A component that cannot be cloned is dropped without stopping the rest of the object from
    // being copied.
    EXPECT_EQ(copy.GetComponent<Unclonable>(), nullptr);
    Clicky* c = copy.GetComponent<Clicky>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, &click);
    EXPECT_EQ(c->graphic.get(), copy.GetChild(0));
    EXPECT_EQ(c->service.get(), &service);
    EXPECT_TRUE(c->clicks.empty());
    EXPECT_EQ(c->executionOrder(), 42);
    // Clearing the copy's list must not reach back into the original.
    EXPECT_EQ(click.clicks, (std::vector<int>{1, 2}));
    // The copy wakes at once in a loaded scene.
    EXPECT_EQ(events, (Events{"label:Awake", "label:OnEnable"}));
}

TEST_F(CloneTest, UnderAParentKeepsLocalValuesAtTheEnd) {
    GameObject& list = scene->CreateObject("List");
    list.transform().SetLocalPosition({100, 0, 0});
    GameObject& templ = list.CreateChild("Template");
    templ.transform().SetLocalPosition({0, -10, 0});
    list.CreateChild("Footer");

    GameObject& local = Instantiate(templ, &list);
    EXPECT_EQ(local.transform().localPosition(), (Vec3{0, -10, 0}));
    // Template and Footer hold indices 0 and 1, so the copy is appended at 2. Moving it to 1 then
    // pushes Footer to 2.
    EXPECT_EQ(local.GetSiblingIndex(), 2);
    local.SetSiblingIndex(1);
    EXPECT_EQ(list.GetChild(2)->name(), "Footer");

    GameObject& other = scene->CreateObject("Other");
    other.transform().SetLocalPosition({5, 5, 0});
    // With true the world position is kept instead of the local one: 100 + 0 and 0 - 10 give (100,
    // -10, 0), regardless of the new parent's offset of (5, 5, 0).
    GameObject& world = Instantiate(templ, &other, true);
    EXPECT_EQ(world.transform().position(), (Vec3{100, -10, 0}));
}

TEST_F(CloneTest, InstantiateComponentReturnsTheCopysComponent) {
    GameObject& row = scene->CreateObject("Row");
    // Placed ahead of Clicky and left out of the copy, so the two components sit at different
    // positions in the original and the copy.
    row.AddComponent<Unclonable>();
    Clicky& click = row.AddComponent<Clicky>();
    Unclonable& plain = *row.GetComponent<Unclonable>();
    Clicky* copy = Instantiate(click);
    ASSERT_NE(copy, nullptr);
    // Row is root 0, so root 1 is the copy: the whole object was cloned, not the component alone.
    EXPECT_EQ(&copy->gameObject(), scene->GetRoot(1));
    // There is no counterpart to return when the component itself is not copied.
    EXPECT_EQ(Instantiate(plain), nullptr);
}

TEST_F(CloneTest, CloneOfAnInactiveTemplateSleepsUntilActivated) {
    GameObject& templ = scene->CreateObject("Template");
    // Switched off before the Recorder is added, otherwise it would wake in the live scene and
    // leave events behind.
    templ.SetActive(false);
    templ.AddComponent<Recorder>(events, "t");
    GameObject& copy = Instantiate(templ);
    EXPECT_TRUE(events.empty());
    // The copy still carries the tag "t". Retagging it before activation proves that the later
    // events come from the copy.
    copy.GetComponent<Recorder>()->SetTag("copy");
    copy.SetActive(true);
    EXPECT_EQ(events, (Events{"copy:Awake", "copy:OnEnable"}));
}

}  // namespace

namespace {

TEST_F(CloneTest, PrefabBuildsTheWholeTreeBeforeAnythingWakes) {
    Prefab panel("TravelLoadingPanel", [this](GameObject& root) {
        // The builder runs once per Instantiate, and by the second run the list already holds the
        // first panel's four events, so the size is compared instead of testing for empty.
        const size_t before = events.size();
        root.AddComponent<Recorder>(events, "root");
        EXPECT_EQ(root.scene(), nullptr);
        EXPECT_EQ(events.size(), before) << "nothing wakes while building";
        root.CreateChild("Card").AddComponent<Recorder>(events, "card");
    });
    GameObject& a = panel.Instantiate();
    GameObject& b = panel.Instantiate(&a);
    EXPECT_EQ(a.name(), "TravelLoadingPanel");
    EXPECT_EQ(a.scene(), scene);
    EXPECT_EQ(b.parent(), &a);
    // b hangs under a, which has a Card of its own; the full path must lead to the one inside b.
    EXPECT_EQ(scene->Find("TravelLoadingPanel/TravelLoadingPanel/Card"), b.FindChild("Card"));
    EXPECT_EQ(events, (Events{"root:Awake", "root:OnEnable", "card:Awake", "card:OnEnable",
                              "root:Awake", "root:OnEnable", "card:Awake", "card:OnEnable"}));
}

}  // namespace
