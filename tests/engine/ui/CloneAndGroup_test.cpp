/*
 * Covers two things controls depend on in a hierarchy: copying and canvas groups. The first test
 * wires a slider, a toggle and a scroll view to children of one panel, instantiates the panel and
 * checks that the references lead into the copy while listeners stay behind. The second nests a
 * leaf under two groups and compares the combined state that GroupStateOf returns, then disables
 * the outer group and asks again.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiQueries.h"

namespace engine {
namespace {

using uitest::UiScene;

TEST(UiClone, ACopiedPanelsControlsPointIntoTheCopy) {
    UiScene ui;
    RectTransform& panel = UiScene::Box("Panel", ui.root(), 100, 100, 600, 400);
    RectTransform& sliderRect = UiScene::Box("Slider", panel.gameObject(), 0, 0, 300, 40);
    Slider& slider = sliderRect.gameObject().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create("Fill", &sliderRect.gameObject());
    // This reference, like the toggle's graphic and the scroll view's content below, points to an
    // object inside the panel. A copy that kept the old pointer would move the original's fill
    // when its own slider changed.
    slider.fillRect.Reset(&fill);
    Image& boxImage = UiScene::ImageBox("Toggle", panel.gameObject(), 0, 50, 40, 40);
    Toggle& toggle = boxImage.gameObject().AddComponent<Toggle>();
    Image& check = UiScene::ImageBox("Check", boxImage.gameObject(), 0, 0, 40, 40);
    toggle.graphic.Reset(&check);
    RectTransform& view = UiScene::Box("View", panel.gameObject(), 0, 100, 300, 200);
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = UiScene::Box("Content", view.gameObject(), 0, 0, 300, 600);
    scroll.content.Reset(&content);
    UiScene::Box("Caption", panel.gameObject(), 0, 350, 300, 40)
        .gameObject()
        .AddComponent<Text>()
        .text = "Simpan";
    // Does nothing when called; it makes the original's event non-empty, without which finding the
    // copy's event empty would prove nothing.
    slider.onValueChanged.AddListener([](float) {});

    GameObject& copy = Instantiate(panel.gameObject(), &ui.root());
    Slider* s2 = copy.Find("Slider")->GetComponent<Slider>();
    Toggle* t2 = copy.Find("Toggle")->GetComponent<Toggle>();
    ScrollRect* r2 = copy.Find("View")->GetComponent<ScrollRect>();
    // Stops the test if a control is missing from the copy, since the checks below dereference all
    // three pointers.
    ASSERT_TRUE(s2 && t2 && r2);
    EXPECT_EQ(s2->fillRect.get(), copy.Find("Slider/Fill")->GetComponent<RectTransform>());
    EXPECT_EQ(t2->graphic.get(), copy.Find("Toggle/Check")->GetComponent<Image>());
    EXPECT_EQ(r2->content.get(), copy.Find("View/Content")->GetComponent<RectTransform>());
    EXPECT_TRUE(s2->onValueChanged.empty());
    // The caption is the one Text in the panel, so the text found in the copy is exactly that
    // string.
    EXPECT_EQ(TextOf(copy), "Simpan");
    const Rect a = ScreenRect(panel);
    const Rect b = ScreenRectOf(copy);
    EXPECT_EQ(a, b) << "same placement under the same parent";
}

TEST(CanvasGroup, AlphaMultipliesFlagsMustAllHoldAndIgnoringParentsStops) {
    UiScene ui;
    // The two groups here are never attached to an object. They just carry settings, which the
    // loop copies field by field onto real components.
    struct Case {
        const char* what;
        CanvasGroup outer, inner;
        bool innerIgnores;
        GroupState expected;
    };
    auto make = [](float a, bool i, bool b) {
        CanvasGroup g;
        g.alpha = a;
        g.interactable = i;
        g.blocksRaycasts = b;
        return g;
    };
    // Alphas multiply, 0.5 * 0.5 = 0.25, and a flag holds when both groups allow it, so one locked
    // outer group locks the leaf. In the last row the inner group ignores its parents, so the
    // outer 0.1 and both of its false flags drop out and 0.5 remains.
    Case cases[] = {
        {"both open", make(0.5f, true, true), make(0.5f, true, true), false, {0.25f, true, true}},
        {"outer locked", make(1, false, true), make(1, true, true), false, {1, false, true}},
        {"inner see-through",
         make(1, true, true),
         make(0.8f, true, false),
         false,
         {0.8f, true, false}},
        {"inner ignores a locked outer",
         make(0.1f, false, false),
         make(0.5f, true, true),
         true,
         {0.5f, true, true}},
    };
    for (const Case& c : cases) {
        RectTransform& outer = RectTransform::Create("Outer", &ui.root());
        CanvasGroup& og = outer.gameObject().AddComponent<CanvasGroup>();
        og.alpha = c.outer.alpha;
        og.interactable = c.outer.interactable;
        og.blocksRaycasts = c.outer.blocksRaycasts;
        RectTransform& inner = RectTransform::Create("Inner", &outer.gameObject());
        CanvasGroup& ig = inner.gameObject().AddComponent<CanvasGroup>();
        ig.alpha = c.inner.alpha;
        ig.interactable = c.inner.interactable;
        ig.blocksRaycasts = c.inner.blocksRaycasts;
        ig.ignoreParentGroups = c.innerIgnores;
        // The leaf has no group of its own, so its state comes from the objects above it.
        RectTransform& leaf = RectTransform::Create("Leaf", &inner.gameObject());
        const GroupState s = GroupStateOf(leaf.gameObject());
        EXPECT_FLOAT_EQ(s.alpha, c.expected.alpha) << c.what;
        EXPECT_EQ(s.interactable, c.expected.interactable) << c.what;
        EXPECT_EQ(s.blocksRaycasts, c.expected.blocksRaycasts) << c.what;
        // With the outer group off, the inner alpha alone is left: the first case goes from 0.25
        // to 0.5, and the ignoring case stays at 0.5.
        og.SetEnabled(false);
        EXPECT_FLOAT_EQ(GroupStateOf(leaf.gameObject()).alpha, c.inner.alpha)
            << c.what << ": a disabled group counts for nothing";
        // Each case adds a new tree under the same root, so the finished one is switched off
        // before the next is built.
        outer.gameObject().SetActive(false);
    }
}

}  // namespace
}  // namespace engine
