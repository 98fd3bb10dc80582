#pragma once
// Finds sound clips by resource path ("GameplaySfx/Click" -> .../GameplaySfx/Click.wav). The
// game's sounds are synthesised at build time into a generated-assets folder; hand-made clips
// may also sit in assets/. Clips are decoded once and cached, misses included, so a missing
// sound costs one file lookup per run.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioClipStore {
public:
    static AudioClipStore& Instance();

    // The cached clip, loading it on the first request; nullptr when there is none.
    std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);

    // Folders searched in order. Default: $KV_GENERATED_ASSETS, the build's generated-assets
    // folder, then the resource store's asset root (Resources::Root).
    void SetRoots(std::vector<std::string> roots);
    const std::vector<std::string>& Roots() const { return roots_; }
    void Clear() { cache_.clear(); }

private:
    AudioClipStore();
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::vector<std::string> roots_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>, Hash, std::equal_to<>> cache_;
};

}  // namespace engine
