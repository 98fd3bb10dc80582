/*
 * Builds small UI trees, runs a layout pass and compares the rects it wrote with sums worked out
 * by hand. The pass has to come between the setup and the checks, either at once through
 * LayoutRebuilder::ForceRebuild or as part of a scene frame. Group children get their wishes from
 * the Row helper; in the last test a text supplies the height itself.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace engine {
namespace {

using uitest::UiScene;

// A negative size means no wish on that axis: rows with a width of -1 still come out 380 wide in
// the vertical test, and a flexW left at -1 takes none of the spare width in the horizontal one.
RectTransform& Row(GameObject& parent, const char* name, float prefW, float prefH,
                   float flexW = -1) {
    RectTransform& rt = RectTransform::Create(name, &parent);
    LayoutElement& e = rt.gameObject().AddComponent<LayoutElement>();
    e.preferredWidth = prefW;
    e.preferredHeight = prefH;
    e.flexibleWidth = flexW;
    return rt;
}

TEST(Layout, VerticalGroupStacksRowsAndTheFitterSizesTheContent) {
    UiScene ui;
    RectTransform& content = UiScene::Box("Content", ui.root(), 100, 100, 400, 10);
    VerticalLayoutGroup& g = content.gameObject().AddComponent<VerticalLayoutGroup>();
    g.padding = {10, 10, 5, 5};
    g.spacing = 4;
    g.childForceExpandHeight = false;
    ContentSizeFitter& fit = content.gameObject().AddComponent<ContentSizeFitter>();
    fit.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    RectTransform& a = Row(content.gameObject(), "A", -1, 30);
    RectTransform& b = Row(content.gameObject(), "B", -1, 50);
    RectTransform& hidden = Row(content.gameObject(), "Hidden", -1, 500);
    // An inactive child may take neither height nor spacing; counting it would add 500 + 4 to the
    // content.
    hidden.gameObject().SetActive(false);
    RectTransform& c = Row(content.gameObject(), "C", -1, 20);
    LayoutRebuilder::ForceRebuild(content);

    EXPECT_FLOAT_EQ(content.rect().height, 5 + 30 + 4 + 50 + 4 + 20 + 5);
    // Each top is the one before plus that row's height and the spacing: 5, 5 + 30 + 4 = 39, 39 +
    // 50 + 4 = 93.
    struct Case {
        RectTransform* rt;
        float top;  // canvas units below the content's top
        float height;
    } cases[] = {{&a, 5, 30}, {&b, 39, 50}, {&c, 93, 20}};
    const Rect box = ScreenRect(content);
    for (const Case& k : cases) {
        const Rect r = ScreenRect(*k.rt);
        EXPECT_NEAR(box.yMax() - r.yMax(), k.top, 1e-3f) << k.rt->gameObject().name();
        EXPECT_NEAR(r.height, k.height, 1e-3f);
        EXPECT_NEAR(r.x, box.x + 10, 1e-3f);
        EXPECT_NEAR(r.width, 380, 1e-3f) << "stretched across, inside the padding";
    }
}

TEST(Layout, HorizontalGroupSharesSpareRoomByFlexibilityAndRunsEveryFrame) {
    UiScene ui;
    RectTransform& bar = UiScene::Box("Bar", ui.root(), 0, 0, 500, 40);
    HorizontalLayoutGroup& g = bar.gameObject().AddComponent<HorizontalLayoutGroup>();
    g.childForceExpandWidth = false;
    g.spacing = 10;
    RectTransform& fixed = Row(bar.gameObject(), "Fixed", 100, 40);
    RectTransform& one = Row(bar.gameObject(), "One", 50, 40, 1);
    RectTransform& three = Row(bar.gameObject(), "Three", 50, 40, 3);
    ui.Frame();  // the frame's layout pass
    // Spare: 500 - (100 + 50 + 50 + 20) = 280, shared 1 : 3.
    EXPECT_NEAR(fixed.rect().width, 100, 1e-3f);
    EXPECT_NEAR(one.rect().width, 50 + 70, 1e-3f);
    EXPECT_NEAR(three.rect().width, 50 + 210, 1e-3f);
    EXPECT_NEAR(ScreenRect(three).x, 100 + 10 + 120 + 10, 1e-3f);
    // No rebuild is requested here; the next frame has to pick up the new width. Spare room falls
    // to 300 - 220 = 80, and Three gets 60 of it.
    bar.SetSizeDelta({300, 40});
    ui.Frame();
    EXPECT_NEAR(three.rect().width, 50 + 60, 1e-3f);
}

TEST(Layout, FitterTakesATextsPreferredHeight) {
    UiScene ui;
    RectTransform& bubble = UiScene::Box("Bubble", ui.root(), 0, 0, 30, 5);
    Text& t = bubble.gameObject().AddComponent<Text>();
    t.fontSize = 10;
    t.text = "aa bb cc";
    // Only the vertical fit is set, so the width of 30 stays and decides where the text wraps,
    // while the height of 5 is replaced.
    bubble.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuild(bubble);
    EXPECT_FLOAT_EQ(bubble.rect().height, 24) << "\"aa bb\" and \"cc\": two lines of 12";
    EXPECT_TRUE(t.Layout().Fits());
}

}  // namespace
}  // namespace engine
