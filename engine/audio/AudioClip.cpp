/*
 * Converts between WAVE bytes in memory and AudioClip samples. Decoding walks the chunks after the
 * 12-byte RIFF header, remembers the format fields and returns at the first data chunk; encoding
 * writes one fixed layout, format then data. Both go through little-endian helpers, so the host's
 * byte order does not matter.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

namespace engine {
namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

std::shared_ptr<AudioClip> DecodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return nullptr;
    }
    int channels = 0, rate = 0, bits = 0;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + pos;
        std::uint32_t size = ReadU32(chunk + 4);
        std::size_t body = pos + 8;
        // The loop condition keeps body within the buffer, so the subtraction cannot wrap.
        if (size > bytes.size() - body)
            return nullptr;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (ReadU16(chunk + 8) != 1)
                return nullptr;  // PCM only
            channels = ReadU16(chunk + 10);
            rate = static_cast<int>(ReadU32(chunk + 12));
            bits = ReadU16(chunk + 22);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // bits is still 0 when no format chunk came earlier, so data ahead of its format is
            // rejected here.
            if (bits != 16 || (channels != 1 && channels != 2) || rate <= 0)
                return nullptr;
            auto clip = std::make_shared<AudioClip>();
            clip->name = std::move(name);
            clip->sampleRate = rate;
            clip->channels = channels;
            clip->samples.resize(size / 2);
            for (std::size_t i = 0; i < clip->samples.size(); ++i) {
                clip->samples[i] = static_cast<std::int16_t>(ReadU16(bytes.data() + body + 2 * i));
            }
            return clip;
        }
        // Chunks are padded to even length: a 5-byte body at 20 puts the next chunk at 26, not 25.
        pos = body + size + (size & 1u);
    }
    return nullptr;
}

std::vector<std::uint8_t> EncodeWav(const AudioClip& clip) {
    std::vector<std::uint8_t> out;
    auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    out.reserve(44 + dataBytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36. 1,000 mono samples give 2,000 data bytes, 2,036 here and a 2,044-byte
    // file.
    PutU32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, 1);
    PutU16(out, static_cast<std::uint16_t>(clip.channels));
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate));
    PutU32(out, static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2));
    PutU16(out, static_cast<std::uint16_t>(clip.channels * 2));
    PutU16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, dataBytes);
    for (std::int16_t s : clip.samples)
        PutU16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace engine
