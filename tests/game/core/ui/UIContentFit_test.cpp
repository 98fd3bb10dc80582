/*
 * Runs UIContentFit::Apply over small scenes built in code and checks two things together: the
 * number of changes it returns and the state it leaves on the components. Most tests are tables in
 * which a row differs from an accepted one by a single condition, so a failing row points at the
 * rule that moved. Every case builds a new KitScene, because Apply works on the whole tree under
 * the root. Several tests call Apply twice, as a second pass over the same tree must find nothing
 * left to do.
 */
#include "game/core/ui/UIContentFit.h"

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/core/ui/ThemeFixture.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::ScrollRect;
using kv::PhoneScreen;
using kv::UIContentFit;

// A scroll view with a viewport of the given size and content stretched across it.
ScrollRect& ScrollView(kv::UiParent parent, engine::Vec2 view) {
    auto& rect = PhoneScreen::Box("List", parent, 50, 50, view.x, view.y);
    ScrollRect& scroll = rect.gameObject().AddComponent<ScrollRect>();
    auto& viewport = PhoneScreen::Stretch("Viewport", rect);
    auto& content = PhoneScreen::Stretch("Content", viewport);
    // Content starts with 4 units held back on the right, so the -20 expected once an indicator is
    // there cannot be the starting value.
    content.SetOffsetMax({-4, 0});
    scroll.viewport = &viewport;
    scroll.content = &content;
    return scroll;
}

// Null when the scroll view has no indicator; the table test uses that as its sign that Apply left
// the view alone.
GameObject* Indicator(ScrollRect& scroll) {
    return scroll.gameObject().FindChild("Scroll Indicator");
}

TEST(UIContentFitTest, TallScrollViewsGetAnAutoHidingIndicator) {
    struct Case {
        const char* what;
        engine::Vec2 view;
        bool vertical, hasBar, hasViewport;
        bool added;
    };
    // The first row sits exactly on both limits, 300 wide and 100 high, so they are inclusive. The
    // next two fall one unit short on one side while the other is ample, which shows that each
    // limit counts by itself.
    const Case cases[] = {
        {"large enough", {300, 100}, true, false, true, true},
        {"299 wide", {299, 400}, true, false, true, false},
        {"99 high", {600, 99}, true, false, true, false},
        {"horizontal", {600, 400}, false, false, true, false},
        {"has a bar", {600, 400}, true, true, true, false},
        {"no viewport", {600, 400}, true, false, false, false},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        ScrollRect& scroll = ScrollView(kit.safe(), c.view);
        scroll.vertical = c.vertical;
        // Cleared only after ScrollView has built the full tree, so the viewport object is still
        // there and just the reference is missing.
        if (!c.hasViewport)
            scroll.viewport = nullptr;
        engine::Scrollbar* own = nullptr;
        if (c.hasBar) {
            own = &PhoneScreen::Box("Own Bar", scroll.gameObject(), 0, 0, 5, 5)
                       .gameObject()
                       .AddComponent<engine::Scrollbar>();
            scroll.SetVerticalScrollbar(own);
        }
        // With no theme and nothing else to adjust, the count is the indicator alone.
        EXPECT_EQ(UIContentFit::Apply(kit.root(), true, nullptr), c.added ? 1 : 0) << c.what;
        EXPECT_EQ(Indicator(scroll) != nullptr, c.added) << c.what;
        // Own is null except in the row with a bar, so this one check covers both "none was
        // attached" and "the existing one was not replaced".
        if (!c.added) {
            EXPECT_EQ(scroll.verticalScrollbar(), own) << c.what;
        }
    }
}

