#pragma once
// Start-up hooks of the game's services, in three waves the app runs:
//   AtRegistration   first, before anything else (reset static state);
//   BeforeFirstScene after the engine exists, before the first scene loads (create the
//                    persistent services, hook scene loads);
//   AfterFirstScene  once the first scene has loaded.
// Within a wave hooks run by `order` (lower first), then by name, so the order never depends
// on the order static objects happen to be constructed in.
//
// A static BootRegistrar in a source file registers at program start; note that a static
// library's object file that nothing else references is not linked in, so such a file needs
// another reason to be linked (or register explicitly from a function the app calls).

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class BootPhase { AtRegistration, BeforeFirstScene, AfterFirstScene };

class Boot {
public:
    // A name registered again in the same phase replaces the earlier hook.
    static void Register(BootPhase phase, std::string name, std::function<void()> hook,
                         int order = 0);
    static bool Unregister(BootPhase phase, const std::string& name);
    // Runs the phase's hooks (a hook that throws is logged; the rest still run).
    static void Run(BootPhase phase);
    // Names in the order Run would call them.
    static std::vector<std::string> Names(BootPhase phase);
};

struct BootRegistrar {
    BootRegistrar(BootPhase phase, std::string name, std::function<void()> hook, int order = 0) {
        Boot::Register(phase, std::move(name), std::move(hook), order);
    }
};

}  // namespace engine
