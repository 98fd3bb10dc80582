#pragma once
// The engine's bookkeeping of live components: wake/enable/disable transitions, the start
// queue, the sorted update lists and deferred destruction. Used by GameObject, Component,
// SceneManager and Engine; game code does not call it.

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class RoutineScheduler;
class Scene;

class Lifecycle {
public:
    explicit Lifecycle(RoutineScheduler& routines) : routines_(routines) {}
    ~Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // The running engine's lifecycle, or null.
    static Lifecycle* Current();

    // Brings the component's hooks in line with its state: Awake when its object is active in
    // a loaded scene, OnEnable/OnDisable as its enabled state changes.
    void Sync(Component& component);
    void SyncTree(GameObject& object);

    void MarkOrderDirty() { dirty_ = true; }
    // Safety net for a component freed outside the normal paths: no list keeps it.
    void Forget(Component& component);

    enum class Pass { Fixed, Update, Late };
    // Starts every queued component but those of a waking scene, which keep their place.
    void RunStarts();

    // A waking scene's components start only through StartSome, in queue order; until Release
    // they skip every pass and their routines wait.
    void Hold(Scene& scene);
    void Release(Scene& scene);
    // Starts the scene's queued components until `until` has passed (at least one); true while
    // some are left.
    bool StartSome(const Scene& scene, std::chrono::steady_clock::time_point until);
    bool HasStartsOf(const Scene& scene) const;
    void Run(Pass pass);

    void QueueDestroy(GameObject& object);
    void QueueDestroy(Component& component);
    // Destroys everything queued (and whatever those destructions queue).
    void FlushDestroys();
    // Immediate destruction: hooks, routines stopped, then freed.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Every component of the scene: OnDisable, then OnDestroy (roots in order); the objects are
    // left for the caller to free.
    void TearDownScene(Scene& scene);

    // Live components in the order they were added (for application notices).
    std::vector<Component*> LiveComponentsInAddOrder() const;
    std::size_t liveCount() const { return live_.size(); }

private:
    void Register(Component& c);
    void Unregister(Component& c);
    void Disable(Component& c);
    void TearDown(Component& c);  // OnDisable if needed, OnDestroy if woke, unregistered
    void TearDownTree(GameObject& object);
    void RebuildIfDirty();
    void Start(Component& c);
    bool Held(const Component& c) const;

    struct PendingDestroy {
        Object* object;
        bool isGameObject;
        std::shared_ptr<detail::ObjectLife> life;
    };

    RoutineScheduler& routines_;
    std::vector<Component*> live_;
    std::vector<Component*> lists_[3];
    std::vector<Component*> startQueue_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> destroying_;
    bool dirty_ = false;
    int held_ = 0;
};

}  // namespace engine
