#pragma once
// Engine: the frame driver. One Engine runs at a time (Engine::Current()); it owns the clock,
// the scenes, the routines and the component lifecycle. The app (SDL or headless) calls
// Step(realDeltaSeconds) once per frame; Step runs, in order:
//
//   1. the clock advances (frameCount + 1, deltas for this frame);
//   2. pending scene loads and unloads, then the main-thread queue (MainThread::Post);
//   3. BeforeUpdate phase hooks (input backends);
//   4. Start of components due, then 0..n fixed steps: FixedUpdate of components, then the
//      FixedStep phase hooks (physics), per step;
//   5. Start of components due, Update of components (by execution order);
//   6. the routine pass;
//   7. LateUpdate of components, then the AfterLateUpdate phase hooks (UI layout);
//   8. Render phase hooks;
//   9. deferred destroys, then EndOfFrame phase hooks.
//
// Phase hooks let the UI, rendering and input layers plug in without the core knowing them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace engine {

enum class FramePhase { BeforeUpdate, FixedStep, AfterLateUpdate, Render, EndOfFrame };

using PhaseToken = std::uint64_t;  // 0 is never valid

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine (the most recently created one still alive), or null.
    static Engine* Current();

    void Step(double realDeltaSeconds);

    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }
    Lifecycle& lifecycle() { return lifecycle_; }

    // Per-frame hooks, run in `order` (lower first; equal keeps the order added).
    PhaseToken AddFramePhase(FramePhase phase, std::function<void()> callback, int order = 0);
    bool RemoveFramePhase(PhaseToken token);

    // Routines not owned by a component: they run until they end or are stopped.
    RoutineHandle StartRoutine(Routine routine) {
        return routines_.Start(std::move(routine), nullptr);
    }
    bool StopRoutine(RoutineHandle handle) { return routines_.Stop(handle); }

    // Application notices, delivered to every enabled component (in the order added).
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);
    // OnApplicationQuit to everyone; afterwards isPlaying is false.
    void SendQuit();

    bool isPlaying() const { return playing_; }
    bool isFocused() const { return focused_; }
    bool isPaused() const { return paused_; }
    // Asks the app's loop to end (Application::Quit); the app then calls SendQuit.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // True inside Step, while an application notice is delivered and inside a HandlerScope:
    // scene loads asked for now wait for the next frame.
    bool busy() const { return stepping_ || notifying_ > 0 || handlers_ > 0; }

    // Marks a handler that runs on behalf of an object (a button's click) as busy, so that a
    // scene load it asks for cannot free that object while the handler still runs, even when
    // it is called between frames. Does nothing without a running engine.
    class HandlerScope {
    public:
        HandlerScope();
        ~HandlerScope();
        HandlerScope(const HandlerScope&) = delete;
        HandlerScope& operator=(const HandlerScope&) = delete;

    private:
        Engine* engine_;
    };
    bool inFrame() const { return stepping_; }

private:
    struct PhaseHook {
        PhaseToken token;
        int order;
        std::function<void()> callback;
    };
    void RunPhase(FramePhase phase);
    template <class F>
    void Notify(F&& f);

    Engine* previous_ = nullptr;
    Clock clock_;
    RoutineScheduler routines_;
    Lifecycle lifecycle_{routines_};
    std::unique_ptr<SceneManager> scenes_;
    std::vector<PhaseHook> phases_[5];
    PhaseToken nextPhaseToken_ = 1;
    int phaseDepth_ = 0;
    bool phasesDirty_ = false;
    bool stepping_ = false;
    int notifying_ = 0;
    int handlers_ = 0;
    bool playing_ = true;
    bool focused_ = true;
    bool paused_ = false;
    bool quitRequested_ = false;
};

// What the game runs on. The desktop build is Desktop; tests may pretend otherwise.
enum class RuntimePlatform { Desktop, Android, IPhone };

// Application-level view of the running engine.
class Application {
public:
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    // Running inside a development editor (never, in this engine, unless a test says so).
    static bool isEditor();
    static void SetIsEditor(bool editor);

    // True while an engine runs and has not been told to quit.
    static bool isPlaying();
    static bool isFocused();
    static void Quit();
};

}  // namespace engine
