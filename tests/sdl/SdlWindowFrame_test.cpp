/*
 * Checks the two size rules of the game window against tables of worked cases. OpeningSize picks
 * how large the window opens inside the usable desktop area, and GameArea places the drawn frame
 * inside the window that results. Both tests loop over their table and print the inputs of a
 * failing case.
 */
#include "engine/sdl/SdlWindowFrame.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Without an asked size, the row's 1600 x 900 is no cap: 1040 - 30 = 1010 high gives 1010 * 16 / 9
// = 1795.6, cut to 1795. An asked size that is too large shrinks by its tighter side: 768 / 900
// turns 600 x 900 into 512 x 768.
TEST(SdlWindowFrame, OpensAtTheLargestSixteenByNineTheUsableAreaHolds) {
    struct Case {
        int usableW, usableH, decorW, decorH;
        int askedW, askedH;
        bool asked;
        FrameRect size;
    } cases[] = {
        {1366, 768, 0, 0, 1600, 900, false, {0, 0, 1365, 768}},     // height bound
        {1024, 600, 0, 0, 1600, 900, false, {0, 0, 1024, 576}},     // width bound
        {1920, 1040, 0, 30, 1600, 900, false, {0, 0, 1795, 1010}},  // the title bar counts
        {1366, 768, 0, 0, 1280, 720, true, {0, 0, 1280, 720}},      // an asked size that fits
        {1366, 768, 0, 0, 1600, 900, true, {0, 0, 1365, 768}},      // shrunk, shape kept
        {1366, 768, 0, 0, 600, 900, true, {0, 0, 512, 768}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlWindowFrame::OpeningSize(c.usableW, c.usableH, c.decorW, c.decorH, c.askedW,
                                              c.askedH, c.asked),
                  c.size)
            << c.usableW << "x" << c.usableH << " asked " << c.askedW << "x" << c.askedH;
    }
}

TEST(SdlWindowFrame, TheGameKeepsItsLandscapeFrameInAnyWindow) {
    struct Case {
        int w, h;
        FrameRect area;
    } cases[] = {
        {1600, 900, {0, 0, 1600, 900}},     // inside the range: the whole window
        {1024, 600, {0, 0, 1024, 600}},     // 1.71
        {600, 900, {0, 274, 600, 352}},     // tall: bars above and below
        {1600, 1200, {0, 129, 1600, 941}},  // 4:3
        {3000, 900, {420, 0, 2160, 900}},   // very wide: bars at the sides
    };
    for (const Case& c : cases) {
        const FrameRect a = SdlWindowFrame::GameArea(c.w, c.h);
        EXPECT_EQ(a, c.area) << c.w << "x" << c.h;
        // Sides are cut to whole pixels, so 600 / 352 gives 1.705 and the bounds need a little
        // slack.
        const double aspect = static_cast<double>(a.width) / a.height;
        EXPECT_GE(aspect, SdlWindowFrame::kMinAspect - 0.01);
        EXPECT_LE(aspect, SdlWindowFrame::kMaxAspect + 0.01);
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, c.w);
        EXPECT_LE(a.y + a.height, c.h);
    }
}

}  // namespace
}  // namespace engine
