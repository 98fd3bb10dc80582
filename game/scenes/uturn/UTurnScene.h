#pragma once
// The scene "HighwayUTurnTopDown" ("Metropolitan"), built in code: the divided road seen from
// above with its median gap, a pool of car visuals the traffic fills, the walking player with
// his ring, trail and crash, the whistle button in the HUD's corner, the tip pop-ups and the
// crash flash, over the life controller and HUD every played scene has.
//
// Objects other components or scripts look up by path:
//   "Top Down Traffic"                                 TopDownTrafficScene, the car pool below
//   "Player"                                           the controller, crash and whistle
//   "Gameplay HUD/Safe Area/Action Buttons/Whistle"    the whistle button, "Caption" under it
//   "Top Down Feedback/Safe Area/Tip N"                the pop-up slots (N from 0)
//   "Top Down Crash Flash"                             HighwayCrashEffect

namespace engine {
class Scene;
}

namespace kv {

class UTurnScene {
public:
    static constexpr const char* TrafficObject = "Top Down Traffic";
    static constexpr const char* PlayerObject = "Player";
    static constexpr const char* CameraObject = "Main Camera";
    static constexpr float CameraSize = 11.5f;
    static constexpr int PoolSize = 40;
    static constexpr int TipSlots = 3;

    static void Build(engine::Scene& scene);
};

}  // namespace kv
