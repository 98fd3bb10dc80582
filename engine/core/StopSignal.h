#pragma once
// SIGTERM and SIGINT as a request to close the game: the handler only notes the signal, and
// the frame loops (window, headless, scripts) end at the next frame boundary, so the scene's
// quit save runs exactly as when the window is closed.

namespace engine {

class StopSignal {
public:
    // Installs the handlers for SIGTERM and SIGINT (again after Reset).
    static void Install();
    // True once either signal arrived.
    static bool Requested();
    // The signal that arrived, or 0.
    static int Number();
    // Forgets a signal that arrived (tests).
    static void Reset();
};

}  // namespace engine
