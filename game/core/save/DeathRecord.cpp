/*
 * Converts a death record to and from a JSON object; both directions must use the same six key
 * names, or a written record would not read back whole.
 */
#include "game/core/save/DeathRecord.h"

namespace kv {

void to_json(engine::Json& j, const DeathRecord& r) {
    j = engine::Json::object();
    j["runId"] = r.runId;
    j["nickname"] = r.nickname;
    j["date"] = r.date;
    j["cause"] = r.cause;
    j["scene"] = r.scene;
    j["balance"] = r.balance;
}

void from_json(const engine::Json& j, DeathRecord& r) {
    // Rejected before the first key is read, so the record is still untouched when this throws.
    if (!j.is_object())
        throw engine::JsonShapeError("death record: expected an object");
    engine::ReadKey(j, "runId", r.runId);
    engine::ReadKey(j, "nickname", r.nickname);
    engine::ReadKey(j, "date", r.date);
    engine::ReadKey(j, "cause", r.cause);
    engine::ReadKey(j, "scene", r.scene);
    engine::ReadKey(j, "balance", r.balance);
}

}  // namespace kv
