#pragma once

#include <cstdint>

#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Tiled, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill origins, by method:
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the fan's centre).
//   Radial180: 0 bottom, 1 left, 2 top, 3 right (the edge holding the fan's centre).
//   Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
struct ImageMeshParams {
    const Sprite* sprite = nullptr;  // nullptr: a plain white quad
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1.0f;
    float referencePixelsPerUnit = 100.0f;  // the canvas's; 100 throughout the game
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    Vec2 pivot{0.5f, 0.5f};  // the rectangle's pivot, where a preserved-aspect quad stays put
    Color32 color{255, 255, 255, 255};
};

// Appends the triangles of an image filling `rect` (local units, y up).
//  - Sliced: corners keep their size (sprite border pixels / (sprite ppu x multiplier /
//    reference ppu)); borders shrink proportionally when the rectangle is smaller than both
//    together; the centre is skipped unless fillCenter. Without a sprite border: drawn simple.
//  - Tiled is drawn as sliced.
//  - Filled: the part given by fillAmount (0..1) of the simple quad.
void BuildImageMesh(MeshBuilder& out, const Rect& rect, const ImageMeshParams& params);

// The quad a simple image covers inside `rect` (smaller than rect with preserveAspect).
Rect SimpleDrawingRect(const Rect& rect, const ImageMeshParams& params);

}  // namespace engine