TEST(UIContentFitTest, IndicatorRunsAlongTheRightEdge) {
    // The placement has to be the same with and without a theme; only the look of the handle may
    // differ.
    for (bool themed : {false, true}) {
        kvtest::KitScene kit;
        kvtest::ThemeFixture f;
        ScrollRect& scroll = ScrollView(kit.safe(), {600, 400});
        UIContentFit::Apply(kit.root(), true, themed ? &f.theme : nullptr);
        GameObject* bar = Indicator(scroll);
        ASSERT_NE(bar, nullptr);
        auto* scrollbar = bar->GetComponent<engine::Scrollbar>();
        ASSERT_NE(scrollbar, nullptr);
        EXPECT_EQ(scroll.verticalScrollbar(), scrollbar);
        EXPECT_EQ(scroll.verticalScrollbarVisibility, ScrollRect::ScrollbarVisibility::AutoHide);
        EXPECT_EQ(scrollbar->direction, engine::ScrollbarDirection::BottomToTop);
        EXPECT_EQ(scrollbar->navigation, engine::NavigationMode::None);
        const engine::Rect view =
            engine::ScreenRect(*scroll.gameObject().GetComponent<engine::RectTransform>());
        const engine::Rect r = engine::ScreenRectOf(*bar);
        EXPECT_NEAR(r.width, 10, 1e-3);
        // Together with the equal centres below, 16 less height means a gap of 8 at the top and at
        // the bottom.
        EXPECT_NEAR(r.height, view.height - 16, 1e-3);
        EXPECT_NEAR(r.xMax(), view.xMax() - 4, 1e-3);
        EXPECT_NEAR(r.center().y, view.center().y, 1e-3);
        // The track has this colour in both passes, so the theme does not reach it.
        EXPECT_EQ(bar->GetComponent<Image>()->color, (engine::Color{0.05f, 0.12f, 0.08f, 0.3f}));
        GameObject* handle = bar->FindChild("Handle");
        ASSERT_NE(handle, nullptr);
        // Both references must point into the Handle object: handleRect is the part the scrollbar
        // moves, targetGraphic the part it tints.
        EXPECT_EQ(scrollbar->handleRect.get(), handle->GetComponent<engine::RectTransform>());
        EXPECT_EQ(scrollbar->targetGraphic.get(), handle->GetComponent<Image>());
        const Image& face = *handle->GetComponent<Image>();
        if (themed) {
            EXPECT_EQ(face.sprite, f.theme.button->sprite);
            EXPECT_EQ(face.color, f.theme.button->color);
        } else {
            EXPECT_EQ(face.color, (engine::Color{1, 0.8f, 0.25f, 1}));
        }
        // The bar takes 10 plus its 4 margin, 14 in all. Holding the content back by 20 leaves 6
        // between the two when the viewport spans the view.
        EXPECT_EQ(scroll.content->offsetMax().x, -20.0f);  // room left for the bar
    }
}

