#pragma once
// Resources::LoadRecord, kept apart from Resources.h so that only the .cpp files that read
// configuration records include the JSON library.

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

template <class T>
std::optional<T> Resources::LoadRecord(std::string_view path) {
    std::shared_ptr<JsonAsset> asset = Load<JsonAsset>(path);
    if (!asset)
        return std::nullopt;
    try {
        return JsonOf(asset->json).template get<T>();
    } catch (const std::exception& e) {
        Log::Warning("Resource '" + std::string(path) + "' is not a valid record: " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine
