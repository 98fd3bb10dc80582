#pragma once
// Base64 (RFC 4648 section 4, padded) and base64url (section 5, unpadded).

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace engine {

std::string Base64(ByteView bytes);
inline std::string Base64(std::string_view bytes) {
    return Base64(AsBytes(bytes));
}

// '-' and '_' in place of '+' and '/', and no '=' padding.
std::string Base64Url(ByteView bytes);
inline std::string Base64Url(std::string_view bytes) {
    return Base64Url(AsBytes(bytes));
}

// Strict decoding: only the alphabet's characters, the padding required by Base64 (and
// optional for Base64Url), no whitespace. False with `out` untouched on malformed text.
bool TryDecodeBase64(std::string_view text, Bytes& out);
bool TryDecodeBase64Url(std::string_view text, Bytes& out);

}  // namespace engine
