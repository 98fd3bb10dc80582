/*
 * Plays a scene's sounds by comparing each frame with what was remembered from the one before.
 * SetUp creates the loops and takes the starting money, sleep state and position; until it has
 * run, LateUpdate and Suspend do nothing. LateUpdate then lets the session's state trigger
 * one-shot sounds, and lets the player and workshop frames drive the footstep, engine and gear
 * loops. One-shot timers and fades run on unscaled time, while the loops themselves check the time
 * scale to fall silent when the game stands still.
 */
#include "game/core/hud/GameplaySoundscape.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplayAudioSettings.h"
#include "game/core/sound/GameplaySfx.h"

namespace kv {
namespace {

float SquaredLength(engine::Vec2 v) {
    return v.x * v.x + v.y * v.y;
}

// The limits are inclusive, and one low value is enough. Stamina does not count.
bool InDanger(const PlayerVitals& v) {
    return v.hp <= 20.0 || v.energy <= 10.0 || v.hydration <= 10.0 || v.hunger <= 10.0;
}

}  // namespace

// Both input and body speed must exceed a squared length of 0.001, about 0.03 units. Pushing
// against a wall without moving is therefore silent, and so is being carried along without input.
bool GameplaySoundscape::FootstepsAudible(const WalkFrame& f) {
    const PlayerFrame& p = f.player;
    const engine::Vec2 moved{p.position.x - f.previousPosition.x,
                             p.position.y - f.previousPosition.y};
    // A jump of a unit or more is a placement, not a step.
    return f.alive && !f.asleep && !p.riding && !p.locked && !p.takingHit && f.timeScale > 0.0f &&
           SquaredLength(p.input) > 0.001f && SquaredLength(moved) < 1.0f &&
           SquaredLength(p.velocity) > 0.001f;
}

GameplaySoundscape::EngineTone GameplaySoundscape::EngineToneAt(float speed, float motorSpeed) {
    // A motor speed of zero or less counts as standing still, which avoids a division by zero. At
    // 3.1 of 6.2, x is 0.5 and the tone is volume 0.55 and pitch 1.09.
    const float x = motorSpeed > 0.0f ? std::clamp(speed / motorSpeed, 0.0f, 1.0f) : 0.0f;
    return {0.3f + 0.5f * x, 1.0f + 0.18f * x};
}

void GameplaySoundscape::SetLoop(engine::AudioSource& source, std::string& current,
                                 std::string_view wanted, float targetVolume) {
    const float step = LoopFadePerSecond * engine::Time::unscaledDeltaTime();
    // While the names differ, each call only lowers the volume, and targetVolume is ignored until
    // the swap. From full volume that takes about 14 seconds at 0.07 per second. In the call that
    // reaches silence the new clip starts and already rises by one step.
    if (wanted != current) {
        source.SetVolume(engine::MoveTowards(source.Volume(), 0.0f, step));
        if (source.Volume() > 0.0f)
            return;  // still fading out the old loop
        source.Stop();
        current.assign(wanted);
        source.SetClip(current.empty() ? nullptr : GameplaySfx::Clip(current));
        if (source.Clip())
            source.Play();
    }
    source.SetVolume(engine::MoveTowards(source.Volume(), targetVolume, step));
}

std::unique_ptr<engine::AudioSource> GameplaySoundscape::MakeLoop(int priority) const {
    auto loop = engine::AudioSystem::Instance().CreateSource();
    loop->SetLoop(true);
    // Starting from silence lets SetLoop swap in the first named loop at once, with no fade-out
    // before it.
    loop->SetVolume(0.0f);
    loop->SetPriority(priority);
    return loop;
}

void GameplaySoundscape::Start() {
    SetUp();
}

void GameplaySoundscape::SetUp() {
    if (ready_)
        return;
    session_.Reset(GetComponent<LifeGameSession>());
    if (session_) {
        // Taking the current values first keeps the opening balance, or a sleep already under way,
        // from sounding as a change in the first frame.
        money_ = session_->State().money;
        sleeping_ = session_->SleepInProgress();
    }
    if (auto player = ObservePlayer())
        previousPosition_ = player->position;

    const GameplayAudioSettings* settings = GameplayAudioSettings::Get();
    local_ = MakeLoop(LocalPriority);
    footsteps_ = MakeLoop(FootstepPriority);
    if (settings) {
        footsteps_->SetClip(GameplayAudioSettings::ClipAt(settings->footstepLoop));
        footsteps_->SetVolume(settings->footstepVolume);
    }
    if (ObservePlayer() && settings) {
        auto clip = GameplayAudioSettings::ClipAt(settings->motorEngineLoop);
        // Without a clip the engine source is not created, so every use of motorEngine_ has to
        // allow for null.
        if (clip) {
            motorEngine_ = MakeLoop(EnginePriority);
            motorEngine_->SetClip(std::move(clip));
        }
    }
    ready_ = true;
}

void GameplaySoundscape::LateUpdate() {
    if (!ready_ || paused_)
        return;
    const std::optional<PlayerFrame> player = ObservePlayer();
    bool alive = true;
    bool asleep = false;
    if (session_) {
        const RentalGameState& state = session_->State();
        alive = !state.vitals.IsDead();
        asleep = session_->SleepInProgress();
        StepMoney(state.money);
        // Sleep and danger are stepped with the same alive and asleep values, so a sleeping or
        // dead player is not in danger here, whatever the vitals say.
        StepSleep(asleep, !alive);
        StepDanger(alive && !asleep && InDanger(state.vitals));
    }
    UpdateMotorEngine(player);
    UpdateFootsteps(player, alive, asleep);
    const std::optional<WorkshopFrame> workshop = ObserveWorkshop();
    UpdateWorkshop(workshop);
    UpdateNamedLoop(workshop);
}

void GameplaySoundscape::StepMoney(std::int32_t money) {
    if (money == money_)
        return;
    if (money < money_) {
        GameplaySfx::Play("MoneyOut", 1.0f, 0.15f);
    } else if (gameObject().scene() == nullptr ||
               gameObject().scene()->name() != SilentIncomeScene) {
        GameplaySfx::Play("MoneyIn", 1.0f, 0.15f);
    }
    // The new balance is remembered even when the income was silent; otherwise the same difference
    // would be found again in the next frame.
    money_ = money;
}

void GameplaySoundscape::StepSleep(bool sleepInProgress, bool dead) {
    if (sleepInProgress == sleeping_)
        return;
    // Death that ends a sleep plays no waking sound, but the remembered state still follows.
    if (!dead)
        GameplaySfx::Play(sleepInProgress ? "Sleep" : "Wake");
    sleeping_ = sleepInProgress;
}

void GameplaySoundscape::StepDanger(bool danger) {
    // Only the step into danger can warn, not the time spent in it. After a warning at second 100,
    // leaving and entering again at 110 is silent, and stays silent past 130 until danger is left
    // and entered once more.
    if (danger && !critical_) {
        const float now = engine::Time::unscaledTime();
        if (now >= nextWarning_) {
            GameplaySfx::Play("Warning", 1.0f, 20.0f);
            nextWarning_ = now + WarningInterval;
        }
    }
    critical_ = danger;
}

void GameplaySoundscape::UpdateMotorEngine(const std::optional<PlayerFrame>& player) {
    if (!motorEngine_)
        return;
    const bool riding = player && player->canDrive;
    if (!riding || engine::Time::timeScale() <= 0.0f ||
        engine::AudioSystem::Instance().ListenerPaused()) {
        if (motorEngine_->IsPlaying())
            motorEngine_->Stop();
        return;
    }
    const float speed = std::sqrt(SquaredLength(player->velocity));
    const EngineTone tone = EngineToneAt(speed, player->motorSpeed);
    motorEngine_->SetVolume(tone.volume);
    motorEngine_->SetPitch(tone.pitch);
    if (!motorEngine_->IsPlaying())
        motorEngine_->Play();
}

void GameplaySoundscape::UpdateFootsteps(const std::optional<PlayerFrame>& player, bool alive,
                                         bool asleep) {
    if (!player)
        return;
    footsteps_->SetPitch(player->running ? 2.0f : 1.0f);
    const WalkFrame frame{*player, alive, asleep, engine::Time::timeScale(), previousPosition_};
    if (FootstepsAudible(frame)) {
        // A loop paused by an earlier silent frame is resumed; Play is for one that is neither
        // paused nor playing.
        if (footsteps_->IsPaused()) {
            footsteps_->UnPause();
        } else if (footsteps_->Clip() && !footsteps_->IsPlaying()) {
            footsteps_->Play();
        }
    } else {
        footsteps_->Pause();
    }
    // This must come after the audibility test, which needs the position of the frame before.
    previousPosition_ = player->position;
}

void GameplaySoundscape::UpdateWorkshop(const std::optional<WorkshopFrame>& workshop) {
    if (!workshop || !workshop->canPlay || workshop->animating)
        return;
    const float now = engine::Time::unscaledTime();
    // The next time is counted from the moment of playing, so a late frame delays the following
    // bubble and does not cause a burst to catch up.
    if (workshop->stage == WorkshopStage::FindLeak && workshop->leakVisible && now >= nextBubble_) {
        GameplaySfx::Play("Bubble", 1.0f, 0.55f, true);
        nextBubble_ = now + BubbleInterval;
    }
    if (workshop->stage == WorkshopStage::Pump && !workshop->pumpStopped && now >= nextPump_) {
        GameplaySfx::Play("Pump", 1.0f, 0.45f, true);
        nextPump_ = now + PumpInterval;
    }
}

void GameplaySoundscape::UpdateNamedLoop(const std::optional<WorkshopFrame>& workshop) {
    std::string_view wanted;
    float volume = 0.0f;
    if (workshop && workshop->canArrangeEngine && workshop->turningGears > 0 && !workshop->jammed) {
        wanted = GearLoop;
        // At time scale 0 the name stays and only the target drops to 0. The gear loop fades down
        // and can rise again without a swap; when the gears stop or jam, the name becomes empty
        // and the loop is removed.
        volume = engine::Time::timeScale() > 0.0f ? 1.0f : 0.0f;
    }
    SetLoop(*local_, localName_, wanted, volume);
}

void GameplaySoundscape::Suspend(bool suspended) {
    if (!ready_)
        return;
    paused_ = suspended;
    if (suspended) {
        // LateUpdate is skipped while paused_ is set, so the loops must be halted here. On return
        // only the local loop is resumed directly; footsteps and engine are started again by their
        // own updates if the conditions hold.
        local_->Pause();
        footsteps_->Pause();
        if (motorEngine_)
            motorEngine_->Stop();
    } else {
        local_->UnPause();
    }
    // The time away must not count as a jump of the player.
    if (auto player = ObservePlayer())
        previousPosition_ = player->position;
}

void GameplaySoundscape::OnDisable() {
    for (auto* loop : {local_.get(), footsteps_.get(), motorEngine_.get()}) {
        if (loop)
            loop->Stop();
    }
}

}  // namespace kv
