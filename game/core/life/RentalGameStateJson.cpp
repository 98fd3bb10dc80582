// The life record as JSON: its field table (RentalGameState.h) read and written.

#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"

namespace kv {

RentalGameState RentalGameState::Copy() const {
    const engine::Json j = *this;
    return j.get<RentalGameState>();
}

}  // namespace kv
