#pragma once
// Work the game runs on threads of its own (the autosave's writer) can be waited for here, without
// the engine knowing what it is. Scripted headless runs wait after every frame: their frames take
// far less real time than they stand for, and a script must see the same outcome at the same
// frame on every machine.

#include <functional>

namespace engine {

// The one way to wait until the game's background work is done (an empty function: none).
void SetBackgroundWorkWaiter(std::function<void()> waiter);
// Returns once the work handed off so far has finished.
void WaitForBackgroundWork();

}  // namespace engine
