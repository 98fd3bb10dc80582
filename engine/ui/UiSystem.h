#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiRenderPass.h"

namespace engine {

// Plugs input and the UI into an engine's frame:
//   BeforeUpdate (order -1000)  Input::BeginFrame: this frame's keys, text and pointers;
//   BeforeUpdate (order -900)   the event system: pointer, wheel and keyboard UI events;
//   AfterLateUpdate (order 1000) layout components rebuild what changed;
//   Render (order 0)            the frame's draw list (drawList()): the 2D world through its
//                               cameras (WorldRenderPass), then the UI over it;
//   EndOfFrame (order 1000)     Input::EndFrame.
// The backend injects events into the Input between frames and, after Engine::Step, draws
// drawList().
class UiSystem {
public:
    explicit UiSystem(Engine& engine, Input& input = Input::Main());
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The most recently created system still alive, or null.
    static UiSystem* Current();

    const DrawList& drawList() const { return list_; }
    Input& input() { return input_; }
    // Rebuilds the draw list now (screenshots between frames).
    void Render();
    // Whether the Render phase builds the draw list (the default). Headless runs turn it off:
    // nobody sees their frames, so the list is built only when a screenshot asks (Render).
    void SetDrawsEveryFrame(bool draws) { drawsEveryFrame_ = draws; }
    bool DrawsEveryFrame() const { return drawsEveryFrame_; }

private:
    Engine& engine_;
    Input& input_;
    UiRenderPass pass_;
    DrawList list_;
    PhaseToken tokens_[5] = {};
    UiSystem* previous_ = nullptr;
    bool drawsEveryFrame_ = true;
};

}  // namespace engine
