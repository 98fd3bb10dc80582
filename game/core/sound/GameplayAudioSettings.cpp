#include "game/core/sound/GameplayAudioSettings.h"

#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClipStore.h"
#include "engine/base/BuildPaths.h"
#include "engine/base/JsonRecord.h"

namespace kv {
namespace {

std::optional<GameplayAudioSettings> Read() {
    std::vector<std::string> roots;
    if (const char* env = std::getenv("KV_ASSETS"); env && *env)
        roots.emplace_back(env);
    roots.emplace_back(std::string(engine::build::SourceDir()) + "/assets");
    for (const auto& root : roots) {
        std::ifstream in(root + "/GameplayAudioSettings.json");
        if (!in)
            continue;
        try {
            return engine::Json::parse(in).get<GameplayAudioSettings>();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

const GameplayAudioSettings* GameplayAudioSettings::Get() {
    static const std::optional<GameplayAudioSettings> settings = Read();
    return settings ? &*settings : nullptr;
}

std::shared_ptr<const engine::AudioClip> GameplayAudioSettings::ClipAt(const std::string& path) {
    return path.empty() ? nullptr : engine::AudioClipStore::Instance().Load(path);
}

}  // namespace kv
