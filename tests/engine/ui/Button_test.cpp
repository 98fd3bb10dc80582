/*
 * Drives a button with injected pointer and key input and checks its tint, clicks, selection and
 * lifetime. The fixture builds one button per test and counts its clicks through a listener.
 * Injected input is followed by a frame before results are read, while Press() and SetIsOn() run
 * their listeners before they return. The last two tests rely on that to request a scene load from
 * inside a handler and see that the control survives until the next frame.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using uitest::UiScene;

// Compares the four channels, alpha included. The tolerance of 0.001 is finer than one 8-bit
// colour step (1/255 = 0.0039), so colours one step apart count as different.
bool Near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f &&
           std::fabs(a.b - b.b) < 1e-3f && std::fabs(a.a - b.a) < 1e-3f;
}

// Members are public because the step lambdas reach them through a ButtonTest&, which a test class
// derived from this one could not do with protected members. The raw pointers refer to objects in
// the scene and last no longer than it does.
class ButtonTest : public ::testing::Test {
public:
    UiScene ui;
    Button* button = nullptr;
    Image* image = nullptr;
    int clicks = 0;
    // The button covers 100 to 300 across and 100 to 200 down, which makes (200, 150) its middle.
    // Both points are computed by ui, so ui must stay declared above them.
    const Vec2 centre = ui.At(200, 150);
    const Vec2 outside = ui.At(600, 600);

    void SetUp() override {
        image = &UiScene::ImageBox("Button", ui.root(), 100, 100, 200, 100);
        button = &image->gameObject().AddComponent<Button>();
        // Without navigation a tap does not select the button, so after a click it can go back to
        // Normal instead of Selected.
        button->navigation = NavigationMode::None;
        // Hover and press get colours that differ from each other and from the white resting tint.
        // The disabled colour stays at the component's default.
        button->colors.highlightedColor = {0.92f, 0.96f, 1, 1};
        button->colors.pressedColor = {0.75f, 0.84f, 0.89f, 1};
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(ButtonTest, TintFollowsHoverPressAndInteractableWithAFade) {
    EXPECT_EQ(button->targetGraphic.get(), image) << "the image on the object by default";
    // The steps run in order on one button, each starting from what the last one left. That is why
    // releasing the mouse expects Highlighted (the pointer is still over the button), and why
    // unlocking expects Normal (the pointer has been moved away by then).
    struct Step {
        const char* what;
        std::function<void(ButtonTest&)> act;
        SelectionState state;
        Color tint;
    } steps[] = {
        {"at rest", [](ButtonTest&) {}, SelectionState::Normal, {1, 1, 1, 1}},
        {"mouse over",
         [](ButtonTest& t) {
             t.ui.input.InjectPointer(PointerAction::Move, kMousePointer, t.centre);
         },
         SelectionState::Highlighted,
         {0.92f, 0.96f, 1, 1}},
        {"mouse down",
         [](ButtonTest& t) {
             t.ui.input.InjectPointer(PointerAction::Down, kMousePointer, t.centre);
         },
         SelectionState::Pressed,
         {0.75f, 0.84f, 0.89f, 1}},
        {"mouse up",
         [](ButtonTest& t) {
             t.ui.input.InjectPointer(PointerAction::Up, kMousePointer, t.centre);
         },
         SelectionState::Highlighted,
         {0.92f, 0.96f, 1, 1}},
        {"mouse away",
         [](ButtonTest& t) {
             t.ui.input.InjectPointer(PointerAction::Move, kMousePointer, t.outside);
         },
         SelectionState::Normal,
         {1, 1, 1, 1}},
        {"not interactable",
         [](ButtonTest& t) { t.button->SetInteractable(false); },
         SelectionState::Disabled,
         {0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f}},
        {"interactable again",
         [](ButtonTest& t) { t.button->SetInteractable(true); },
         SelectionState::Normal,
         {1, 1, 1, 1}},
        {"locked by a group",
         [](ButtonTest& t) { t.ui.root().AddComponent<CanvasGroup>().interactable = false; },
         SelectionState::Disabled,
         {0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f}},
    };
    for (const Step& s : steps) {
        s.act(*this);
        // The first frame takes in the injected input and settles the state. The tint is then
        // sampled partway through the fade, and ten more frames let it finish before the final
        // colour is compared.
        ui.Frame();
        EXPECT_EQ(button->currentSelectionState(), s.state) << s.what;
        ui.Frame(0.05);  // half the default fade
        const Color mid = image->CurrentTint();
        ui.Frames(10);
        EXPECT_TRUE(Near(image->CurrentTint(), s.tint)) << s.what;
        EXPECT_TRUE(Near(image->TargetTint(), s.tint)) << s.what;
        if (!Near(mid, s.tint)) {
            EXPECT_FALSE(Near(mid, image->CurrentTint())) << s.what << ": fades, not jumps";
        }
    }
    // The sequence holds a single press and release on the button; hovering, locking and unlocking
    // must add no click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TapClicksOnceAndReleasingElsewhereCancels) {
    // A click needs both the press and the release on the button. What happens between them does
    // not count: leaving and coming back still clicks, while a press that began outside never
    // does.
    struct Case {
        const char* what;
        std::vector<std::pair<char, Vec2>> events;  // d(own), m(ove), u(p); a frame each
        int clicks;
    } cases[] = {
        {"tap", {{'d', centre}, {'u', centre}}, 1},
        {"tap within one frame", {{'D', centre}, {'u', centre}}, 1},
        {"released outside", {{'d', centre}, {'m', outside}, {'u', outside}}, 0},
        {"off and back on", {{'d', centre}, {'m', outside}, {'m', centre}, {'u', centre}}, 1},
        {"pressed outside, released on it", {{'d', outside}, {'m', centre}, {'u', centre}}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button and one counter, so the count starts afresh for each. Every
        // sequence ends with a release, which keeps a held pointer from leaking into the next
        // case.
        clicks = 0;
        for (const auto& [kind, at] : c.events) {
            if (kind == 'd' || kind == 'D')
                ui.Down(at);
            if (kind == 'm')
                ui.Move(at);
            if (kind == 'u')
                ui.Up(at);
            // A 'D' press gets no frame of its own, so the release after it arrives in the same
            // frame and the button has to handle both at once.
            if (kind != 'D')
                ui.Frame();
        }
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
    button->SetInteractable(false);
    ui.Tap(centre);
    EXPECT_EQ(clicks, 0) << "not while not interactable";
}

TEST_F(ButtonTest, DraggingInsideAScrollViewScrollsInsteadOfClicking) {
    RectTransform& view = UiScene::Box("View", ui.root(), 800, 100, 300, 300);
    view.gameObject().AddComponent<RectMask>();
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    // The content is 900 tall in a view of 300, which leaves 600 to scroll, so a drag of 100 stays
    // well within the limits.
    RectTransform& content = UiScene::Box("Content", view.gameObject(), 0, 0, 300, 900);
    scroll.content.Reset(&content);
    // With inertia off the content stops where the finger does, which lets the offset be compared
    // with exactly 100.
    scroll.inertia = false;
    Image& rowImage = UiScene::ImageBox("Row", content.gameObject(), 0, 0, 300, 100);
    Button& row = rowImage.gameObject().AddComponent<Button>();
    int rowClicks = 0;
    row.onClick.AddListener([&] { ++rowClicks; });

    // A plain tap has to click the row first. Otherwise the unchanged count after the drag could
    // just mean that the row never receives input here.
    ui.Tap(ui.At(900, 150));
    EXPECT_EQ(rowClicks, 1);
    ui.Drag(ui.At(900, 150), ui.At(900, 50));  // finger moves up 100: content follows
    EXPECT_EQ(rowClicks, 1) << "the drag cancelled the press";
    EXPECT_NEAR(content.anchoredPosition().y, 100, 1e-3f);
    EXPECT_FALSE(row.IsPressed());
}

TEST_F(ButtonTest, HandlersAreAddedRemovedAndReplacedByToken) {
    std::vector<int> calls;
    // The token is the handle for removing this one handler later. The listener from SetUp is
    // still attached as well, so these presses also raise clicks, which is why it is zeroed before
    // the replacement is checked.
    const EventToken a = button->onClick.AddListener([&] { calls.push_back(1); });
    button->onClick.AddListener([&] { calls.push_back(2); });
    button->Press();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_TRUE(button->onClick.RemoveListener(a));
    // The token is spent after the first removal, so using it again reports false and leaves the
    // other handler alone.
    EXPECT_FALSE(button->onClick.RemoveListener(a));
    calls.clear();
    button->Press();
    EXPECT_EQ(calls, (std::vector<int>{2}));
    button->onClick.SetListener([&] { calls.push_back(3); });
    calls.clear();
    clicks = 0;
    button->Press();
    EXPECT_EQ(calls, (std::vector<int>{3}));
    EXPECT_EQ(clicks, 0) << "replacing drops every earlier handler";
    Button* copy = Instantiate(*button, &ui.root());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->onClick.empty()) << "a copy starts with a fresh click event";
    // The copy's target is its own image; still pointing at the original's would make hovering the
    // copy tint the wrong button.
    EXPECT_EQ(copy->targetGraphic.get(), copy->GetComponent<Image>());
}

TEST_F(ButtonTest, EnterPressesTheSelectedButtonAndATapElsewhereDeselects) {
    EventSystem& es = EventSystem::Current();
    // Selecting from code works even though navigation is None; that mode just keeps taps from
    // selecting.
    es.SetSelectedGameObject(&button->gameObject());
    ui.Key(Key::Enter);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->currentSelectionState(), SelectionState::Selected);
    ui.Tap(outside);
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr);
    // Nothing is selected any more, so Enter has no button to press and the count stays at 1.
    ui.Key(Key::Enter);
    EXPECT_EQ(clicks, 1);
    ui.Tap(centre);
    EXPECT_EQ(es.currentSelectedGameObject(), nullptr) << "no navigation: a tap does not select";
}

// A click that leaves the scene must not free its own button while the handler still runs,
// even when the press comes between frames (a script, a test): the load waits for the next
// frame, as it does for a click inside one.
TEST_F(ButtonTest, AClickThatLoadsASceneBetweenFramesKeepsItsButtonUntilTheNextFrame) {
    ui.eng().scenes().RegisterScene("Elsewhere", [](Scene&) {});
    // The Ref turns false once the button is destroyed, so it can be tested afterwards where the
    // raw pointer could not.
    Ref<Button> self = button;
    bool aliveAfterLoad = false;
    button->onClick.AddListener([&] {
        ui.eng().scenes().LoadScene("Elsewhere");
        // Read while the handler is still running. The button's onClick holds this handler, so
        // losing the button here would take the running lambda and its captures with it.
        aliveAfterLoad = static_cast<bool>(self);
    });
    button->Press();
    EXPECT_TRUE(aliveAfterLoad);
    EXPECT_TRUE(self) << "the load waits for the next frame";
    EXPECT_EQ(ui.eng().scenes().activeScene()->name(), "UI");
    // This frame carries out the load and destroys the old scene, so the fixture's button and
    // image pointers must not be used after it.
    ui.Frame();
    EXPECT_FALSE(self);
    EXPECT_EQ(ui.eng().scenes().activeScene()->name(), "Elsewhere");
}

// The same holds for every control's event, a toggle's change for one.
TEST_F(ButtonTest, AToggleWhoseChangeLoadsASceneOutlivesItsHandler) {
    ui.eng().scenes().RegisterScene("Elsewhere", [](Scene&) {});
    Toggle& toggle = UiScene::ImageBox("Toggle", ui.root(), 400, 100, 60, 60)
                         .gameObject()
                         .AddComponent<Toggle>();
    Ref<Toggle> self = &toggle;
    // Starts false, so the test also fails if SetIsOn never raises the change event.
    bool aliveAfterLoad = false;
    toggle.onValueChanged.AddListener([&](bool) {
        ui.eng().scenes().LoadScene("Elsewhere");
        aliveAfterLoad = static_cast<bool>(self);
    });
    toggle.SetIsOn(true);
    EXPECT_TRUE(aliveAfterLoad);
    ui.Frame();
    EXPECT_FALSE(self);
}

}  // namespace
}  // namespace engine
