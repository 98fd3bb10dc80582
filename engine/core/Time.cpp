/*
 * Looks the clock up on every call, so no engine's clock is remembered.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

Clock& Time::Clock_() {
    if (Engine* e = Engine::Current())
        return e->clock();
    static Clock idle;
    return idle;
}

}  // namespace engine
