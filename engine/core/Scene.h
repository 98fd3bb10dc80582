#pragma once
// Scene: a named set of root objects, built by a registered builder and loaded by the
// SceneManager. A scene is "loaded" once activated: from then on its components wake, enable
// and update. Objects of a scene that is still being built (or of a standalone Scene) stay
// asleep.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Unique for the run.
    int handle() const { return handle_; }
    bool isLoaded() const { return live_; }
    // The pseudo-scene of objects that survive scene loads.
    bool isPersistent() const { return persistent_; }
    // Loaded, but its components are still being started a share a frame (a spread build):
    // until they all are, none of them updates and none of its routines runs.
    bool waking() const { return waking_; }

    GameObject& CreateObject(std::string name);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(std::size_t index) const;
    std::vector<GameObject*> GetRootGameObjects() const;
    void GetRootGameObjects(std::vector<GameObject*>& out) const;
    // First root with that name (inactive included).
    GameObject* FindRoot(std::string_view name) const;
    // "Root/Child/..." from one of the roots, inactive objects included; a leading '/' is
    // ignored.
    GameObject* Find(std::string_view path) const;

    // Components of type T in the scene, roots in order, each tree depth first. Without
    // includeInactive only objects active in the hierarchy count (disabled components on
    // active objects do count).
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Calls fn(GameObject&) for every object, roots in order, parents before children.
    template <class Fn>
    void ForEachObject(Fn&& fn) const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Lifecycle;

    std::string name_;
    int handle_;
    bool live_ = false;
    bool persistent_ = false;
    bool waking_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

template <class T>
T* Scene::FindFirstObjectOfType(bool includeInactive) const {
    for (const auto& root : roots_) {
        if (T* t = root->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& root : roots_)
        root->GetComponentsInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    FindObjectsOfType(out, includeInactive);
    return out;
}

template <class Fn>
void Scene::ForEachObject(Fn&& fn) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        roots_[i]->ForEachInTree(fn);
}

}  // namespace engine
