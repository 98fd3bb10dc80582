/*
 * Drives the whole frame: Step advances the clock, handles pending scenes and queued main-thread
 * work, then runs starts, fixed steps, updates, routines, late updates and rendering hooks, with
 * deferred destruction at the end. Frame phases let other code hook in between these passes, and
 * their lists tolerate changes made while a phase runs. Application notices go through the same
 * live components. The Application functions forward to the current engine, apart from the
 * platform and editor settings, which are process-wide.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace engine {
namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
}  // namespace

// The engine that was current is remembered before this one takes its place, and the destructor
// puts it back. Nested engines must therefore be destroyed in reverse order of creation.
Engine::Engine() : previous_(CurrentEngine()) {
    CurrentEngine() = this;
    // The scene manager looks the engine up, so it is made once the engine is current.
    scenes_ = std::make_unique<SceneManager>();
    MainThread::MarkCurrentThreadAsMain();
}

Engine::~Engine() {
    // Cleared first, so isPlaying is already false for teardown code. Scenes unload and queued
    // destroys are flushed while this engine is still current, so hooks that look it up find it;
    // the previous engine returns last.
    playing_ = false;
    scenes_->UnloadAll();
    lifecycle_.FlushDestroys();
    routines_.StopEverything();
    scenes_.reset();
    CurrentEngine() = previous_;
}

Engine* Engine::Current() {
    return CurrentEngine();
}

void Engine::Step(double realDeltaSeconds) {
    if (stepping_) {
        Log::Error("Engine::Step called from inside a frame; ignored");
        return;
    }
    stepping_ = true;
    clock_.BeginFrame(realDeltaSeconds);

    scenes_->ProcessPending();
    MainThread::Drain();
    RunPhase(FramePhase::BeforeUpdate);

    scenes_->ContinueWaking();
    // Gives waiting components their Start before a fixed step can call them.
    lifecycle_.RunStarts();
    // A 0.05 s frame from zero at the default step runs this twice and leaves 0.01 s owed to later
    // frames.
    while (clock_.HasFixedStepDue()) {
        clock_.TakeFixedStep();
        // Makes deltaTime and time report the fixed step to the code below; it must be cleared
        // again before Update.
        clock_.SetInFixedStep(true);
        lifecycle_.Run(Lifecycle::Pass::Fixed);
        RunPhase(FramePhase::FixedStep);
        clock_.SetInFixedStep(false);
    }

    // Catches components enabled during the fixed steps, so they start before their first Update.
    lifecycle_.RunStarts();
    lifecycle_.Run(Lifecycle::Pass::Update);
    routines_.ResumeDue(clock_);
    lifecycle_.Run(Lifecycle::Pass::Late);
    RunPhase(FramePhase::AfterLateUpdate);
    RunPhase(FramePhase::Render);

    // Flushed before the end-of-frame hooks so that they see the frame's destroys carried out; the
    // second flush takes what those hooks destroy.
    lifecycle_.FlushDestroys();
    RunPhase(FramePhase::EndOfFrame);
    lifecycle_.FlushDestroys();
    stepping_ = false;
}

PhaseToken Engine::AddFramePhase(FramePhase phase, std::function<void()> callback, int order) {
    const PhaseToken token = nextPhaseToken_++;
    auto& hooks = phases_[static_cast<int>(phase)];
    // Inserted after every hook of a lower or equal order, so equal orders keep add order.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), order,
                               [](int o, const PhaseHook& h) { return o < h.order; });
    if (phaseDepth_ > 0) {
        // Never reshuffle a list being walked: new hooks join at the end and the list is
        // sorted again once no phase runs.
        hooks.push_back({token, order, std::move(callback)});
        phasesDirty_ = true;
    } else {
        hooks.insert(at, {token, order, std::move(callback)});
    }
    return token;
}

bool Engine::RemoveFramePhase(PhaseToken token) {
    for (auto& hooks : phases_) {
        for (PhaseHook& h : hooks) {
            if (h.token == token && h.callback) {
                // Only emptied, because erasing would shift the entries under a running phase.
                // RunPhase skips it and sweeps it out later; removing the same token again returns
                // false.
                h.callback = nullptr;
                phasesDirty_ = true;
                return true;
            }
        }
    }
    return false;
}

void Engine::RunPhase(FramePhase phase) {
    auto& hooks = phases_[static_cast<int>(phase)];
    ++phaseDepth_;
    // Taken before the loop, so a hook added by a callback first runs the next time this phase
    // does.
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!hooks[i].callback)
            continue;
        try {
            hooks[i].callback();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a frame phase hook: ") + e.what());
        }
    }
    --phaseDepth_;
    // Only the outermost phase tidies up, since an outer one may still be walking its list. The
    // stable sort moves an appended hook of order 0 ahead of one of order 5 and keeps add order
    // among equals.
    if (phaseDepth_ == 0 && phasesDirty_) {
        for (auto& list : phases_) {
            std::erase_if(list, [](const PhaseHook& h) { return !h.callback; });
            std::stable_sort(list.begin(), list.end(), [](const PhaseHook& a, const PhaseHook& b) {
                return a.order < b.order;
            });
        }
        phasesDirty_ = false;
    }
}

template <class F>
void Engine::Notify(F&& f) {
    ++notifying_;
    for (Component* c : lifecycle_.LiveComponentsInAddOrder()) {
        // Notices may destroy (deferred) or disable others; a disabled one is skipped.
        if (c->isActiveAndEnabled() && !c->IsDestroying()) {
            try {
                f(*c);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in an application notice: ") + e.what(), c);
            }
        }
    }
    --notifying_;
}

void Engine::SendFocus(bool hasFocus) {
    // Set before the notices go out, so handlers that read the state see the new one.
    focused_ = hasFocus;
    Notify([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::SendPause(bool paused) {
    paused_ = paused;
    Notify([&](Component& c) { c.OnApplicationPause(paused); });
}

// Remembers the engine it counted on, so the destructor lowers the same counter even if another
// engine has become current. A counter rather than a flag lets scopes nest.
Engine::HandlerScope::HandlerScope() : engine_(Engine::Current()) {
    if (engine_)
        ++engine_->handlers_;
}

Engine::HandlerScope::~HandlerScope() {
    if (engine_)
        --engine_->handlers_;
}

void Engine::SendQuit() {
    if (!playing_)
        return;
    // playing_ stays true until the handlers have run; after that, a second SendQuit does nothing.
    Notify([](Component& c) { c.OnApplicationQuit(); });
    playing_ = false;
}

namespace {
// Held outside Engine, so the setting can be made before an engine exists and outlasts each one.
RuntimePlatform& PlatformSetting() {
    static RuntimePlatform platform = RuntimePlatform::Desktop;
    return platform;
}
bool& EditorSetting() {
    static bool editor = false;
    return editor;
}
}  // namespace

RuntimePlatform Application::platform() {
    return PlatformSetting();
}
void Application::SetPlatform(RuntimePlatform platform) {
    PlatformSetting() = platform;
}
bool Application::isEditor() {
    return EditorSetting();
}
void Application::SetIsEditor(bool editor) {
    EditorSetting() = editor;
}

bool Application::isPlaying() {
    Engine* e = Engine::Current();
    return e && e->isPlaying();
}

bool Application::isFocused() {
    Engine* e = Engine::Current();
    return e && e->isFocused();
}

void Application::Quit() {
    // This only records a request with the engine; with no current engine it has no effect.
    if (Engine* e = Engine::Current())
        e->RequestQuit();
}

}  // namespace engine
