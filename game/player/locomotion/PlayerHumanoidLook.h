#pragma once
// PlayerHumanoidLook: what the side-view player asks of a 3D look drawn in his sprite's place.
// Streets without one draw the 2D sprite and the 2D bike pictures alone.

#include "engine/base/Math.h"

namespace kv {

class PlayerHumanoidLook {
public:
    virtual ~PlayerHumanoidLook() = default;
    // Whether the look can draw the character this frame.
    virtual bool Available() const = 0;
    // Shows the 2D sprite again; the look may hide it later in the frame.
    virtual void ReleaseSprite() = 0;
    // Whether the look draws a fall off the bike itself.
    virtual bool UsesMotorFall() const = 0;
    // Whether the look replaces the sprite this frame (the poses then leave the sprite alone).
    virtual bool UsesModel() const { return false; }
    // Where the drawn head is (world) and the sorting order it is drawn at; false without one.
    virtual bool TryGetRenderedHead(engine::Vec3& position, int& sortingOrder) const {
        position = {};
        sortingOrder = 0;
        return false;
    }
    // Where the drawn cigarette is held (exhale: the mouth), in world space; false without one.
    virtual bool TrySmokingAnchor(bool exhale, engine::Vec3& origin) const {
        (void)exhale;
        origin = {};
        return false;
    }
};

}  // namespace kv
