#pragma once
// What a shop window needs to know about the place it is opened at: the place dispatcher hands
// this over instead of its own place points, so the windows do not depend on the street.

#include <string>

namespace kv {

struct ShopPlace {
    std::string id;           // the location id ("Warteg", "KelontongHighway", ...)
    std::string displayName;  // shown in the window's heading
    std::string keeperName;   // who serves behind the counter
    bool cashOnly = false;    // takes no tab
    bool open = true;         // within its opening hours
};

}  // namespace kv
