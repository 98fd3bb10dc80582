/*
 * Draws 128 bits from one generator shared by all callers, overwrites six of them with the fixed
 * version and variant marks, and writes the bytes as hexadecimal.
 */
#include "engine/base/Guid.h"

#include <cstdint>
#include <mutex>
#include <random>

namespace engine {

std::string NewGuidN() {
    static std::mutex mutex;
    // Seeded once, on the first call; the language makes that initialisation thread-safe, but
    // later draws need the mutex.
    static std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seq{device(), device(), device(), device(),
                          device(), device(), device(), device()};
        return std::mt19937_64(seq);
    }();

    std::uint8_t bytes[16];
    {
        std::lock_guard lock(mutex);
        const std::uint64_t a = engine();
        const std::uint64_t b = engine();
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<std::uint8_t>(a >> (8 * i));
            bytes[8 + i] = static_cast<std::uint8_t>(b >> (8 * i));
        }
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Digit 16 of the result is therefore 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[bytes[i] >> 4];
        out[2 * i + 1] = kHex[bytes[i] & 0x0F];
    }
    return out;
}

}  // namespace engine
