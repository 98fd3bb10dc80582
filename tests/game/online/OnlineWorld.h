#pragma once
// A running engine with the advert service on the stand-in network and a clock the test moves
// by hand, so that lifetimes and retries of thousands of seconds pass in a few frames.

#include <gtest/gtest.h>

#include "engine/core/MainThread.h"
#include "game/core/save/LifeSaveWriter.h"
#include "game/online/AdMobService.h"
#include "game/online/GameplayTransitionAds.h"
#include "platform/AdvertStandIn.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv::online_test {

inline double g_now = 0.0;

class OnlineWorld {
public:
    OnlineWorld() {
        g_now = 1000.0;
        ads().Reset();
        ads().SetLoadDelay(0.0);
        AdMobService::ResetStatics();
        GameplayTransitionAds::Reset();
        AdMobService::SetNowSource([] { return g_now; });
        world.RegisterBare("Street");
        world.Load("Street");
    }
    ~OnlineWorld() {
        ads().Quiesce();
        engine::MainThread::Clear();
        AdMobService::SetNowSource(nullptr);
        ads().Reset();
    }
    OnlineWorld(const OnlineWorld&) = delete;
    OnlineWorld& operator=(const OnlineWorld&) = delete;

    static AdvertStandIn& ads() { return AdvertStandIn::Shared(); }
    // Creates the service and lets consent, initialisation and the first loads come back.
    AdMobService& Start() {
        AdMobService::EnsureCreated();
        Settle();
        EXPECT_NE(AdMobService::Instance(), nullptr);
        return *AdMobService::Instance();
    }
    // Frames until every answer of the stand-in has reached the main thread and been handled.
    void Settle(int frames = 4) {
        for (int i = 0; i < frames; ++i) {
            ads().Quiesce();
            LifeSaveWriter::Shared().Flush();  // receipts and aids are written there
            world.Step();
        }
    }
    void Pass(double seconds) {
        g_now += seconds;
        Settle();
    }

    session_test::SessionWorld world;
};

}  // namespace kv::online_test
