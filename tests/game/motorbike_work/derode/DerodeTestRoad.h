#pragma once
// The street's road as the scene lays it out: 2.5 units deep, its top edge at y = -2.

#include "game/motorbike_work/derode/DerodeRoadRect.h"

namespace kv::testing {

inline DerodeRoadRect DerodeTestRoad() {
    DerodeRoadRect road;
    road.left = -1000.0f;
    road.width = 2000.0f;
    road.bottom = -4.5f;
    road.height = 2.5f;
    return road;
}

}  // namespace kv::testing
