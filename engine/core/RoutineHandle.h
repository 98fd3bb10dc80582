#pragma once

#include <cstdint>

namespace engine {

// Names one started routine; 0 means none (a routine that could not start).
struct RoutineHandle {
    std::uint64_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(RoutineHandle a, RoutineHandle b) { return a.id == b.id; }
};

}  // namespace engine
