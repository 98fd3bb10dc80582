#pragma once
// Global operator new is replaced in the allocation test binary by a counting one
// (CountingNew.cpp); counting is armed only inside a CountAllocations scope, around the frames
// under test.

namespace kv_alloc {

class CountAllocations {
public:
    CountAllocations();
    ~CountAllocations();
    CountAllocations(const CountAllocations&) = delete;
    CountAllocations& operator=(const CountAllocations&) = delete;

    // Heap allocations since the scope began.
    long Count() const;
};

}  // namespace kv_alloc
