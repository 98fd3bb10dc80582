#pragma once
// Resources: assets loaded by path from the asset root, through loaders registered per type.
//
// - Paths are relative to the root and have no extension ("GameplaySfx/Click",
//   "SleepUIStyle"); the loader of the asked type says which extensions it reads, tried in the
//   order given. A path that already carries one of them works too.
// - The root is $KV_ASSETS, else <source tree>/assets, else assets/ next to the executable
//   (SetRoot overrides it, for tests and tools).
// - Loaded assets are cached per type and path until ClearCache. A miss is not cached: a
//   file that appears later is found on the next call.
// - A missing path, an unreadable file, a path leaving the root ("..", absolute) or a loader
//   failure gives nothing (nullptr, an empty list, nullopt) and never throws; failures other
//   than a plain miss are logged as warnings.
// - A loader may make several assets of one file (a sprite atlas): Load gives the first,
//   LoadAll all of them.
// - Provide(path, asset) puts an asset made in code under a path (a code-built template); it
//   is found before files and survives ClearCache.
// - Built in: TextAsset (.txt .json .bytes .csv .xml .md) and JsonAsset (.json); sprites and
//   audio clips come from the backends, which register loaders for their types.
// Main thread only.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/base/JsonValue.h"
#include "engine/core/Log.h"

namespace engine {

// What a loader gets: the asked path, the file found, and its bytes.
struct ResourceFile {
    std::string path;            // relative, without extension ("Sound/OpenHUD")
    std::filesystem::path file;  // the file on disk
    std::string extension;       // with the dot, lower case (".png")
    std::string bytes;
};

class TextAsset {
public:
    std::string name;  // file name without extension
    std::string text;  // a leading UTF-8 byte-order mark is dropped
};

// The parsed text; engine::JsonOf(json) (engine/base/Json.h) reads it.
class JsonAsset {
public:
    std::string name;
    JsonValue json;
};

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const ResourceFile&)>;
    template <class T>
    using MultiLoader = std::function<std::vector<std::shared_ptr<T>>(const ResourceFile&)>;

    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);
    // Back to the environment's root.
    static void ResetRoot();

    // Registering a type again replaces its loader (and clears that type's cache).
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader);
    template <class T>
    static void RegisterMultiLoader(std::vector<std::string> extensions, MultiLoader<T> loader);
    template <class T>
    static bool HasLoader() {
        return Registry().count(std::type_index(typeid(T))) != 0;
    }

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
    // Every asset of type T in the file at `path`, or in the folder at `path` and its
    // subfolders (files in path order).
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view path);
    template <class T>
    static void Provide(std::string path, std::shared_ptr<T> asset);

    // A configuration record read from JSON with T's from_json; nullopt when missing or not
    // of T's shape (logged). Defined in engine/resources/ResourceRecord.h, which a .cpp that
    // loads records includes (it brings the JSON library).
    template <class T>
    static std::optional<T> LoadRecord(std::string_view path);

    static void ClearCache();
    static void ClearProvided();
    // Drops the cached assets of type T that nothing outside the cache holds any more (a scene
    // left behind); a file holding several goes only when none of them is held. The count
    // dropped; the next Load reads the file again.
    template <class T>
    static std::size_t ReleaseUnused() {
        return ReleaseUnused(std::type_index(typeid(T)));
    }

private:
    using Items = std::vector<std::shared_ptr<void>>;
    struct TypeEntry {
        std::vector<std::string> extensions;
        std::function<Items(const ResourceFile&)> load;
    };
    using Key = std::pair<std::type_index, std::string>;

    static std::map<std::type_index, TypeEntry>& Registry();
    static std::map<Key, Items>& Cache();
    static std::map<Key, Items>& Provided();
    static void Register(std::type_index type, TypeEntry entry);
    static std::size_t ReleaseUnused(std::type_index type);
    static const Items* LoadItems(std::type_index type, std::string_view path);
    static std::vector<const Items*> LoadAllItems(std::type_index type, std::string_view path);
};

template <class T>
void Resources::RegisterMultiLoader(std::vector<std::string> extensions, MultiLoader<T> loader) {
    TypeEntry entry;
    entry.extensions = std::move(extensions);
    entry.load = [loader = std::move(loader)](const ResourceFile& file) {
        Items items;
        for (auto& item : loader(file)) {
            if (item)
                items.push_back(std::static_pointer_cast<void>(std::move(item)));
        }
        return items;
    };
    Register(std::type_index(typeid(T)), std::move(entry));
}

template <class T>
void Resources::RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    RegisterMultiLoader<T>(std::move(extensions),
                           [loader = std::move(loader)](const ResourceFile& file) {
                               std::vector<std::shared_ptr<T>> out;
                               if (auto item = loader(file))
                                   out.push_back(std::move(item));
                               return out;
                           });
}

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    const Items* items = LoadItems(std::type_index(typeid(T)), path);
    if (!items || items->empty())
        return nullptr;
    return std::static_pointer_cast<T>(items->front());
}

template <class T>
std::vector<std::shared_ptr<T>> Resources::LoadAll(std::string_view path) {
    std::vector<std::shared_ptr<T>> out;
    for (const Items* items : LoadAllItems(std::type_index(typeid(T)), path)) {
        for (const auto& item : *items)
            out.push_back(std::static_pointer_cast<T>(item));
    }
    return out;
}

template <class T>
void Resources::Provide(std::string path, std::shared_ptr<T> asset) {
    Key key{std::type_index(typeid(T)), std::move(path)};
    if (!asset) {
        Provided().erase(key);
        return;
    }
    Provided()[std::move(key)] = Items{std::static_pointer_cast<void>(std::move(asset))};
}

}  // namespace engine
