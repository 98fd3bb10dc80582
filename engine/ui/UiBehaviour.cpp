/*
 * Moves the generation on copying too, so cloned components also make cached lookups stale.
 */
#include "engine/ui/UiBehaviour.h"

namespace engine {

UiBehaviour::UiBehaviour() {
    ++generation_;
}

UiBehaviour::UiBehaviour(const UiBehaviour& other) : Component(other) {
    ++generation_;
}

UiBehaviour::~UiBehaviour() {
    ++generation_;
}

}  // namespace engine
