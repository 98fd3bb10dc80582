/*
 * Turns the traffic model's state into sound with looping engine voices, one brake source and one
 * horn source. Bind hooks two model events to the one-shot sounds. Refresh, which the scene calls
 * after each step, decides which cars get an engine voice and whether the sustained horn sounds,
 * and LateUpdate moves the fades on by frame time. The pool remembers which car owns each voice
 * and how loud it is, and its slot i drives source i, so pool and sources have to be rebuilt
 * together.
 */
#include "game/scenes/uturn/TopDownTrafficAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/world/WorldCamera.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"

namespace kv {
namespace {

constexpr const char* kEngineClip = "Audio/TrafficEngineLoop";
constexpr const char* kBrakeClip = "Audio/TrafficBrake";
constexpr const char* kHornClip = "Audio/TrafficHorn";
constexpr float kSustainedIconSeconds = 0.2f;

// Gives null outside play, and the clip checks further down then keep the sounds silent.
std::shared_ptr<const engine::AudioClip> Clip(const char* path) {
    return engine::Application::isPlaying() ? engine::AudioClipStore::Instance().Load(path)
                                            : nullptr;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

TopDownTrafficAudio::TopDownTrafficAudio() = default;
TopDownTrafficAudio::~TopDownTrafficAudio() = default;

float TopDownTrafficAudio::HornPitch(TopDownVehicleKind kind) {
    switch (kind) {
        case TopDownVehicleKind::Bus:
            return 0.75f;
        case TopDownVehicleKind::Truck:
            return 0.85f;
        default:
            return 1.0f;
    }
}

float TopDownTrafficAudio::EnginePitch(const TopDownCar& car) {
    // A cruise speed of zero or less counts as standing still, which also avoids the division. At
    // half of cruise the ratio is 0.5 and the pitch 1 + 2 * 0.5 = 2.
    const float ratio = car.Cruise > 0.0f ? Clamp01(car.Speed / car.Cruise) : 0.0f;
    return 1.0f + 2.0f * ratio;
}

float TopDownTrafficAudio::EngineVolume(const TopDownCar& car, float viewportX) {
    const float ratio = car.Cruise > 0.0f ? Clamp01(car.Speed / car.Cruise) : 0.0f;
    // 1 at mid-screen (0.5), 0.5 at a quarter (0.25) and 0 at either edge or beyond, so a car's
    // engine swells as it comes in and dies away as it leaves.
    const float middle = Clamp01(1.0f - std::fabs(2.0f * viewportX - 1.0f));
    return (0.2f + 0.3f * ratio) * TopDownVoicePool::SmoothStep(middle);
}

void TopDownTrafficAudio::Awake() {
    engineClip_ = Clip(kEngineClip);
    brakeClip_ = Clip(kBrakeClip);
    hornClip_ = Clip(kHornClip);
    engine::AudioSystem& audio = engine::AudioSystem::Instance();
    brakeAudio_ = audio.CreateSource();
    hornAudio_ = audio.CreateSource();
    if (brakeAudio_)
        brakeAudio_->SetClip(brakeClip_);
    if (hornAudio_)
        hornAudio_->SetClip(hornClip_);
    // Voices set up earlier are kept. This comes after the clips are loaded because Configure
    // hands the engine clip to every source it makes.
    if (speedVoices_.empty())
        Configure(DefaultVoices);
    if (const engine::Scene* scene = gameObject().scene())
        scene_ = scene->FindFirstObjectOfType<TopDownTrafficScene>(true);
}

void TopDownTrafficAudio::Configure(std::size_t voices) {
    speedVoices_.clear();
    for (std::size_t i = 0; i < voices; ++i) {
        // A source that cannot be made is skipped, so there may be fewer voices than asked for.
        // ResetVoices sizes the pool by those that exist.
        auto source = engine::AudioSystem::Instance().CreateSource();
        if (!source)
            continue;
        source->SetClip(engineClip_);
        source->SetLoop(true);
        source->SetVolume(0.0f);
        speedVoices_.push_back(std::move(source));
    }
    ResetVoices();
}

void TopDownTrafficAudio::ResetVoices() {
    for (auto& voice : speedVoices_) {
        voice->Stop();
        voice->SetVolume(0.0f);
    }
    pool_ = TopDownVoicePool(speedVoices_.size());
    // Room for the through cars of both directions at their maximum and sixteen more, so that
    // filling the list on every refresh need not allocate each time.
    wishes_.reserve(TopDownTrafficSimulation::MaxThroughPerDirection * 2 + 16);
}

void TopDownTrafficAudio::Bind(TopDownTrafficSimulation* model) {
    // The tokens go back to the model that gave them, so the old model must still exist when
    // another one, or null, is bound.
    if (model_ != nullptr) {
        if (brakeToken_)
            model_->PedestrianBrakeStarted.Unsubscribe(*brakeToken_);
        if (hornToken_)
            model_->HornRequested.Unsubscribe(*hornToken_);
    }
    brakeToken_.reset();
    hornToken_.reset();
    // Forgets the held car as well as its sound, so the next model starts with no horn left over.
    StopSustainedHorn();
    if (hornAudio_)
        hornAudio_->Stop();
    ResetVoices();
    model_ = model;
    if (model_ == nullptr)
        return;
    brakeToken_ = model_->PedestrianBrakeStarted.Subscribe([this](TopDownCar& car) { Brake(car); });
    hornToken_ = model_->HornRequested.Subscribe([this](TopDownCar& car) { Horn(car); });
}

TopDownTrafficAudio::Placement TopDownTrafficAudio::Place(const TopDownCar& car) const {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    // Without a main camera the default placement is off screen, and the callers then stay silent.
    if (camera == nullptr)
        return {};
    const TopDownVector c = car.Pose.Center();
    const engine::Vec3 v = camera->WorldToViewportPoint({c.x, c.y, 0.0f});
    Placement placement;
    // The right edge gives (1 - 0.5) * 1.3 = 0.65, exactly MaxPan, so the clamp only acts on cars
    // beyond the screen. At 0.75 the pan is 0.325.
    placement.pan = std::clamp((v.x - 0.5f) * PanSpread, -MaxPan, MaxPan);
    placement.viewportX = v.x;
    placement.onScreen = v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    return placement;
}

// Includes the source and clip checks, which is why Horn and RefreshSustainedHorn use both without
// checking again.
bool TopDownTrafficAudio::CanHorn() const {
    return !paused_ && engine::Application::isPlaying() && engine::Time::timeScale() > 0.0f &&
           !engine::AudioSystem::Instance().ListenerPaused() && hornAudio_ && hornClip_;
}

void TopDownTrafficAudio::Brake(TopDownCar& car) {
    if (paused_ || !engine::Application::isPlaying() || !brakeAudio_ || !brakeClip_)
        return;
    const Placement at = Place(car);
    if (!at.onScreen)
        return;
    brakeAudio_->SetPan(at.pan);
    // There is one brake source for all cars: a squeal still sounding is cut and the latest car
    // takes over.
    brakeAudio_->Stop();
    brakeAudio_->Play();
    ++brakePlays_;
}

void TopDownTrafficAudio::Horn(TopDownCar& car) {
    // A request made while a horn is sounding is dropped, not queued, since the single and the
    // sustained horn share one source.
    if (!CanHorn() || hornAudio_->IsPlaying())
        return;
    const Placement at = Place(car);
    if (!at.onScreen)
        return;
    const float pitch = HornPitch(car.Pose.Kind);
    hornAudio_->SetPan(at.pan);
    hornAudio_->SetPitch(pitch);
    hornAudio_->SetLoop(false);
    hornAudio_->Play();
    ++hornPlays_;
    // The icon stays as long as the sound. Pitch stretches the clip: one of 1.5 s on a bus (0.75)
    // lasts 2 s.
    if (scene_ != nullptr)
        scene_->ShowHorn(car, static_cast<float>(hornClip_->LengthSeconds()) / pitch);
}

void TopDownTrafficAudio::Refresh() {
    // Runs before the checks below, because a pause or a missing model must still be able to end a
    // sustained horn.
    RefreshSustainedHorn();
    if (paused_ || !engine::Application::isPlaying() || model_ == nullptr || !engineClip_)
        return;
    RefreshVoices();
}

void TopDownTrafficAudio::RefreshSustainedHorn() {
    if (!CanHorn() || model_ == nullptr) {
        StopSustainedHorn();
        return;
    }
    // Zero stands for no car here and in sustainedHornCar_, so a real car must never have the id
    // 0.
    const std::int32_t id = SustainedHornCar(
        model_->Cars(), [this](const TopDownCar& car) { return Place(car).onScreen; });
    if (id == 0) {
        StopSustainedHorn();
        return;
    }
    for (const auto& car : model_->Cars()) {
        if (car->Id != id)
            continue;
        const float pitch = HornPitch(car->Pose.Kind);
        hornAudio_->SetPan(Place(*car).pan);
        hornAudio_->SetPitch(pitch);
        // The loop starts when no car held the horn before, cutting a single horn short, or when
        // it has stopped by itself. If it passes from one held car to another it plays on with the
        // new pan and pitch, and is not counted again.
        if (sustainedHornCar_ == 0 || !hornAudio_->IsPlaying()) {
            hornAudio_->Stop();
            hornAudio_->SetLoop(true);
            hornAudio_->Play();
            ++hornPlays_;
        }
        sustainedHornCar_ = id;
        // Renewed on every refresh, so the icon goes out shortly after the last one.
        if (scene_ != nullptr)
            scene_->ShowHorn(*car, kSustainedIconSeconds);
        return;
    }
}

void TopDownTrafficAudio::StopSustainedHorn() {
    // This runs on each refresh with no held car, so it stops the source only if the sustained
    // horn was using it. Otherwise a single horn would be cut off at the next refresh.
    if (sustainedHornCar_ != 0 && hornAudio_)
        hornAudio_->Stop();
    if (hornAudio_)
        hornAudio_->SetLoop(false);
    sustainedHornCar_ = 0;
}

void TopDownTrafficAudio::RefreshVoices() {
    wishes_.clear();
    for (const auto& car : model_->Cars()) {
        if (car->WantsTurn)
            continue;
        const Placement at = Place(*car);
        if (at.onScreen)
            wishes_.push_back({car->Id, EngineVolume(*car, at.viewportX)});
    }
    pool_.Refresh(wishes_);
    const auto voices = pool_.Voices();
    for (std::size_t i = 0; i < voices.size() && i < speedVoices_.size(); ++i) {
        // A free slot has no car to follow, and a fading one keeps the pan and pitch it had.
        if (voices[i].Free() || voices[i].Fading())
            continue;
        for (const auto& car : model_->Cars()) {
            if (car->Id != voices[i].car)
                continue;
            engine::AudioSource& voice = *speedVoices_[i];
            voice.SetPan(Place(*car).pan);
            voice.SetPitch(EnginePitch(*car));
            break;
        }
    }
    ApplyVoices();
}

// Carries the pool's volumes over to the sources. It runs after the wishes change and again after
// each fade, and sets the volume before Play so that a voice does not start at an old loudness.
void TopDownTrafficAudio::ApplyVoices() {
    const auto voices = pool_.Voices();
    for (std::size_t i = 0; i < voices.size() && i < speedVoices_.size(); ++i) {
        engine::AudioSource& source = *speedVoices_[i];
        if (voices[i].Free()) {
            if (source.IsPlaying())
                source.Stop();
            source.SetVolume(0.0f);
            continue;
        }
        source.SetVolume(voices[i].volume);
        if (!source.IsPlaying())
            source.Play();
    }
}

void TopDownTrafficAudio::LateUpdate() {
    // Fades stand still while the game or the listener is paused.
    if (paused_ || engine::Time::timeScale() <= 0.0f ||
        engine::AudioSystem::Instance().ListenerPaused())
        return;
    pool_.Fade(engine::Time::deltaTime());
    ApplyVoices();
}

// Pausing silences all sources and empties the pool. Resuming only clears the flag, and later
// refreshes hand out the voices anew.
void TopDownTrafficAudio::Suspend(bool paused) {
    paused_ = paused;
    if (!paused)
        return;
    for (auto& voice : speedVoices_) {
        voice->Stop();
        voice->SetVolume(0.0f);
    }
    pool_.Reset();
    if (brakeAudio_)
        brakeAudio_->Stop();
    StopSustainedHorn();
    if (hornAudio_)
        hornAudio_->Stop();
}

void TopDownTrafficAudio::OnDisable() {
    Bind(nullptr);
    Suspend(true);
}

int TopDownTrafficAudio::ActiveSpeedVoices() const {
    return static_cast<int>(std::count_if(speedVoices_.begin(), speedVoices_.end(),
                                          [](const auto& v) { return v->IsPlaying(); }));
}

}  // namespace kv