TEST(UIContentFitTest, LargePanelsInStretchedParentsGetFitted) {
    struct Case {
        const char* name;
        engine::Vec2 size;
        bool parentStretches, ownStretches, button, inScroll;
        bool fitted;
    };
    // 650 by 300 is the smallest size that is fitted, and 649 or 299 is refused. "Card" counts
    // only as the whole name in that exact case, so "card" and "Profile Card" stay as they are
    // even at 800 by 500. The last four rows keep a good name and size and break one condition
    // each: the parent's stretch, the panel's own stretch, a Button on it, or a scroll view around
    // it.
    const Case cases[] = {
        {"Shop Panel", {650, 300}, true, false, false, false, true},
        {"Card", {800, 500}, true, false, false, false, true},
        {"card", {800, 500}, true, false, false, false, false},
        {"Profile Card", {800, 500}, true, false, false, false, false},
        {"Shop Panel", {649, 300}, true, false, false, false, false},
        {"Shop Panel", {650, 299}, true, false, false, false, false},
        {"Shop Panel", {800, 500}, false, false, false, false, false},
        {"Shop Panel", {800, 500}, true, true, false, false, false},
        {"Shop Panel", {800, 500}, true, false, true, false, false},
        {"Shop Panel", {800, 500}, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        kvtest::ThemeFixture f;
        GameObject* parent = &kit.safe();
        if (!c.parentStretches) {
            // The holder has a fixed size but is larger than the 800 by 500 panel, so the lack of
            // stretch is the reason for the refusal, not a lack of room.
            parent = &PhoneScreen::Centered("Holder", kit.safe(), {}, {1500, 850}).gameObject();
        }
        if (c.inScroll) {
            // The panel goes into the content, which itself stretches, so the parent condition
            // still holds and only the scroll view speaks against it.
            parent = &ScrollView(*parent, {1400, 800}).content->gameObject();
        }
        engine::RectTransform& rect = c.ownStretches
                                          ? PhoneScreen::Stretch(c.name, *parent)
                                          : PhoneScreen::Centered(c.name, *parent, {}, c.size);
        // Sets the width through the right offset: in a parent 1600 wide, a size of 800 gives an
        // offset of -800 and leaves 800. The panel is thus wide enough and is refused for its
        // stretch alone.
        if (c.ownStretches)
            rect.SetOffsetMax({-(1600 - c.size.x), 0});
        Image& image = rect.gameObject().AddComponent<Image>();
        if (c.button)
            rect.gameObject().AddComponent<engine::Button>();
        UIContentFit::Apply(kit.root(), true, &f.theme);
        // The second pass would add another UIPanelSafeFit if Apply did not notice the first,
        // which is why the components are counted rather than just looked up.
        UIContentFit::Apply(kit.root(), true, &f.theme);
        const auto fits = rect.gameObject().GetComponents<kv::UIPanelSafeFit>();
        EXPECT_EQ(fits.size(), c.fitted ? 1u : 0u) << c.name << " " << c.size.x << "x" << c.size.y;
        // The themed sprite goes with the fitting: a panel that is refused must not take the panel
        // look either.
        EXPECT_EQ(image.sprite == f.theme.panel->sprite, c.fitted) << c.name;
    }
}

// Fitting and skinning are separate decisions. A panel that brings a sprite is still fitted, but
// the theme's sprite goes only to panels without one.
TEST(UIContentFitTest, PanelWithItsOwnSpriteKeepsIt) {
    kvtest::KitScene kit;
    kvtest::ThemeFixture f;
    Image& image = PhoneScreen::Centered("Bag Panel", kit.safe(), {}, {900, 600})
                       .gameObject()
                       .AddComponent<Image>();
    image.sprite = kvtest::FlatSprite("own", {1, 2, 3, 255});
    // Kept aside before Apply, since comparing image.sprite with itself afterwards would prove
    // nothing.
    const engine::SpritePtr own = image.sprite;
    UIContentFit::Apply(kit.root(), true, &f.theme);
    EXPECT_EQ(image.sprite, own);
    EXPECT_NE(image.gameObject().GetComponent<kv::UIPanelSafeFit>(), nullptr);
}

TEST(UIContentFitTest, OverflowingTextsBestFitAndEveryTextTakesTheFontRule) {
    kvtest::KitScene kit;
    kvtest::ThemeFixture f;
    // Every label starts with best fit off and both overflows open, so each wrap, truncate or best
    // fit seen later was set by Apply.
    auto label = [&](const std::string& name, const std::string& s, float w, float h,
                     kv::UiParent parent) -> engine::Text& {
        engine::Text& t = PhoneScreen::Label(name, parent, s, 20, {0, 0, 0, 1}, 0, 0, w, h);
        t.resizeTextForBestFit = false;
        t.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
        t.verticalOverflow = engine::VerticalWrapMode::Overflow;
        return t;
    };
    const std::string longText = "Nasi goreng telur dadar pedas";
    engine::Text& tight = label("Tight", longText, 100, 30, kit.safe());
    engine::Text& roomy = label("Roomy", "Teh", 300, 60, kit.safe());
    engine::Text& fitted = label("Fitted", longText, 100, 30, kit.safe());
    // Already on best fit, so it adds nothing to the count, yet its overflow modes must still be
    // changed to wrap and truncate.
    fitted.resizeTextForBestFit = true;
    engine::Text& sized = label("Sized", longText, 100, 30, kit.safe());
    // A fitter that grows the object to its text already handles the overflow, so the text must be
    // left alone though it is too long for 100 by 30.
    sized.gameObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    // Text under an InputField is the player's own entry and must keep its size while it is typed.
    GameObject& field = PhoneScreen::Box("Amount", kit.safe(), 0, 0, 100, 30).gameObject();
    field.AddComponent<engine::InputField>();
    engine::Text& typed = label("Typed", longText, 100, 30, field);
    engine::Text& off = label("Off", longText, 100, 30, kit.safe());
    off.SetEnabled(false);
    engine::Text& own = label("Label Harga", "Rp12.000", 300, 60, kit.safe());
    own.lineSpacing = 1.3f;
    engine::Text& small = label("Small", longText, 100, 30, kit.safe());
    small.fontSize = 12;

    // Best fit for Tight and Small, line spacing for Label Harga.
    EXPECT_EQ(UIContentFit::Apply(kit.root(), true, &f.theme), 3);

    EXPECT_TRUE(tight.resizeTextForBestFit);
    EXPECT_EQ(tight.resizeTextMaxSize, 20);
    // The lower bound is 14 unless the text is smaller to begin with: size 20 gives 14 to 20, size
    // 12 gives 12 to 12. The minimum thus never passes the maximum.
    EXPECT_EQ(tight.resizeTextMinSize, 14);
    EXPECT_EQ(small.resizeTextMaxSize, 12);
    EXPECT_EQ(small.resizeTextMinSize, 12);
    for (engine::Text* t : {&tight, &fitted, &small}) {
        EXPECT_EQ(t->horizontalOverflow, engine::HorizontalWrapMode::Wrap);
        EXPECT_EQ(t->verticalOverflow, engine::VerticalWrapMode::Truncate);
    }
    for (engine::Text* t : {&roomy, &sized, &typed, &off}) {
        EXPECT_FALSE(t->resizeTextForBestFit) << t->gameObject().name();
        EXPECT_EQ(t->horizontalOverflow, engine::HorizontalWrapMode::Overflow);
    }
    EXPECT_EQ(tight.font, f.bodyFont.get());
    EXPECT_EQ(own.font, nullptr);  // a "Label " keeps its font
    EXPECT_EQ(own.lineSpacing, 1.0f);
    // Nothing is counted again, so Apply can be repeated on a live screen without reporting the
    // same texts each time.
    EXPECT_EQ(UIContentFit::Apply(kit.root(), true, &f.theme), 0);
}

TEST(UIContentFitTest, CloseButtonsTakeTheCloseSpriteInTheTopRightCorner) {
    struct Case {
        const char* name;
        bool close;
    };
    // The closing word must stand as a whole word, which rules out "Closet" and "Reclose". "Close"
    // may have a word before it or "Button" after it, while "Tutup Toko" and "Exit Door" show that
    // other words after a closing word make it a different button.
    const Case cases[] = {
        {"Close", true},       {"Shop Close", true}, {"Close Button", true},
        {"Tutup", true},       {"Exit", true},       {"Closet", false},
        {"Tutup Toko", false}, {"Exit Door", false}, {"Reclose", false},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        kvtest::ThemeFixture f;
        auto& box = PhoneScreen::Centered("Box", kit.safe(), {}, {800, 500});
        auto& rect = PhoneScreen::Box(c.name, box, 10, 10, 120, 50);
        Image& image = rect.gameObject().AddComponent<Image>();
        // Sliced and dark grey are deliberately unlike the expected Simple and white, so the
        // checks below cannot pass on untouched values.
        image.type = engine::ImageType::Sliced;
        image.color = {0.2f, 0.2f, 0.2f, 1};
        auto& button = rect.gameObject().AddComponent<engine::Button>();
        engine::Text& caption =
            PhoneScreen::Label("Caption", rect, "Tutup", 20, {1, 1, 1, 1}, 0, 0, 120, 50);
        const int count = UIContentFit::Apply(kit.root(), true, &f.theme);
        EXPECT_EQ(count, c.close ? 2 : 0) << c.name;  // the sprite and the caption
        EXPECT_EQ(image.sprite == f.theme.close->sprite, c.close) << c.name;
        EXPECT_EQ(caption.enabled(), !c.close) << c.name;
        if (!c.close)
            continue;
        EXPECT_EQ(image.type, engine::ImageType::Simple);
        EXPECT_TRUE(image.preserveAspect);
        EXPECT_EQ(image.color, engine::Color::White());
        EXPECT_EQ(image.pixelsPerUnitMultiplier, f.theme.close->ppu);
        EXPECT_EQ(button.targetGraphic.get(), &image);
        const engine::Rect b = engine::ScreenRect(box), r = engine::ScreenRect(rect);
        EXPECT_NEAR(r.width, 64, 1e-3);
        EXPECT_NEAR(r.height, 64, 1e-3);
        // The button began as 120 by 50 near another corner. In the 800 wide box its right edge
        // now lies at 780 and its left edge at 716.
        EXPECT_NEAR(r.xMax(), b.xMax() - 20, 1e-3);
        EXPECT_NEAR(r.yMax(), b.yMax() - 20, 1e-3);
        EXPECT_EQ(UIContentFit::Apply(kit.root(), true, &f.theme), 0) << c.name;
    }
}

TEST(UIContentFitTest, SpeechBubbleTextsKeepTheirFont) {
    kvtest::KitScene kit;
    kvtest::ThemeFixture f;
    // The probe set below answers false for this object, so its text has to be spared by a rule
    // that does not need the probe.
    GameObject& bubbles = PhoneScreen::Stretch("NPC Speech Bubbles", kit.safe()).gameObject();
    engine::Text& said =
        PhoneScreen::Label("Said", bubbles, "Halo", 20, {0, 0, 0, 1}, 0, 0, 90, 30);
    GameObject& street = PhoneScreen::Stretch("Street Bubble", kit.safe()).gameObject();
    engine::Text& shouted =
        PhoneScreen::Label("Shout", street, "Awas!", 20, {0, 0, 0, 1}, 0, 0, 90, 30);
    engine::Text& plain =
        PhoneScreen::Label("Plain", kit.safe(), "Ok", 20, {0, 0, 0, 1}, 0, 0, 90, 30);
    UIContentFit::SetSpeechBubbleProbe(
        [](const GameObject& g) { return g.name() == "Street Bubble"; });
    UIContentFit::Apply(kit.root(), true, &f.theme);
    // The probe is shared by the whole process; left in place it would carry over into later
    // tests.
    UIContentFit::SetSpeechBubbleProbe(nullptr);
    EXPECT_EQ(said.font, nullptr);
    EXPECT_EQ(shouted.font, nullptr);
    // The control: an ordinary text in the same pass does take the theme's font, so the two nulls
    // above are real exemptions.
    EXPECT_EQ(plain.font, f.bodyFont.get());
}

}  // namespace
