#pragma once
// Decoded sound: 16-bit PCM, mono or stereo, kept in memory for the whole run.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved when stereo

    std::size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double LengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
};

// Reads a RIFF/WAVE file holding 16-bit PCM (mono or stereo). Returns nothing for anything else,
// truncated data included, so a broken asset plays as silence instead of noise.
std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name);

// Writes 16-bit PCM as a canonical 44-byte-header WAVE file.
std::vector<std::uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
