/*
 * Pins down how a conversation panel enters and how its tap hint and close button are laid out.
 * The entry tests call Show in a paused game, feed frames of real time and compare alpha, position
 * and scale with the easing formula. They also cover how an entry ends: Completed fires once when
 * the time runs out, but not when the window is hidden or the motion is reset. The layout tests
 * place elements in a kit scene and compare screen rectangles, whose y grows upwards from the
 * bottom.
 */
#include "game/core/ui/ConversationPanelMotion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/UiQueries.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

using engine::Vec2;
using kv::ConversationPanelMotion;
using kv::PhoneScreen;

// A window root with the motion and a panel resting at (40, 60), scale 2; the game is paused.
struct MotionScene {
    MotionScene() {
        window = &PhoneScreen::Stretch("Window", kit.safe()).gameObject();
        motion = &window->AddComponent<ConversationPanelMotion>();
        panel = &PhoneScreen::Centered("Panel", *window, {40, 60}, {500, 300});
        panel->SetLocalScale({2, 2, 2});
        // The callback captures this, so a MotionScene must not be copied or moved; the tests keep
        // it as a local.
        motion->Completed.Subscribe([this] { ++completed; });
        // Scaled time stands still at zero, so a motion driven by it would never advance.
        engine::Time::SetTimeScale(0.0f);
    }
    // Dereferences the group without a check, so call it after Show, when the group is known to
    // exist.
    float Alpha() const { return motion->group()->alpha; }

    // The pointers below refer to objects built in the kit's scene, so nothing here deletes them.
    kvtest::KitScene kit;
    engine::GameObject* window = nullptr;
    ConversationPanelMotion* motion = nullptr;
    engine::RectTransform* panel = nullptr;
    int completed = 0;
};

