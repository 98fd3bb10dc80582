/*
 * Follows a cigarette from the stock through lighting, burning, pausing and burning out, and
 * checks the smoke and the drawn cigarette on the way. The lit stick and its remaining seconds
 * live in the saved life state, while the smoking component decides in each frame whether they
 * count down and whether puffs appear. Most tests load a life with some sticks, light one by key
 * or by call, step frames of a sixtieth of a second and compare the state before and after. The
 * last test drives the puff pool alone, with its own time steps.
 */
#include "game/player/effects/PlayerSmoking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/world/LineRenderer.h"
#include "game/player/effects/CigaretteSmoke.h"
#include "tests/game/player/effects/EffectsWorld.h"

namespace kv {
namespace {

using effects_test::EffectsTest;
using engine::Key;

class SmokingTest : public EffectsTest {
protected:
    // Press and release get a frame each, so the next call is seen as a new press and not as a key
    // still held. The two frames also count as smoking time when the press lights a stick.
    void PressR() {
        engine::Input::Main().InjectKey(Key::R, true);
        Frames(1);
        engine::Input::Main().InjectKey(Key::R, false);
        Frames(1);
    }
};

TEST_F(SmokingTest, WithoutSticksNothingLightsAndTheKioskIsNamed) {
    Load();
    // Without a notice panel the notice is skipped quietly.
    smoking->SetActive(true);
    EXPECT_FALSE(smoking->IsActive());
    EXPECT_EQ(smoking->StockNotice(), "");

    engine::GameObject& panel = engine::GameObject::Create("Notice");
    auto& text = panel.AddComponent<engine::Text>();
    // From here on a refusal has somewhere to write, so the same call that was silent above now
    // leaves its text.
    smoking->ConfigureNotice(&text, &panel);
    smoking->SetActive(true);
    EXPECT_FALSE(smoking->IsActive());
    EXPECT_FALSE(Life().cigarettes.HasLit());
    EXPECT_EQ(smoking->StockNotice(), PlayerSmoking::NoStickNotice);
    EXPECT_EQ(smoking->VisiblePuffs(), 0);
}

TEST_F(SmokingTest, RLightsOneStickAndPuttingOutKeepsItForLater) {
    Load(WithSticks(2));
    PressR();
    ASSERT_TRUE(smoking->IsActive());
    // Lighting takes the stick out of the stock at once: two become one in the pack and one lit.
    EXPECT_EQ(Life().cigarettes.sticks[0], 1);
    // The lit stick is saved at once.
    EXPECT_TRUE(world.Saved().cigarettes.HasLit());
    Frames(60);
    const double left = Life().cigarettes.remainingSeconds;
    // Sixty frames burn one of the thirty seconds, and the release frame inside PressR burns a
    // little more, which brings the rest below 29.
    EXPECT_LT(left, 29.0);

    PressR();
    EXPECT_FALSE(smoking->IsActive());
    EXPECT_EQ(smoking->VisiblePuffs(), 0);
    Frames(30);
    EXPECT_DOUBLE_EQ(Life().cigarettes.remainingSeconds, left);

    // Lighting again resumes the same stick.
    smoking->SetActive(true);
    EXPECT_TRUE(smoking->IsActive());
    // The count stays at 1 because a stick that is already lit is used before a new one is taken.
    EXPECT_EQ(Life().cigarettes.sticks[0], 1);
    EXPECT_DOUBLE_EQ(Life().cigarettes.remainingSeconds, left);
}

TEST_F(SmokingTest, ItBurnsOutAfterThirtySecondsOfSmokingAndGivesEnergy) {
    Load(WithSticks(1));
    engine::GameObject& panel = engine::GameObject::Create("Notice");
    auto& text = panel.AddComponent<engine::Text>();
    smoking->ConfigureNotice(&text, &panel);
    smoking->SetActive(true);
    Frames(1794);  // 29.9 s
    EXPECT_TRUE(smoking->IsActive());
    // Set just before the end so that ordinary energy loss stays within the tolerance, and the
    // bonus of 5 lands on 100.
    Life().vitals.energy = 95;
    // 1794 + 12 frames make 30.1 s, just over the life of a stick.
    Frames(12);  // past 30 s
    EXPECT_FALSE(smoking->IsActive());
    EXPECT_FALSE(Life().cigarettes.HasLit());
    EXPECT_NEAR(Life().vitals.energy, 100.0, 0.01);
    EXPECT_EQ(smoking->StockNotice(),
              "Rokok selesai. Energi +5. Ketuk tombol rokok untuk merokok lagi.");
    EXPECT_EQ(smoking->VisiblePuffs(), 0);
    // The notice hides 4 real seconds later.
    Frames(250);
    EXPECT_EQ(smoking->StockNotice(), "");
}

TEST_F(SmokingTest, RunningAndLocksPauseTheBurningWithoutPuttingItOut) {
    Load(WithSticks(1));
    smoking->SetActive(true);
    Frames(10);
    ASSERT_TRUE(smoking->IsShowingSmoking());
    EXPECT_GT(smoking->VisiblePuffs(), 0);

    player->SetInteractionLocked(true);
    // The lock gets one frame to take effect before the remaining time is noted. Otherwise a last
    // burning frame could spoil the exact comparison below.
    Frames(1);
    const double left = Life().cigarettes.remainingSeconds;
    Frames(60);
    EXPECT_FALSE(smoking->IsShowingSmoking());
    // Active means a stick is in use; showing means he is smoking it right now. A pause ends the
    // second and leaves the first.
    EXPECT_TRUE(smoking->IsActive());
    EXPECT_DOUBLE_EQ(Life().cigarettes.remainingSeconds, left);
    EXPECT_EQ(smoking->VisiblePuffs(), 0);
    player->SetInteractionLocked(false);

    engine::Input::Main().InjectKey(Key::D, true);
    engine::Input::Main().InjectKey(Key::LeftShift, true);
    // Gives the keys time to be read and the run to start, so that the baseline is taken when the
    // burning has already stopped.
    Frames(5);
    ASSERT_TRUE(player->IsRunning());
    const double running = Life().cigarettes.remainingSeconds;
    Frames(30);
    EXPECT_DOUBLE_EQ(Life().cigarettes.remainingSeconds, running);
    engine::Input::Main().InjectKey(Key::LeftShift, false);
    Frames(30);  // walking: smoking again
    EXPECT_TRUE(smoking->IsShowingSmoking());
    // Thirty frames would burn 0.5 s. The check asks for 0.4 to leave room for the change from
    // running to walking.
    EXPECT_LT(Life().cigarettes.remainingSeconds, running - 0.4);
}

// The first puff comes in the frame the cigarette is lit, then at most one a frame and one
// every 0.12 s.
TEST_F(SmokingTest, PuffsComeAtOnceThenEveryTwelveHundredthsAtMostOneAFrame) {
    struct Case {
        double dt;
        int frames;
        int puffs;
    };
    // The wait is rounded up to whole frames and the excess is not carried over. At 0.05 s it
    // takes 3 frames, so frames 1, 4, 7 and 10 puff; at 1/60 s it takes 8, so frames 1, 9 and so
    // on to 57 give 8 puffs. At 0.25 s each frame is long enough for one, and 4 frames give 4.
    for (const Case c : {Case{0.05, 10, 4}, Case{1.0 / 60.0, 60, 8}, Case{0.25, 4, 4}}) {
        SCOPED_TRACE(c.dt);
        Load(WithSticks(1));
        smoking->SetActive(true);
        Frames(1, c.dt);
        EXPECT_EQ(smoking->PuffsEmitted(), 1);
        Frames(c.frames - 1, c.dt);
        EXPECT_EQ(smoking->PuffsEmitted(), c.puffs);
        // Clears the scene so that the next case starts with its own stick and a puff count of
        // zero.
        world.eng().scenes().UnloadAll();
    }
}

TEST_F(SmokingTest, PuffsRiseFromTheCigaretteTipAndDriftTheWayHeFaces) {
    Load(WithSticks(1));
    smoking->SetActive(true);
    Frames(1);
    ASSERT_TRUE(cigarette->HasTip());
    const auto& first = smoking->Smoke()->Puffs()[0];
    // The tip: the mouth plus (0.16, -0.025) in the player's space.
    const engine::Vec3 tip = sprite->transform().TransformPoint(
        {effects_test::kMouth.x + 0.16f, effects_test::kMouth.y - 0.025f, 0});
    EXPECT_NEAR(first.origin.x, tip.x, 1e-4f);
    EXPECT_NEAR(first.origin.y, tip.y, 1e-4f);
    EXPECT_EQ(first.facing, 1.0f);
    Frames(30);
    // Measured from the puff's own origin, so the result is drift alone and not the place of the
    // mouth.
    const float rightDrift = first.renderer->transform().position().x - first.origin.x;

    sprite->SetFlipX(true);
    // Old puffs keep the facing they were emitted with, so they are cleared before looking for one
    // that faces left. Eight frames cover the 0.12 s wait, which is 7.2 frames long.
    smoking->ClearSmoke();
    Frames(8);
    const CigaretteSmoke::Puff* left = nullptr;
    for (const auto& p : smoking->Smoke()->Puffs()) {
        // The pool also holds slots that are not showing, so a matching facing is not enough.
        if (p.renderer->enabled() && p.facing < 0)
            left = &p;
    }
    ASSERT_NE(left, nullptr);
    // Flipping the sprite leaves its transform alone, so the mirrored tip is found by negating x
    // in local space.
    const engine::Vec3 mirrored = sprite->transform().TransformPoint(
        {-(effects_test::kMouth.x + 0.16f), effects_test::kMouth.y - 0.025f, 0});
    EXPECT_NEAR(left->origin.x, mirrored.x, 1e-4f);
    EXPECT_GT(rightDrift, 0.0f);
}

TEST_F(SmokingTest, TheCigaretteSitsAtTheMouthOnlyOnItsFrames) {
    Load(WithSticks(1));
    smoking->SetActive(true);
    Frames(1);
    ASSERT_NE(cigarette->Paper(), nullptr);
    EXPECT_TRUE(cigarette->Paper()->enabled());
    EXPECT_TRUE(cigarette->Ember()->enabled());
    EXPECT_NEAR(cigarette->Paper()->points()[0].x, effects_test::kMouth.x, 1e-5f);
    // The ember's far end lies 0.17 from the mouth, slightly beyond the 0.16 at which smoke
    // starts.
    EXPECT_NEAR(cigarette->Ember()->points()[1].x, effects_test::kMouth.x + 0.17f, 1e-5f);
    EXPECT_EQ(cigarette->Paper()->sortingOrder(), sprite->sortingOrder() + 3);

    sprite->SetFlipX(true);
    Frames(1);
    EXPECT_NEAR(cigarette->Ember()->points()[1].x, -(effects_test::kMouth.x + 0.17f), 1e-5f);

    sprite->SetSprite(standingFrame);  // a frame without the cigarette at the mouth
    Frames(1);
    EXPECT_FALSE(cigarette->Paper()->enabled());
    // On a frame without a known mouth the position goes back to zero and does not keep its last
    // value.
    EXPECT_EQ(cigarette->Mouth(), engine::Vec3(0, 0, 0));
}

TEST(CigaretteSmokeTest, AFullPoolRestartsItsOldestPuff) {
    session_test::SessionWorld world;
    world.RegisterBare("Smoke");
    world.Load("Smoke");
    CigaretteSmoke smoke(nullptr, nullptr, "Smoke", 3);
    // Leaves the three puffs at ages 1.5, 1.0 and 0.5, so slot 0 is the oldest when the fourth
    // puff needs a place.
    for (int i = 0; i < 3; ++i) {
        smoke.Emit({static_cast<float>(i), 0, 0}, 1, 1);
        smoke.Advance(0.5f);
    }
    EXPECT_EQ(smoke.VisiblePuffs(), 3);
    smoke.Emit({9, 0, 0}, 1, 1);
    EXPECT_EQ(smoke.VisiblePuffs(), 3);
    EXPECT_EQ(smoke.Puffs()[0].origin.x, 9.0f);  // the oldest slot
    EXPECT_EQ(smoke.Puffs()[0].age, 0.0f);
    EXPECT_FLOAT_EQ(smoke.Puffs()[1].age, 1.0f);

    // A puff lives 2.6 s, rising 1.05 units (times its scale) and fading to nothing.
    smoke.Advance(1.5f);
    EXPECT_EQ(smoke.VisiblePuffs(), 3);
    smoke.Advance(0.2f);
    EXPECT_EQ(smoke.VisiblePuffs(), 2);  // 2.7 s old: gone
    // Slot 0 reaches 2.59 s and slot 2 passes the limit at 3.09, so the restarted puff is the one
    // left.
    smoke.Advance(0.89f);
    EXPECT_EQ(smoke.VisiblePuffs(), 1);
    const CigaretteSmoke::Puff& last = smoke.Puffs()[0];
    EXPECT_NEAR(last.renderer->transform().position().y, 1.05f * 2.59f / 2.6f, 1e-3f);
    EXPECT_LT(last.renderer->color().a, 0.02f);
    smoke.Destroy();
    EXPECT_EQ(smoke.VisiblePuffs(), 0);
}

}  // namespace
}  // namespace kv
