/*
 * Turns a resource path into a decoded clip by trying each root folder in order and keeping the
 * outcome under that path. Replacing the roots empties the cache, since its entries, misses too,
 * hold only for the folders they were searched in.
 */
#include "engine/audio/AudioClipStore.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/base/BuildPaths.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::vector<std::string> DefaultRoots() {
    std::vector<std::string> roots;
    auto add = [&](const char* value) {
        // An unset or empty value is skipped; an empty root would make Load search from the top of
        // the file system.
        if (value && *value)
            roots.emplace_back(value);
    };
    add(std::getenv("KV_GENERATED_ASSETS"));
    add(build::GeneratedAssetsDir());
    // Hand-made clips sit with every other asset, wherever the resource store finds those.
    roots.push_back(Resources::Root().string());
    return roots;
}

std::shared_ptr<AudioClip> ReadClip(const std::string& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return nullptr;
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // The clip is named by the last path part: "GameplaySfx/Click" gives "Click".
    std::string name(
        path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    return DecodeWav(bytes, std::move(name));
}

}  // namespace

AudioClipStore& AudioClipStore::Instance() {
    static AudioClipStore store;
    return store;
}

AudioClipStore::AudioClipStore() : roots_(DefaultRoots()) {}

void AudioClipStore::SetRoots(std::vector<std::string> roots) {
    roots_ = std::move(roots);
    cache_.clear();
}

std::shared_ptr<const AudioClip> AudioClipStore::Load(std::string_view resourcePath) {
    if (auto it = cache_.find(resourcePath); it != cache_.end())
        return it->second;
    std::shared_ptr<const AudioClip> clip;
    // A path never climbs out of its root: asset paths come from code and data, never ".."
    if (!resourcePath.empty() && resourcePath.find("..") == std::string_view::npos) {
        for (const std::string& root : roots_) {
            clip = ReadClip(root + "/" + std::string(resourcePath) + ".wav", resourcePath);
            // A file that exists but does not decode also gives null, so the next root still gets
            // its turn.
            if (clip)
                break;
        }
    }
    cache_.emplace(std::string(resourcePath), clip);
    return clip;
}

}  // namespace engine
