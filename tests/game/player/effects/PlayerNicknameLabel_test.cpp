/*
 * Checks the name label over a character through the same canvas the game's HUD would use. A test
 * loads the effects world, builds a canvas, creates the label on it and steps frames, since text,
 * position and visibility are read back after the label has had a frame to update. Changes are
 * made to the session, the player or his sprite, so the checks cover the path from that state to
 * the drawn text.
 */
#include "game/player/effects/PlayerNicknameLabel.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/GamePlay.h"
#include "tests/game/player/effects/EffectsWorld.h"

namespace kv {
namespace {

using effects_test::EffectsTest;

class NicknameLabelTest : public EffectsTest {
protected:
    // Needs Load() first, because session and player are handed to the label. The one frame at the
    // end lets the label place itself before a test reads it.
    PlayerNicknameLabel& MakeLabel() {
        engine::GameObject& root = engine::GameObject::Create("HUD");
        engine::RectTransform::Of(root);
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::CanvasScaler>();
        PlayerNicknameLabel* label =
            PlayerNicknameLabel::Create(session, player, root.GetComponent<engine::Canvas>());
        EXPECT_NE(label, nullptr);
        Frames(1);
        return *label;
    }
    engine::Vec2 Shown(const PlayerNicknameLabel& label) {
        return label.gameObject().GetComponent<engine::RectTransform>()->anchoredPosition();
    }
    // Body and transform are moved together so that neither pulls the player back to the other's
    // old place. The height stays at -3, so just the horizontal position changes.
    void MoveTo(float x) {
        player->Body()->SetPosition({x, -3});
        player->transform().SetPosition({x, -3, 0});
        Frames(1);
    }
};

TEST_F(NicknameLabelTest, TheLabelFollowsThePlayerAndReadsHisNickname) {
    Load();
    PlayerNicknameLabel& label = MakeLabel();
    // The label's height: the top of the frame (1.9 units tall, feet 6 px above its bottom).
    EXPECT_NEAR(label.OnFootLabelHeight(), (380.0f - 6.0f) / 200.0f, 1e-4f);
    EXPECT_TRUE(label.Label()->enabled());
    EXPECT_EQ(label.Label()->text, "Udin");
    const engine::Vec2 before = Shown(label);
    // Over the head (scaled by the road's perspective) and 0.12 above it: 100 canvas units a
    // world unit on a 900-high view of 9 units centred at y = -0.8.
    const float scale = player->transform().lossyScale().y;
    EXPECT_LT(scale, 1.0f);
    // 1.87 is the 374 px from feet to frame top at 200 px a unit. With a scale of 0.9 this gives
    // (-3 + 1.683 + 0.12 + 0.8) * 100 = -39.7, a little below the canvas centre.
    EXPECT_NEAR(before.y, (-3.0f + 1.87f * scale + 0.12f + 0.8f) * 100.0f, 0.5f);

    MoveTo(2.0f);
    // Two world units at 100 canvas units each.
    EXPECT_NEAR(Shown(label).x - before.x, 200.0f, 0.5f);
    session->SetNickname("Joko");
    Frames(1);
    EXPECT_EQ(label.Label()->text, "Joko");
}

TEST_F(NicknameLabelTest, WindowsOfTheHudCoverTheLabel) {
    Load();
    engine::GameObject& root = engine::GameObject::Create("HUD");
    engine::RectTransform::Of(root);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>();
    // The HUD's safe area, with its windows, is built before the label.
    engine::RectTransform::Create("Safe Area", &root);
    // The canvas already has a child here, so a label simply appended would end up at index 1, on
    // top of the windows.
    PlayerNicknameLabel* label =
        PlayerNicknameLabel::Create(session, player, root.GetComponent<engine::Canvas>());
    ASSERT_NE(label, nullptr);
    // Children draw in order, so the label must come first to lie under the windows.
    EXPECT_EQ(root.GetChild(0), &label->gameObject());
    EXPECT_EQ(root.GetChild(1)->name(), "Safe Area");
}

TEST_F(NicknameLabelTest, TheLabelHidesInSleepInDeathAndOffScreen) {
    Load();
    PlayerNicknameLabel& label = MakeLabel();
    ASSERT_TRUE(label.Label()->enabled());

    session->SetSleepInProgress(true);
    Frames(1);
    EXPECT_FALSE(label.Label()->enabled());
    session->SetSleepInProgress(false);
    Frames(1);
    EXPECT_TRUE(label.Label()->enabled());

    // Half of the view is 8 units, so 12 lies well past its right edge.
    MoveTo(12.0f);  // the view is 16 units wide around x = 0
    EXPECT_FALSE(label.Label()->enabled());
    MoveTo(0.0f);
    EXPECT_TRUE(label.Label()->enabled());

    sprite->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(label.Label()->enabled());
    // Enabled again with no frame in between: in the next frame health is the one reason left to
    // hide the label.
    sprite->SetEnabled(true);

    Life().vitals.hp = 0;
    Frames(1);
    EXPECT_FALSE(label.Label()->enabled());
}

TEST_F(NicknameLabelTest, APlayerWithoutAFrameGetsTheDefaultHeight) {
    Load();
    // The picture goes before the label is created, so there is no frame to measure at any point.
    sprite->SetSprite(nullptr);
    EXPECT_FLOAT_EQ(MakeLabel().OnFootLabelHeight(), PlayerNicknameLabel::DefaultLabelHeight);
}

TEST_F(NicknameLabelTest, ASpeechLineGrowsUpwardAboveTheName) {
    Load();
    engine::GameObject& root = engine::GameObject::Create("HUD");
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // This overload takes a sprite and a fixed name, so the text comes from the caller and not
    // from the session's nickname.
    PlayerNicknameLabel* bot = PlayerNicknameLabel::Create(session, sprite, &canvas, "Rina");
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->Label()->text, "Rina");
    bot->SetSpeech("Permisi");
    auto* rect = bot->gameObject().GetComponent<engine::RectTransform>();
    EXPECT_EQ(bot->Label()->text, "Permisi\nRina");
    // One line is 38 high and the speech line adds 34. With the pivot on the bottom edge, the
    // extra height goes upward and the name keeps its place.
    EXPECT_EQ(rect->sizeDelta(), engine::Vec2(360, 72));
    EXPECT_EQ(rect->pivot(), engine::Vec2(0.5f, 0));
    bot->SetSpeech("");
    EXPECT_EQ(bot->Label()->text, "Rina");
    EXPECT_EQ(rect->sizeDelta(), engine::Vec2(360, 38));
    // Without a canvas no label is made and the caller gets null, so callers have to check the
    // result.
    EXPECT_EQ(PlayerNicknameLabel::Create(session, player, nullptr), nullptr);
}

}  // namespace
}  // namespace kv
