/*
 * Models are kept by name in one process-wide map that also holds the null of a failed read, so a
 * name is read once until ClearCache. LoadAhead starts a read on another thread under the same
 * name, and Load collects that result or reads on the spot. The three maps have no lock, so the
 * calls that use them must not overlap; the worker runs Read alone, which touches none of them.
 */
#include "game/player/looks/CharacterModels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <map>

#include "engine/base/BuildPaths.h"
#include "engine/three/ModelLoader.h"

namespace kv {

namespace {
std::map<std::string, std::shared_ptr<const engine::Model3D>>& Cache() {
    static std::map<std::string, std::shared_ptr<const engine::Model3D>> cache;
    return cache;
}
std::map<std::string, std::string>& Errors() {
    static std::map<std::string, std::string> errors;
    return errors;
}
std::map<std::string, std::shared_future<engine::ModelLoadResult>>& Ahead() {
    static std::map<std::string, std::shared_future<engine::ModelLoadResult>> ahead;
    return ahead;
}

// Any thread: touches nothing but the file and what it makes of it.
engine::ModelLoadResult Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::ModelLoadResult r;
    // The buffer iterators leave the stream's state alone, so good() is false here when the open
    // failed. An empty file that did open goes on to the loader.
    if (!in.good() && bytes.empty())
        r.error = path + ": cannot be read";
    else
        r = engine::ModelLoader::LoadMemory(engine::AsBytes(bytes), path);
    return r;
}

std::string PathOf(const std::string& name) {
    // Read from disk like every shipped asset, not through the save data's file system.
    return (std::filesystem::path(CharacterModels::Folder()) / (name + ".glb")).string();
}
}  // namespace

std::string CharacterModels::Error(const std::string& name) {
    const auto it = Errors().find(name);
    return it != Errors().end() ? it->second : std::string();
}

std::string CharacterModels::Folder() {
    const char* dir = std::getenv("KV_GENERATED_ASSETS");
    const std::string fallback = engine::build::GeneratedAssetsDir();
    return (std::filesystem::path(dir != nullptr && *dir ? dir : fallback) / "models").string();
}

std::shared_ptr<const engine::Model3D> CharacterModels::Load(const std::string& name) {
    auto& cache = Cache();
    if (const auto it = cache.find(name); it != cache.end())
        return it->second;
    engine::ModelLoadResult r;
    // get() waits for a read still under way. The entry can then go, as the cache answers from
    // here on.
    if (const auto ahead = Ahead().find(name); ahead != Ahead().end()) {
        r = ahead->second.get();
        Ahead().erase(ahead);
    } else {
        r = Read(PathOf(name));
    }
    if (!r.Ok())
        Errors()[name] = r.error;
    cache[name] = r.model;
    return r.model;
}

void CharacterModels::LoadAhead(const std::string& name) {
    if (Cache().count(name) != 0 || Ahead().count(name) != 0)
        return;
    // PathOf runs on the calling thread, before the worker starts.
    Ahead()[name] = std::async(std::launch::async, Read, PathOf(name)).share();
}

void CharacterModels::ClearCache() {
    // Dropping the last future of a std::async task blocks until the task ends.
    Ahead().clear();  // after the reads under way
    Cache().clear();
    Errors().clear();
}

}  // namespace kv
