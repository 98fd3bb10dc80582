#include "engine/world/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/world/Physics2D.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// An engine with one loaded, empty scene to put bodies in.
class BodyWorld {
public:
    BodyWorld() {
        engine.clock().SetFixedDeltaTime(kStep);
        engine.scenes().RegisterScene("Street", [](Scene&) {});
        engine.scenes().LoadScene("Street");
        engine.Step(0.0);
    }
    Rigidbody2D& AddBody(Vec3 at, Vec2 velocity) {
        GameObject& o = GameObject::Create("body");
        o.transform().SetPosition(at);
        Rigidbody2D& body = o.AddComponent<Rigidbody2D>();
        body.SetVelocity(velocity);
        return body;
    }
    Physics2D& physics() { return Physics2D::For(engine); }

    Engine engine;
};

struct StepCase {
    const char* name;
    std::vector<double> frames;      // real frame deltas
    std::vector<int> stepsPerFrame;  // fixed steps each frame should take
};

class FixedStepBodyTest : public ::testing::TestWithParam<StepCase> {};

// A body moves by exactly velocity * step per step taken, never by the frame's own delta; the
// distance it reports is the same |v| * step per step.
TEST_P(FixedStepBodyTest, MovesByVelocityTimesStepForEachStepTaken) {
    const StepCase& c = GetParam();
    BodyWorld world;
    Rigidbody2D& body = world.AddBody({1, 2, 7}, {3, -4});  // 5 units a second
    int total = 0;
    for (std::size_t f = 0; f < c.frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        world.engine.Step(c.frames[f]);
        EXPECT_EQ(world.physics().stepsThisFrame(), c.stepsPerFrame[f]);
        total += c.stepsPerFrame[f];
        EXPECT_NEAR(body.position().x, 1 + 3 * kStep * total, 1e-5);
        EXPECT_NEAR(body.position().y, 2 - 4 * kStep * total, 1e-5);
        EXPECT_NEAR(body.travelledDistance(), 5.0 * kStep * total, 1e-6);
        if (total > 0) {
            EXPECT_FLOAT_EQ(body.lastStepDistance(), 5 * kStep);
        }
        const Vec3 shown = body.transform().position();
        EXPECT_EQ(shown.x, body.position().x);
        EXPECT_EQ(shown.y, body.position().y);
        EXPECT_EQ(shown.z, 7) << "depth is the scene's, not the body's";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepBodyTest,
    ::testing::Values(StepCase{"NoStepInShortFrames", {0.005, 0.005, 0.005}, {0, 0, 0}},
                      StepCase{"OneStepAFrame", {0.02, 0.02, 0.02}, {1, 1, 1}},
                      StepCase{"SeveralStepsInALongFrame", {0.1, 0.01, 0.05}, {5, 0, 3}},
                      StepCase{"LeftoverAddsUp", {0.015, 0.015, 0.015, 0.015}, {0, 1, 1, 1}},
                      // A stall is capped by the clock (1/3 s), so it cannot run away.
                      StepCase{"StallIsCapped", {2.0}, {16}}),
    [](const auto& param) { return std::string(param.param.name); });

// Game FixedUpdate sees the pose before the step moves the body; Update sees every step done.
TEST(Physics2DTest, StepsRunAfterFixedUpdateAndBeforeUpdate) {
    struct Watcher : Component {
        Rigidbody2D* body = nullptr;
        std::vector<std::string>* seen = nullptr;
        void FixedUpdate() override { Note("fixed"); }
        void Update() override { Note("update"); }
        void LateUpdate() override { Note("late"); }
        void Note(const char* pass) {
            seen->push_back(std::string(pass) + " " + std::to_string(body->position().x));
        }
    };
    BodyWorld world;
    Rigidbody2D& body = world.AddBody({0, 0, 0}, {1, 0});
    std::vector<std::string> seen;
    Watcher& w = body.gameObject().AddComponent<Watcher>();
    w.body = &body;
    w.seen = &seen;
    world.engine.Step(0.04);
    EXPECT_EQ(seen, (std::vector<std::string>{"fixed 0.000000", "fixed 0.020000", "update 0.040000",
                                              "late 0.040000"}));
}

// The transform shows the pose between the last two steps by the part of a step owed, also in
// frames that take no step; the body itself keeps the simulated pose.
TEST(Physics2DTest, InterpolatedBodyShowsThePoseBetweenSteps) {
    BodyWorld world;
    Rigidbody2D& smooth = world.AddBody({0, 0, 3}, {1, 0});
    smooth.SetInterpolation(Rigidbody2D::Interpolation::Interpolate);
    Rigidbody2D& exact = world.AddBody({0, 0, 3}, {1, 0});

    struct Frame {
        double delta;
        float shown;  // x of the interpolated transform
        float body;   // x of both bodies
    };
    const Frame frames[] = {
        {0.03, 0.01f, 0.02f},    // one step, half a step owed: halfway from 0 to 0.02
        {0.005, 0.015f, 0.02f},  // no step: the pose still moves on with the fraction
        {0.005, 0.02f, 0.04f},   // one step, nothing owed: the start pose of that step
    };
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.delta);
        world.engine.Step(f.delta);
        EXPECT_NEAR(smooth.transform().position().x, f.shown, 1e-5);
        EXPECT_NEAR(smooth.position().x, f.body, 1e-6);
        EXPECT_NEAR(exact.transform().position().x, f.body, 1e-6);
        EXPECT_EQ(smooth.transform().position().z, 3);
    }
}

