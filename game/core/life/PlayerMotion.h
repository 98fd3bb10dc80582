#pragma once
// What the life controller reads of the player each frame to choose the body's rates. Each
// player kind fills it in: the side-view walker, the top-down walker of the traffic scene, or
// nobody (a scene without a player, whose body lives the frame standing still).

#include "game/core/life/LifeActivity.h"

namespace kv {

struct PlayerMotion {
    enum class View { None, SideView, TopDown };

    // Below this squared length the movement input counts as no movement.
    static constexpr float MovingInputSqr = 0.0001f;

    View view = View::None;
    float inputSqrMagnitude = 0.0f;  // squared length of the movement input
    bool running = false;
    bool riding = false;            // side view: on his own motorbike
    bool directingTraffic = false;  // top-down: the traffic scene says he is directing

    bool Moving() const { return inputSqrMagnitude > MovingInputSqr; }
    LifeActivity Activity() const;
};

// The scene's player, as the life controller sees it: whoever moves the player reports here.
class PlayerMotionSource {
public:
    virtual ~PlayerMotionSource() = default;
    virtual PlayerMotion CurrentMotion() const = 0;
};

}  // namespace kv
