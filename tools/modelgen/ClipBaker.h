#pragma once
// ClipBaker: turns a recipe clip (eased keys of bone rotations in degrees, or a gait of foot
// paths) into frames of local bone rotations and positions at the clip's frame rate, the form a
// glTF animation stores.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "tools/modelgen/ModelRecipe.h"

namespace kv::modelgen {

struct BakedClip {
    std::string name;
    float fps = 30;
    float length = 1;
    bool loop = false;
    std::vector<float> times;                    // frame times, 0 .. length
    std::vector<std::vector<engine::Quat>> rot;  // [bone][frame]
    std::vector<std::vector<engine::Vec3>> pos;  // [bone][frame]; empty: the rest offset
    std::vector<ClipEvent> events;
    std::optional<float> stride;  // metres of ground per cycle, for gaits
};

BakedClip BakeClip(const ModelRecipe& recipe, const ClipDef& clip, float scale);

}  // namespace kv::modelgen
