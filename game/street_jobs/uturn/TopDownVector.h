#pragma once
// A point or direction on the flat plane of the U-turn road: x along the road, y across it.
// Single precision, as every pose and distance of the traffic model is: the engine's plain 2D
// vector, which the model's rules may use like any record.

#include "engine/base/Math.h"

namespace kv {

using TopDownVector = engine::Vec2;

}  // namespace kv
