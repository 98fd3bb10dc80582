/*
 * Counts ended frames down to a heap trim and runs it through std::async, waiting out any earlier
 * trim before another starts.
 */
#include "engine/core/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

HeapTrim::~HeapTrim() {
    if (running_.valid())
        running_.wait();
}

void HeapTrim::KeepHeapLean() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 2);
#endif
}

void HeapTrim::Ask(int frames) {
    framesLeft_ = frames < 0 ? 0 : frames;
}

void HeapTrim::EndFrame() {
    if (framesLeft_ < 0)
        return;
    // Ask(2) lets two EndFrame calls pass and trims on the third.
    if (framesLeft_-- > 0)
        return;
    framesLeft_ = -1;
    Start();
}

void HeapTrim::Start() {
#if defined(__GLIBC__)
    if (running_.valid())
        running_.wait();
    running_ = std::async(std::launch::async, [] { malloc_trim(0); });
#endif
}

}  // namespace engine
