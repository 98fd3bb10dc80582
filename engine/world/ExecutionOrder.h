#pragma once
// Execution-order values of the per-frame passes that must run in a fixed sequence on the
// player and the characters (Component::SetExecutionOrder). Lower runs first; components left
// at the default order 0 run with the locomotion pass, in the order they were added.
//
// Animators advance after all of these (Animator::kDefaultExecutionOrder), so the parameters a
// pass sets are seen in the same frame, and LateUpdate passes may still override the pose.

namespace engine {

struct ExecutionOrder {
    static constexpr int kLocomotion = 0;        // movement input and the body's velocity
    static constexpr int kHitReaction = 200;     // recoil from a hit
    static constexpr int kDeathAnimation = 400;  // dying and knock-down poses
    static constexpr int kModelLook = 650;       // the 3D look drawn in the sprite's place
    static constexpr int kNicknameLabel = 700;   // labels placed over the final pose
    static constexpr int kAnimators = 10000;     // sprite animators, after every game pass
};

}  // namespace engine
