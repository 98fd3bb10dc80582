/*
 * Measures what the page kit draws: icons, fills, scrolling lists, symbol buttons and headers. The
 * helpers take positions from the top-left corner with y growing downwards, while the screen
 * rectangles read back have y growing upwards, so expected positions are subtracted from Screen.
 * Parts are found by name among a parent's direct children. Each test draws into the safe area of
 * its own KitScene or into a page placed there.
 */
#include "game/phone/ui/PhonePageKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "game/phone/ui/PhoneIcons.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;
using kv::PhonePageKit;

constexpr float Screen = 900;

// Names may repeat, so all matches are returned in child order. The stroke test relies on that
// order to pair bar i with stroke i of the recipe.
std::vector<RectTransform*> ChildrenNamed(RectTransform& parent, const std::string& name) {
    std::vector<RectTransform*> found;
    GameObject& object = parent.gameObject();
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject* child = object.GetChild(i);
        if (child->name() == name)
            found.push_back(RectTransform::Find(*child));
    }
    return found;
}

// The screen point of icon-square point p of an icon of `size` placed at (x, y) from the
// screen's top-left corner (the kit's canvas is one unit per pixel, y up).
Vec2 OnScreen(Vec2 p, float x, float y, float size) {
    return {x + p.x * size, Screen - (y + p.y * size)};
}

void ExpectNear(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-2) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2) << what;
}

TEST(PhonePageKitTest, EveryStrokeRunsFromItsStartToItsEndWithItsThickness) {
    // Two sizes and placements: a stroke scaled or placed wrongly misses its end points in one.
    struct Case {
        float x, y, size;
    };
    for (Case c : {Case{40, 30, 36}, Case{200, 410, 20}}) {
        for (const kv::IconRecipe& recipe : kv::PhoneIcons::All()) {
            kvtest::KitScene kit;
            RectTransform& icon = PhonePageKit::DrawIcon(kit.safe(), recipe.name, c.x, c.y, c.size,
                                                         engine::Color::White());
            const auto bars = ChildrenNamed(icon, "Stroke");
            ASSERT_EQ(bars.size(), recipe.strokes.size()) << recipe.name;
            for (std::size_t i = 0; i < bars.size(); ++i) {
                const kv::IconStroke& s = recipe.strokes[i];
                const auto k = bars[i]->GetWorldCorners();  // BL, TL, TR, BR
                const std::string what = std::string(recipe.name) + " stroke " + std::to_string(i);
                // The middle of the bar's left edge is the stroke's start and the middle of its
                // right edge the end. Corners turn with the bar, so this holds at any angle, and
                // the left edge's length is the thickness.
                ExpectNear((k[0] + k[1]) * 0.5f, OnScreen(s.from, c.x, c.y, c.size), what);
                ExpectNear((k[2] + k[3]) * 0.5f, OnScreen(s.to, c.x, c.y, c.size), what);
                EXPECT_NEAR(engine::Distance(k[1], k[0]), s.thickness * c.size, 1e-2) << what;
            }
        }
    }
}

// At size 50 and top 20 the bars end 20 + 49 = 69 from the top, so their lower edge is at 831. The
// heights are 7, 16, 25 and 34, and the left edges 15, 26, 37 and 48.
TEST(PhonePageKitTest, ShapesFillTheirBoxesInTheIconSquare) {
    kvtest::KitScene kit;
    RectTransform& icon =
        PhonePageKit::DrawIcon(kit.safe(), "data", 10, 20, 50, engine::Color::White());
    const auto bars = ChildrenNamed(icon, "Shape");
    ASSERT_EQ(bars.size(), 4u);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const engine::Rect r = engine::ScreenRect(*bars[i]);
        // Every bar stands on the same line and each is taller than the last.
        EXPECT_NEAR(r.y, Screen - (20 + 0.98f * 50), 1e-2) << i;
        EXPECT_NEAR(r.height, (0.14f + 0.18f * static_cast<float>(i)) * 50, 1e-2) << i;
        EXPECT_NEAR(r.x, 10 + (0.1f + 0.22f * static_cast<float>(i)) * 50, 1e-2) << i;
    }
}

TEST(PhonePageKitTest, HeartIsSymmetricAboutTheIconsMiddle) {
    kvtest::KitScene kit;
    RectTransform& icon =
        PhonePageKit::DrawIcon(kit.safe(), "heart", 0, 0, 100, engine::Color::White());
    const auto parts = ChildrenNamed(icon, "Shape");
    ASSERT_EQ(parts.size(), 3u);
    const engine::Rect left = engine::ScreenRect(*parts[0]);
    const engine::Rect right = engine::ScreenRect(*parts[1]);
    const auto point = parts[2]->GetWorldCorners();
    // Equal margins on both sides: a left lobe starting at 8 needs a right lobe ending at 92.
    EXPECT_NEAR(left.x + right.xMax(), 100, 1e-2);
    float lowest = Screen;
    float midX = 0;
    for (Vec2 k : point) {
        // Strictly lower keeps the first of two equal corners. An upright box would therefore give
        // a corner beside the middle and fail the check on midX.
        if (k.y < lowest) {
            lowest = k.y;
            midX = k.x;
        }
    }
    // The point hangs below the lobes, on the middle line.
    EXPECT_NEAR(midX, 50, 1e-2);
    EXPECT_LT(lowest, left.y);
}

