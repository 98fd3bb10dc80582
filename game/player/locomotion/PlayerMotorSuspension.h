#pragma once
// PlayerMotorSuspension: the bumps and falls of the taxi street, seen from the player's bike.
// Only that street has one; elsewhere the bike never tilts nor overturns.

#include "game/player/motor/PlayerMotorSprites.h"

namespace engine {
class Transform;
}

namespace kv {

class PlayerMotorSuspension {
public:
    virtual ~PlayerMotorSuspension() = default;
    virtual bool IsOverturned() const = 0;
    virtual void ResetMotion() = 0;
    // Tilts the bike art over bumps, or lays it on its side with the thrown rider.
    virtual void Render(const PlayerMotorSprites::Poses& poses, float scaleY, bool humanoid,
                        bool lookDrawsFall) = 0;
    // The tilting bike art, or null to use the player's own transform.
    virtual engine::Transform* ArtTransform() const = 0;
};

}  // namespace kv
