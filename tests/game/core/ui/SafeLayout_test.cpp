// The safe-area rectangle and the panel fit.

#include <gtest/gtest.h>

#include "engine/ui/UiQueries.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

using engine::Rect;
using kv::PhoneScreen;
using kv::UIPanelSafeFit;

TEST(MainMenuSafeAreaTest, FollowsTheSafeAreaOrFallsBackToTheWholeScreen) {
    struct Case {
        const char* what;
        Rect area;
        Rect expected;  // screen pixels
    };
    // An area counts when its width and height are above zero and it lies wholly on the screen.
    // Otherwise the whole screen is used, with no clamping: x 100 plus width 1600 ends at 1700,
    // past 1600, so the result is the full 1600 x 900.
    const Case cases[] = {
        {"notch on the left", {48, 0, 1552, 900}, {48, 0, 1552, 900}},
        {"inset on every side", {40, 20, 1500, 850}, {40, 20, 1500, 850}},
        {"whole screen", {0, 0, 1600, 900}, {0, 0, 1600, 900}},
        {"zero width", {100, 0, 0, 900}, {0, 0, 1600, 900}},
        {"zero height", {0, 0, 1600, 0}, {0, 0, 1600, 900}},
        {"past the right edge", {100, 0, 1600, 900}, {0, 0, 1600, 900}},
        {"past the top edge", {0, 10, 1600, 900}, {0, 0, 1600, 900}},
        {"negative x", {-1, 0, 1500, 900}, {0, 0, 1600, 900}},
        {"negative y", {0, -5, 1600, 800}, {0, 0, 1600, 900}},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        // The area is set after the kit is built, so the component has to pick it up during the
        // next frame.
        engine::Screen::SetSafeArea(c.area);
        kit.Frame();
        const Rect got = engine::ScreenRect(*kit.safeArea);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.what;
        EXPECT_NEAR(got.width, c.expected.width, 1e-3) << c.what;
        EXPECT_NEAR(got.height, c.expected.height, 1e-3) << c.what;
        // The placement must sit entirely in the anchors, as fractions of the screen: a left edge
        // of 48 becomes 48 / 1600 = 0.03. An offset left over would shift the rectangle on top of
        // that.
        EXPECT_EQ(kit.safeArea->offsetMin(), (engine::Vec2{0, 0})) << c.what;
        EXPECT_EQ(kit.safeArea->offsetMax(), (engine::Vec2{0, 0})) << c.what;
    }
}

TEST(MainMenuSafeAreaTest, ReappliesWhenTheScreenChangesAndWaitsOutAnEmptyScreen) {
    kvtest::KitScene kit;
    // The area is worked out from the current screen size at each call, so it stays valid after a
    // resize: at 800 wide it runs from 40 to 760.
    engine::Screen::SetSafeAreaProvider([] {
        return Rect{40, 0, static_cast<float>(engine::Screen::width()) - 80,
                    static_cast<float>(engine::Screen::height())};
    });
    kit.Frame();
    EXPECT_NEAR(kit.safeArea->anchorMin().x, 40.0f / 1600.0f, 1e-6);

    // An empty screen would mean dividing by zero to get the anchors.
    engine::Screen::SetSize(0, 0);
    kit.Frame();  // nothing to lay out against: the last anchors stay
    EXPECT_NEAR(kit.safeArea->anchorMin().x, 40.0f / 1600.0f, 1e-6);
    // The empty size is not recorded as applied either; the last width stays that of the last real
    // layout.
    EXPECT_EQ(kit.safe().GetComponent<kv::MainMenuSafeArea>()->lastWidth(), 1600);

    engine::Screen::SetSize(800, 600);
    kit.Frame();
    // Anchors kept from the 1600 wide screen would still read 0.025 here instead of 0.05.
    EXPECT_NEAR(kit.safeArea->anchorMin().x, 40.0f / 800.0f, 1e-6);
    EXPECT_NEAR(kit.safeArea->anchorMax().x, 760.0f / 800.0f, 1e-6);
    EXPECT_NEAR(kit.safeArea->anchorMax().y, 1.0f, 1e-6);
}

// A panel centred in a parent of chosen size. The parent hangs from the canvas root instead of the
// safe area, so safe-area changes do not enter into the fit.
struct FitScene {
    FitScene(engine::Vec2 parentSize, engine::Vec2 panelSize) {
        parent = &PhoneScreen::Centered("Parent", kit.root(), {0, 0}, parentSize);
        panel = &PhoneScreen::Centered("Panel", *parent, {0, 0}, panelSize);
    }
    // The settings are written right after the component is added, so call this before the next
    // Frame, where the fit is made.
    UIPanelSafeFit& AddFit(bool fill, float padding = 16) {
        auto& fit = panel->gameObject().AddComponent<UIPanelSafeFit>();
        fit.fillAvailableSpace = fill;
        fit.edgePadding = padding;
        return fit;
    }
    float Scale() const { return panel->localScale().x; }

