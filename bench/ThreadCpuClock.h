#pragma once
// The frame benches' clock: CPU time of the calling thread, its own work whatever else the
// machine runs (the save writer's thread and the other processes on it are not counted).

#include <time.h>

namespace kv {

class ThreadCpuClock {
public:
    static double Ms() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
};

}  // namespace kv
