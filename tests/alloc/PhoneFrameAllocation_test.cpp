// A steady street frame with the phone open on its home screen (the status bar, the badges, the
// clock and the Wi-Fi search running every frame) must not touch the heap.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/core/Time.h"
#include "game/phone/ui/PhoneShell.h"
#include "game/phone/ui/PlayerPhoneUI.h"
#include "game/shops/phone/PhoneShopCounter.h"
#include "tests/support/MemoryGamePlay.h"

namespace {

void Play(kv_test::MemoryGamePlay& game, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60)
        game.engine.Step(1.0 / 60);
}

TEST(PhoneFrameAllocationTest, FramesWithThePhoneOnHomeDoNotAllocate) {
    engine::Time::SetTimeScale(1.0f);
    kv_test::MemoryGamePlay game;
    ASSERT_NE(game.session, nullptr);
    // This binary links the game's parts only as far as it refers to them: the phone joins the
    // street here as its scene part does in the game.
    auto* phone = game.session->gameObject().GetComponent<kv::PlayerPhoneUI>();
    if (phone == nullptr)
        phone = kv::PlayerPhoneUI::Install(*game.session);
    ASSERT_NE(phone, nullptr);
    // The cheapest phone, bought for cash on the live record.
    kv::RentalGameState& life = game.session->State();
    life.money = 600'000;
    kv::PhoneShopCounter counter;
    counter.Open(life);
    counter.Select(life, 0);
    ASSERT_TRUE(counter.Buy(life, false).changed);
    Play(game, 0.5);
    phone->Open();
    ASSERT_TRUE(phone->Shell() && phone->Shell()->IsDeviceOpen());
    // Warm up: the layer's first layout and draw, text meshes at their size.
    Play(game, 1.0);
    long allocations = 0;
    {
        // The game minute turns twice: the status clock and the home clock are rewritten.
        kv_alloc::CountAllocations count;
        Play(game, 6.0);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_TRUE(phone->Shell()->IsDeviceOpen());
}

}  // namespace
