#pragma once
// WorldRenderPass: draws the 2D world through its cameras. Each frame the UI system calls
// Draw with its draw list before it adds the UI, so the world lies under every canvas:
//   1. every enabled renderer that would draw is placed once (bounds, layer);
//   2. cameras with a target texture render into it (their own draw list, drawn on the CPU);
//   3. screen cameras append to the frame's list, clipped to their pixel rects;
// a camera keeps the renderers on its culling mask whose bounds its frustum sees, sorts them
// (WorldRenderer documents the order) and emits them. A steady frame allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/world/WorldRenderer.h"

namespace engine {

class WorldCamera;

class WorldRenderPass {
public:
    // The pass the UI system draws the world with.
    static WorldRenderPass& Main();

    // Renders the target cameras, then appends what every screen camera sees to `out`.
    void Draw(DrawList& out);
    // One camera into its target texture now (see WorldCamera::Render).
    bool RenderToTarget(WorldCamera& camera);
    // Appends what one camera sees to `out`, as a screen camera would draw it. False when the
    // camera cannot draw. Uses the renderers as placed by the last Draw or Prepare.
    bool DrawCamera(const WorldCamera& camera, DrawList& out);

    // Renderers drawn by the cameras of the last Draw (each camera counted).
    std::size_t drawnLastFrame() const { return drawn_; }

    // Places every enabled renderer as it stands now (Draw does this itself).
    void Prepare();

private:
    struct Key {
        int64_t sorting;  // layer in the high half, order (offset to unsigned) in the low half
        float depth;
        uint32_t item;
        uint64_t serial;
    };
    void Emit(const WorldCamera& camera, DrawList& out);
    bool RenderTarget(WorldCamera& camera);

    std::vector<WorldDrawItem> items_;
    std::vector<Key> keys_;
    std::vector<WorldCamera*> cameras_;
    DrawList targetList_;
    std::size_t drawn_ = 0;
};

}  // namespace engine
