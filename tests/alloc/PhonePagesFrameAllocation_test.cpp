// The street's steady frames with the phone open on its WA list of all nine contacts must not
// touch the heap: the list is built on the page switch, not redrawn by the frames after it.

#include <gtest/gtest.h>

#include "CountingNew.h"
#include "engine/core/Time.h"
#include "tests/game/phone/ui/StreetPhone.h"

namespace {

TEST(PhonePagesFrameAllocationTest, SteadyFramesWithTheWaListOpenDoNotAllocate) {
    engine::Time::SetTimeScale(1.0f);
    kv::pages_test::StreetPhone street;
    ASSERT_TRUE(street.Show(kv::PhonePage::Chats));
    // Warm up: the page's first layout and draw, its text meshes, the first save.
    street.Frames(60);
    long allocations = 0;
    {
        // Five seconds, short of the next autosave; the clock's minute turns twice.
        kv_alloc::CountAllocations count;
        street.Frames(300);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    ASSERT_NE(street.Device(), nullptr);
    EXPECT_EQ(street.Device()->Page(), kv::PhonePage::Chats) << "the list stayed open";
}

}  // namespace
