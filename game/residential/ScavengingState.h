#pragma once
// Which scavenging spots of the residential blocks have been used, so that a used spot stays
// empty for one game day.

#include <cstdint>
#include <vector>

#include "engine/base/FieldTable.h"

namespace kv {

struct ScavengedBlock {
    std::int64_t id = 0;
    std::int32_t used = 0;  // bit i = spot i used (pickups 0..4, bins 5 and 6)
    double refreshAt = 0.0;
    friend bool operator==(const ScavengedBlock&, const ScavengedBlock&) = default;
};

struct ScavengingState {
    static constexpr std::size_t MaxBlocks = 256;
    static constexpr double RefreshSeconds = 86'400.0;

    std::vector<ScavengedBlock> blocks;  // oldest first

    void MarkUsed(std::int64_t id, int node, double now);
    bool IsValid() const;

    friend bool operator==(const ScavengingState&, const ScavengingState&) = default;
};

constexpr auto Fields(engine::RecordOf<ScavengedBlock>) {
    using B = ScavengedBlock;
    return engine::FieldList(engine::Field{"id", &B::id}, engine::Field{"used", &B::used},
                             engine::Field{"refreshAt", &B::refreshAt});
}

constexpr auto Fields(engine::RecordOf<ScavengingState>) {
    using S = ScavengingState;
    return engine::FieldList(engine::Field{"blocks", &S::blocks});
}

}  // namespace kv
