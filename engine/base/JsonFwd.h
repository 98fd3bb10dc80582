#pragma once
// The JSON type by name only, for headers whose functions take or return a JSON value: the
// library itself (engine/base/Json.h) stays in the .cpp files that read or build one.

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

}  // namespace engine
