#pragma once
// TopDownTrafficScene: the U-turn job "Metropolitan" as the player lives it. It owns a fresh
// traffic model each visit, tells it where the player stands (unless a crash or its short
// protection makes him no obstacle), draws one pooled visual per car, pays the tip of an
// assisted turn, hands a hit to the player's crash, and answers the player side: how far he
// may walk among the cars, where he may safely get up, and whether he is directing traffic
// (the body's activity for the life controller).

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"

namespace kv {

class LifeGameSession;
class TopDownCarVisual;
class TopDownPlayerController;
class TopDownPlayerCrash;
class TopDownRewardFeedback;
class TopDownTrafficAudio;

class TopDownTrafficScene : public engine::Component {
public:
    static constexpr float PlayerRadius = 0.28f;
    // The view a search for a safe spot covers without an orthographic main camera.
    static constexpr TopDownVector FallbackSearchHalf{24.0f, 10.85f};
    static constexpr float ViewMargin = 0.65f;

    bool runSimulation = true;
    bool showManeuverSensors = true;

    TopDownTrafficSimulation* Simulation() const { return simulation_.get(); }
    float Elapsed() const { return elapsed_; }

    bool IsDirectingTraffic() const;
    TopDownVector ConstrainPlayerMovement(TopDownVector position, TopDownVector movement,
                                          float radius) const;
    bool IsRecoveryAreaSafe(TopDownVector point) const;
    bool TryFindSafeRecoveryPosition(TopDownVector origin, TopDownVector& position) const;
    void ShowHorn(const TopDownCar& car, float duration);

    void Advance(float seconds);
    void Refresh();
    void Configure(std::vector<TopDownCarVisual*> pool) { pool_ = std::move(pool); }
    const std::vector<TopDownCarVisual*>& Pool() const { return pool_; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }

private:
    LifeGameSession* Session() const;
    bool PlayerDead() const;
    void Subscribe();
    void Unsubscribe();
    void OnPlayerHit(TopDownCar& car, float speed, TopDownVector direction);
    void OnTurnReward(TopDownCar& car, std::int32_t amount);

    std::unique_ptr<TopDownTrafficSimulation> simulation_;
    std::vector<TopDownCarVisual*> pool_;
    float elapsed_ = 0.0f;
    TopDownPlayerController* player_ = nullptr;
    TopDownPlayerCrash* playerCrash_ = nullptr;
    TopDownRewardFeedback* rewardFeedback_ = nullptr;
    TopDownTrafficAudio* trafficAudio_ = nullptr;
    mutable engine::Ref<LifeGameSession> session_;
    bool paused_ = false;
    std::optional<TopDownTrafficEvent<TopDownCar&, float, TopDownVector>::Token> hitToken_;
    std::optional<TopDownTrafficEvent<TopDownCar&, std::int32_t>::Token> rewardToken_;
};

}  // namespace kv
