/*
 * Converts bytes to Base64 text and back for two alphabets that differ in their last two
 * characters. The public functions pick the alphabet and the padding rule, and Encode and Decode
 * do the work for both. Encoding packs three bytes into four 6-bit characters; decoding collects
 * 6-bit values in an accumulator and takes out a byte whenever eight bits are there.
 */
#include "engine/base/Base64.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Encode(ByteView in, const char* alphabet, bool pad) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        const std::uint32_t n =
            (std::uint32_t{in[i]} << 16) | (std::uint32_t{in[i + 1]} << 8) | in[i + 2];
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        out.push_back(alphabet[(n >> 6) & 63]);
        out.push_back(alphabet[n & 63]);
    }
    const std::size_t rest = in.size() - i;
    // One byte left gives two characters and two bytes give three: "M" becomes TQ, or TQ== padded,
    // and "Ma" becomes TWE, or TWE= padded.
    if (rest > 0) {
        std::uint32_t n = std::uint32_t{in[i]} << 16;
        if (rest == 2)
            n |= std::uint32_t{in[i + 1]} << 8;
        out.push_back(alphabet[(n >> 18) & 63]);
        out.push_back(alphabet[(n >> 12) & 63]);
        if (rest == 2)
            out.push_back(alphabet[(n >> 6) & 63]);
        if (pad)
            out.append(rest == 1 ? 2 : 1, '=');
    }
    return out;
}

int Value(char c, const char* alphabet) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == alphabet[62])
        return 62;
    if (c == alphabet[63])
        return 63;
    return -1;
}

bool Decode(std::string_view text, const char* alphabet, bool padRequired, Bytes& out) {
    std::size_t padding = 0;
    // At most two '=' are stripped; a further one stays in the body, where Value rejects it.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=')
        ++padding;
    if (padding > 0 && text.size() % 4 != 0)
        return false;
    if (padRequired && text.size() % 4 != 0)
        return false;
    const std::string_view body = text.substr(0, text.size() - padding);
    // A lone last character holds 6 bits, too few for a byte.
    if (body.size() % 4 == 1)
        return false;

    Bytes result;
    result.reserve(body.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : body) {
        const int v = Value(c, alphabet);
        if (v < 0)
            return false;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            result.push_back(static_cast<std::uint8_t>(acc >> bits));
            // Keeps just the unused bits. For TWE, 19 and 22 make 1238, which yields 77 ('M') and
            // leaves 6; then 4 makes 388, which yields 97 ('a').
            acc &= (1u << bits) - 1;
        }
    }
    // Reached only once every character has passed, which is why result is built apart from out.
    out = std::move(result);
    return true;
}

}  // namespace

std::string Base64(ByteView bytes) {
    return Encode(bytes, kStandard, true);
}
std::string Base64Url(ByteView bytes) {
    return Encode(bytes, kUrl, false);
}

bool TryDecodeBase64(std::string_view text, Bytes& out) {
    return Decode(text, kStandard, true, out);
}
bool TryDecodeBase64Url(std::string_view text, Bytes& out) {
    return Decode(text, kUrl, false, out);
}

}  // namespace engine
