/*
 * Turns a byte buffer into one gzip member and back through zlib's streaming calls. Both
 * directions share a pattern: inDone counts the input bytes handed to zlib, a new piece is offered
 * once avail_in is 0, and the loop runs until Z_STREAM_END. Compression writes straight into the
 * result and throws on failure, while decompression goes through a fixed chunk and reports failure
 * as a FileResult.
 */
#include "engine/files/Gzip.h"

#include <zlib.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // 32 KiB window, gzip wrapper only
constexpr std::size_t kChunk = 64 * 1024;

// zlib counts in uInt; feed larger buffers piecewise.
uInt ChunkOf(std::size_t remaining) {
    // With a 32-bit uInt, 5 GiB goes in as 4294967295 bytes and then 1073741825.
    return static_cast<uInt>(std::min<std::size_t>(remaining, std::numeric_limits<uInt>::max()));
}

FileResult Invalid(const std::string& why) {
    return FileResult::Failure(FileError::InvalidData, "gzip: " + why);
}

class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&z_, kGzipWindowBits) == Z_OK; }
    ~Inflater() {
        if (ok_)
            inflateEnd(&z_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    bool ok() const { return ok_; }
    z_stream& z() { return z_; }

private:
    z_stream z_{};
    bool ok_ = false;
};

}  // namespace

Bytes GzipCompress(ByteView data, int level) {
    if (level < -1 || level > 9)
        throw std::invalid_argument("gzip: level must be -1..9");
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    Bytes out;
    out.resize(deflateBound(&z, static_cast<uLong>(data.size())) + 32);
    std::size_t inDone = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.avail_in == 0 && inDone < data.size()) {
            z.next_in = const_cast<Bytef*>(data.data() + inDone);
            z.avail_in = ChunkOf(data.size() - inDone);
            inDone += z.avail_in;
        }
        const std::size_t written = z.total_out;
        // deflate needs free room to make progress. Growing may move the buffer, so next_out is
        // worked out again from total_out on every pass.
        if (written == out.size())
            out.resize(out.size() * 2);
        z.next_out = out.data() + written;
        z.avail_out = ChunkOf(out.size() - written);
        // Z_FINISH waits until the last piece is consumed, then repeats until zlib reports the
        // end. Ten input bytes take one pass with Z_NO_FLUSH and at least one more with Z_FINISH.
        rc = deflate(&z, inDone == data.size() && z.avail_in == 0 ? Z_FINISH : Z_NO_FLUSH);
        if (rc == Z_STREAM_ERROR) {
            deflateEnd(&z);
            throw std::runtime_error("gzip: deflate failed");
        }
    }
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

FileResult GzipDecompress(ByteView compressed, std::size_t maxOutputBytes, Bytes& out) {
    Inflater inflater;
    if (!inflater.ok())
        return FileResult::Failure(FileError::Io, "gzip: out of memory");
    z_stream& z = inflater.z();
    Bytes result;
    std::uint8_t chunk[kChunk];
    std::size_t inDone = 0;
    for (;;) {
        if (z.avail_in == 0 && inDone < compressed.size()) {
            z.next_in = const_cast<Bytef*>(compressed.data() + inDone);
            z.avail_in = ChunkOf(compressed.size() - inDone);
            inDone += z.avail_in;
        }
        z.next_out = chunk;
        z.avail_out = kChunk;
        const int rc = inflate(&z, Z_NO_FLUSH);
        const std::size_t produced = kChunk - z.avail_out;
        // result never exceeds the limit, so the subtraction cannot wrap. With a limit of 100000,
        // a first chunk of 65536 leaves 34464, and a second of 40000 is refused before it is
        // appended.
        if (produced > maxOutputBytes - result.size())
            return Invalid("output larger than " + std::to_string(maxOutputBytes) + " bytes");
        result.insert(result.end(), chunk, chunk + produced);
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_MEM_ERROR)
            return FileResult::Failure(FileError::Io, "gzip: out of memory");
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_STREAM_ERROR)
            return Invalid(z.msg != nullptr ? z.msg : "corrupt data");
        // Z_BUF_ERROR means no progress was possible, which is final only when no input is left.
        // Empty input ends here too.
        if (rc == Z_BUF_ERROR && z.avail_in == 0 && inDone == compressed.size())
            return Invalid("data cut short");
    }
    if (z.avail_in != 0 || inDone != compressed.size())
        return Invalid("unexpected bytes after the compressed data");
    out = std::move(result);
    return FileResult::Success();
}

GzipResult GzipDecompress(ByteView compressed, std::size_t maxOutputBytes) {
    GzipResult r;
    // The status goes into the base part only; r.data is filled by the call and stays empty on
    // failure.
    static_cast<FileResult&>(r) = GzipDecompress(compressed, maxOutputBytes, r.data);
    return r;
}

}  // namespace engine
