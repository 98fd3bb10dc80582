/*
 * Drives PedestrianModelVisual in a small scene with its textures kept in memory, so that rendered
 * pixels can be checked as well as clip times. The fixture loads three models, takes the shared
 * motion clips from the first and builds walkers whose state comes from a FakeWalker the test can
 * change. A look is configured, then SelectModel gives it a model instance. After that a test
 * either advances the clip times directly or calls engine.Step, which runs a frame and updates the
 * playing clip and the picture.
 */
#include "game/player/looks/PedestrianModelVisual.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/three/Model3D.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/player/looks/CharacterModels.h"

namespace kv {
namespace {

using engine::Vec3;

// A walker of the street as the look sees it: crossing, in a sprite state, at a depth.
class FakeWalker : public PedestrianWalkerSource {
public:
    // The fields are public so that a test can change the walker between frames; the look reads
    // them through the overrides below.
    bool female = false;
    bool crossing = true;
    bool watchingDuel = false;
    State state = State::Walk;
    float scale = 1.0f;
    bool IsFemale() const override { return female; }
    bool IsCrossing() const override { return crossing; }
    bool IsWatchingDuelAtEdge() const override { return watchingDuel; }
    State AnimatorState() const override { return state; }
    float PerspectiveScale() const override { return scale; }
    float ModelWalkSpeed() const override { return 1.2f; }
};

class PedestrianLook : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetTextureStore(&textures);
        engine::GameObject& cam = engine::GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::WorldCamera>();
        camera->orthographicSize = 4.5f;
        for (const char* name : {"Pedestrian_Male_A", "Pedestrian_Male_B", "Pedestrian_Female_B"}) {
            variants.push_back(CharacterModels::Load(name));
            // A fatal failure leaves SetUp and skips the test body, so a model that did not load
            // is not dereferenced when the motion clips are taken from variants[0].
            ASSERT_TRUE(variants.back()) << "the generated model " << name << " must load";
        }
        motion = PedestrianMotionClips::From(*variants[0]);
    }
    // Runs before the fixture's members are destroyed, so the global store pointer is cleared
    // while textures still exists.
    void TearDown() override { engine::SetTextureStore(nullptr); }

    PedestrianModelVisual& Walker(FakeWalker& source, int slot, float x = 0.0f) {
        engine::GameObject& go = engine::GameObject::Create("Walker");
        go.transform().SetPosition({x, -3, 0});
        go.AddComponent<engine::SpriteRenderer>().SetSprite(
            engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f));
        auto& look = go.AddComponent<PedestrianModelVisual>();
        look.Configure(&source, variants, motion, camera, slot, 1.0f, crowd);
        return look;
    }

    // Members are destroyed in reverse order, so declaring textures before engine lets the store
    // outlive the engine and its objects.
    engine::MemoryTextureStore textures;
    engine::Engine engine;
    engine::WorldCamera* camera = nullptr;
    std::vector<PedestrianModelVisual::ModelPtr> variants;
    PedestrianMotionClips motion;
    std::vector<PedestrianModelVisual*> crowd;
};

TEST_F(PedestrianLook, TheNextWalkerWearsTheLeastWornVariant) {
    // The looks are given the addresses of their sources, so the walkers are held by pointer: a
    // vector of plain FakeWalker values would move them as it grows.
    std::vector<std::unique_ptr<FakeWalker>> sources;
    std::vector<PedestrianModelVisual*> looks;
    for (int i = 0; i < 6; ++i) {
        sources.push_back(std::make_unique<FakeWalker>());
        looks.push_back(&Walker(*sources.back(), i));
    }
    // Five walkers already crossing, spread 2/2/1 over the three variants.
    const int wearing[] = {0, 0, 1, 1, 2};
    for (int i = 0; i < 5; ++i) {
        // A list of one variant leaves SelectModel no choice, which sets up the 2/2/1 spread
        // without relying on random draws.
        looks[static_cast<std::size_t>(i)]->Configure(
            sources[static_cast<std::size_t>(i)].get(),
            {variants[static_cast<std::size_t>(wearing[i])]}, motion, camera, i, 1.0f, {});
        looks[static_cast<std::size_t>(i)]->SelectModel();
    }
    looks[5]->Configure(sources[5].get(), variants, motion, camera, 5, 1.0f, looks);
    // Repeated because the first two variants tie at 2 and a tie is settled by a random draw. From
    // the second round on this look wears variant 2 itself; counting itself would make the spread
    // 2/2/2 and let another variant win.
    for (int round = 0; round < 8; ++round) {
        looks[5]->SelectModel();
        EXPECT_EQ(looks[5]->SelectedTemplate(), variants[2].get());
    }
    // Once the third variant's wearer has left the street, every variant ties at its count.
    sources[4]->crossing = false;
    looks[5]->SelectModel();
    EXPECT_EQ(looks[5]->SelectedTemplate(), variants[2].get());
}