// A name without a recipe still returns an icon object, only without children. The test depends on
// there being no recipe called camera.
TEST(PhonePageKitTest, UnknownIconDrawsAnEmptySquare) {
    kvtest::KitScene kit;
    RectTransform& icon =
        PhonePageKit::DrawIcon(kit.safe(), "camera", 5, 5, 20, engine::Color::White());
    EXPECT_EQ(icon.gameObject().childCount(), 0u);
    EXPECT_EQ(kv::PhoneIcons::Find(""), nullptr);
}

// A fill must not catch touches meant for a button below it. Rounded fills point to the same
// sprite object instead of making one each, and slicing keeps the corners unstretched when the box
// grows.
TEST(PhonePageKitTest, FillsLetTouchesThroughAndRoundedOnesShareTheCorners) {
    kvtest::KitScene kit;
    RectTransform& square =
        PhonePageKit::Fill("Square", kit.safe(), 0, 0, 50, 50, PhonePageKit::Teal);
    RectTransform& rounded =
        PhonePageKit::Fill("Rounded", kit.safe(), 0, 60, 50, 50, PhonePageKit::Ink, true);
    RectTransform& other =
        PhonePageKit::Fill("Other", kit.safe(), 0, 120, 50, 50, PhonePageKit::Ink, true);
    auto* a = square.gameObject().GetComponent<engine::Image>();
    auto* b = rounded.gameObject().GetComponent<engine::Image>();
    auto* c = other.gameObject().GetComponent<engine::Image>();
    ASSERT_TRUE(a && b && c);
    EXPECT_FALSE(a->raycastTarget);
    EXPECT_FALSE(b->raycastTarget);
    EXPECT_EQ(a->sprite, nullptr);
    EXPECT_EQ(a->color, PhonePageKit::Teal);
    ASSERT_NE(b->sprite, nullptr);
    EXPECT_EQ(b->type, engine::ImageType::Sliced);
    EXPECT_EQ(b->sprite, c->sprite);
}

// The content height is the larger of the request and the view. Below a top of 77 the view is 634
// - 77 = 557, so 200 grows to 557, while 1200 stays and scrolls.
TEST(PhonePageKitTest, MessageListScrollsAContentAtLeastAsTallAsItsView) {
    struct Case {
        float top, contentHeight, want;
    };
    for (Case c : {Case{77, 200, 557}, Case{77, 1200, 1200}, Case{0, 634, 634}}) {
        kvtest::KitScene kit;
        RectTransform& page =
            PhonePageKit::Fill("Page", kit.safe(), 0, 0, 388, 634, PhonePageKit::Paper);
        RectTransform& list = PhonePageKit::MessageList("List", page, c.top, c.contentHeight);
        EXPECT_EQ(list.gameObject().name(), "Messages");
        EXPECT_NEAR(engine::ScreenRect(list).height, c.want, 1e-3) << c.contentHeight;
        // MessageList returns the scrolled content; the view that clips and scrolls it is its
        // parent.
        RectTransform* view = list.parentRect();
        ASSERT_NE(view, nullptr);
        EXPECT_NEAR(engine::ScreenRect(*view).height, 634 - c.top, 1e-3);
        auto* scroll = view->gameObject().GetComponent<engine::ScrollRect>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontal);
        EXPECT_EQ(scroll->content.get(), &list);
        EXPECT_NE(view->gameObject().GetComponent<engine::RectMask>(), nullptr);
    }
}

TEST(PhonePageKitTest, SymbolButtonRunsItsActionAndCentresItsIcon) {
    kvtest::KitScene kit;
    int clicks = 0;
    engine::Button& back =
        PhonePageKit::SymbolButton("Back", kit.safe(), "back", 15, 685, 44, 40, [&] { ++clicks; });
    kit.Frame();
    kit.Tap(back.gameObject());
    EXPECT_EQ(clicks, 1);
    const auto icons = ChildrenNamed(*back.gameObject().GetComponent<RectTransform>(), "Icon");
    ASSERT_EQ(icons.size(), 1u);
    const engine::Rect r = engine::ScreenRect(*icons[0]);
    // The icon of 20 is centred in 44 by 40: (44 - 20) / 2 = 12 from the left and (40 - 20) / 2 =
    // 10 from the top, so its lower edge is at 900 - 715 = 185.
    EXPECT_NEAR(r.x, 15 + 12, 1e-3);
    EXPECT_NEAR(r.y, Screen - (685 + 10 + 20), 1e-3);
    EXPECT_NEAR(r.width, 20, 1e-3);
}

TEST(PhonePageKitTest, HeaderCoversThePageWithPaperUnderAColouredBand) {
    kvtest::KitScene kit;
    // The page is transparent, so the backdrop has to come from DrawHeader itself.
    RectTransform& page =
        PhonePageKit::Fill("Page", kit.safe(), 0, 0, 388, 634, engine::Color::Clear());
    RectTransform& header = PhonePageKit::DrawHeader(page, "Dompet", PhonePageKit::Teal);
    EXPECT_NEAR(engine::ScreenRect(header).height, 77, 1e-3);
    EXPECT_EQ(header.gameObject().GetComponent<engine::Image>()->color, PhonePageKit::Teal);
    const auto titles = ChildrenNamed(page, "App Title");
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->gameObject().GetComponent<engine::Text>()->text, "Dompet");
    const auto paper = ChildrenNamed(page, "App Background");
    ASSERT_EQ(paper.size(), 1u);
    // Drawn first, so the header and the page's rows sit on top of it.
    EXPECT_EQ(paper[0]->GetSiblingIndex(), 0);
}

}  // namespace
