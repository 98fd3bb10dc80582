/*
 * Shows a short flash that fades by itself. Trigger starts a countdown, Update runs it down and
 * marks the graphic for redrawing, and the graphic then calls back into Draw with the time left.
 * Draw keeps no state, so the time left alone decides the picture.
 */
#include "game/scenes/uturn/HighwayCrashEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Rect.h"
#include "engine/ui/MeshGraphic.h"

namespace kv {
namespace {

// Must match the 15 degree step in Draw: 24 points close the circle, and every second one is a
// tip.
constexpr int kPoints = 24;
constexpr float kInnerRatio = 0.48f;

}  // namespace

void HighwayCrashEffect::Awake() {
    graphic_ = GetComponent<engine::MeshGraphic>();
    if (graphic_ == nullptr)
        graphic_ = &gameObject().AddComponent<engine::MeshGraphic>();
    // The graphic lies over the screen and must not catch clicks meant for what is under it.
    graphic_->raycastTarget = false;
    graphic_->populate = [this](engine::MeshBuilder& mesh, const engine::Rect& rect) {
        Draw(mesh, rect, remaining_);
    };
}

void HighwayCrashEffect::Trigger() {
    // A new hit during a flash starts it again at full length.
    remaining_ = Duration;
    if (graphic_ != nullptr)
        graphic_->SetVerticesDirty();
}

void HighwayCrashEffect::Update() {
    if (remaining_ <= 0.0f)
        return;
    remaining_ = std::max(0.0f, remaining_ - engine::Time::deltaTime());
    // Also marked on the step that reaches zero, so that Draw runs once more and adds nothing.
    if (graphic_ != nullptr)
        graphic_->SetVerticesDirty();
}

void HighwayCrashEffect::Draw(engine::MeshBuilder& mesh, const engine::Rect& rect,
                              float remaining) {
    if (remaining <= 0.0f)
        return;
    const float a = remaining / Duration;
    const engine::Color tint{1.0f, 0.05f, 0.02f, 0.32f * a};
    // The tint goes in before the star, so the star lies on top of it.
    const auto c0 = mesh.AddVert({rect.xMin(), rect.yMin()}, tint);
    const auto c1 = mesh.AddVert({rect.xMin(), rect.yMax()}, tint);
    const auto c2 = mesh.AddVert({rect.xMax(), rect.yMax()}, tint);
    const auto c3 = mesh.AddVert({rect.xMax(), rect.yMin()}, tint);
    mesh.AddQuad(c0, c1, c2, c3);

    const engine::Color star{1.0f, 0.83f, 0.2f, a};
    const engine::Vec2 centre{rect.xMin() + rect.width / 2, rect.yMin() + rect.height / 2};
    // The radius grows from 0.11 to 0.145 of the shorter side; on a side of 1000 that is 110 to
    // 145.
    const float r = std::min(rect.width, rect.height) * (0.11f + 0.035f * (1.0f - a));
    const auto middle = mesh.AddVert(centre, star);
    // The rim is addressed by counting on from the centre, so no other vertex may be added between
    // the centre and the rim points.
    const auto first = static_cast<std::uint16_t>(middle + 1);
    for (int k = 0; k < kPoints; ++k) {
        const float angle = static_cast<float>(k) * 15.0f * 0.017453292f;
        const float radius = k % 2 == 0 ? r : kInnerRatio * r;
        mesh.AddVert({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius},
                     star);
    }
    for (int k = 0; k < kPoints; ++k) {
        const auto a0 = static_cast<std::uint16_t>(first + k);
        // The remainder joins the last point (k = 23) back to the first and closes the star.
        const auto a1 = static_cast<std::uint16_t>(first + (k + 1) % kPoints);
        mesh.AddTriangle(middle, a0, a1);
    }
}

}  // namespace kv
