#include "game/motorbike_work/ojol/OjolCrashLatch.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// One letter a frame: 'o' overturned with the passenger thrown, 'x' overturned with no
// passenger (yet), '_' upright.
int CrashesIn(const std::string& frames) {
    OjolCrashLatch latch;
    int crashes = 0;
    for (char f : frames)
        crashes += latch.Observe(f != '_', f == 'o') ? 1 : 0;
    return crashes;
}

TEST(OjolCrashLatch, OneCrashPerOverturnWithAPassenger) {
    struct Case {
        const char* frames;
        int crashes;
    };
    const Case cases[] = {
        {"oooooooooooooooooooo", 1},  // lying on the road for many frames
        {"__oooo__oooo__", 2},        // up again, then another fall
        {"xxxoooo", 1},               // the passenger lands a few frames after the bike
        {"xxxxxx", 0},                // a fall with nobody aboard
        {"oooxxxooo", 1},             // still the same fall while the bike lies there
        {"____", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        EXPECT_EQ(CrashesIn(c.frames), c.crashes);
    }
}

}  // namespace
}  // namespace kv
