#pragma once
// A place whose builder failed is never shown half built: the engine drops it, and this hook
// sends the player to the main menu with a line saying the place could not be loaded. The
// saved life is untouched, so continuing tries the place again.

namespace kv {

class BrokenSceneFallback {
public:
    // Hooks the running engine's scene manager (once per engine).
    static void Install();
};

}  // namespace kv
