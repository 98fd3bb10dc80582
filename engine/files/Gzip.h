#pragma once
// gzip (RFC 1952) of exactly one member, through zlib.

#include <cstddef>

#include "engine/base/Bytes.h"
#include "engine/files/FileSystem.h"

namespace engine {

// Compresses into one gzip member. `level` is 0 (store) .. 9 (smallest), or -1 for zlib's
// default; other values throw std::invalid_argument.
Bytes GzipCompress(ByteView data, int level = -1);
inline Bytes GzipCompress(std::string_view data, int level = -1) {
    return GzipCompress(AsBytes(data), level);
}

struct GzipResult : FileResult {
    Bytes data;
};

// Decompresses one gzip member. InvalidData (with `out` untouched) when the input is not
// gzip, is cut short, fails its CRC or length check, has bytes after the member, or would
// inflate to more than `maxOutputBytes` (refused before that much is held in memory).
FileResult GzipDecompress(ByteView compressed, std::size_t maxOutputBytes, Bytes& out);
GzipResult GzipDecompress(ByteView compressed, std::size_t maxOutputBytes);

}  // namespace engine
