/*
 * Ties input, UI events, layout and drawing to the engine's frame phases for the life of a
 * UiSystem. A new system saves the current one and takes its place, and its destructor hands the
 * place back.
 */
#include "engine/ui/UiSystem.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/world/WorldRenderPass.h"

namespace engine {

namespace {
UiSystem* g_current = nullptr;
}

UiSystem::UiSystem(Engine& engine, Input& input) : engine_(engine), input_(input) {
    previous_ = g_current;
    g_current = this;
    tokens_[0] = engine.AddFramePhase(
        FramePhase::BeforeUpdate, [this] { input_.BeginFrame(); }, -1000);
    tokens_[1] = engine.AddFramePhase(
        FramePhase::BeforeUpdate, [this] { EventSystem::Current().Process(input_); }, -900);
    tokens_[2] = engine.AddFramePhase(
        FramePhase::AfterLateUpdate, [] { LayoutRebuilder::RebuildAll(); }, 1000);
    tokens_[3] = engine.AddFramePhase(
        FramePhase::Render,
        [this] {
            if (drawsEveryFrame_)
                Render();
        },
        0);
    tokens_[4] = engine.AddFramePhase(
        FramePhase::EndOfFrame, [this] { input_.EndFrame(); }, 1000);
}

UiSystem::~UiSystem() {
    // The phase callbacks capture this, so they have to be gone before the members they use are
    // destroyed.
    for (PhaseToken t : tokens_)
        engine_.RemoveFramePhase(t);
    if (g_current == this)
        g_current = previous_;
    EventSystem::Current().Reset();
}

void UiSystem::Render() {
    // The list is reused between builds, so it is emptied before the world and the UI are put in.
    list_.Clear();
    WorldRenderPass::Main().Draw(list_);
    pass_.Append(list_);
}

UiSystem* UiSystem::Current() {
    return g_current;
}

}  // namespace engine
