#pragma once
// Every recorded death, oldest first. Outlives every life; a runId occurs at most once.

#include <string_view>
#include <vector>

#include "engine/base/Json.h"
#include "game/core/save/DeathRecord.h"

namespace kv {

struct DeathHistory {
    std::vector<DeathRecord> entries;

    bool Contains(std::string_view runId) const;

    bool operator==(const DeathHistory&) const = default;
};

void to_json(engine::Json& j, const DeathHistory& h);
void from_json(const engine::Json& j, DeathHistory& h);

}  // namespace kv
