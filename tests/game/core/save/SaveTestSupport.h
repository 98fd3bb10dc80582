#pragma once
// Shared pieces of the save tests: a scratch data directory, raw file access and a clock that
// stands still.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/files/Gzip.h"
#include "game/core/save/LifeSaveStore.h"
#include "tests/support/ScratchDir.h"

namespace kv::save_test {

using ScratchDir = kv_test::ScratchDir;

inline bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

inline engine::Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return engine::Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const engine::Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}
inline void WriteFile(const std::string& path, const std::string& text) {
    WriteFile(path, engine::ToBytes(text));
}

// The four magic letters followed by one gzip member of `text`.
inline engine::Bytes Payload(const std::string& magic, const std::string& text) {
    engine::Bytes out = engine::ToBytes(magic);
    const engine::Bytes packed = engine::GzipCompress(text);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// Names of files in `dir` that end in ".tmp".
inline std::vector<std::string> TempFiles(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".tmp"))
            names.push_back(name);
    }
    return names;
}

// Paths of the copies kept in `dir` of save files the game could not read or had to reset.
inline std::vector<std::string> KeptCopies(const std::string& dir) {
    std::vector<std::string> paths;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().filename().string().ends_with(".bak"))
            paths.push_back(e.path().string());
    }
    return paths;
}

// While alive, revisions see a clock standing at `ticks`.
class FrozenClock {
public:
    explicit FrozenClock(std::int64_t ticks) {
        Ticks() = ticks;
        LifeSaveStore::SetUtcTicksSource(&FrozenClock::Now);
    }
    ~FrozenClock() { LifeSaveStore::SetUtcTicksSource(nullptr); }
    FrozenClock(const FrozenClock&) = delete;
    FrozenClock& operator=(const FrozenClock&) = delete;

    static std::int64_t& Ticks() {
        static std::int64_t ticks = 0;
        return ticks;
    }

private:
    static std::int64_t Now() { return Ticks(); }
};

// Collects the store's warnings.
struct Warnings {
    std::vector<std::string> lines;
    LifeSaveStore::WarningSink Sink() {
        return [this](const std::string& w) { lines.push_back(w); };
    }
    bool Contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

}  // namespace kv::save_test
