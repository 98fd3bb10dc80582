/*
 * Cuts a round piece of the body's picture for each wheel and turns it by the distance driven. The
 * constructor takes the wheel centres from a table, scales them to the picture and has MakePart
 * hang the cut pieces under the body as child objects. Refresh then gives those children their
 * rotation and draw order. A body without a picture leaves the radius at zero and the slots empty,
 * which Refresh and Dispose both accept.
 */
#include "game/scenes/derode/HighwayWheelVisuals.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace kv {
namespace {

using engine::Vec2;

constexpr int kRimVertices = 64;

}  // namespace

HighwayWheelVisuals::Row HighwayWheelVisuals::RowFor(int variant, bool motorcycle) {
    if (motorcycle) {
        if (variant == 0)
            return {{221, 891}, {600, 886}, 73, 56};
        return {{935, 881}, {1304, 883}, 83, 61};
    }
    switch (variant) {
        case 0:
            return {{328, 680}, {1387, 680}, 130, 104};
        case 1:
            return {{385, 674}, {1405, 674}, 130, 104};
        case 2:
            return {{549, 753}, {1467, 753}, 117, 91};
        // Takes negative numbers as well as 3 and above, so no variant is left without a row.
        default:
            return {{305, 691}, {1400, 691}, 132, 99};
    }
}

HighwayWheelVisuals::HighwayWheelVisuals(engine::SpriteRenderer& body, int variant, float x,
                                         bool motorcycle)
    : body_(&body), previousX_(x) {
    const engine::SpritePtr& picture = body.sprite();
    if (picture == nullptr)
        return;
    const engine::Rect texture = picture->TextureRect();
    const Row row = RowFor(variant, motorcycle);
    // Fits the table to a picture of another size: a car texture 887 wide gives a scale of 0.5, so
    // a tyre of 130 becomes 65 texture pixels.
    const float scale = texture.width / (motorcycle ? 1536.0f : 1774.0f);
    // Rolling goes by the tyre's outer radius in the body's local units, while the discs are cut
    // at the smaller rim radius.
    localRadius_ = row.tyre * scale / picture->PixelsPerUnit();
    const Vec2 centres[2] = {row.front, row.rear};
    const char* names[2] = {"Front Rotating Wheel", "Rear Rotating Wheel"};
    for (int i = 0; i < 2; ++i) {
        // Texture pixels, y up from the picture's bottom row.
        const Vec2 c{centres[i].x * scale, texture.height - centres[i].y * scale};
        wheels_[static_cast<std::size_t>(i)] = MakePart(names[i], c, row.rim * scale, 0, 360, true);
        // These fans share the wheel's centre and are drawn above the disc, so the fork (-12 to 90
        // degrees) and the engine (-5 to 195, roughly the upper half) hide the rim turning beneath
        // them.
        if (motorcycle)
            stationary_[static_cast<std::size_t>(i)] =
                i == 0 ? MakePart("Stationary Front Fork", c, row.rim * scale, -12, 90, false)
                       : MakePart("Stationary Rear Engine", c, row.rim * scale, -5, 195, false);
    }
}

HighwayWheelVisuals::~HighwayWheelVisuals() = default;

engine::SpriteRenderer* HighwayWheelVisuals::MakePart(const char* name, Vec2 centre, float radius,
                                                      float fromDegrees, float toDegrees,
                                                      bool closed) {
    const engine::SpritePtr& picture = body_->sprite();
    const engine::Rect texture = picture->TextureRect();
    const float side = 2.0f * radius;
    const engine::Rect cut{texture.x + centre.x - radius, texture.y + centre.y - radius, side,
                           side};
    auto part = engine::Sprite::Create(picture->GetTexture(), cut, {0.5f, 0.5f},
                                       picture->PixelsPerUnit(), {}, picture->Name() + " " + name);
    // A disc (or a fan for the parts that stay still) instead of the square it was cut as.
    std::vector<Vec2> vertices;
    std::vector<std::uint16_t> triangles;
    vertices.push_back({radius, radius});
    for (int k = 0; k < kRimVertices; ++k) {
        // A closed ring divides by 64 so that its last point does not fall on the first. An open
        // fan divides by 63 so that its last point lands on toDegrees.
        const float share = closed ? static_cast<float>(k) / kRimVertices
                                   : static_cast<float>(k) / (kRimVertices - 1);
        const float degrees = fromDegrees + (toDegrees - fromDegrees) * share;
        const float a = degrees * 0.017453292f;
        vertices.push_back(
            {radius + 0.999f * radius * std::cos(a), radius + 0.999f * radius * std::sin(a)});
    }
    const int fans = closed ? kRimVertices : kRimVertices - 1;
    for (int k = 0; k < fans; ++k) {
        triangles.push_back(0);
        triangles.push_back(static_cast<std::uint16_t>(1 + k));
        // The remainder closes the disc: k = 63 gives (63 + 1) % 64 = 0, which joins the last rim
        // point to vertex 1. An open fan stops at k = 62 and keeps its gap.
        triangles.push_back(static_cast<std::uint16_t>(1 + (k + 1) % kRimVertices));
    }
    part->OverrideGeometry(vertices, triangles);
    engine::GameObject& go = engine::GameObject::Create(name, &body_->gameObject());
    // Placed at the wheel's centre relative to the body picture's pivot.
    const Vec2 pivot{picture->Pivot().x * texture.width, picture->Pivot().y * texture.height};
    const Vec2 local = (centre - pivot) / picture->PixelsPerUnit();
    go.transform().SetLocalPosition({local.x, local.y, 0});
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(part);
    renderer.SetSharedMaterial(body_->sharedMaterial());
    renderer.SetSortingLayer(body_->sortingLayer());
    return &renderer;
}

void HighwayWheelVisuals::Refresh(float x, int sortingOrder) {
    const float bodyScale = body_ != nullptr ? std::fabs(body_->transform().lossyScale().x) : 0.0f;
    if (localRadius_ > 0.0f && bodyScale > 0.0f) {
        // Rolling without slipping: distance over world radius is the turn in radians, and the
        // negative factor makes it clockwise degrees. With a world radius of 0.5, driving 1 to the
        // right adds about -114.6 degrees, kept below as 245.4.
        angle_ += (x - previousX_) / (localRadius_ * bodyScale) * -57.29578f;
        angle_ = std::fmod(angle_, 360.0f);
        if (angle_ < 0.0f)
            angle_ += 360.0f;
    }
    // Stored even when the turn was skipped, so a body whose scale was zero does not make up the
    // missed way in one jump.
    previousX_ = x;
    for (engine::SpriteRenderer* wheel : wheels_) {
        if (wheel == nullptr)
            continue;
        wheel->transform().SetLocalRotation(engine::Quat::Euler({0, 0, angle_}));
        wheel->SetSortingOrder(sortingOrder + 1);
    }
    for (engine::SpriteRenderer* part : stationary_) {
        if (part != nullptr)
            part->SetSortingOrder(sortingOrder + 2);
    }
}

void HighwayWheelVisuals::Dispose() {
    for (auto* parts : {&wheels_, &stationary_}) {
        for (engine::SpriteRenderer*& part : *parts) {
            if (part != nullptr)
                engine::Destroy(&part->gameObject());
            // Emptying the slot makes a second Dispose harmless and lets a later Refresh pass over
            // it.
            part = nullptr;
        }
    }
}

}  // namespace kv
