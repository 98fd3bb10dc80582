#pragma once
// The month grid of the phone's calendar: weeks run Monday to Sunday, so a month beginning on
// a Sunday starts in the last column, and a long month beginning late in the week needs a
// sixth row.

#include <array>
#include <string_view>

#include "engine/base/Calendar.h"

namespace kv {

class PhoneCalendarGrid {
public:
    struct Cell {
        int column;  // 0 Monday .. 6 Sunday
        int row;     // 0 the first week
        friend bool operator==(const Cell&, const Cell&) = default;
    };

    static const std::array<std::string_view, 7>& WeekdayHeads();
    // Where day `day` of `month` (any moment of it) stands.
    static Cell CellOf(const engine::DateTime& month, int day);
    // The number of week rows the month fills.
    static int Rows(const engine::DateTime& month);
};

}  // namespace kv