TEST_F(PedestrianLook, StrideFollowsTheGroundWalkedAtTheWalkersDepth) {
    FakeWalker source;
    source.scale = 0.5f;
    PedestrianModelVisual& look = Walker(source, 0);
    look.SelectModel();
    ASSERT_TRUE(look.HasInstance());
    const float length = motion.walk->length;
    // The walk may start anywhere in its clip, so the expected time is measured from this value
    // and wrapped.
    const float before = look.WalkTime();
    EXPECT_GE(before, 0.0f);
    EXPECT_LT(before, length);
    // 0.3 units at half scale are 0.6 model units: half a second at 1.2 units a second.
    look.AdvanceStride(0.3f, false);
    EXPECT_NEAR(look.WalkTime(), WrapClipTime(before + 0.5f, length), 1e-4f);
    look.AdvanceStride(0.3f, true);
    // The run has a clock of its own that starts at 0 and uses the run speed, so the walk advanced
    // above does not show in it.
    EXPECT_NEAR(look.RunTime(), 0.6f / source.ModelRunSpeed(), 1e-4f);
}

TEST_F(PedestrianLook, TheGhostMovesOnlyWhileItsHopIsInTheAir) {
    const auto ghost = CharacterModels::Load("Ghost");
    ASSERT_TRUE(ghost);
    FakeWalker source;
    PedestrianModelVisual& look = Walker(source, 0);
    const auto hop = ghost->FindClip("hop");
    ASSERT_TRUE(hop);
    look.ConfigureAmbient(&source, ghost, ghost->FindClip("idle"), hop, camera, 0);
    look.SelectModel();
    ASSERT_TRUE(look.HasInstance());
    float moved = 0.0f, airborneMoves = 0.0f;
    const float step = 1.0f / 60.0f;
    for (float t = 0.0f; t < 2.0f * hop->length; t += step) {
        // Read before the step as well as after it: a step across take-off starts on the ground,
        // and one across landing ends there, yet both may move the ghost.
        const bool wasAirborne = look.IsAmbientHopAirborne();
        const float d = look.AdvanceCrossing(step, 1.0f, 1.0f);
        moved += d;
        if (d > 1e-6f)
            airborneMoves += wasAirborne || look.IsAmbientHopAirborne() ? d : 0.0f;
    }
    // Two hops cover two clip lengths of walking at speed 1, all of it in the air.
    EXPECT_NEAR(moved, 2.0f * hop->length, 0.05f);
    EXPECT_NEAR(airborneMoves, moved, 1e-4f);
    // The stride of a walker does not apply to the ghost.
    look.AdvanceStride(1.0f, false);
    EXPECT_FLOAT_EQ(look.WalkTime(), 0.0f);
}

