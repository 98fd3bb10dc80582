#pragma once
// Every recorded death, oldest first. Outlives every life; a runId occurs at most once.

#include <string_view>
#include <vector>

#include "engine/base/FieldTable.h"
#include "game/core/save/DeathRecord.h"

namespace kv {

struct DeathHistory {
    std::vector<DeathRecord> entries;

    bool Contains(std::string_view runId) const;

    bool operator==(const DeathHistory&) const = default;
};

constexpr auto Fields(engine::RecordOf<DeathHistory>) {
    using H = DeathHistory;
    return engine::FieldList(engine::Field{"entries", &H::entries}.Required());
}

}  // namespace kv
