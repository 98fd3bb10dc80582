/*
 * Simulates playback without producing sound: voices live in a vector, a voice id is an index into
 * it, and Update moves each playing voice along its clip by the elapsed time. Freed slots stay in
 * the vector for reuse, so the ids of live voices do not shift. A voice marked as playing has a
 * clip of positive length, which Start ensures and Update relies on.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

// Keeps each voice's playback position in step with real time, as a device would.
class NullAudioBackend final : public AudioBackend {
public:
    VoiceId CreateVoice() override {
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            if (!voices_[i].used) {
                voices_[i] = Voice{};
                voices_[i].used = true;
                return static_cast<VoiceId>(i);
            }
        }
        voices_.push_back(Voice{});
        voices_.back().used = true;
        return static_cast<VoiceId>(voices_.size() - 1);
    }

    void DestroyVoice(VoiceId id) override {
        // Resetting the slot also drops its hold on the clip and frees the id for a later
        // CreateVoice.
        if (Voice* v = Find(id))
            *v = Voice{};
    }

    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, double offset,
               bool loop) override {
        Voice* v = Find(id);
        if (!v)
            return;
        v->clip = std::move(clip);
        double length = v->clip ? v->clip->LengthSeconds() : 0.0;
        v->position = std::clamp(offset, 0.0, length);
        v->loop = loop;
        v->paused = false;
        v->playing = v->clip && length > 0.0;
    }

    void Stop(VoiceId id) override {
        if (Voice* v = Find(id)) {
            v->playing = false;
            v->position = 0.0;
        }
    }

    void SetPaused(VoiceId id, bool paused) override {
        if (Voice* v = Find(id))
            v->paused = paused;
    }

    // Gain and pan do not affect timing and are ignored.
    void SetParams(VoiceId id, float, float pitch, float, bool loop) override {
        if (Voice* v = Find(id)) {
            v->pitch = pitch > 0.0f ? pitch : 1.0f;
            v->loop = loop;
        }
    }

    // Stays true while paused, which is why AudioSource::IsPlaying tests its own pause flag as
    // well.
    bool IsActive(VoiceId id) const override {
        const Voice* v = Find(id);
        return v && v->playing;
    }

    double Position(VoiceId id) const override {
        const Voice* v = Find(id);
        return v ? v->position : 0.0;
    }

    void Update(double dt) override {
        // Written as a negation so that NaN is turned away along with zero and negative steps.
        if (!(dt > 0.0))
            return;
        for (Voice& v : voices_) {
            if (!v.used || !v.playing || v.paused)
                continue;
            double length = v.clip->LengthSeconds();
            v.position += dt * v.pitch;
            if (v.position < length)
                continue;
            if (v.loop) {
                // Keeps the overshoot, even across several loops: in a 2 s clip, 1.9 s plus 0.25 s
                // at pitch 2 gives 2.4 and wraps to 0.4.
                v.position = std::fmod(v.position, length);
            } else {
                v.playing = false;
                v.position = 0.0;
            }
        }
    }

private:
    struct Voice {
        bool used = false;
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float pitch = 1.0f;
        double position = 0.0;
        std::shared_ptr<const AudioClip> clip;
    };

    // Null for an id out of range or a slot not in use, which callers treat as nothing to do.
    Voice* Find(VoiceId id) {
        if (id < 0 || static_cast<std::size_t>(id) >= voices_.size())
            return nullptr;
        return voices_[id].used ? &voices_[id] : nullptr;
    }
    const Voice* Find(VoiceId id) const { return const_cast<NullAudioBackend*>(this)->Find(id); }

    std::vector<Voice> voices_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() {
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine
