#include <benchmark/benchmark.h>

#include "engine/core/HeapTrim.h"

// The benches run with the heap set up as the game's launcher sets it, so that a frame's figure
// is the frame the player gets.
int main(int argc, char** argv) {
    engine::HeapTrim::KeepHeapLean();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
