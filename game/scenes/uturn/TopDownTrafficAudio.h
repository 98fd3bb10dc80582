#pragma once
// TopDownTrafficAudio: the U-turn road's traffic sound. A few looping engine voices are shared
// among the through cars on screen (pitch and loudness by speed, loudest mid-screen); a car
// braking for a pedestrian squeals; a car the model asks to horn horns once, and the first car
// the player has held for 25 s horns on and on until it is let go.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/street_jobs/uturn/TopDownTrafficSimulation.h"
#include "game/street_jobs/uturn/TopDownVoicePool.h"

namespace engine {
struct AudioClip;
class AudioSource;
}  // namespace engine

namespace kv {

class TopDownTrafficScene;

class TopDownTrafficAudio : public engine::Component {
public:
    static constexpr int DefaultVoices = 6;
    static constexpr float PanSpread = 1.3f;
    static constexpr float MaxPan = 0.65f;

    // Where on screen a car sounds: its pan, and whether it is on screen at all.
    struct Placement {
        bool onScreen = false;
        float pan = 0.0f;
        float viewportX = 0.5f;
    };

    static float HornPitch(TopDownVehicleKind kind);
    // The car the sustained horn belongs to: the first in the model's order held 25 s that
    // `onScreen` says is on screen; 0 for none.
    template <class OnScreen>
    static std::int32_t SustainedHornCar(const TopDownCarList& cars, OnScreen&& onScreen) {
        for (const auto& car : cars) {
            if (car->SustainedHorn() && onScreen(*car))
                return car->Id;
        }
        return 0;
    }
    // The engine voice of a car: pitch 1 standing up to 3 at cruise, volume 0.2 to 0.5, shaped
    // by where on screen it is.
    static float EnginePitch(const TopDownCar& car);
    static float EngineVolume(const TopDownCar& car, float viewportX);

    void Bind(TopDownTrafficSimulation* model);
    void Refresh();
    void Suspend(bool paused);
    void Configure(std::size_t voices);

    int HornPlayCount() const { return hornPlays_; }
    int BrakePlayCount() const { return brakePlays_; }
    int ActiveSpeedVoices() const;
    std::int32_t SustainedHornCarId() const { return sustainedHornCar_; }
    const TopDownVoicePool& Voices() const { return pool_; }

    TopDownTrafficAudio();
    ~TopDownTrafficAudio() override;

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override { paused_ = false; }
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override { Suspend(!hasFocus); }
    void OnApplicationPause(bool paused) override { Suspend(paused); }

private:
    Placement Place(const TopDownCar& car) const;
    bool CanHorn() const;
    void Brake(TopDownCar& car);
    void Horn(TopDownCar& car);
    void RefreshSustainedHorn();
    void StopSustainedHorn();
    void RefreshVoices();
    void ApplyVoices();
    void ResetVoices();

    TopDownTrafficSimulation* model_ = nullptr;
    TopDownTrafficScene* scene_ = nullptr;
    std::shared_ptr<const engine::AudioClip> engineClip_;
    std::shared_ptr<const engine::AudioClip> brakeClip_;
    std::shared_ptr<const engine::AudioClip> hornClip_;
    std::vector<std::unique_ptr<engine::AudioSource>> speedVoices_;
    std::unique_ptr<engine::AudioSource> brakeAudio_;
    std::unique_ptr<engine::AudioSource> hornAudio_;
    TopDownVoicePool pool_;
    std::vector<TopDownVoicePool::Wish> wishes_;
    std::optional<TopDownTrafficEvent<TopDownCar&>::Token> brakeToken_;
    std::optional<TopDownTrafficEvent<TopDownCar&>::Token> hornToken_;
    std::int32_t sustainedHornCar_ = 0;
    bool paused_ = false;
    int hornPlays_ = 0;
    int brakePlays_ = 0;
};

}  // namespace kv
