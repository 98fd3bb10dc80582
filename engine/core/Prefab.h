#pragma once
// Prefab: a template of an object tree built in code, instantiated as often as needed. The
// builder fills a fresh root (named after the prefab) while it is detached from every scene,
// so nothing wakes until the whole tree exists; then the root is placed like Instantiate
// places a copy and wakes at once when active in a loaded scene.
//
// Store one under a resource path to load it like an asset:
//     Resources::Provide<Prefab>("TravelLoadingPanel", std::make_shared<Prefab>(
//         "TravelLoadingPanel", [](GameObject& root) { ... }));
//     Resources::Load<Prefab>("TravelLoadingPanel")->Instantiate();

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;

    Prefab(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }

    // Under `parent` (its last child) or, without one, a root of the scene being built, else
    // the active scene.
    GameObject& Instantiate(GameObject* parent = nullptr) const;

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
