/*
 * Checks that sliders and toggles keep their value, their visuals and their change events in step,
 * whether the value is set by code or by touch. Each fixture builds the control from plain rects
 * and images and hands these to the component, which then moves or tints them. Events are
 * collected in a vector, so a test can check both what was sent and that nothing was sent. The
 * silent setters must still update the visuals.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"

namespace engine {
namespace {

using uitest::UiScene;

class SliderTest : public ::testing::Test {
public:
    UiScene ui;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;

    // Fill and handle sit in areas stretched over the whole slider, so a value maps straight to an
    // anchor fraction along 400 units. The fill has a zero sizeDelta and spans exactly its
    // anchors; the handle keeps a width of 20 around a single x.
    void SetUp() override {
        RectTransform& root = UiScene::Box("Volume", ui.root(), 100, 300, 400, 40);
        root.gameObject().AddComponent<Image>();  // the touch area
        slider = &root.gameObject().AddComponent<Slider>();
        slider->navigation = NavigationMode::None;
        RectTransform& fillArea = RectTransform::Create("Fill Area", &root.gameObject());
        fillArea.Stretch();
        fill = &RectTransform::Create("Fill", &fillArea.gameObject());
        fill->SetSizeDelta({0, 0});
        fill->gameObject().AddComponent<Image>();
        RectTransform& slide = RectTransform::Create("Handle Slide Area", &root.gameObject());
        slide.Stretch();
        handle = &RectTransform::Create("Handle", &slide.gameObject());
        handle->SetSizeDelta({20, 0});
        handle->SetAnchors({0, 0}, {0, 1});
        handle->gameObject().AddComponent<Image>();
        slider->fillRect.Reset(fill);
        slider->handleRect.Reset(handle);
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
};

TEST_F(SliderTest, ValuesClampSnapAndNotifyOnlyWhenAskedAndChanged) {
    // Each step starts from the value the last one left. An event carries the stored value, not
    // the requested one: setting 7 stores 1 and sends 1.
    struct Step {
        float set;
        bool notify;
        bool whole;
        float value;
        std::vector<float> events;
    } steps[] = {
        {0.25f, false, false, 0.25f, {}}, {0.75f, true, false, 0.75f, {0.75f}},
        {0.75f, true, false, 0.75f, {}},  // unchanged: no event
        {7, true, false, 1, {1}},         // clamped
        {-1, false, false, 0, {}},
    };
    for (const Step& s : steps) {
        changes.clear();
        slider->wholeNumbers = s.whole;
        if (s.notify)
            slider->SetValue(s.set);
        else
            slider->SetValueWithoutNotify(s.set);
        EXPECT_FLOAT_EQ(slider->value(), s.value);
        EXPECT_EQ(changes, s.events) << s.set;
    }
    slider->SetRange(0, 10);
    slider->wholeNumbers = true;
    struct Snap {
        // Halves go to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4. Rounding halves up
        // would turn 2.5 into 3.
        float in, out;
    } snaps[] = {{2.5f, 2}, {3.5f, 4}, {3.4f, 3}, {9.6f, 10}};
    for (const Snap& s : snaps) {
        slider->SetValueWithoutNotify(s.in);
        EXPECT_FLOAT_EQ(slider->value(), s.out) << s.in;
    }
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
    slider->SetValueWithoutNotify(0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.3f);
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.3f);
    const Rect f = ScreenRect(*fill);
    EXPECT_NEAR(f.width, 120, 1e-3f);
    // The direction is a plain field, so nothing moves until UpdateVisuals is called. The fill
    // then grows from the right end, from 1 - 0.3 = 0.7 to 1.
    slider->direction = SliderDirection::RightToLeft;
    slider->UpdateVisuals();
    EXPECT_FLOAT_EQ(fill->anchorMin().x, 0.7f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 1);
    Image& filled = *fill->GetComponent<Image>();
    // With a filled image the value goes into fillAmount; it is the next value set that writes it.
    filled.type = ImageType::Filled;
    slider->SetValueWithoutNotify(0.6f);
    EXPECT_FLOAT_EQ(filled.fillAmount, 0.6f);
}

TEST_F(SliderTest, PressAndDragSetTheValueUnlessUsedAsAProgressBar) {
    ui.Down(ui.At(200, 320));  // a quarter along the 400 units
    ui.Frame();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    ui.Move(ui.At(400, 320));
    ui.Frame();
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f) << "no drag threshold for sliders";
    // Beyond the right end at 500, so the value is held at 1. Together with 0.25 and 0.75 that
    // makes three changes, and the release adds none.
    ui.Move(ui.At(900, 320));
    ui.Frame();
    ui.Up(ui.At(900, 320));
    ui.Frame();
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(changes.size(), 3u);
    slider->SetInteractable(false);
    // If the slider still listened, this tap would set (150 - 100) / 400 = 0.125.
    ui.Tap(ui.At(150, 320));
    EXPECT_FLOAT_EQ(slider->value(), 1) << "a progress bar ignores touches";
}

class ToggleTest : public ::testing::Test {
public:
    UiScene ui;
    // Builds a 50 x 50 box with its check inside, 100 below the canvas's top, so the middle of the
    // box is at (x + 25, 125). Without a transition the check's alpha jumps straight to 0 or 1,
    // and tests can read it right after a change.
    Toggle* MakeToggle(const char* name, float x) {
        Image& box = UiScene::ImageBox(name, ui.root(), x, 100, 50, 50);
        Toggle& t = box.gameObject().AddComponent<Toggle>();
        Image& check = UiScene::ImageBox("Checkmark", box.gameObject(), 10, 10, 30, 30);
        t.graphic.Reset(&check);
        t.toggleTransition = Toggle::ToggleTransition::None;
        return &t;
    }
};

TEST_F(ToggleTest, TapFlipsAndNotifiesSilentSetDoesNotAndTheCheckFollows) {
    Toggle* t = MakeToggle("Sound", 100);
    std::vector<bool> events;
    t->onValueChanged.AddListener([&](bool on) { events.push_back(on); });
    Graphic* check = t->graphic.get();
    // The check was assigned after the toggle was added, so a frame runs before its tint is read.
    ui.Frame();
    EXPECT_FLOAT_EQ(check->CurrentTint().a, 0) << "off: the check is hidden";
    ui.Tap(ui.At(125, 125));
    EXPECT_TRUE(t->isOn());
    EXPECT_FLOAT_EQ(check->CurrentTint().a, 1);
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->isOn());
    EXPECT_FLOAT_EQ(check->CurrentTint().a, 0);
    // The toggle is already off, so this call changes nothing and sends no event; the tap's event
    // stays the only one.
    t->SetIsOn(false);
    EXPECT_EQ(events, (std::vector<bool>{true}));
}

// Switching one member on switches the other off. Tapping the one that is on does nothing while
// allowSwitchOff is unset, as that would leave the group with none on; once it is set, the same
// tap turns it off.
TEST_F(ToggleTest, AGroupKeepsOneOn) {
    ToggleGroup& group = ui.root().AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("Hari", 100);
    Toggle* b = MakeToggle("Jam", 200);
    a->SetGroup(&group);
    b->SetGroup(&group);
    a->SetIsOn(true);
    b->SetIsOn(true);
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    ui.Tap(ui.At(225, 125));
    EXPECT_TRUE(b->isOn()) << "the one that is on stays on";
    group.allowSwitchOff = true;
    ui.Tap(ui.At(225, 125));
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group.AnyTogglesOn());
}

}  // namespace
}  // namespace engine
