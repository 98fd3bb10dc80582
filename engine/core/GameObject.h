#pragma once
// GameObject: a named node of a scene's object tree with a Transform and components.
//
// Ownership: a scene owns its root objects and every object owns its children and components
// (unique_ptr). Everything else holds raw, non-owning pointers within a call, or Ref<T> across
// frames. Objects are created through a scene (Scene::CreateObject), as a child
// (CreateChild), with GameObject::Create (the scene being built, else the active scene), or by
// Instantiate.
//
// Destroy(object or component) is deferred: the target is marked at once (IsDestroying(), and
// it gets no more updates) and really destroyed at the end of the frame, with OnDisable and
// OnDestroy. Objects stay findable until then.
//
// Activity: activeSelf is the object's own flag, activeInHierarchy also needs every ancestor
// active. Searches that take `includeInactive` skip objects that are not active in the
// hierarchy unless it is true; path lookups (Find) always include inactive objects.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
    struct Key {};  // construction only through the engine's factories

public:
    GameObject(Key, std::string name);
    ~GameObject() override;

    // A new root object in the scene being built, else the active scene.
    static GameObject& Create(std::string name);
    // A new object under `parent`, or a root as by Create when parent is null.
    static GameObject& Create(std::string name, GameObject* parent);

    const std::string& name() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Hierarchy (children in sibling order).
    GameObject* parent() const { return parent_; }
    GameObject& root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const;
    GameObject& CreateChild(std::string name);
    // Reparents this object at the end of `parent`'s children (null: a root of its scene).
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local
    // values are kept. Refused (false, with an error line) when `parent` is this object or one
    // of its descendants.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const GameObject& ancestor) const;  // true for the object itself
    // First direct child with that name (inactive included).
    GameObject* FindChild(std::string_view name) const;
    // Relative path of child names, as "Safe Area/Player Status" (inactive included). When
    // siblings share a name, every one of them is tried in order.
    GameObject* Find(std::string_view path) const;
    // "Root/Child/Grandchild".
    std::string path() const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // This object, then its descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t index) const { return components_[index].get(); }

    // Makes a root named `name` outside every scene, lets `build` fill it, then places it under
    // `parent` (or as a root of the scene for new objects) and wakes it (see Prefab).
    static GameObject& CreateDetachedThenPlace(std::string name, GameObject* parent,
                                               const std::function<void(GameObject&)>& build);

    // Calls fn(GameObject&) on this object and every descendant, parents before children.
    template <class Fn>
    void ForEachInTree(Fn&& fn);

private:
    friend class Scene;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Transform;
    friend void Destroy(Component*);
    friend void Destroy(GameObject*);
    friend GameObject& InstantiateTree(const GameObject&, GameObject*, bool, CloneMap*);

    Component& AttachComponent(std::unique_ptr<Component> component, std::uint8_t hooks);
    std::vector<std::unique_ptr<GameObject>>& SiblingList();
    std::unique_ptr<GameObject> Detach();
    void AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self);
    void RefreshHierarchyState();
    void SetSceneInTree(Scene* scene);
    static GameObject& CreateIn(Scene& scene, std::string name);
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, CloneMap& map,
                                                std::vector<Component*>& copies);
    void EraseComponent(Component* component);

    std::string name_;
    Transform transform_;
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

// Copies `original` and its subtree (see Component::Clone for which components come along).
// With a parent the copy becomes its last child, keeping the original's local values (or its
// world values when worldPositionStays); without one it becomes a root of the scene being
// built, else the active scene, at the original's world position, rotation and scale. The
// copy's root is named like the original plus "(Clone)". It wakes at once when active in a
// loaded scene.
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
// Copies the component's object and gives back the copy of the component (nullptr when its
// class cannot be copied).
template <class T>
T* Instantiate(const T& component, GameObject* parent = nullptr, bool worldPositionStays = false);
// Instantiate that also reports which copy stands for which original.
GameObject& InstantiateTree(const GameObject& original, GameObject* parent, bool worldPositionStays,
                            CloneMap* map);

// Deferred destruction (see above). Null is ignored; destroying twice is harmless.
void Destroy(GameObject* object);
void Destroy(Component* component);

// Moves the object's root, with its whole tree, into the persistent pseudo-scene that no scene
// load unloads.
void DontDestroyOnLoad(GameObject& object);

// ---------------------------------------------------------------------------------------------
// Template members.

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    AttachComponent(std::move(owned), detail::HookMaskOf<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_)
            continue;
        if (T* t = o->GetComponent<T>())
            return t;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return nullptr;
    if (T* t = GetComponent<T>())
        return t;
    for (const auto& child : children_) {
        if (T* t = child->GetComponentInChildren<T>(includeInactive))
            return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_)
        return;
    GetComponents(out);
    for (const auto& child : children_)
        child->GetComponentsInChildren(out, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
}

template <class Fn>
void GameObject::ForEachInTree(Fn&& fn) {
    fn(*this);
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->ForEachInTree(fn);
}

template <class T>
T* Instantiate(const T& component, GameObject* parent, bool worldPositionStays) {
    CloneMap map;
    InstantiateTree(component.gameObject(), parent, worldPositionStays, &map);
    if (!map.Contains(&component))
        return nullptr;
    return map.Map(const_cast<T*>(&component));
}

// Component's template members (declared in Component.h).
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
