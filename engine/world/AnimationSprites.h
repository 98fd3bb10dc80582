#pragma once
// AnimationSprites: how sprite tracks of animation clips turn sprite names ("walker/walk_0":
// a sheet and a rect name in it) into sprites. The animator does not care where sprites come
// from: whoever owns sprite sheets installs a resolver. Without one, names are looked up as
// sprite resources by path (Resources::Load<Sprite>), so a sheet that puts each of its rects
// under its name (Resources::Provide<Sprite>("walker/walk_0", sprite)) needs no resolver.
//
// Clips remember the sprites they resolved; installing a resolver makes them ask again.
// Main thread only.

#include <functional>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class AnimationSprites {
public:
    using Resolver = std::function<SpritePtr(std::string_view name)>;

    // Replaces the resolver (an empty one restores the default lookup).
    static void SetResolver(Resolver resolver);
    // The sprite for `name`, or null when there is none.
    static SpritePtr Resolve(std::string_view name);
    // Changes whenever the resolver does; cached sprites of an older generation are stale.
    static unsigned generation();
};

}  // namespace engine
