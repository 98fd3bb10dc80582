#include "game/core/save/DeathHistory.h"

#include <algorithm>

namespace kv {

bool DeathHistory::Contains(std::string_view runId) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const DeathRecord& r) { return r.runId == runId; });
}

void to_json(engine::Json& j, const DeathHistory& h) {
    j = engine::Json::object();
    j["entries"] = h.entries;
}

void from_json(const engine::Json& j, DeathHistory& h) {
    if (!j.is_object())
        throw engine::JsonShapeError("death history: expected an object");
    engine::ReadKey(j, "entries", h.entries);
}

}  // namespace kv
