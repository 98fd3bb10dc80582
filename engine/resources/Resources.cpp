/*
 * Resolves an asset path for a type in a fixed order: provided assets, then the cache, then a file
 * under the root, which is read and run through the type's registered loader. The header's
 * templates reduce a type to its type_index and assets to shared_ptr<void>, so the code here works
 * on untyped items. Registry, cache and provided assets live in three static maps, and the
 * pointers handed back point into the last two. Cache keys do not include the root, so changing
 * the root empties the cache.
 */
#include "engine/resources/Resources.h"

#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/base/BuildPaths.h"
#include "engine/base/Json.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// A function-local static is built on first use, so static initialisers in other files may already
// set or read the root. Empty means no override.
std::optional<fs::path>& RootOverride() {
    static std::optional<fs::path> root;
    return root;
}

fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the current directory stands in for the executable's.
    return ec ? fs::current_path(ec) : exe.parent_path();
}

fs::path DefaultRoot() {
    // A variable that is set but empty counts as unset; a non-empty one is taken without checking
    // that the folder exists.
    if (const char* env = std::getenv("KV_ASSETS"); env && *env)
        return fs::path(env);
    std::error_code ec;
    const fs::path source = fs::path(build::SourceDir()) / "assets";
    if (fs::is_directory(source, ec))
        return source;
    return ExecutableDir() / "assets";
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 0x7F can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

void DropBom(std::string& text) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.erase(0, 3);
}

// Normalised relative path, or nullopt when it would leave the root.
std::optional<std::string> CleanPath(std::string_view path) {
    std::string p(path);
    // Backslashes are converted before the split, so "..\x" is refused just like "../x", and
    // "Sound\Click/" comes out as "Sound/Click".
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.back() == '/')
        p.pop_back();
    if (p.empty() || p.front() == '/')
        return std::nullopt;
    std::stringstream segments(p);
    std::string segment;
    while (std::getline(segments, segment, '/')) {
        // Whole segments are compared, so a name such as "a..b" passes, while "." is refused
        // although it would stay inside the root.
        if (segment == ".." || segment == ".")
            return std::nullopt;
    }
    return p;
}

bool ReadFile(const fs::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The file for `path` among the extensions, or empty.
fs::path FindFile(const fs::path& root, const std::string& path,
                  const std::vector<std::string>& extensions) {
    std::error_code ec;
    const std::string ext = Lower(fs::path(path).extension().string());
    // An extension the loader does not list is treated as part of the name: "icon.v2" is looked
    // for as "icon.v2" plus each listed extension in turn.
    if (!ext.empty() && std::find(extensions.begin(), extensions.end(), ext) != extensions.end()) {
        const fs::path exact = root / path;
        if (fs::is_regular_file(exact, ec))
            return exact;
    }
    for (const std::string& e : extensions) {
        fs::path candidate = root / (path + e);
        if (fs::is_regular_file(candidate, ec))
            return candidate;
    }
    return {};
}

// Gives the cache key, so that "Data/Cfg" and "Data/Cfg.JSON" share one entry. Lowering keeps the
// length, so ext.size() still measures the suffix in the original path.
std::string StripExtension(const std::string& path, const std::vector<std::string>& extensions) {
    const std::string ext = Lower(fs::path(path).extension().string());
    if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end())
        return path;
    return path.substr(0, path.size() - ext.size());
}

// The order of the extensions decides between files of one stem: a TextAsset asked as "a" comes
// from a.txt even when a.json exists.
void RegisterBuiltIns() {
    Resources::RegisterLoader<TextAsset>({".txt", ".json", ".bytes", ".csv", ".xml", ".md"},
                                         [](const ResourceFile& f) {
                                             auto asset = std::make_shared<TextAsset>();
                                             asset->name = f.file.stem().string();
                                             asset->text = f.bytes;
                                             DropBom(asset->text);
                                             return asset;
                                         });
    Resources::RegisterLoader<JsonAsset>({".json"}, [](const ResourceFile& f) {
        std::string text = f.bytes;
        DropBom(text);
        auto asset = std::make_shared<JsonAsset>();
        asset->name = f.file.stem().string();
        JsonOf(asset->json) = Json::parse(text);  // a parse error is logged by the caller
        return asset;
    });
}

// Built-ins go in before anything else so that a game's own loader for these types, registered
// later, replaces them rather than the other way round.
void EnsureBuiltIns() {
    static bool done = false;
    if (done)
        return;
    // Must be set before registering: Register calls EnsureBuiltIns again and would otherwise
    // recurse without end.
    done = true;
    RegisterBuiltIns();
}

}  // namespace

fs::path Resources::Root() {
    if (RootOverride())
        return *RootOverride();
    return DefaultRoot();
}

void Resources::SetRoot(fs::path root) {
    RootOverride() = std::move(root);
    Cache().clear();
}

void Resources::ResetRoot() {
    RootOverride().reset();
    // With the override gone, Root works the default out afresh on each call.
    Cache().clear();
}

std::map<std::type_index, Resources::TypeEntry>& Resources::Registry() {
    static std::map<std::type_index, TypeEntry> registry;
    return registry;
}

std::map<Resources::Key, Resources::Items>& Resources::Cache() {
    static std::map<Key, Items> cache;
    return cache;
}