TEST_F(PedestrianLook, AnOnlookerAtADuelsEdgeKeepsOneFrozenPicture) {
    FakeWalker source;
    PedestrianModelVisual& look = Walker(source, 0);
    look.SelectModel();
    engine.Step(1.0 / 60);
    EXPECT_EQ(look.PlayingClip(), motion.walk.get());
    source.watchingDuel = true;
    engine.Step(1.0 / 60);  // one render of the still onlooker...
    EXPECT_TRUE(look.HasSpectatorFrame());
    EXPECT_EQ(look.PlayingClip(), motion.spectatorIdle.get());
    for (int i = 0; i < 3; ++i) {
        engine.Step(1.0 / 60);  // ...and then none while he stays
        // No new capture is made, while the quad stays enabled and goes on showing the stored
        // frame.
        EXPECT_FALSE(look.CaptureSubmitted());
        EXPECT_TRUE(look.Quad()->enabled());
    }
    source.watchingDuel = false;
    engine.Step(1.0 / 60);
    EXPECT_FALSE(look.HasSpectatorFrame());
}

TEST_F(PedestrianLook, APortraitFramesTheHeadOnTransparentMargins) {
    FakeWalker source;
    PedestrianModelVisual& look = Walker(source, 0);
    // Configured again with a single variant, so the portrait's framing is checked on the same
    // model in each run.
    look.Configure(&source, {variants[2]}, motion, camera, 0, 1.0f, {});
    look.SelectModel();
    engine.Step(1.0 / 60);
    const Vec3 cameraBefore = look.CaptureCamera().position;
    PixelRect rect;
    const engine::TexturePtr portrait = look.CapturePortrait(rect);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->Width(), PedestrianModelVisual::PortraitResolution);
    const engine::PixelImage* image = nullptr;
    engine::FilterMode filter{};
    ASSERT_TRUE(textures.Read(portrait->Id(), image, filter));
    // The head fills the middle of the picture; a few pixels of margin stay clear on every
    // side (the shoulders may reach the bottom edge).
    EXPECT_GT(rect.width, 200);
    EXPECT_GT(rect.height, 200);
    int covered = 0, edge = 0;
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x) {
            const bool opaque = image->At(x, y).a >= 32;
            covered += opaque;
            // Row 0 is the bottom, so the left, right and top borders are checked and y < 4 is
            // left out.
            if (opaque && (x < 4 || x >= image->Width() - 4 || y >= image->Height() - 4))
                ++edge;
        }
    EXPECT_GT(covered, 512 * 512 / 5);
    EXPECT_EQ(edge, 0);
    const engine::Color32 centre = image->At(256, 256);
    EXPECT_EQ(centre.a, 255) << "the face is at the centre";
    // The street's capture is as it was.
    EXPECT_EQ(look.CaptureCamera().position, cameraBefore);
    EXPECT_FLOAT_EQ(look.CaptureCamera().orthographicSize, 1.7f);
}

TEST_F(PedestrianLook, AnEmptyRenderGivesNoPortraitAndRestoresCameraAndModel) {
    FakeWalker source;
    PedestrianModelVisual& look = Walker(source, 0);
    look.modelScale = 0.0f;  // nothing of him reaches a pixel
    look.SelectModel();
    engine.Step(1.0 / 60);
    const engine::ModelClip* playing = look.PlayingClip();
    const Vec3 cameraBefore = look.CaptureCamera().position;
    // Filled with non-zero values so that the zeros expected below must have been written by
    // CapturePortrait.
    PixelRect rect{1, 2, 3, 4};
    EXPECT_EQ(look.CapturePortrait(rect), nullptr);
    EXPECT_EQ(rect.width, 0);
    EXPECT_EQ(rect.height, 0);
    EXPECT_EQ(look.CaptureCamera().position, cameraBefore);
    EXPECT_FLOAT_EQ(look.CaptureCamera().orthographicSize, 1.7f);
    EXPECT_EQ(look.PlayingClip(), playing) << "the walk goes on where it was";
    // Without a model there is no portrait either.
    FakeWalker nobody;
    // SelectModel is not called for this one, so the look has no model instance when the portrait
    // is asked for.
    PedestrianModelVisual& empty = Walker(nobody, 1);
    EXPECT_EQ(empty.CapturePortrait(rect), nullptr);
}

}  // namespace
}  // namespace kv
