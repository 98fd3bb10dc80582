/*
 * Runs the traffic model frame by frame and joins it to the player, the car visuals, the sound and
 * the session. Start makes the model, then Update goes through Advance, which tells it where the
 * player stands, steps it and calls Refresh to draw the result. Hits and earned tips come back as
 * model events while the component is enabled. The player's questions about movement and recovery
 * read the same car list, and they check for a model first because there is none before Start.
 */
#include "game/scenes/uturn/TopDownTrafficScene.h"

#include <cmath>
#include <string>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/scenes/uturn/TopDownCarVisual.h"
#include "game/scenes/uturn/TopDownPlayerController.h"
#include "game/scenes/uturn/TopDownPlayerCrash.h"
#include "game/scenes/uturn/TopDownRewardFeedback.h"
#include "game/scenes/uturn/TopDownTrafficAudio.h"
#include "game/street_jobs/uturn/TopDownPlayerSpace.h"

namespace kv {
namespace {

// The model wants no particular sequence; drawing its seed from the shared source lets a
// seeded test script meet the same traffic every run.
std::uint64_t DrawSeed() {
    // Scales the draw by 2 to the power 53, up to which a double holds every whole number exactly.
    // A draw of 0.5 gives the seed 4503599627370496.
    return static_cast<std::uint64_t>(engine::SharedRandom().NextDouble() * 9007199254740992.0);
}

}  // namespace

void TopDownTrafficScene::Start() {
    simulation_ = std::make_unique<TopDownTrafficSimulation>(true, DrawSeed());
    const engine::Scene* scene = gameObject().scene();
    if (scene != nullptr)
        player_ = scene->FindFirstObjectOfType<TopDownPlayerController>(true);
    if (player_ != nullptr)
        playerCrash_ = player_->GetComponent<TopDownPlayerCrash>();
    Subscribe();
    trafficAudio_ = GetComponent<TopDownTrafficAudio>();
    if (trafficAudio_ != nullptr)
        trafficAudio_->Bind(simulation_.get());
    // Draws the model as it begins, before any time has passed. The audio is bound first, so it
    // takes part in this refresh too.
    Refresh();
}

void TopDownTrafficScene::OnEnable() {
    // There is no model until Start, which subscribes for itself. Later enables subscribe here.
    if (simulation_ != nullptr)
        Subscribe();
}

void TopDownTrafficScene::OnDisable() {
    Unsubscribe();
}

void TopDownTrafficScene::Subscribe() {
    // Old handlers go first, so each event has one handler however often this is called. Two would
    // pay the same tip twice.
    Unsubscribe();
    hitToken_ = simulation_->PlayerHit.Subscribe(
        [this](TopDownCar& car, float speed, TopDownVector direction) {
            OnPlayerHit(car, speed, direction);
        });
    rewardToken_ = simulation_->TurnRewardEarned.Subscribe(
        [this](TopDownCar& car, std::int32_t amount) { OnTurnReward(car, amount); });
}

void TopDownTrafficScene::Unsubscribe() {
    if (simulation_ == nullptr)
        return;
    if (hitToken_)
        simulation_->PlayerHit.Unsubscribe(*hitToken_);
    if (rewardToken_)
        simulation_->TurnRewardEarned.Unsubscribe(*rewardToken_);
    // Emptied so that a token is not handed back a second time.
    hitToken_.reset();
    rewardToken_.reset();
}

// Keeps the session once found. When the reference is empty it asks the player first and then
// searches the scene, and if both fail the next call tries again.
LifeGameSession* TopDownTrafficScene::Session() const {
    if (LifeGameSession* known = session_.get())
        return known;
    LifeGameSession* found = player_ != nullptr ? player_->Session() : nullptr;
    if (found == nullptr)
        found = LifeGameSession::FindInScene(gameObject().scene());
    session_ = found;
    return found;
}

bool TopDownTrafficScene::PlayerDead() const {
    const LifeGameSession* session = Session();
    // Without a session the player counts as alive.
    return session != nullptr && session->State().vitals.IsDead();
}

bool TopDownTrafficScene::IsDirectingTraffic() const {
    if (simulation_ == nullptr || player_ == nullptr || player_->IsControlLocked() || PlayerDead())
        return false;
    if (simulation_->WhistleActive())
        return true;
    for (const auto& car : simulation_->Cars()) {
        // Both must hold for the same car: it waits for the player, and he is the one blocking it.
        if (car->WaitingForPlayer && car->BlockedByPlayer)
            return true;
    }
    return false;
}

TopDownVector TopDownTrafficScene::ConstrainPlayerMovement(TopDownVector position,
                                                           TopDownVector movement,
                                                           float radius) const {
    if (simulation_ == nullptr)
        return movement;
    return TopDownPlayerSpace::ConstrainMovement(simulation_->Cars(), position, movement, radius);
}

bool TopDownTrafficScene::IsRecoveryAreaSafe(TopDownVector point) const {
    return simulation_ != nullptr &&
           TopDownPlayerSpace::IsRecoveryAreaSafe(simulation_->Cars(), point);
}

bool TopDownTrafficScene::TryFindSafeRecoveryPosition(TopDownVector origin,
                                                      TopDownVector& position) const {
    // Set before any search, so the caller has his own origin back even when the answer is false.
    position = origin;
    if (simulation_ == nullptr)
        return false;
    TopDownVector centre;
    TopDownVector half = FallbackSearchHalf;
    if (const engine::WorldCamera* camera = engine::WorldCamera::Main()) {
        const engine::Vec3 at = camera->transform().position();
        centre = {at.x, at.y};
        if (camera->orthographic) {
            // The orthographic size is half the view's height, and the aspect turns it into half
            // the width. A size of 10 at aspect 2 searches 19.35 by 9.35 around the camera, the
            // margin being taken off each.
            half = {camera->orthographicSize * camera->aspect() - ViewMargin,
                    camera->orthographicSize - ViewMargin};
        }
    }
    const std::optional<TopDownVector> found =
        TopDownPlayerSpace::FindSafeRecoveryPosition(simulation_->Cars(), origin, centre, half);
    if (!found)
        return false;
    position = *found;
    return true;
}

void TopDownTrafficScene::ShowHorn(const TopDownCar& car, float duration) {
    // A visual is not tied to one car, since slot i draws whichever car is at place i in the list.
    // The horn is therefore addressed by car id to all visuals in use.
    for (TopDownCarVisual* visual : pool_) {
        if (visual != nullptr && visual->gameObject().activeSelf())
            visual->ShowHorn(car.Id, duration);
    }
}

void TopDownTrafficScene::Update() {
    if (runSimulation && !paused_)
        Advance(engine::Time::deltaTime());
}

void TopDownTrafficScene::Advance(float seconds) {
    if (seconds <= 0.0f || simulation_ == nullptr)
        return;
    std::optional<TopDownVector> obstacle;
    // A player without a crash component can be hit. If he is protected, dead or absent, the
    // obstacle stays empty and the model is told that nobody is there.
    const bool hittable = playerCrash_ == nullptr || playerCrash_->CanBeHit();
    if (player_ != nullptr && hittable && !PlayerDead())
        obstacle = player_->BodyPosition();
    // Comes before the step, so the cars react to where the player is now and not where he was a
    // frame ago.
    simulation_->SetPlayerObstacle(obstacle, PlayerRadius);
    elapsed_ += seconds;
    simulation_->Advance(seconds);
    Refresh();
}

void TopDownTrafficScene::Refresh() {
    if (simulation_ == nullptr)
        return;
    const TopDownCarList& cars = simulation_->Cars();
    for (std::size_t i = 0; i < pool_.size(); ++i) {
        TopDownCarVisual* visual = pool_[i];
        if (visual == nullptr)
            continue;
        // With three cars and five visuals, slots 0 to 2 are shown and 3 and 4 hidden. Cars beyond
        // the size of the pool still drive in the model but are not drawn.
        const bool shown = i < cars.size();
        if (visual->gameObject().activeSelf() != shown)
            visual->gameObject().SetActive(shown);
        if (!shown)
            continue;
        const TopDownCar& car = *cars[i];
        visual->Name(car);
        const bool sensors = showManeuverSensors && simulation_->TurningCar() == &car;
        visual->Refresh(car, elapsed_, sensors);
    }
    // Comes after the visuals because the audio may call ShowHorn, which passes over inactive
    // ones. A car that has just appeared is already active by now.
    if (trafficAudio_ != nullptr)
        trafficAudio_->Refresh();
}

void TopDownTrafficScene::OnPlayerHit(TopDownCar& /*car*/, float speed, TopDownVector direction) {
    // Being hit ends the whistle's hold on the traffic, even where there is no crash component to
    // play the fall.
    simulation_->CancelWhistle();
    if (playerCrash_ != nullptr)
        playerCrash_->Begin(speed, direction);
}

void TopDownTrafficScene::OnTurnReward(TopDownCar& car, std::int32_t amount) {
    LifeGameSession* session = Session();
    // Without a session there is nowhere to pay the tip, so its sound and display are left out
    // too.
    if (session == nullptr)
        return;
    // Credited before the save below, so that the saved state includes the tip.
    session->State().CreditIncome(amount, false, true);
    session->Refresh();
    // Saved as it stands; a failure shows the HUD's notice until a save succeeds.
    session->TrySave();
    GameplaySfx::Play("MoneyIn", 1.0f, 0.08f);
    // Looked up at the first tip and kept from then on.
    if (rewardFeedback_ == nullptr && gameObject().scene() != nullptr)
        rewardFeedback_ = gameObject().scene()->FindFirstObjectOfType<TopDownRewardFeedback>(true);
    if (rewardFeedback_ != nullptr)
        rewardFeedback_->Show(car, amount, player_ != nullptr ? &player_->transform() : nullptr);
}

}  // namespace kv