TEST(ConversationPanelMotionTest, RisesGrowsAndFadesInOverRealTime) {
    struct Step {
        double dt;       // the frame's real duration
        float progress;  // eased: 1 - (1 - elapsed / 0.28)^3
    };
    // Each u is the fraction of time left. At 0.07 s u1 is 0.75, giving a progress of 1 - 0.75^3 =
    // 0.578; at 0.21 s u2 is 0.25, giving 0.984.
    const float u1 = 1 - 0.07f / 0.28f, u2 = 1 - 0.21f / 0.28f;
    // Each dt counts from the row before, so 0.07 and 0.14 add up to the 0.21 in u2. The zero row
    // checks the pose Show itself sets, before any frame.
    const Step steps[] = {
        {0.0, 0.0f},
        {0.07, 1 - u1 * u1 * u1},
        {0.14, 1 - u2 * u2 * u2},
    };
    MotionScene s;
    s.motion->Show(*s.panel);
    ASSERT_NE(s.motion->group(), nullptr);
    EXPECT_EQ(s.motion->group(), s.window->GetComponent<engine::CanvasGroup>());
    for (const Step& st : steps) {
        if (st.dt > 0)
            s.kit.Frame(st.dt);
        const float a = st.progress;
        EXPECT_TRUE(s.motion->IsAnimating());
        EXPECT_NEAR(s.Alpha(), a, 1e-5) << st.dt;
        EXPECT_NEAR(s.panel->anchoredPosition().x, 40, 1e-4);
        // The panel starts 38 units low at 97% of its size. At progress 0 that is y 22 and scale
        // 1.94; at 0.578 it is about y 43.97 and scale 1.975.
        EXPECT_NEAR(s.panel->anchoredPosition().y, 60 - 38 * (1 - a), 1e-4) << st.dt;
        EXPECT_NEAR(s.panel->localScale().x, 2 * (0.97f + 0.03f * a), 1e-5) << st.dt;
        EXPECT_NEAR(s.panel->localScale().z, 2 * (0.97f + 0.03f * a), 1e-5);
        // During the entry the group's controls don't respond yet, but it already keeps touches
        // from what lies behind.
        EXPECT_FALSE(s.motion->group()->interactable);
        EXPECT_TRUE(s.motion->group()->blocksRaycasts);
    }
    EXPECT_EQ(s.completed, 0);
    s.kit.Frame(0.07);  // 0.28 s of real time have passed
    EXPECT_FALSE(s.motion->IsAnimating());
    // Compared exactly, here and for the pose below: the last frame must leave the rest values
    // themselves, not an eased result close to them.
    EXPECT_EQ(s.Alpha(), 1.0f);
    EXPECT_TRUE(s.motion->group()->interactable);
    EXPECT_EQ(s.panel->anchoredPosition(), (Vec2{40, 60}));
    EXPECT_EQ(s.panel->localScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(s.completed, 1);
    s.kit.Frame(0.1);
    EXPECT_EQ(s.completed, 1);
}

TEST(ConversationPanelMotionTest, DurationHasAFloorOfOneHundredthOfASecond) {
    struct Case {
        float duration;
        double firstFrame;
        bool stillAnimating;
    };
    // Durations 0 and -1 are both raised to 0.01 s, so frames of 0.005 and 0.009 fall short and
    // one of 0.01 finishes. A duration of 0.5 is above the floor and is used as it stands.
    for (Case c : {Case{0.0f, 0.005, true}, Case{0.0f, 0.01, false}, Case{-1.0f, 0.009, true},
                   Case{0.5f, 0.3, true}, Case{0.5f, 0.5, false}}) {
        MotionScene s;
        s.motion->Show(*s.panel, c.duration);
        // Even the shortest entry doesn't finish inside Show; it takes a frame to complete.
        EXPECT_TRUE(s.motion->IsAnimating());
        s.kit.Frame(c.firstFrame);
        EXPECT_EQ(s.motion->IsAnimating(), c.stillAnimating) << c.duration << " " << c.firstFrame;
        EXPECT_EQ(s.completed, c.stillAnimating ? 0 : 1);
    }
}

TEST(ConversationPanelMotionTest, ShowingAgainMidwayKeepsTheRestPose) {
    MotionScene s;
    s.motion->Show(*s.panel);
    s.kit.Frame(0.1);
    // Makes sure the panel is really off its rest position, or keeping (40, 60) below would prove
    // nothing.
    ASSERT_NE(s.panel->anchoredPosition(), (Vec2{40, 60}));
    // Taking the rest pose from the panel again at this point would store the half-risen position,
    // and the panel would end up too low.
    s.motion->Show(*s.panel);
    EXPECT_EQ(s.motion->restPosition(), (Vec2{40, 60}));
    EXPECT_EQ(s.motion->restScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(s.Alpha(), 0.0f);  // started again
    EXPECT_NEAR(s.panel->anchoredPosition().y, 60 - 38, 1e-4);
    // The clock has started over: 0.2 s is short of 0.28, though 0.3 s have passed since the first
    // Show. Another 0.1 s ends the entry, with one completion for both calls.
    s.kit.Frame(0.2);
    EXPECT_TRUE(s.motion->IsAnimating());
    s.kit.Frame(0.1);
    EXPECT_FALSE(s.motion->IsAnimating());
    EXPECT_EQ(s.completed, 1);
}

TEST(ConversationPanelMotionTest, HidingDuringTheEntryRestoresWithoutCompleting) {
    MotionScene s;
    s.motion->Show(*s.panel);
    s.kit.Frame(0.1);
    // Cuts the entry short: the panel goes straight to its rest pose, visible and interactable.
    s.window->SetActive(false);
    EXPECT_FALSE(s.motion->IsAnimating());
    EXPECT_EQ(s.Alpha(), 1.0f);
    EXPECT_TRUE(s.motion->group()->interactable);
    EXPECT_EQ(s.panel->anchoredPosition(), (Vec2{40, 60}));
    EXPECT_EQ(s.panel->localScale(), (engine::Vec3{2, 2, 2}));
    // Coming back must not resume the entry; 0.5 s would be enough for a whole one to run out and
    // complete.
    s.window->SetActive(true);
    s.kit.Frame(0.5);
    EXPECT_EQ(s.completed, 0);
    EXPECT_EQ(s.panel->anchoredPosition(), (Vec2{40, 60}));

    s.motion->Show(*s.panel);
    s.motion->ResetMotion();
    EXPECT_FALSE(s.motion->IsAnimating());
    EXPECT_EQ(s.Alpha(), 1.0f);
    s.kit.Frame(0.5);
    EXPECT_EQ(s.completed, 0);
}

TEST(ConversationPanelMotionTest, TapHintSitsUnderTheLine) {
    kvtest::KitScene kit;
    // A line 100 units high whose bottom edge is at y = 300 on screen.
    auto& box = PhoneScreen::Box("Dialogue", kit.safe(), 100, 500, 600, 100);
    auto& line = box.gameObject().AddComponent<engine::Text>();
    line.text = "Selamat datang.";
    line.color = {0.2f, 0.3f, 0.4f, 1};
    engine::Text& hint = ConversationPanelMotion::AddTapHint(line, "Ketuk untuk lanjut");

    EXPECT_EQ(hint.gameObject().name(), "Tap Hint");
    EXPECT_EQ(hint.gameObject().parent(), &box.gameObject());
    EXPECT_EQ(hint.text, "Ketuk untuk lanjut");
    EXPECT_EQ(hint.fontSize, 18);
    EXPECT_EQ(hint.fontStyle, engine::FontStyleKind::Bold);
    EXPECT_EQ(hint.alignment, engine::TextAnchor::MiddleRight);
    EXPECT_EQ(hint.color, line.color);
    EXPECT_EQ(hint.font, line.font);
    const engine::Rect lineRect = engine::ScreenRect(box);
    const engine::Rect hintRect = engine::ScreenRect(*hint.rectTransform());
    EXPECT_NEAR(lineRect.y, 308, 1e-3);  // the line gave up 8 units at its bottom
    EXPECT_NEAR(lineRect.yMax(), 400, 1e-3);
    // The hint reaches from y 288 to 308, so 8 of its 20 units come from the line's old area and
    // 12 lie below it.
    EXPECT_NEAR(hintRect.height, 20, 1e-3);
    EXPECT_NEAR(hintRect.yMax(), 308, 1e-3);
    EXPECT_NEAR(hintRect.x, 100, 1e-3);
    EXPECT_NEAR(hintRect.width, 600, 1e-3);

    // Both switch together: the line takes touches just while the hint is shown.
    ConversationPanelMotion::SetTapHint(line, hint, false);
    EXPECT_FALSE(line.raycastTarget);
    EXPECT_FALSE(hint.gameObject().activeSelf());
    ConversationPanelMotion::SetTapHint(line, hint, true);
    EXPECT_TRUE(line.raycastTarget);
    EXPECT_TRUE(hint.gameObject().activeSelf());
}

TEST(ConversationPanelMotionTest, CloseButtonGoesToTheBoxCornerAndTheHeadingMakesRoom) {
    kvtest::KitScene kit;
    auto& box = PhoneScreen::Centered("Box", kit.safe(), {0, 0}, {800, 500});
    auto& heading = PhoneScreen::Box("Heading", box, 0, 0, 100, 30);
    // The button starts under another parent and at scale 3, so the checks show that it is moved
    // and its scale put back to 1.
    auto& other = PhoneScreen::Box("Elsewhere", kit.safe(), 0, 0, 10, 10);
    auto& close = PhoneScreen::Box("Close", other, 5, 5, 64, 48);
    close.SetLocalScale({3, 3, 3});
    PhoneScreen::Box("Later Sibling", box, 0, 0, 1, 1);

    ConversationPanelMotion::PlaceCloseButton(&close, &box, &heading);
    EXPECT_EQ(close.gameObject().parent(), &box.gameObject());
    // The last sibling is drawn over the others, so the box's content can't hide the button.
    EXPECT_EQ(close.GetSiblingIndex(), static_cast<int>(box.gameObject().childCount()) - 1);
    EXPECT_EQ(close.localScale(), (engine::Vec3{1, 1, 1}));
    const engine::Rect boxRect = engine::ScreenRect(box);
    const engine::Rect closeRect = engine::ScreenRect(close);
    EXPECT_NEAR(closeRect.xMax(), boxRect.xMax() - 16, 1e-3);
    EXPECT_NEAR(closeRect.yMax(), boxRect.yMax() - 16, 1e-3);
    EXPECT_NEAR(closeRect.width, 64, 1e-3);
    const engine::Rect headingRect = engine::ScreenRect(heading);
    EXPECT_NEAR(headingRect.x, boxRect.x + 40, 1e-3);
    // Room for the 64 wide button, its margin of 16 and another 16 between the two. With 40 kept
    // free on the left, the heading gets 664 of the box's 800 units.
    EXPECT_NEAR(headingRect.xMax(), boxRect.xMax() - (32 + 64), 1e-3);
    EXPECT_NEAR(headingRect.y, boxRect.yMax() - 76, 1e-3);
    EXPECT_NEAR(headingRect.yMax(), boxRect.yMax() - 25, 1e-3);

    // Without a button or without a box nothing happens, and the button stays where the first call
    // put it.
    ConversationPanelMotion::PlaceCloseButton(nullptr, &box, &heading);
    ConversationPanelMotion::PlaceCloseButton(&close, nullptr);
    EXPECT_EQ(close.gameObject().parent(), &box.gameObject());
}

}  // namespace
