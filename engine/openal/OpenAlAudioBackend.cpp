/*
 * Plays audio clips through OpenAL, with one source for each voice and one buffer for each
 * distinct clip. The factory opens the default device and makes its context current, with stderr
 * silenced meanwhile, and the backend then owns both. Voice ids are indices into a slot list, and
 * calls with an id that is not in use do nothing or return a neutral value. A clip is uploaded the
 * first time it starts; its buffer is then shared by all voices and kept until the backend is
 * destroyed.
 */
#include "engine/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// While OpenAL looks for a device, it and the ALSA library under it print their own lines
// (ten of them on a machine without sound); the game says in one line what came of it. A
// player who asked OpenAL for its log (ALSOFT_LOGLEVEL) still gets every line.
class QuietDeviceSearch {
public:
    QuietDeviceSearch() {
        if (std::getenv("ALSOFT_LOGLEVEL") != nullptr)
            return;
        // Text already buffered must reach the real stderr before the descriptor is switched.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Descriptor 2 belongs to the whole process, so other threads' stderr output vanishes too
        // until the destructor runs. If either descriptor could not be had, stderr stays as it
        // was.
        if (saved_ >= 0 && sink >= 0)
            dup2(sink, STDERR_FILENO);
        if (sink >= 0)
            close(sink);
    }
    ~QuietDeviceSearch() {
        // Still -1 when the log was asked for or dup failed: there is nothing to restore.
        if (saved_ < 0)
            return;
        // What is still buffered goes to the sink here rather than to the restored stderr.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietDeviceSearch(const QuietDeviceSearch&) = delete;
    QuietDeviceSearch& operator=(const QuietDeviceSearch&) = delete;

private:
    int saved_ = -1;
};

class OpenAlAudioBackend final : public AudioBackend {
public:
    OpenAlAudioBackend(ALCdevice* device, ALCcontext* context)
        : device_(device), context_(context) {}

    // The order matters: OpenAL refuses to delete a buffer still attached to a source, a context
    // should not be current when destroyed, and a device can't be closed while it has contexts.
    ~OpenAlAudioBackend() override {
        for (Voice& v : voices_) {
            if (v.used)
                alDeleteSources(1, &v.source);
        }
        for (auto& [clip, buffer] : buffers_)
            alDeleteBuffers(1, &buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId CreateVoice() override {
        ALuint source = 0;
        alGenSources(1, &source);
        // Find rejects negative ids, so a caller that keeps this -1 can pass it to the other
        // methods without effect.
        if (alGetError() != AL_NO_ERROR)
            return -1;
        // Every game sound is flat 2D: keep the source at the listener.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        // Freed slots are filled before the list grows: with voices 0, 1 and 2 and 1 destroyed,
        // the next voice gets id 1. The list never shrinks, as that would invalidate later ids.
        for (std::size_t i = 0; i < voices_.size(); ++i) {
            if (!voices_[i].used) {
                voices_[i] = Voice{true, source, nullptr};
                return static_cast<VoiceId>(i);
            }
        }
        voices_.push_back(Voice{true, source, nullptr});
        return static_cast<VoiceId>(voices_.size() - 1);
    }

    void DestroyVoice(VoiceId id) override {
        if (Voice* v = Find(id)) {
            alSourceStop(v->source);
            alDeleteSources(1, &v->source);
            *v = Voice{};
        }
    }

    void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, double offset,
               bool loop) override {
        Voice* v = Find(id);
        // A null or empty clip leaves whatever the voice is playing untouched.
        if (!v || !clip || clip->samples.empty())
            return;
        // OpenAL does not let the buffer of a playing or paused source be changed, so the stop
        // comes first.
        alSourceStop(v->source);
        alSourcei(v->source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        double length = clip->LengthSeconds();
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<float>(std::clamp(offset, 0.0, length)));
        // The move empties the parameter, so it has to follow the buffer lookup and the length
        // query.
        v->clip = std::move(clip);
        alSourcePlay(v->source);
    }

    void Stop(VoiceId id) override {
        if (Voice* v = Find(id))
            alSourceStop(v->source);
    }

    void SetPaused(VoiceId id, bool paused) override {
        Voice* v = Find(id);
        if (!v)
            return;
        // The state is checked because alSourcePlay restarts a playing source from the beginning
        // and would revive a stopped one. Only a paused source resumes where it was.
        ALint state = AL_STOPPED;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING)
            alSourcePause(v->source);
        if (!paused && state == AL_PAUSED)
            alSourcePlay(v->source);
    }

    // The source stays at distance 1 whatever the pan, so panning does not change the distance
    // attenuation: pan 0.6 gives the position (0.6, 0, -0.8). For a pan beyond -1 or 1 the max
    // keeps the square root from a negative argument.
    void SetParams(VoiceId id, float gain, float pitch, float pan, bool loop) override {
        Voice* v = Find(id);
        if (!v)
            return;
        alSourcef(v->source, AL_GAIN, gain);
        alSourcef(v->source, AL_PITCH, pitch);
        // Equal-power-ish panning for a mono source placed on a unit circle around the listener.
        alSource3f(v->source, AL_POSITION, pan, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - pan * pan)));
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

    bool IsActive(VoiceId id) const override {
        const Voice* v = Find(id);
        if (!v)
            return false;
        ALint state = AL_STOPPED;
        alGetSourcei(v->source, AL_SOURCE_STATE, &state);
        // A paused voice still counts as active; one that was created but never started does not.
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    double Position(VoiceId id) const override {
        const Voice* v = Find(id);
        if (!v)
            return 0.0;
        ALfloat seconds = 0.0f;
        alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

private:
    struct Voice {
        bool used = false;
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
    };

    // Uploads on first use and finds the buffer by clip address afterwards, so samples changed
    // after the first start are not heard.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers_.find(clip.get());
        if (it != buffers_.end())
            return it->second;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // The size is in bytes at two per 16-bit sample: 44100 samples make 88200 bytes. Any
        // channel count other than 2 is uploaded as mono.
        alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     clip->samples.data(), static_cast<ALsizei>(clip->samples.size() * 2),
                     clip->sampleRate);
        keepAlive_.push_back(clip);
        buffers_.emplace(clip.get(), buffer);
        return buffer;
    }

    // The pointer is good only until CreateVoice grows voices_, so it should not be stored.
    Voice* Find(VoiceId id) {
        if (id < 0 || static_cast<std::size_t>(id) >= voices_.size())
            return nullptr;
        return voices_[id].used ? &voices_[id] : nullptr;
    }
    // Casting const away is sound because the other overload only reads.
    const Voice* Find(VoiceId id) const { return const_cast<OpenAlAudioBackend*>(this)->Find(id); }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<Voice> voices_;
    std::unordered_map<const AudioClip*, ALuint> buffers_;
    // Buffers are keyed by clip address, so the clips must outlive them.
    std::vector<std::shared_ptr<const AudioClip>> keepAlive_;
};

}  // namespace

// Returns null when there is no device or no usable context, with whatever was opened closed
// again.
std::unique_ptr<AudioBackend> MakeOpenAlAudioBackend() {
    // Lives until the function returns, so stderr comes back on every path.
    const QuietDeviceSearch quiet;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::make_unique<OpenAlAudioBackend>(device, context);
}

}  // namespace engine
