#pragma once
// The sounds that follow a side-view scene: money in and out, falling asleep and waking, a
// warning when the body enters danger, the footstep and motorbike engine loops, the workshop's
// bubbles and pump strokes and its gear loop. The scene puts it on the life controller's object,
// after the controller, and it does its work once per frame after every update.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

class GameplaySoundscape final : public engine::Component {
public:
    static constexpr int LocalPriority = 200;
    static constexpr int FootstepPriority = 95;
    static constexpr int EnginePriority = 95;
    // Named loops fade by this much volume per second of real time.
    static constexpr float LoopFadePerSecond = 0.07f;
    static constexpr float WarningInterval = 30.0f;
    static constexpr float BubbleInterval = 0.8f;
    static constexpr float PumpInterval = 0.65f;
    // Pay-outs there come with their own sound.
    static constexpr const char* SilentIncomeScene = areas::CityCentre;
    static constexpr const char* GearLoop = "GearLoop";

    // What the side-view player reports in a frame.
    struct PlayerFrame {
        bool running = false;
        bool riding = false;    // on the own motorbike
        bool canDrive = false;  // riding with the engine in use
        bool locked = false;    // held still by a window or a duel
        bool takingHit = false;
        engine::Vec2 input;  // movement input
        engine::Vec2 position;
        engine::Vec2 velocity;    // of the physics body
        float motorSpeed = 6.2f;  // top speed on the motorbike
    };
    // The walking conditions of one frame, with the position seen in the frame before.
    struct WalkFrame {
        PlayerFrame player;
        bool alive = true;
        bool asleep = false;
        float timeScale = 1.0f;
        engine::Vec2 previousPosition;
    };
    static bool FootstepsAudible(const WalkFrame& frame);

    struct EngineTone {
        float volume;
        float pitch;
    };
    // The engine loop's sound for the body's speed.
    static EngineTone EngineToneAt(float speed, float motorSpeed);

    // What the workshop window reports in a frame.
    enum class WorkshopStage { Other, FindLeak, Pump };
    struct WorkshopFrame {
        bool canPlay = false;
        bool animating = false;
        WorkshopStage stage = WorkshopStage::Other;
        bool leakVisible = false;
        bool pumpStopped = false;
        bool canArrangeEngine = false;
        int turningGears = 0;
        bool jammed = false;
    };

    // Fades `source` from the loop `current` to the loop `wanted` and toward `targetVolume`,
    // by at most LoopFadePerSecond per second of this frame's real time. A different loop
    // first fades out; only at silence is it swapped (an empty name means no loop).
    static void SetLoop(engine::AudioSource& source, std::string& current, std::string_view wanted,
                        float targetVolume);

    // The scene's workshop window, when it has one: what it shows this frame, nothing while
    // it is closed.
    std::function<std::optional<WorkshopFrame>()> workshopSource;

    const engine::AudioSource* FootstepAudio() const { return footsteps_.get(); }
    const engine::AudioSource* LocalAudio() const { return local_.get(); }
    const engine::AudioSource* EngineAudio() const { return motorEngine_.get(); }
    const std::string& LocalName() const { return localName_; }
    bool Ready() const { return ready_; }
    bool Paused() const { return paused_; }

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override { Suspend(!hasFocus); }
    void OnApplicationPause(bool paused) override { Suspend(paused); }

private:
    void SetUp();
    void Suspend(bool suspended);
    void StepMoney(std::int32_t money);
    void StepSleep(bool sleepInProgress, bool dead);
    void StepDanger(bool danger);
    void UpdateMotorEngine(const std::optional<PlayerFrame>& player);
    void UpdateFootsteps(const std::optional<PlayerFrame>& player, bool alive, bool asleep);
    void UpdateWorkshop(const std::optional<WorkshopFrame>& workshop);
    void UpdateNamedLoop(const std::optional<WorkshopFrame>& workshop);

    // The side-view player comes with a later subsystem; until a scene has it this reports
    // nothing and its sounds stay silent.
    std::optional<PlayerFrame> ObservePlayer() const { return std::nullopt; }
    std::optional<WorkshopFrame> ObserveWorkshop() const {
        return workshopSource ? workshopSource() : std::nullopt;
    }

    std::unique_ptr<engine::AudioSource> MakeLoop(int priority) const;

    engine::Ref<LifeGameSession> session_;
    std::unique_ptr<engine::AudioSource> local_;
    std::unique_ptr<engine::AudioSource> footsteps_;
    std::unique_ptr<engine::AudioSource> motorEngine_;
    engine::Vec2 previousPosition_;
    float nextWarning_ = 0.0f;
    float nextBubble_ = 0.0f;
    float nextPump_ = 0.0f;
    std::int32_t money_ = 0;
    bool sleeping_ = false;
    bool critical_ = false;
    bool ready_ = false;
    bool paused_ = false;
    std::string localName_;
};

}  // namespace kv