std::map<Resources::Key, Resources::Items>& Resources::Provided() {
    static std::map<Key, Items> provided;
    return provided;
}

void Resources::Register(std::type_index type, TypeEntry entry) {
    EnsureBuiltIns();
    // Brings extensions to the form the lookups compare against: "PNG" becomes ".png".
    for (std::string& e : entry.extensions) {
        e = Lower(e);
        if (!e.empty() && e.front() != '.')
            e.insert(e.begin(), '.');
    }
    Registry()[type] = std::move(entry);
    // Items made by the replaced loader must not be served any more. Provided assets stay.
    std::erase_if(Cache(), [&](const auto& kv) { return kv.first.first == type; });
}

void Resources::ClearCache() {
    Cache().clear();
}

std::size_t Resources::ReleaseUnused(std::type_index type) {
    // A use count of 1 means that the cache's own pointer is the last one. Erasing the entry
    // therefore frees its items, and pointers to it from LoadItems become invalid.
    return std::erase_if(Cache(), [&](const auto& kv) {
        return kv.first.first == type &&
               std::all_of(kv.second.begin(), kv.second.end(),
                           [](const std::shared_ptr<void>& item) { return item.use_count() == 1; });
    });
}

void Resources::ClearProvided() {
    Provided().clear();
}

const Resources::Items* Resources::LoadItems(std::type_index type, std::string_view rawPath) {
    EnsureBuiltIns();
    const std::optional<std::string> path = CleanPath(rawPath);
    if (!path)
        return nullptr;
    // Comes before the registry lookup, so a type without a loader can still have provided assets.
    // The extension is not stripped here: a provided asset answers to the path it was given under.
    if (auto it = Provided().find({type, *path}); it != Provided().end())
        return &it->second;

    auto reg = Registry().find(type);
    if (reg == Registry().end())
        return nullptr;
    const std::string key = StripExtension(*path, reg->second.extensions);
    if (auto it = Cache().find({type, key}); it != Cache().end())
        return &it->second;

    const fs::path file = FindFile(Root(), *path, reg->second.extensions);
    if (file.empty())
        return nullptr;
    ResourceFile rf;
    rf.path = key;
    rf.file = file;
    rf.extension = Lower(file.extension().string());
    if (!ReadFile(file, rf.bytes)) {
        Log::Warning("Resource '" + key + "' could not be read: " + file.string());
        return nullptr;
    }
    Items items;
    try {
        items = reg->second.load(rf);
    } catch (const std::exception& e) {
        Log::Warning("Resource '" + key + "' could not be loaded: " + e.what());
        return nullptr;
    }
    // A loader that made nothing leaves no cache entry, so the next call reads the file again.
    if (items.empty())
        return nullptr;
    // std::map keeps its nodes in place, so this pointer survives later loads and lasts until the
    // entry is erased or the cache cleared. LoadAllItems relies on this when it collects several.
    return &(Cache()[{type, key}] = std::move(items));
}

std::vector<const Resources::Items*> Resources::LoadAllItems(std::type_index type,
                                                             std::string_view rawPath) {
    EnsureBuiltIns();
    std::vector<const Items*> out;
    const std::optional<std::string> path = CleanPath(rawPath);
    if (!path)
        return out;
    // The path may name a file and a folder at once; the file's items then come first, ahead of
    // the sorted folder contents.
    if (const Items* single = LoadItems(type, *path))
        out.push_back(single);

    auto reg = Registry().find(type);
    if (reg == Registry().end())
        return out;
    const std::vector<std::string>& exts = reg->second.extensions;

    // Every file below the folder that the loader reads, one asset path per stem (the first
    // extension in the loader's order wins, as with Load).
    std::vector<std::string> assetPaths;
    std::error_code ec;
    const fs::path root = Root();
    const fs::path folder = root / *path;
    if (fs::is_directory(folder, ec)) {
        // Paths are gathered first and loaded afterwards. An error while advancing ends the walk,
        // and what was found so far is still loaded.
        for (auto it = fs::recursive_directory_iterator(folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec))
                continue;
            const std::string ext = Lower(it->path().extension().string());
            if (std::find(exts.begin(), exts.end(), ext) == exts.end())
                continue;
            // Made relative to the root, not to the folder, because LoadItems below expects a path
            // from the root.
            std::string rel = fs::relative(it->path(), root, ec).generic_string();
            assetPaths.push_back(rel.substr(0, rel.size() - ext.size()));
        }
    }
    // The closing slash keeps a folder "Icons" from also matching "IconsOld/a".
    const std::string prefix = *path + "/";
    for (const auto& [key, items] : Provided()) {
        if (key.first == type && key.second.compare(0, prefix.size(), prefix) == 0)
            assetPaths.push_back(key.second);
    }
    // Directory order is unspecified, so sorting fixes the result's order and puts equal paths
    // side by side for unique. "Icons/a.png" and "Icons/a.jpg" both became "Icons/a" and load
    // once; a provided asset of that path wins over either.
    std::sort(assetPaths.begin(), assetPaths.end());
    assetPaths.erase(std::unique(assetPaths.begin(), assetPaths.end()), assetPaths.end());
    for (const std::string& p : assetPaths) {
        if (const Items* items = LoadItems(type, p))
            out.push_back(items);
    }
    return out;
}

}  // namespace engine
