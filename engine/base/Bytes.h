#pragma once
// Byte buffers shared by the encoders, compression and file helpers.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline Bytes ToBytes(std::string_view text) {
    const ByteView v = AsBytes(text);
    return Bytes(v.begin(), v.end());
}
inline std::string BytesToString(ByteView bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}
inline std::string ToString(ByteView bytes) {
    return BytesToString(bytes);
}

// Two's-complement little-endian 64-bit integers.
inline void AppendInt64LE(Bytes& out, std::int64_t value) {
    const auto u = static_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}
// Reads 8 bytes at `offset`; false when they are not all there.
inline bool ReadInt64LE(ByteView in, std::size_t offset, std::int64_t& value) {
    if (offset > in.size() || in.size() - offset < 8)
        return false;
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i)
        u |= static_cast<std::uint64_t>(in[offset + i]) << (8 * i);
    value = static_cast<std::int64_t>(u);
    return true;
}

}  // namespace engine
