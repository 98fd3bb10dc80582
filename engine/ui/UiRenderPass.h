#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/MeshBuilder.h"
#include "engine/ui/UiWalker.h"

namespace engine {

// Draws every live canvas into a draw list, in canvas order and hierarchy order, with the
// masks' scissor rectangles. Reuse one pass and one list across frames: steady-state frames
// allocate nothing.
class UiRenderPass {
public:
    // Clears `out` and fills it.
    void Build(DrawList& out);
    // Adds the UI after what `out` already holds (the world drawn under it).
    void Append(DrawList& out);

private:
    class Emitter;
    UiWalker walker_;
    MeshBuilder scratch_;
};

// Scissor pixels for a screen-space clip rectangle (edges rounded to the nearest pixel).
RectInt ClipPixels(const Rect& clip);

}  // namespace engine