// Placing a body (or its object) is a jump, not a move: no distance, no smear between the old
// and the new place. Its rotation is never touched.
TEST(Physics2DTest, PlacingABodyIsNotCountedAsTravel) {
    BodyWorld world;
    Rigidbody2D& body = world.AddBody({0, 0, 0}, {2, 0});
    body.SetInterpolation(Rigidbody2D::Interpolation::Interpolate);
    body.transform().SetEulerAngles({0, 0, 30});
    world.engine.Step(0.02);
    ASSERT_NEAR(body.travelledDistance(), 0.04, 1e-6);

    body.SetPosition({10, 1});
    EXPECT_EQ(body.transform().position().x, 10);
    world.engine.Step(0.03);  // one step, half owed
    EXPECT_NEAR(body.position().x, 10.04f, 1e-5);
    EXPECT_NEAR(body.transform().position().x, 10.02f, 1e-5);
    EXPECT_NEAR(body.travelledDistance(), 0.08, 1e-6);

    // Moving the object itself is taken up by the body at the next step.
    body.transform().SetPosition({-5, 2, 0});
    world.engine.Step(0.01);  // completes the owed step
    EXPECT_NEAR(body.position().x, -4.96f, 1e-5);
    EXPECT_NEAR(body.position().y, 2, 1e-6);
    EXPECT_NEAR(body.travelledDistance(), 0.12, 1e-6);
    EXPECT_NEAR(body.transform().eulerAngles().z, 30, 1e-3);
}

// The street scales its characters by depth every frame; that must not be taken for placing the
// body at its (interpolated, one step behind) transform, or it would lose distance each frame.
TEST(Physics2DTest, ScalingAnInterpolatedBodyEachFrameKeepsItsTravel) {
    struct DepthScale : Component {
        void Update() override {
            const float s = 1.0f - 0.01f * static_cast<float>(frame++ % 5);
            transform().SetLocalScale({s, s, s});
        }
        int frame = 0;
    };
    BodyWorld world;
    Rigidbody2D& body = world.AddBody({0, 0, 0}, {2.3f, 0});
    body.SetInterpolation(Rigidbody2D::Interpolation::Interpolate);
    body.gameObject().AddComponent<DepthScale>();
    for (int i = 0; i < 60; ++i)
        world.engine.Step(1.0 / 60.0);  // one second: 50 steps
    EXPECT_NEAR(body.position().x, 2.3f, 1e-4);
    EXPECT_NEAR(body.travelledDistance(), 2.3, 1e-4);
}

TEST(Physics2DTest, DisabledOrDestroyedBodiesStandStill) {
    BodyWorld world;
    Rigidbody2D& parked = world.AddBody({1, 1, 0}, {1, 0});
    Rigidbody2D& gone = world.AddBody({0, 0, 0}, {1, 0});
    parked.SetEnabled(false);
    Destroy(&gone.gameObject());
    world.engine.Step(0.1);
    EXPECT_EQ(parked.position().x, 1);
    EXPECT_EQ(world.physics().bodyCount(), 0u);

    // Enabled again, it starts from where its object stands.
    parked.transform().SetPosition({4, 0, 0});
    parked.SetEnabled(true);
    world.engine.Step(0.02);
    EXPECT_NEAR(parked.position().x, 4.02f, 1e-5);
}

TEST(Physics2DTest, StepLengthIsTheEnginesFixedStep) {
    BodyWorld world;
    world.engine.clock().SetFixedDeltaTime(0.01f);
    Rigidbody2D& body = world.AddBody({0, 0, 0}, {1, 0});
    world.engine.Step(0.05);
    EXPECT_FLOAT_EQ(world.physics().stepSeconds(), 0.01f);
    EXPECT_EQ(world.physics().stepsThisFrame(), 5);
    EXPECT_FLOAT_EQ(body.lastStepDistance(), 0.01f);
    EXPECT_FLOAT_EQ(world.physics().stepRealSeconds(), 0.01f);

    // At double speed a step is half as much real time, and twice as many run a real second.
    world.engine.clock().SetTimeScale(2);
    EXPECT_FLOAT_EQ(world.physics().stepRealSeconds(), 0.005f);
    world.engine.Step(0.05);
    EXPECT_EQ(world.physics().stepsThisFrame(), 10);
    world.engine.clock().SetTimeScale(0);
    EXPECT_EQ(world.physics().stepRealSeconds(), 0);
}

// Each engine has its own bodies: a world must not outlive its engine, even when the next
// engine is made at the same address.
TEST(Physics2DTest, ANewEngineGetsItsOwnWorld) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto world = std::make_unique<BodyWorld>();
        Rigidbody2D& body = world->AddBody({0, 0, 0}, {1, 0});
        world->engine.Step(0.02);
        EXPECT_NEAR(body.position().x, 0.02f, 1e-6);
        EXPECT_EQ(Physics2D::For(world->engine).bodyCount(), 1u);
    }
}

}  // namespace
