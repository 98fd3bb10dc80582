/*
 * Turns a short list of fractional rectangles into the flat quads of a pedal picture. Quads lists
 * them from back to front, and OnPopulateMesh scales each to the graphic's rectangle and picks its
 * colour. SetBrake marks the vertices dirty, so that the mesh is made again for the new shape.
 */
#include "game/player/controls/MotorPedalIcon.h"

#include "engine/render/MeshBuilder.h"

namespace kv {
namespace {

constexpr engine::Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

constexpr engine::Color kPlateRim = Rgb(40, 38, 34);
constexpr engine::Color kRidge = Rgb(78, 69, 56);

}  // namespace

void MotorPedalIcon::SetBrake(bool brake) {
    brake_ = brake;
    SetVerticesDirty();
}

// Gas fills all 8 slots (4 parts and 4 ridges) and brake 7, so one more gas quad needs a larger
// kMaxQuads.
int MotorPedalIcon::Quads(bool brake, std::array<Quad, kMaxQuads>& out) {
    int n = 0;
    out[n++] = {{0.45f, 0.02f, 0.12f, 0.51f}};  // stem
    out[n++] = {{0.36f, 0.02f, 0.30f, 0.08f}};  // foot
    const engine::Rect plate =
        brake ? engine::Rect{0.08f, 0.34f, 0.84f, 0.56f} : engine::Rect{0.27f, 0.19f, 0.46f, 0.77f};
    out[n++] = {plate, false, kPlateRim};
    out[n++] = {{plate.x + 0.04f, plate.y + 0.045f, plate.width - 0.08f, plate.height - 0.09f}};
    const int ridges = brake ? 3 : 4;
    for (int i = 0; i < ridges; ++i) {
        // Gas ridges start at 0.19 + 0.12 = 0.31, and the last ends at 0.73 + 0.065 = 0.795, under
        // the plate's top at 0.96.
        const float y = plate.y + 0.12f + 0.14f * static_cast<float>(i);
        out[n++] = {{plate.x + 0.1f, y, plate.width - 0.2f, 0.065f}, false, kRidge};
    }
    return n;
}

void MotorPedalIcon::OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                                    float /*referencePixelsPerUnit*/) const {
    std::array<Quad, kMaxQuads> quads;
    const int count = Quads(brake_, quads);
    for (int i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        const engine::Vec2 min{rect.x + q.fraction.x * rect.width,
                               rect.y + q.fraction.y * rect.height};
        const engine::Vec2 max{min.x + q.fraction.width * rect.width,
                               min.y + q.fraction.height * rect.height};
        const engine::Color c = q.tinted ? color : q.color;
        mesh.AddRectQuad(min, max, {0, 0}, {1, 1}, engine::ToColor32(c));
    }
}

}  // namespace kv
