/*
 * Adds an axis-aligned quad as four new vertices, going bottom-left, top-left, top-right,
 * bottom-right, with matching texture corners.
 */
#include "engine/render/MeshBuilder.h"

namespace engine {

void MeshBuilder::AddRectQuad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color32 color) {
    const uint16_t a = AddVert(min, color, uvMin);
    const uint16_t b = AddVert({min.x, max.y}, color, {uvMin.x, uvMax.y});
    const uint16_t c = AddVert(max, color, uvMax);
    const uint16_t d = AddVert({max.x, min.y}, color, {uvMax.x, uvMin.y});
    AddQuad(a, b, c, d);
}

}  // namespace engine
