/*
 * Owns a scene's root objects and answers lookups among them by index, name or path. The raw
 * pointers handed out stay owned by roots_, and a miss is reported as null.
 */
#include "engine/core/Scene.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextSceneHandle{1};
}

Scene::Scene(std::string name)
    : name_(std::move(name)), handle_(nextSceneHandle.fetch_add(1, std::memory_order_relaxed)) {}

Scene::~Scene() {
    roots_.clear();
}

GameObject& Scene::CreateObject(std::string name) {
    GameObject& o = GameObject::CreateIn(*this, std::move(name));
    return o;
}

GameObject* Scene::GetRoot(std::size_t index) const {
    return index < roots_.size() ? roots_[index].get() : nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    GetRootGameObjects(out);
    return out;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    // Appends: entries already in out are kept.
    out.reserve(out.size() + roots_.size());
    for (const auto& r : roots_)
        out.push_back(r.get());
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name)
            return r.get();
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    // "A/B/C" splits into head "A" and rest "B/C"; "A" alone leaves rest empty. Roots may share a
    // name, so a root whose subtree lacks rest does not end the search.
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& r : roots_) {
        if (r->name() != head)
            continue;
        if (GameObject* found = r->Find(rest))
            return found;
    }
    return nullptr;
}

}  // namespace engine
