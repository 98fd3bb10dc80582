/*
 * Draws a small phone, its back partly covered by its front, as flat coloured quads. Configure
 * stores the colour and lens count and marks the mesh dirty; OnPopulateMesh then gets the quads
 * from Pieces and stretches them over the icon's rectangle. Pieces works in fractions and keeps no
 * state, so the order of its list is the only depth there is: later quads cover earlier ones.
 */
#include "game/shops/phone/PhoneProductIcon.h"

#include <algorithm>

#include "engine/render/MeshBuilder.h"

namespace kv {
namespace {

using engine::Color;

constexpr Color Navy{24 / 255.0f, 32 / 255.0f, 44 / 255.0f, 1};
constexpr Color Steel{111 / 255.0f, 126 / 255.0f, 143 / 255.0f, 1};
constexpr float Cut = 0.025f;

Color Mix(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// A rectangle with its corners cut, as three quads of one colour.
void Case(std::vector<PhoneProductIcon::Piece>& out, float x, float y, float w, float h, Color c) {
    // The middle strip has the full height and the side strips stop one Cut short at both ends, so
    // the three meet without overlapping. Both w and h must exceed 2 * Cut, which is 0.05.
    out.push_back({x + Cut, y, w - 2 * Cut, h, c, c});
    out.push_back({x, y + Cut, Cut, h - 2 * Cut, c, c});
    out.push_back({x + w - Cut, y + Cut, Cut, h - 2 * Cut, c, c});
}

}  // namespace

std::vector<PhoneProductIcon::Piece> PhoneProductIcon::Pieces(Color colour, int cameras) {
    const Color light = Mix(colour, Color::White(), 0.6f);
    const Color dark = Mix(colour, Navy, 0.4f);
    std::vector<Piece> out;
    Case(out, 0.15f, 0.15f, 0.46f, 0.79f, Navy);
    Case(out, 0.18f, 0.18f, 0.40f, 0.73f, colour);
    Case(out, 0.22f, 0.61f, 0.20f, 0.26f, dark);
    for (int i = 0; i < std::max(cameras, 0); ++i) {
        // Lenses fill columns of two from the top left: 0 at (0.24, 0.76), 1 at (0.24, 0.66), 2 at
        // (0.33, 0.76). Four fit the camera block, which ends at x = 0.42.
        const float x = 0.24f + 0.09f * static_cast<float>(i / 2);
        const float y = 0.76f - 0.10f * static_cast<float>(i % 2);
        out.push_back({x, y, 0.075f, 0.075f, Navy, Navy});
        out.push_back({x + 0.017f, y + 0.042f, 0.026f, 0.018f, Steel, light});
    }
    Case(out, 0.43f, 0.05f, 0.47f, 0.80f, Steel);
    Case(out, 0.45f, 0.07f, 0.43f, 0.76f, Navy);
    out.push_back({0.485f, 0.17f, 0.36f, 0.58f, dark, light});
    out.push_back({0.502f, 0.20f, 0.027f, 0.51f, colour, Color::White()});
    out.push_back({0.615f, 0.775f, 0.10f, 0.018f, Steel, Steel});
    out.push_back({0.615f, 0.11f, 0.10f, 0.018f, Steel, Steel});
    return out;
}

void PhoneProductIcon::Configure(Color colour, int cameras) {
    colour_ = colour;
    cameraCount_ = cameras;
    raycastTarget = false;
    SetVerticesDirty();
}

void PhoneProductIcon::OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                                      float /*referencePixelsPerUnit*/) const {
    mesh.Clear();
    for (const Piece& p : Pieces(colour_, cameraCount_)) {
        const float x = rect.x + p.x * rect.width, y = rect.y + p.y * rect.height;
        const float w = p.w * rect.width, h = p.h * rect.height;
        // The graphic's own tint multiplies the piece's colours, so tinting or fading it needs no
        // new Configure.
        const Color bottom = p.bottom * color, top = p.top * color;
        const auto a = mesh.AddVert({x, y}, bottom);
        const auto b = mesh.AddVert({x, y + h}, top);
        const auto c = mesh.AddVert({x + w, y + h}, top);
        const auto d = mesh.AddVert({x + w, y}, bottom);
        mesh.AddQuad(a, b, c, d);
    }
}

}  // namespace kv
