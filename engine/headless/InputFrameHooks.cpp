/*
 * Ties input to the engine's frame: construction registers BeginFrame before update and EndFrame
 * at end of frame, destruction removes both, so engine and input must outlive it.
 */
#include "engine/headless/InputFrameHooks.h"

#include "engine/input/Input.h"

namespace engine {

InputFrameHooks::InputFrameHooks(Engine& engine, Input& input)
    : engine_(engine),
      begin_(engine.AddFramePhase(FramePhase::BeforeUpdate, [&input] { input.BeginFrame(); },
                                  kOrder)),
      end_(engine.AddFramePhase(FramePhase::EndOfFrame, [&input] { input.EndFrame(); }, kOrder)) {}

InputFrameHooks::~InputFrameHooks() {
    engine_.RemoveFramePhase(begin_);
    engine_.RemoveFramePhase(end_);
}

}  // namespace engine
