#pragma once
// Ties an Input to the engine's frames: events injected between frames take effect at the
// start of the next frame, before any update reads them.

#include "engine/core/Engine.h"

namespace engine {

class Input;

class InputFrameHooks {
public:
    static constexpr int kOrder = -1000000;  // before every other BeforeUpdate hook

    InputFrameHooks(Engine& engine, Input& input);
    ~InputFrameHooks();
    InputFrameHooks(const InputFrameHooks&) = delete;
    InputFrameHooks& operator=(const InputFrameHooks&) = delete;

private:
    Engine& engine_;
    PhaseToken begin_;
    PhaseToken end_;
};

}  // namespace engine
