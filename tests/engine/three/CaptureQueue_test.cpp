#include "engine/three/CaptureQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Counts what the queue asks of it; the worker's step runs on whichever thread draws.
class CountingClient : public CaptureClient {
public:
    void PrepareCapture() override { ++prepared; }
    void PrepareOnWorker() override { ++onWorker; }
    void CaptureDone() override { ++done; }
    int prepared = 0;
    std::atomic<int> onWorker{0};
    int done = 0;
};

class CaptureQueueTest : public ::testing::Test {
protected:
    void TearDown() override {
        CaptureQueue::SetOnDemand(false);
        CaptureQueue::Main().Withdraw(a);
        CaptureQueue::Main().Withdraw(b);
    }
    void Submit(CountingClient& client) {
        CaptureQueue::Main().Submit(client, scene, camera, &client == &a ? target : other);
    }
    Scene3D scene;
    Camera3D camera;
    RasterTarget target{8, 8};
    RasterTarget other{8, 8};
    CountingClient a;
    CountingClient b;
};

TEST_F(CaptureQueueTest, EachFrameDrawsWhatWasSubmittedOnceEvenWhenSubmittedTwice) {
    auto engine = std::make_unique<Engine>();
    Submit(a);
    Submit(a);  // the later capture replaces the earlier one
    Submit(b);
    engine->Step(1.0 / 60);
    EXPECT_EQ(a.prepared, 1);
    EXPECT_EQ(a.onWorker.load(), 1);
    EXPECT_EQ(a.done, 1);
    EXPECT_EQ(b.done, 1);
    engine->Step(1.0 / 60);
    EXPECT_EQ(a.done, 1) << "nothing submitted, nothing drawn";
    // A client that withdraws before the frame's render is not drawn nor called.
    Submit(a);
    CaptureQueue::Main().Withdraw(a);
    engine->Step(1.0 / 60);
    EXPECT_EQ(a.prepared, 1);
    // The queue follows the engine that runs now: a new one draws too.
    engine.reset();
    engine = std::make_unique<Engine>();
    Submit(b);
    engine->Step(1.0 / 60);
    EXPECT_EQ(b.done, 2);
}

TEST_F(CaptureQueueTest, OnDemandCapturesWaitForAFlush) {
    Engine engine;
    CaptureQueue::SetOnDemand(true);
    Submit(a);
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60);
    EXPECT_EQ(a.done, 0);
    EXPECT_TRUE(CaptureQueue::Main().IsPending(a));
    CaptureQueue::Main().Flush();
    EXPECT_EQ(a.prepared, 1);
    EXPECT_EQ(a.onWorker.load(), 1);
    EXPECT_EQ(a.done, 1);
    EXPECT_FALSE(CaptureQueue::Main().IsPending(a));
}

}  // namespace
}  // namespace engine
