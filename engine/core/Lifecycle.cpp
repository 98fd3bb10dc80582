/*
 * Drives each component from Awake to its release. Sync compares a component's flags with the
 * state of its object and scene, calls the hooks that are due and queues the first Start;
 * RunStarts or StartSome empties that queue, and Run then walks sorted lists built from live_.
 * Destruction is queued, marked at once and carried out by FlushDestroys. Hooks may re-enter this
 * class at nearly every step, so flags are set before the hook they belong to and growing
 * containers are walked by index.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// A hook that throws is logged and the engine goes on, as one faulty component must not stop
// the frame for every other one.
template <class F>
void CallHook(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + hook + ": " + e.what(), &c);
    } catch (...) {
        Log::Error(std::string("Unknown exception in ") + hook, &c);
    }
}

bool InLoadedScene(const GameObject& o) {
    return o.activeInHierarchy() && o.scene() && o.scene()->isLoaded();
}

}  // namespace

Lifecycle* Lifecycle::Current() {
    Engine* e = Engine::Current();
    return e ? &e->lifecycle() : nullptr;
}

void Lifecycle::Sync(Component& c) {
    if (c.dead_)
        return;
    GameObject& o = *c.gameObject_;
    if (!c.awoken_) {
        if (!InLoadedScene(o) || c.IsDestroying())
            return;
        // Set before the hook, so a Sync that Awake itself sets off cannot wake the component a
        // second time.
        c.awoken_ = true;
        Register(c);
        CallHook(c, "Awake", [&] { c.Awake(); });
        if (c.dead_)
            return;
    }
    // Read only after Awake, which may have switched the component or its object off; OnEnable is
    // then skipped.
    const bool want = c.enabled_ && InLoadedScene(o);
    if (want && !c.enabledState_) {
        c.enabledState_ = true;
        CallHook(c, "OnEnable", [&] { c.OnEnable(); });
        // OnEnable may have disabled the component again, hence the second look at enabledState_.
        // A component that has started is not queued on later enables, and startQueued_ keeps it
        // from standing in the queue twice.
        if (c.enabledState_ && !c.started_ && !c.startQueued_ && !c.dead_) {
            c.startQueued_ = true;
            startQueue_.push_back(&c);
        }
    } else if (!want && c.enabledState_) {
        Disable(c);
    }
}

void Lifecycle::SyncTree(GameObject& object) {
    // Indices, not iterators: hooks may add components and children as we go (new ones sync
    // themselves when added).
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        Sync(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i)
        SyncTree(*object.children_[i]);
}

void Lifecycle::Register(Component& c) {
    c.registered_ = true;
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    dirty_ = true;
}

void Lifecycle::Unregister(Component& c) {
    if (c.registered_) {
        // Removes in constant time by moving the last entry into the gap: taking A out of [A, B,
        // C] leaves [C, B] with C's liveIndex_ now 0. live_ therefore loses its add order, and
        // whoever needs an order sorts by serial_.
        Component* last = live_.back();
        live_[c.liveIndex_] = last;
        last->liveIndex_ = c.liveIndex_;
        live_.pop_back();
        c.registered_ = false;
        dirty_ = true;
    }
    if (c.startQueued_) {
        // The slot is nulled, not erased, because a Start further up the stack may have led here
        // while RunStarts or StartSome walks the queue by index. They erase the nulls when their
        // walk is over.
        std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
        c.startQueued_ = false;
    }
}

void Lifecycle::Forget(Component& c) {
    if (c.routineCount_ > 0)
        routines_.StopAll(&c);
    Unregister(c);
}

void Lifecycle::Disable(Component& c) {
    // Cleared first, so a nested Sync or TearDown in OnDisable does not disable the component
    // again.
    c.enabledState_ = false;
    routines_.StopAll(&c);
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

void Lifecycle::TearDown(Component& c) {
    if (c.dead_)
        return;
    if (c.enabledState_)
        Disable(c);
    // Marked dead ahead of OnDestroy: a nested TearDown or Sync then returns at once, and the
    // second round of TearDownTree calls no hook twice.
    c.dead_ = true;
    c.destroying_ = true;
    // Needed even after Disable, since OnDisable may have started a routine, and a component that
    // was not enabled never went through Disable here.
    routines_.StopAll(&c);
    if (c.awoken_)
        CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
    Unregister(c);
}

void Lifecycle::TearDownTree(GameObject& object) {
    // The whole tree is disabled before the first OnDestroy, so no OnDestroy runs while a
    // component found by this walk still waits for its OnDisable.
    object.ForEachInTree([&](GameObject& o) {
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (c.enabledState_)
                Disable(c);
        }
    });
    // Twice: hooks of the first round may have moved live objects into this tree.
    for (int round = 0; round < 2; ++round) {
        object.ForEachInTree([&](GameObject& o) {
            o.destroying_ = true;
            for (std::size_t i = 0; i < o.components_.size(); ++i)
                TearDown(*o.components_[i]);
        });
    }
}

void Lifecycle::RebuildIfDirty() {
    if (!dirty_)
        return;
    const std::uint8_t bits[3] = {Component::kFixedUpdate, Component::kUpdate,
                                  Component::kLateUpdate};
    for (int p = 0; p < 3; ++p) {
        std::vector<Component*>& list = lists_[p];
        list.clear();
        // A component joins one list for each hook bit it has, so one with kUpdate and kLateUpdate
        // stands in two lists.
        for (Component* c : live_) {
            if (c->hooks_ & bits[p])
                list.push_back(c);
        }
        std::sort(list.begin(), list.end(), [](const Component* a, const Component* b) {
            // Lower executionOrder_ runs first and serial_ breaks ties: orders 0, -5, 0 with
            // serials 1, 2, 3 run as 2, 1, 3. std::sort is not stable and live_ is shuffled by
            // removals, so the tie-break is what keeps the order repeatable.
            if (a->executionOrder_ != b->executionOrder_)
                return a->executionOrder_ < b->executionOrder_;
            return a->serial_ < b->serial_;
        });
    }
    dirty_ = false;
}

void Lifecycle::Start(Component& c) {
    c.startQueued_ = false;
    // A component disabled before its turn leaves the queue unstarted. As startQueued_ is already
    // false, its next enable queues it again.
    if (c.dead_ || c.started_ || !c.enabledState_ || c.IsDestroying())
        return;
    c.started_ = true;
    CallHook(c, "Start", [&] { c.Start(); });
}

bool Lifecycle::Held(const Component& c) const {
    // held_ counts the waking scenes, so the usual case of none costs no scene lookup for each
    // component.
    if (held_ == 0)
        return false;
    const Scene* scene = c.gameObject_->scene();
    return scene != nullptr && scene->waking_;
}

void Lifecycle::RunStarts() {
    // Indices: Starts may queue more components, which start in this same pass.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // The pointer is copied out, as a Start that queues another component may reallocate the
        // vector.
        Component* c = startQueue_[i];
        if (!c || Held(*c))
            continue;
        // Emptied before the call, so the final erase drops this entry while those of held scenes
        // stay in their order.
        startQueue_[i] = nullptr;
        Start(*c);
    }
    std::erase(startQueue_, nullptr);
}

void Lifecycle::Hold(Scene& scene) {
    // Counts scenes, not calls: holding the same scene twice adds one, and a single Release undoes
    // it.
    if (!scene.waking_)
        ++held_;
    scene.waking_ = true;
}

void Lifecycle::Release(Scene& scene) {
    if (scene.waking_)
        --held_;
    scene.waking_ = false;
}

bool Lifecycle::StartSome(const Scene& scene, std::chrono::steady_clock::time_point until) {
    bool started = false;
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c || c->gameObject_->scene() != &scene)
            continue;
        // The clock is read only once something has started, so each call makes progress even when
        // `until` has already passed. One slow Start can overrun the limit, as time is checked
        // only between components.
        if (started && std::chrono::steady_clock::now() >= until)
            break;
        startQueue_[i] = nullptr;
        Start(*c);
        started = true;
    }
    std::erase(startQueue_, nullptr);
    return HasStartsOf(scene);
}

bool Lifecycle::HasStartsOf(const Scene& scene) const {
    return std::any_of(startQueue_.begin(), startQueue_.end(), [&](const Component* c) {
        return c != nullptr && c->gameObject_->scene() == &scene;
    });
}

void Lifecycle::Run(Pass pass) {
    RebuildIfDirty();
    // Components added during the pass join the list at the next rebuild; none is freed
    // during a pass (destruction waits for the end of the frame).
    const std::vector<Component*>& list = lists_[static_cast<int>(pass)];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component still waiting for its Start gets no updates. These flags are read at its
        // turn, so one disabled by an earlier hook of this pass is skipped.
        if (!c->enabledState_ || !c->started_ || c->IsDestroying() || Held(*c))
            continue;
        switch (pass) {
            case Pass::Fixed:
                CallHook(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
                break;
            case Pass::Update:
                CallHook(*c, "Update", [&] { c->Update(); });
                break;
            case Pass::Late:
                CallHook(*c, "LateUpdate", [&] { c->LateUpdate(); });
                break;
        }
    }
}

void Lifecycle::QueueDestroy(GameObject& object) {
    if (object.IsDestroying())
        return;
    // The marks go on the whole tree now, so Run and Start skip it for the rest of the frame
    // though it is freed only later. A later QueueDestroy of a marked child or component returns
    // early.
    object.ForEachInTree([](GameObject& o) {
        o.destroying_ = true;
        for (auto& c : o.components_)
            c->destroying_ = true;
    });
    // The token outlives the object and lets FlushDestroys see that an entry was freed in the
    // meantime.
    destroyQueue_.push_back({&object, true, object.LifeToken()});
}

void Lifecycle::QueueDestroy(Component& component) {
    if (component.IsDestroying())
        return;
    component.destroying_ = true;
    destroyQueue_.push_back({&component, false, component.LifeToken()});
}

void Lifecycle::FlushDestroys() {
    while (!destroyQueue_.empty()) {
        // Hooks called below append to destroyQueue_, not to the vector being walked; the outer
        // loop takes up what they added.
        destroying_.swap(destroyQueue_);
        for (PendingDestroy& p : destroying_) {
            // An earlier entry may have freed this object along with its tree, so the raw pointer
            // is used only while the token says alive.
            if (!p.life->alive)
                continue;
            if (p.isGameObject) {
                DestroyNow(*static_cast<GameObject*>(p.object));
            } else {
                DestroyNow(*static_cast<Component*>(p.object));
            }
        }
        destroying_.clear();
    }
}

void Lifecycle::DestroyNow(GameObject& object) {
    // Hooks run while the object still has its parent and scene; only then does Detach hand over
    // ownership.
    TearDownTree(object);
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
}

void Lifecycle::DestroyNow(Component& component) {
    TearDown(component);
    GameObject& o = *component.gameObject_;
    // Searched for after TearDown, because hooks may have added or removed components and shifted
    // the index.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        if (o.components_[i].get() == &component) {
            // Moved out before the erase, so the component's destructor meets a list that no
            // longer holds an entry for it.
            std::unique_ptr<Component> owned = std::move(o.components_[i]);
            o.components_.erase(o.components_.begin() + static_cast<std::ptrdiff_t>(i));
            return;  // `owned` frees the component here
        }
    }
}

void Lifecycle::TearDownScene(Scene& scene) {
    scene.live_ = false;
    // All roots are disabled before any is torn down, so OnDestroy in the first root does not run
    // ahead of OnDisable in the last.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i) {
        scene.roots_[i]->ForEachInTree([&](GameObject& o) {
            for (std::size_t k = 0; k < o.components_.size(); ++k) {
                Component& c = *o.components_[k];
                if (c.enabledState_)
                    Disable(c);
            }
        });
    }
    for (std::size_t i = 0; i < scene.roots_.size(); ++i)
        TearDownTree(*scene.roots_[i]);
}

std::vector<Component*> Lifecycle::LiveComponentsInAddOrder() const {
    std::vector<Component*> out = live_;
    std::sort(out.begin(), out.end(),
              [](const Component* a, const Component* b) { return a->serial_ < b->serial_; });
    return out;
}

}  // namespace engine
