/*
 * Keeps the object tree and the rules for changing it. Each object sits in one owning list, its
 * parent's children or its scene's roots, and moves between lists by Detach and then AttachTo,
 * which hand the owning pointer along. Changes to parent or activity follow a fixed order: links
 * first, then RefreshHierarchyState for the cached activity flags, then Lifecycle::SyncTree, so
 * that the lifecycle sees the finished state. Copies and prefabs are built as detached trees
 * without a scene and placed afterwards. Destruction goes to the Lifecycle's queue when there is
 * one and happens at once otherwise.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {
namespace {

// Starts at 1, so the first component attached gets serial 1 and later ones get higher numbers,
// whichever object they join.
std::atomic<std::uint64_t> nextComponentSerial{1};

// Cuts the first segment off `path` and leaves the remainder there: "a/b/c" returns "a" and leaves
// "b/c". Without a slash the whole text is returned and `path` becomes empty, which ends the
// recursion in Find.
std::string_view NextSegment(std::string_view& path) {
    const std::size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    return head;
}

}  // namespace

GameObject::GameObject(Key, std::string name) : name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    // Children and components go with us; they were torn down by whoever destroyed us.
    components_.clear();
    // Children go after the components, so a component's destructor still finds the child objects
    // in place.
    children_.clear();
}

// The reference stays good after the move, because the object lives on the heap and only its
// owning pointer changes hands. The default activity flags already suit a root, so no refresh is
// needed.
GameObject& GameObject::CreateIn(Scene& scene, std::string name) {
    auto owned = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject& ref = *owned;
    ref.scene_ = &scene;
    scene.roots_.push_back(std::move(owned));
    return ref;
}

GameObject& GameObject::Create(std::string name) {
    return SceneManager::Get().SceneForNewObjects().CreateObject(std::move(name));
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
    if (parent)
        return parent->CreateChild(std::move(name));
    return Create(std::move(name));
}

GameObject& GameObject::CreateChild(std::string name) {
    auto owned = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject& ref = *owned;
    ref.parent_ = this;
    ref.scene_ = scene_;
    // A new child has its own flag on, so its state in the hierarchy equals the parent's and can
    // be copied without a refresh.
    ref.activeInHierarchy_ = activeInHierarchy_;
    if (IsDestroying())
        ref.destroying_ = true;
    children_.push_back(std::move(owned));
    return ref;
}

// Owner, hook mask and serial are set and the component is in the list before Sync sees it, so the
// lifecycle works on a complete component.
Component& GameObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t hooks) {
    Component& ref = *component;
    ref.gameObject_ = this;
    ref.hooks_ = hooks;
    // Relaxed order is enough: the serial has to be unique, but it publishes no other data between
    // threads.
    ref.serial_ = nextComponentSerial.fetch_add(1, std::memory_order_relaxed);
    components_.push_back(std::move(component));
    if (IsDestroying()) {
        // Added to an object on its way out: it never wakes.
        ref.destroying_ = true;
        return ref;
    }
    if (Lifecycle* l = Lifecycle::Current())
        l->Sync(ref);
    return ref;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    // The whole subtree gets its new flags before SyncTree runs, so no descendant is synced on a
    // stale activity state.
    RefreshHierarchyState();
    if (Lifecycle* l = Lifecycle::Current())
        l->SyncTree(*this);
}

// Reads the parent's cached flag, so the parent must be up to date already; going from parent to
// child keeps that true down the tree. A child with its own flag on under an inactive parent ends
// up inactive.
void GameObject::RefreshHierarchyState() {
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto& child : children_)
        child->RefreshHierarchyState();
}

void GameObject::SetSceneInTree(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneInTree(scene);
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return *o;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

// Needs a parent or a scene: with neither, the scene pointer dereferenced here is null. Callers
// check for that first.
std::vector<std::unique_ptr<GameObject>>& GameObject::SiblingList() {
    if (parent_)
        return parent_->children_;
    return scene_->roots_;
}

// Hands ownership to the caller, so dropping the result destroys the object and its subtree.
// Returns null when the object has neither parent nor scene. scene_ is left as it was until
// AttachTo sets it.
std::unique_ptr<GameObject> GameObject::Detach() {
    if (!parent_ && !scene_)
        return nullptr;
    auto& list = SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            std::unique_ptr<GameObject> self = std::move(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

// `self` must own this very object and ends up in the new list. `scene` is ignored when a parent
// is given and must not be null otherwise. Activity flags are left to the caller, who runs
// RefreshHierarchyState next.
void GameObject::AttachTo(GameObject* parent, Scene* scene, std::unique_ptr<GameObject> self) {
    parent_ = parent;
    if (parent) {
        SetSceneInTree(parent->scene_);
        // A parent on its way out takes the newcomer along: the mark goes to every object and
        // component of the moved tree, as CreateChild and AttachComponent do for new ones.
        if (parent->IsDestroying()) {
            ForEachInTree([](GameObject& o) {
                o.destroying_ = true;
                for (auto& c : o.components_)
                    c->destroying_ = true;
            });
        }
        parent->children_.push_back(std::move(self));
    } else {
        SetSceneInTree(scene);
        scene->roots_.push_back(std::move(self));
    }
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (o == &ancestor)
            return true;
    }
    return false;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Already in place: this succeeds without changing the sibling order. A detached root with a
    // null parent goes on instead, and is refused below because no list owns it.
    if (parent == parent_ && (parent || scene_))
        return true;
    // IsChildOf also holds for the object itself, so this stops both self-parenting and a cycle,
    // which would make the walks up the parent chain endless.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("SetParent refused: the new parent lies inside the object", this);
        return false;
    }
    // World values depend on the present parent, so they are read before Detach clears it.
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    Scene* scene = scene_;
    std::unique_ptr<GameObject> self = Detach();
    if (!self) {
        Log::Error("SetParent refused: the object has no owner", this);
        return false;
    }
    // Reached by a child of a detached tree that is made a root: it had a parent but no scene to
    // return to.
    if (!parent && !scene)
        scene = &SceneManager::Get().SceneForNewObjects();
    AttachTo(parent, scene, std::move(self));
    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        // Local scale is the world scale divided by the new parent's, per axis: 2 under a parent
        // of 4 gives 0.5. A zero parent scale gives 0 rather than a division by zero.
        const Vec3 parentScale = parent ? parent->transform_.lossyScale() : Vec3::One();
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        transform_.SetLocalScale({divide(worldScale.x, parentScale.x),
                                  divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    }
    RefreshHierarchyState();
    if (Lifecycle* l = Lifecycle::Current())
        l->SyncTree(*this);
    return true;
}

int GameObject::GetSiblingIndex() const {
    if (!parent_ && !scene_)
        return 0;  // a detached root (a prefab being built)
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_ && !scene_)
        return;
    auto& list = SiblingList();
    const int current = GetSiblingIndex();
    if (current < 0)
        return;
    const int last = static_cast<int>(list.size()) - 1;
    // Out-of-range values move to the nearest end: in a list of four, -5 becomes 0 and 9 becomes
    // 3.
    const int target = std::clamp(index, 0, last);
    if (target == current)
        return;
    auto first = list.begin();
    // Rotating only the span between both places keeps the others in order. In A B C D, moving D
    // from 3 to 1 gives A D B C; moving A from 0 to 2 gives B C A D.
    if (target < current) {
        std::rotate(first + target, first + current, first + current + 1);
    } else {
        std::rotate(first + current, first + current + 1, first + target + 1);
    }
}

void GameObject::SetAsLastSibling() {
    if (!parent_ && !scene_)
        return;
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child.get();
    }
    return nullptr;
}

// An empty path yields the object itself, which is how the recursion succeeds after the last
// segment. A matching child whose subtree lacks the rest does not end the search: with two
// children "A", "A/B" may be found under the second.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty())
        return const_cast<GameObject*>(this);
    std::string_view rest = path;
    const std::string_view head = NextSegment(rest);
    for (const auto& child : children_) {
        if (child->name_ != head)
            continue;
        if (GameObject* found = child->Find(rest))
            return found;
    }
    return nullptr;
}

std::string GameObject::path() const {
    if (!parent_)
        return name_;
    return parent_->path() + "/" + name_;
}

// ---------------------------------------------------------------------------------------------
// Instantiate

GameObject& GameObject::CreateDetachedThenPlace(std::string name, GameObject* parent,
                                                const std::function<void(GameObject&)>& build) {
    auto owned = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject& ref = *owned;
    // `build` runs while the object has no parent or scene, so the lifecycle gets the finished
    // tree in one SyncTree after placing.
    build(ref);
    if (parent) {
        ref.AttachTo(parent, nullptr, std::move(owned));
    } else {
        ref.AttachTo(nullptr, &SceneManager::Get().SceneForNewObjects(), std::move(owned));
    }
    ref.RefreshHierarchyState();
    if (Lifecycle* l = Lifecycle::Current())
        l->SyncTree(ref);
    return ref;
}

GameObject& InstantiateTree(const GameObject& original, GameObject* parent, bool worldPositionStays,
                            CloneMap* mapOut) {
    CloneMap localMap;
    CloneMap& map = mapOut ? *mapOut : localMap;
    std::vector<Component*> copies;
    std::unique_ptr<GameObject> copy = GameObject::CopyTree(original, map, copies);
    copy->name_ = original.name_ + "(Clone)";
    // Runs after the whole tree is copied, so the map already holds components and objects copied
    // later than `c`, and before the copy has a parent or scene.
    for (Component* c : copies)
        c->OnCloned(map);

    GameObject& ref = *copy;
    const Transform& from = original.transform_;
    if (parent) {
        ref.AttachTo(parent, nullptr, std::move(copy));
        if (worldPositionStays) {
            ref.transform_.SetPosition(from.position());
            ref.transform_.SetRotation(from.rotation());
        }
    } else {
        ref.AttachTo(nullptr, &SceneManager::Get().SceneForNewObjects(), std::move(copy));
        // CopyTree took local values, which are relative to the original's parent. A root has
        // none, so world values replace them: local x 1 under an unrotated, unscaled parent at x
        // 10 becomes 11.
        ref.transform_.SetLocalPosition(from.position());
        ref.transform_.SetLocalRotation(from.rotation());
        ref.transform_.SetLocalScale(from.lossyScale());
    }
    ref.RefreshHierarchyState();
    if (Lifecycle* l = Lifecycle::Current())
        l->SyncTree(ref);
    return ref;
}

// Builds a detached copy, parents first, and records each pair in `map`. Scene pointers stay null
// and the children's activity flags are not final until the caller runs AttachTo and
// RefreshHierarchyState.
std::unique_ptr<GameObject> GameObject::CopyTree(const GameObject& original, CloneMap& map,
                                                 std::vector<Component*>& copies) {
    auto copy = std::make_unique<GameObject>(Key{}, original.name());
    GameObject& o = *copy;
    map.Add(&original, &o);
    o.SetLayer(original.layer());
    o.transform().SetLocalPosition(original.transform().localPosition());
    o.transform().SetLocalRotation(original.transform().localRotation());
    o.transform().SetLocalScale(original.transform().localScale());
    // Done before any component is attached, so each copy joins an object that is already
    // inactive.
    if (!original.activeSelf())
        o.SetActive(false);
    for (std::size_t i = 0; i < original.componentCount(); ++i) {
        const Component* c = original.GetComponentAt(i);
        std::unique_ptr<Component> cc = c->Clone();
        // A component that cannot be cloned is left out of the map too, which is how the
        // Instantiate template knows to return null.
        if (!cc)
            continue;
        Component* raw = cc.get();
        map.Add(c, raw);
        copies.push_back(raw);
        // The original's hook mask is reused, since the concrete type that AddComponent derives it
        // from is not known here.
        o.AttachComponent(std::move(cc), c->hookMask());
    }
    for (std::size_t i = 0; i < original.childCount(); ++i) {
        std::unique_ptr<GameObject> child = CopyTree(*original.GetChild(i), map, copies);
        child->parent_ = &o;
        o.children_.push_back(std::move(child));
    }
    return copy;
}

GameObject& Instantiate(const GameObject& original, GameObject* parent, bool worldPositionStays) {
    return InstantiateTree(original, parent, worldPositionStays, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Destroy

void Destroy(GameObject* object) {
    if (!object)
        return;
    if (Lifecycle* l = Lifecycle::Current()) {
        l->QueueDestroy(*object);
        return;
    }
    // No engine: nothing runs hooks, so the object simply goes.
    std::unique_ptr<GameObject> owned = object->Detach();
}

void Destroy(Component* component) {
    if (!component)
        return;
    if (Lifecycle* l = Lifecycle::Current()) {
        l->QueueDestroy(*component);
        return;
    }
    // Without a Lifecycle the component is freed before this call returns, so the caller's pointer
    // dangles afterwards.
    component->gameObject().EraseComponent(component);
}

void GameObject::EraseComponent(Component* component) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() == component) {
            // Taken out of the list first and freed on return, so its destructor runs when the
            // list no longer holds it.
            std::unique_ptr<Component> owned = std::move(components_[i]);
            components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void DontDestroyOnLoad(GameObject& object) {
    SceneManager::Get().DontDestroyOnLoad(object);
}

}  // namespace engine
