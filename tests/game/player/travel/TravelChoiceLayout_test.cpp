/*
 * Checks the travel window's pure layout rules as tables: which of its four buttons show, where
 * they stand and how wide they are, and what Escape closes first.
 */
#include "game/player/travel/TravelChoiceLayout.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using Closes = TravelChoiceLayout::EscapeCloses;

TEST(TravelChoiceLayout, RowsForEveryForm) {
    struct Case {
        const char* form;
        bool ojek, limited;
        std::array<bool, 4> shown;
        std::array<float, 4> x;  // of the shown buttons; 0 for hidden ones
        float width;
    };
    const Case cases[] = {
        {"residential (walk, ojek)",
         true,
         true,
         {false, false, true, true},
         {0, 0, -139, 139},
         260},
        {"outskirts with his bike",
         true,
         false,
         {true, true, true, true},
         {-327, -109, 109, 327},
         204},
        {"city centre (no ojek)", false, false, {true, true, true, false}, {-278, 0, 278, 0}, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const auto row = TravelChoiceLayout::Layout(c.ojek, c.limited);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(row[i].shown, c.shown[i]) << i;
            if (!c.shown[i])
                continue;
            // Shown buttons stay centred on zero. Two or three wide ones sit 278 apart, 260 plus a
            // gap of 18; four narrow ones sit 218 apart, so the outermost is at 1.5 * 218 = 327.
            EXPECT_FLOAT_EQ(row[i].x, c.x[i]) << i;
            EXPECT_FLOAT_EQ(row[i].width, c.width) << i;
        }
    }
}

TEST(TravelChoiceLayout, EscapeClosesTheTopmostFirst) {
    // Each call drops the topmost flag of the one before, so the four results spell out the whole
    // order.
    EXPECT_EQ(TravelChoiceLayout::OnEscape(true, true, true), Closes::Confirmation);
    EXPECT_EQ(TravelChoiceLayout::OnEscape(false, true, true), Closes::PaintPopup);
    EXPECT_EQ(TravelChoiceLayout::OnEscape(false, false, true), Closes::ParkingWarning);
    EXPECT_EQ(TravelChoiceLayout::OnEscape(false, false, false), Closes::Window);
}

}  // namespace
}  // namespace kv