    kvtest::KitScene kit;
    engine::RectTransform* parent = nullptr;
    engine::RectTransform* panel = nullptr;
};

TEST(UIPanelSafeFitTest, ScalesThePanelToFitItsParent) {
    struct Case {
        engine::Vec2 parent, panel;
        bool fill;
        float padding, scale;
    };
    // The scale is the smaller of (parent - 2 x padding) / panel over both axes, capped at 1
    // unless fill is set, and not below 0.1. In the first row width allows 1568 / 400 = 3.92 and
    // height 668 / 800 = 0.835, so height decides. A 40 x 40 parent leaves 8 units, which would
    // give 0.01, and a 10 x 10 one leaves less than nothing; both end at 0.1.
    const Case cases[] = {
        {{1600, 700}, {400, 800}, false, 16, (700.0f - 32) / 800},
        {{1600, 700}, {400, 800}, true, 16, (700.0f - 32) / 800},
        {{1600, 1200}, {400, 800}, false, 16, 1.0f},
        {{1600, 1200}, {400, 800}, true, 16, (1200.0f - 32) / 800},
        {{500, 1600}, {800, 400}, false, 16, (500.0f - 32) / 800},
        {{1600, 900}, {400, 800}, true, 0, 900.0f / 800},
        {{40, 40}, {400, 800}, false, 16, 0.1f},
        {{10, 10}, {400, 800}, true, 16, 0.1f},
    };
    for (const Case& c : cases) {
        FitScene s(c.parent, c.panel);
        s.AddFit(c.fill, c.padding);
        s.kit.Frame();
        EXPECT_NEAR(s.Scale(), c.scale, 1e-5)
            << c.parent.x << "x" << c.parent.y << " fill " << c.fill << " padding " << c.padding;
        EXPECT_EQ(s.panel->localScale().z, s.Scale());
    }
}

TEST(UIPanelSafeFitTest, RefitsOnlyWhenASizeChanges) {
    FitScene s({1600, 700}, {400, 800});
    s.AddFit(false);
    s.kit.Frame();
    EXPECT_NEAR(s.Scale(), 0.835f, 1e-5);

    s.panel->SetLocalScale({0.5f, 0.5f, 0.5f});  // someone else's scale, sizes unchanged
    s.kit.Frame();
    // Compared exactly: with both sizes unchanged the fit must not write the scale at all.
    EXPECT_EQ(s.Scale(), 0.5f);

    s.parent->SetSizeDelta({1600, 512});
    s.kit.Frame();
    EXPECT_NEAR(s.Scale(), 0.6f, 1e-6);  // (512 - 32) / 800
    s.panel->SetLocalScale({1, 1, 1});
    // The halved height allows 480 / 400 = 1.2, which is capped at 1 because fill is off.
    s.panel->SetSizeDelta({400, 400});
    s.kit.Frame();
    EXPECT_NEAR(s.Scale(), 1.0f, 1e-6);
}

TEST(UIPanelSafeFitTest, SkipsEmptyPanelsAndPanelsWithoutAUiParent) {
    // A width of zero cannot be divided by, so the panel keeps its scale of 1.
    FitScene s({1600, 700}, {0, 800});
    s.AddFit(false);
    s.kit.Frame();
    EXPECT_EQ(s.Scale(), 1.0f);

    // This parent is a plain object without a RectTransform, so there is no size to fit to, and
    // even a 4000 x 4000 panel stays unscaled.
    engine::GameObject& loose = engine::GameObject::Create("Loose");
    auto& rect = PhoneScreen::Centered("Panel", loose, {0, 0}, {4000, 4000});
    rect.gameObject().AddComponent<UIPanelSafeFit>();
    s.kit.Frame();
    EXPECT_EQ(rect.localScale().x, 1.0f);
}

TEST(UIPanelSafeFitTest, WaitsForTheEntryMotionAndRefitsWhenItEnds) {
    FitScene s({1600, 700}, {400, 800});
    // The motion sits on the canvas root and is added before the fit, which has to find it further
    // up the hierarchy from the panel.
    auto& motion = s.kit.root().AddComponent<kv::ConversationPanelMotion>();
    auto& fit = s.AddFit(false);
    EXPECT_EQ(fit.motion(), &motion);
    motion.Show(*s.panel);
    s.kit.Frame(0.1);
    EXPECT_TRUE(motion.IsAnimating());
    EXPECT_NE(s.Scale(), 0.835f);  // the motion's own scale, untouched by the fit
    s.kit.Frame(0.1);
    s.kit.Frame(0.1);  // the entry ends and puts the rest scale back
    EXPECT_FALSE(motion.IsAnimating());
    // The sizes have not changed since the panel was shown, so this refit has to be set off by the
    // end of the motion, not by the size check.
    s.kit.Frame();
    EXPECT_NEAR(s.Scale(), 0.835f, 1e-5);
}

}  // namespace
