#pragma once
// One line of the death history: who died, when in game time, of what, where, with how much.

#include <cstdint>
#include <string>

#include "engine/base/FieldTable.h"

namespace kv {

struct DeathRecord {
    std::string runId;     // the life's runId: identifies the record
    std::string nickname;  // the character's name at death
    std::string date;      // game time of death, "dd/MM/yyyy HH:mm"
    std::string cause;
    std::string scene;  // region name of the place of death
    std::int32_t balance = 0;

    bool operator==(const DeathRecord&) const = default;
};

constexpr auto Fields(engine::RecordOf<DeathRecord>) {
    using R = DeathRecord;
    return engine::FieldList(
        engine::Field{"runId", &R::runId}, engine::Field{"nickname", &R::nickname},
        engine::Field{"date", &R::date}, engine::Field{"cause", &R::cause},
        engine::Field{"scene", &R::scene}, engine::Field{"balance", &R::balance});
}

}  // namespace kv
