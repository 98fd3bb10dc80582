/*
 * Stores a component's own settings and passes their effects on: enabling and ordering go to the
 * current Lifecycle, routines to the current Engine's scheduler. Without a current Lifecycle the
 * setters just keep the value, and without an Engine no routine starts, stops or counts as
 * running.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Component::Component() = default;

// Object is default-constructed rather than copied, and the owner, serial and lifecycle flags keep
// their initial values, so a copy begins its own life unattached and not yet awake.
Component::Component(const Component& other)
    : Object(), executionOrder_(other.executionOrder_), enabled_(other.enabled_) {}

Component::~Component() {
    if (registered_ || startQueued_ || routineCount_ > 0) {
        if (Lifecycle* l = Lifecycle::Current())
            l->Forget(*this);
    }
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    // The function returns a reference, so the empty name for an unattached component must outlive
    // the call.
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value)
        return;
    enabled_ = value;
    // enabled_ is written first so that Sync works from the new value; enabledState_ is not
    // changed here.
    if (Lifecycle* l = Lifecycle::Current())
        l->Sync(*this);
}

void Component::SetExecutionOrder(int order) {
    if (executionOrder_ == order)
        return;
    executionOrder_ = order;
    if (Lifecycle* l = Lifecycle::Current())
        l->MarkOrderDirty();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Engine* engine = Engine::Current();
    // The owner is tested before activeInHierarchy is asked, so an unattached component is refused
    // rather than dereferenced.
    const bool canRun = engine && awoken_ && !dead_ && !IsDestroying() && enabled_ && gameObject_ &&
                        gameObject_->activeInHierarchy();
    if (!canRun) {
        Log::Warning("Routine not started: the component is not active", this);
        return {};  // `routine` is destroyed unrun
    }
    return engine->routines().Start(std::move(routine), this);
}

bool Component::StopRoutine(RoutineHandle handle) {
    Engine* engine = Engine::Current();
    return engine && engine->routines().Stop(handle);
}

void Component::StopAllRoutines() {
    if (Engine* engine = Engine::Current())
        engine->routines().StopAll(this);
}

bool Component::IsRoutineRunning(RoutineHandle handle) const {
    Engine* engine = Engine::Current();
    return engine && engine->routines().IsRunning(handle);
}

}  // namespace engine
