#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Slack for sums of frame deltas that land a hair below the target time.
constexpr double kTimeSlack = 1e-9;

// A routine of a scene still waking waits with its owner, which has not run a frame yet.
bool Waking(const Component* owner) {
    if (owner == nullptr)
        return false;
    const Scene* scene = owner->gameObject().scene();
    return scene != nullptr && scene->waking();
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    h.promise().root = h;
    h.promise().leaf = h;
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{h, owner, id});
    if (owner)
        ++owner->routineCount_;
    Run(entries_.size() - 1);
    return RoutineHandle{id};
}

void RoutineScheduler::Run(std::size_t index) {
    ++depth_;
    ++entries_[index].running;
    Routine::Handle leaf = entries_[index].root.promise().leaf;
    // A wait the routine does not describe (a foreign awaitable) means "next frame".
    Routine::Wait fallback;
    fallback.fromFrame = Time::frameCount();
    fallback.untilFrame = fallback.fromFrame + 1;
    leaf.promise().wait = fallback;
    leaf.resume();
    Entry& e = entries_[index];  // the vector may have grown meanwhile
    --e.running;
    --depth_;
    if (e.dead)
        return;
    const auto& root = e.root.promise();
    if (e.running == 0 && (root.finished || root.failed || e.stop))
        Kill(index);
    CompactIfIdle();
}

void RoutineScheduler::Kill(std::size_t index) {
    Entry& e = entries_[index];
    if (e.dead)
        return;
    e.dead = true;
    Routine::Handle h = std::exchange(e.root, {});
    if (e.owner)
        --e.owner->routineCount_;
    // Destroying runs the destructors of the routine's locals, which may call back into us;
    // the entry is already dead, and nothing touches `e` afterwards.
    ++depth_;
    h.destroy();
    --depth_;
}

bool RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle.valid())
        return false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id != handle.id || e.dead)
            continue;
        if (e.running > 0) {
            e.stop = true;
        } else {
            Kill(i);
            CompactIfIdle();
        }
        return true;
    }
    return false;
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner || owner->routineCount_ == 0)
        return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.owner != owner)
            continue;
        if (e.running > 0) {
            e.stop = true;
        } else {
            Kill(i);
        }
    }
    CompactIfIdle();
}

void RoutineScheduler::StopEverything() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].dead && entries_[i].running == 0)
            Kill(i);
    }
    CompactIfIdle();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle.valid())
        return false;
    for (const Entry& e : entries_) {
        if (e.id == handle.id)
            return !e.dead && !e.stop;
    }
    return false;
}

std::size_t RoutineScheduler::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead && !e.stop; }));
}

bool RoutineScheduler::Due(Routine::Wait& w, const Clock& clock) {
    const std::int64_t frame = clock.frameCount();
    if (frame <= w.fromFrame)
        return false;
    switch (w.kind) {
        case Routine::Wait::Kind::Frames:
            return frame >= w.untilFrame;
        case Routine::Wait::Kind::ScaledTime:
            return clock.timeAsDouble() + kTimeSlack >= w.untilTime;
        case Routine::Wait::Kind::RealTime:
            return clock.realtimeSinceStartup() + kTimeSlack >= w.untilTime;
        case Routine::Wait::Kind::Until:
            if (w.test(w.testContext)) {
                w.kind = Routine::Wait::Kind::UntilMet;
                w.fromFrame = frame;
            }
            return false;
        case Routine::Wait::Kind::UntilMet:
            return true;
    }
    return false;
}

void RoutineScheduler::ResumeDue(const Clock& clock) {
    ++depth_;
    // Routines started during this pass are not resumed again in it.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.stop || e.running > 0 || Waking(e.owner))
            continue;
        Routine::Handle leaf = e.root.promise().leaf;
        bool due = false;
        try {
            due = Due(leaf.promise().wait, clock);
        } catch (const std::exception& ex) {
            // A throwing WaitUntil test ends its routine like an exception inside it.
            Log::Error(std::string("Routine stopped by an exception: ") + ex.what());
            Kill(i);
            continue;
        }
        if (due)
            Run(i);
    }
    --depth_;
    CompactIfIdle();
}

void RoutineScheduler::CompactIfIdle() {
    if (depth_ != 0)
        return;
    std::erase_if(entries_, [](const Entry& e) { return e.dead; });
}

}  // namespace engine
