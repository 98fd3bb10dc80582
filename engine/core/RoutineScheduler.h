#pragma once
// Runs started routines (see Routine.h for the semantics). One per Engine.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Clock;
class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts `routine` owned by `owner` (may be null: then only StopRoutine or the engine's end
    // stop it) and runs it up to its first wait.
    RoutineHandle Start(Routine routine, Component* owner);
    bool Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;
    std::size_t runningCount() const;

    // The frame's routine pass.
    void ResumeDue(const Clock& clock);

private:
    struct Entry {
        Routine::Handle root;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        int running = 0;    // > 0 while its code is on the stack
        bool stop = false;  // stop once it returns to us
        bool dead = false;
    };

    void Run(std::size_t index);
    void Kill(std::size_t index);
    void CompactIfIdle();
    static bool Due(Routine::Wait& wait, const Clock& clock);

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
