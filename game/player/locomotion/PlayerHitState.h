#pragma once
// What the movement asks of the poses that take the player over: a hit recoil or a knockdown
// holds him still while it plays. The poses implement it on the player's own object.

namespace kv {

class PlayerHitState {
public:
    virtual ~PlayerHitState() = default;
    virtual bool IsTakingHit() const = 0;
};

}  // namespace kv
