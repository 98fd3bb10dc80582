/*
 * Shares a fixed set of voices among cars. A refresh first lets go of cars no longer eligible,
 * then serves the wishes in order, while the fade step counts down the voices let go and frees
 * them at zero. Car 0 marks a free slot, so no wish may carry it.
 */
#include "game/street_jobs/uturn/TopDownVoicePool.h"

#include <algorithm>

namespace kv {
namespace {

bool Listed(std::span<const TopDownVoicePool::Wish> eligible, std::int32_t car) {
    return std::any_of(eligible.begin(), eligible.end(),
                       [car](const TopDownVoicePool::Wish& w) { return w.car == car; });
}

}  // namespace

void TopDownVoicePool::Refresh(std::span<const Wish> eligible) {
    for (Voice& voice : voices_) {
        if (voice.Free() || Listed(eligible, voice.car))
            continue;
        if (voice.volume <= SilentVolume) {
            voice = Voice{};
        } else if (!voice.Fading()) {
            // Starts once per departure; restarting on each refresh would hold the fade at its
            // beginning.
            voice.fadeLeft = FadeSeconds;
            voice.fadeFrom = voice.volume;
        }
    }
    for (const Wish& wish : eligible) {
        int slot = VoiceOf(wish.car);
        if (slot < 0) {
            const auto free = std::find_if(voices_.begin(), voices_.end(),
                                           [](const Voice& v) { return v.Free(); });
            // Keeps looping when the pool is full, since a later wish may belong to a car that
            // already holds a voice.
            if (free == voices_.end())
                continue;
            slot = static_cast<int>(free - voices_.begin());
        }
        Voice& voice = voices_[static_cast<std::size_t>(slot)];
        voice.car = wish.car;
        voice.fadeLeft = 0.0f;
        voice.volume = wish.volume;
    }
}

void TopDownVoicePool::Fade(float dt) {
    for (Voice& voice : voices_) {
        if (!voice.Fading())
            continue;
        voice.fadeLeft = std::max(0.0f, voice.fadeLeft - dt);
        // Scales the stored starting volume, so frame steps do not compound: with 0.3 s left the
        // factor is 0.5.
        voice.volume =
            voice.fadeFrom * SmoothStep(std::clamp(voice.fadeLeft / FadeSeconds, 0.0f, 1.0f));
        if (voice.fadeLeft <= 0.0f)
            voice = Voice{};
    }
}

void TopDownVoicePool::Reset() {
    std::fill(voices_.begin(), voices_.end(), Voice{});
}

int TopDownVoicePool::VoiceOf(std::int32_t car) const {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].car == car)
            return static_cast<int>(i);
    }
    return -1;
}

int TopDownVoicePool::Sounding() const {
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.Free(); }));
}

}  // namespace kv
