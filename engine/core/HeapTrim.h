#pragma once
// Gives the pages the heap freed back to the system, on a thread of its own. The C library
// only returns the top of its heap by itself: the pictures of a scene left behind and the
// scratch of a load stay resident otherwise, as holes nothing may use for a long while. The
// walk takes a few milliseconds of the allocator's locks, so it runs beside the frames. A scene
// that is up still frees its load's scratch over its first frames (the uploads, the parts'
// starts), so the trim is asked for a count of frames ahead.

#include <future>

namespace engine {

class HeapTrim {
public:
    HeapTrim() = default;
    ~HeapTrim();
    HeapTrim(const HeapTrim&) = delete;
    HeapTrim& operator=(const HeapTrim&) = delete;

    // Keeps the C library to two heap arenas for the whole process; call it before any thread
    // starts. Every thread that allocates would get an arena of its own (up to eight a core):
    // the GL's rasterizer threads, the capture pool and the decoders each keep the pages they
    // freed in theirs, 20 to 25 MB standing on the street, out of any trim's reach. The frame,
    // capture and scene-change benches measure the same with two. (A fixed threshold for
    // mapping big blocks saved 18 MB more, but then every big texture the GL makes during a
    // scene change is fresh memory, and the worst frame of the change rose by 10 ms.)
    static void KeepHeapLean();

    // Trims once `frames` more frames have ended; asking again starts the count again.
    void Ask(int frames);
    void EndFrame();

private:
    void Start();

    std::future<void> running_;
    int framesLeft_ = -1;  // none asked for
};

}  // namespace engine
