/*
 * Turns sprite names into sprites through one process-wide resolver, or through the resource
 * lookup while none is installed.
 */
#include "engine/world/AnimationSprites.h"

#include <utility>

#include "engine/resources/Resources.h"

namespace engine {
namespace {
struct ResolverState {
    AnimationSprites::Resolver resolver;
    unsigned generation = 1;
};
ResolverState& State() {
    static ResolverState state;
    return state;
}
}  // namespace

void AnimationSprites::SetResolver(Resolver resolver) {
    State().resolver = std::move(resolver);
    // Counts every call, an empty resolver included, because going back to the default lookup
    // outdates cached sprites too.
    ++State().generation;
}

SpritePtr AnimationSprites::Resolve(std::string_view name) {
    if (State().resolver)
        return State().resolver(name);
    return Resources::Load<Sprite>(name);
}

unsigned AnimationSprites::generation() {
    return State().generation;
}

}  // namespace engine
