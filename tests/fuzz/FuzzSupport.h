#pragma once
// Shared by the save fuzzers: an in-memory disk, and the turning of fuzz input into save bytes.
//
// Input that begins with "KVN" is used as the bytes of a save as they are. Any other input is
// taken as the profile's JSON text and packed as a save would be, so that mutations of the text
// reach the JSON reader and the rules instead of dying at the gzip checksum.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Gzip.h"

namespace kv::fuzz {

inline engine::Bytes SaveBytes(const std::uint8_t* data, std::size_t size) {
    const engine::ByteView input(data, size);
    if (size >= 3 && data[0] == 'K' && data[1] == 'V' && data[2] == 'N') {
        return engine::Bytes(input.begin(), input.end());
    }
    engine::Bytes out = engine::ToBytes("KVN2");
    const engine::Bytes packed = engine::GzipCompress(input, 1);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Files held in memory; every call succeeds unless the file is missing.
class MemoryFiles final : public engine::FileSystem {
public:
    std::map<std::string, engine::Bytes> files;

    engine::FileResult ReadAll(const std::string& path, engine::Bytes& out) override {
        const auto it = files.find(path);
        if (it == files.end())
            return Missing(path);
        out = it->second;
        return engine::FileResult::Success();
    }
    engine::FileResult WriteAll(const std::string& path, engine::ByteView data) override {
        files[path] = engine::Bytes(data.begin(), data.end());
        return engine::FileResult::Success();
    }
    engine::FileResult ReplaceAtomic(const std::string& temp, const std::string& target) override {
        const auto it = files.find(temp);
        if (it == files.end())
            return Missing(temp);
        files[target] = std::move(it->second);
        files.erase(temp);
        return engine::FileResult::Success();
    }
    engine::FileResult Move(const std::string& from, const std::string& to) override {
        if (files.count(to) != 0)
            return engine::FileResult::Failure(engine::FileError::Io, "exists: " + to);
        return ReplaceAtomic(from, to);
    }
    engine::FileResult Delete(const std::string& path) override {
        return files.erase(path) != 0 ? engine::FileResult::Success() : Missing(path);
    }
    bool Exists(const std::string& path) override { return files.count(path) != 0; }
    engine::FileResult CreateDirectories(const std::string&) override {
        return engine::FileResult::Success();
    }
    engine::FileResult LastWriteTimeUtc(const std::string& path, engine::DateTime&) override {
        return Exists(path) ? engine::FileResult::Success() : Missing(path);
    }

private:
    static engine::FileResult Missing(const std::string& path) {
        return engine::FileResult::Failure(engine::FileError::Missing, "missing: " + path);
    }
};

}  // namespace kv::fuzz
