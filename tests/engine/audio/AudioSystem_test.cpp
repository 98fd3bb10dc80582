/*
 * Checks WAV encoding and decoding, and how audio sources play, loop, pause and take their volume.
 * Sources run on the silent backend, where time moves only through Update, so positions can be
 * compared exactly without a sound device. A spy wraps that backend and keeps the last gain it was
 * given. The audio system is a single shared instance, so the fixture installs the spy before each
 * test and puts the listener's settings back afterwards.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

// Records the gain each voice was last given, over the silent backend's timing.
class GainSpy final : public AudioBackend {
public:
    GainSpy() : inner_(MakeNullAudioBackend()) {}
    VoiceId CreateVoice() override { return inner_->CreateVoice(); }
    void DestroyVoice(VoiceId v) override { inner_->DestroyVoice(v); }
    void Start(VoiceId v, std::shared_ptr<const AudioClip> c, double o, bool l) override {
        inner_->Start(v, std::move(c), o, l);
    }
    void Stop(VoiceId v) override { inner_->Stop(v); }
    void SetPaused(VoiceId v, bool p) override { inner_->SetPaused(v, p); }
    // One field serves all voices, so the value belongs to whichever voice was set last. Tests
    // must read it right after the change they check.
    void SetParams(VoiceId v, float gain, float pitch, float pan, bool loop) override {
        lastGain = gain;
        inner_->SetParams(v, gain, pitch, pan, loop);
    }
    bool IsActive(VoiceId v) const override { return inner_->IsActive(v); }
    double Position(VoiceId v) const override { return inner_->Position(v); }
    void Update(double dt) override { inner_->Update(dt); }
    // No volume can give -1, so this value means that no gain has arrived yet.
    float lastGain = -1.0f;

private:
    std::unique_ptr<AudioBackend> inner_;
};

// At 1000 samples a second each sample lasts a millisecond: Tone(0.5) holds 500 samples.
std::shared_ptr<AudioClip> Tone(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000), 1000);
    return clip;
}

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto spy = std::make_unique<GainSpy>();
        // The plain pointer is taken before the move, since the audio system owns the spy from
        // then on. It is valid until TearDown replaces the backend.
        spy_ = spy.get();
        audio().SetBackend(std::move(spy));
        audio().SetListenerVolume(1.0f);
        audio().SetListenerPaused(false);
    }
    void TearDown() override {
        audio().SetListenerPaused(false);
        audio().SetListenerVolume(1.0f);
        audio().SetBackend(nullptr);
    }
    static AudioSystem& audio() { return AudioSystem::Instance(); }
    GainSpy* spy_ = nullptr;
};

TEST_F(AudioSystemTest, WavRoundTripAndBrokenFilesGiveNothing) {
    AudioClip clip;
    clip.sampleRate = 22050;
    clip.channels = 2;
    // Three stereo frames that include both ends of the 16-bit range, where a conversion slip
    // would show first.
    clip.samples = {0, -32768, 32767, 12, -5, 7};
    auto bytes = EncodeWav(clip);
    auto back = DecodeWav(bytes, "x");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, clip.samples);
    EXPECT_EQ(back->channels, 2);
    EXPECT_EQ(back->sampleRate, 22050);

    auto truncated = bytes;
    // Three bytes are one and a half 16-bit samples, so the header now promises more data than
    // there is.
    truncated.resize(bytes.size() - 3);
    EXPECT_FALSE(DecodeWav(truncated, "x"));
    auto wrongMagic = bytes;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(DecodeWav(wrongMagic, "x"));
    EXPECT_FALSE(DecodeWav({}, "x"));
}

TEST_F(AudioSystemTest, ClipEndsAfterItsLengthScaledByPitch) {
    auto source = audio().CreateSource();
    source->SetClip(Tone(1.0));
    source->SetPitch(2.0f);
    source->Play();
    // At pitch 2 the one-second clip lasts 0.5 seconds: it still plays at 0.4 and has ended by
    // 0.6.
    audio().Update(0.4);
    EXPECT_TRUE(source->IsPlaying());
    audio().Update(0.2);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSystemTest, LoopKeepsPlaying) {
    auto source = audio().CreateSource();
    source->SetClip(Tone(0.5));
    source->SetLoop(true);
    source->Play();
    audio().Update(3.2);
    EXPECT_TRUE(source->IsPlaying());
    // 3.2 seconds are six full rounds of 0.5 and 0.2 into the seventh, even though they pass in a
    // single update.
    EXPECT_NEAR(source->Time(), 0.2, 1e-9);
}

TEST_F(AudioSystemTest, ListenerVolumeScalesAllButSourcesThatIgnoreIt) {
    auto effect = audio().CreateSource();
    effect->SetVolume(0.5f);
    audio().SetListenerVolume(0.4f);
    // 0.5 times 0.4. The new gain reaches the voice as soon as the listener's volume changes, with
    // no Update and no clip.
    EXPECT_FLOAT_EQ(spy_->lastGain, 0.2f);

    auto music = audio().CreateSource();
    music->SetIgnoreListenerVolume(true);
    music->SetVolume(0.65f);
    // The listener is still at 0.4 here, yet the music's own 0.65 goes through unscaled.
    EXPECT_FLOAT_EQ(spy_->lastGain, 0.65f);
}

TEST_F(AudioSystemTest, ListenerPauseHoldsSourcesUnlessTheyIgnoreIt) {
    auto held = audio().CreateSource();
    auto panel = audio().CreateSource();
    panel->SetIgnoreListenerPause(true);
    for (auto* s : {held.get(), panel.get()}) {
        s->SetClip(Tone(1.0));
        s->Play();
    }
    audio().SetListenerPaused(true);
    audio().Update(0.5);
    EXPECT_NEAR(held->Time(), 0.0, 1e-9);
    // A source held by the listener still counts as playing, unlike one paused by its own Pause.
    EXPECT_TRUE(held->IsPlaying());
    EXPECT_NEAR(panel->Time(), 0.5, 1e-9);

    audio().SetListenerPaused(false);
    audio().Update(0.25);
    // The held source goes on from 0, so the half second under pause is not made up.
    EXPECT_NEAR(held->Time(), 0.25, 1e-9);
}

TEST_F(AudioSystemTest, PauseAndUnpauseResumeWhereItStopped) {
    auto source = audio().CreateSource();
    source->SetClip(Tone(1.0));
    source->SetStartOffset(0.3);
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    audio().Update(0.5);
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    // The half second passed while paused, so the position is still the start offset.
    EXPECT_NEAR(source->Time(), 0.3, 1e-9);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

// Volumes outside 0 to 1 are pulled to the nearer end, not refused.
TEST_F(AudioSystemTest, VolumeIsClamped) {
    auto source = audio().CreateSource();
    source->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(-1.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

}  // namespace
}  // namespace engine
