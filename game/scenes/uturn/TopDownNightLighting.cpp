/*
 * Turns the hour into a darkness, passes it to the pooled car visuals and draws a beam and a lamp
 * per headlight into one mesh. LateUpdate gathers whether an active visual is lit, switches the
 * canvas to match and marks the glow dirty, which leads to Draw through the populate callback set
 * in Configure. Draw works in road coordinates and projects each vertex through the main camera
 * into the glow's rectangle.
 */
#include "game/scenes/uturn/TopDownNightLighting.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Rect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/world/WorldCamera.h"
#include "game/core/hud/DayNightOverlay.h"
#include "game/core/session/LifeGameSession.h"
#include "game/scenes/uturn/TopDownCarVisual.h"
#include "game/scenes/uturn/TopDownTrafficScene.h"
#include "game/street_jobs/uturn/TopDownVehicleCatalog.h"

namespace kv {
namespace {

constexpr engine::Color kBeam{1.0f, 0.95f, 0.72f, 0.42f};
constexpr engine::Color kLamp{1.0f, 0.97f, 0.78f, 1.0f};
constexpr float kBeamSpread = 1.0f;  // half width at the far end, metres
// Four degrees in radians, the outward turn of each beam.
constexpr float kBeamTurn = 4.0f / 57.29578f;
constexpr float kLampHalf = 0.12f;

}  // namespace

void TopDownNightLighting::Configure(engine::Canvas* canvas, engine::MeshGraphic* glow,
                                     TopDownTrafficScene* road) {
    canvas_ = canvas;
    glow_ = glow;
    road_ = road;
    if (glow_ != nullptr) {
        // The glow lies over the screen, so it must not take the touches meant for what is below
        // it.
        glow_->raycastTarget = false;
        // The callback holds a bare pointer to this component, so the glow must not be populated
        // after the component is gone.
        glow_->populate = [this](engine::MeshBuilder& mesh, const engine::Rect& rect) {
            Draw(mesh, rect);
        };
    }
}

void TopDownNightLighting::LateUpdate() {
    const LifeGameSession* session = LifeGameSession::FindInScene(gameObject().scene());
    // Without a session the darkness stays 0, but the visuals are still updated, since a held car
    // flashes by day too.
    darkness_ = 0.0f;
    if (session != nullptr) {
        const engine::DateTime now = session->State().Now();
        // The time of day as fractional hours: 18:30 gives 18.5.
        const double hours = static_cast<double>(now.TimeOfDayTicks()) /
                             static_cast<double>(engine::DateTime::kTicksPerHour);
        darkness_ = DayNightOverlay::DarknessAt(hours);
    }
    anyLit_ = false;
    if (road_ != nullptr) {
        for (TopDownCarVisual* visual : road_->Pool()) {
            if (visual == nullptr)
                continue;
            // Must come before Intensity is read below, and stands outside the short-circuited
            // test so that later visuals get the darkness too.
            visual->SetNightLighting(darkness_);
            anyLit_ = anyLit_ ||
                      (visual->gameObject().activeSelf() && visual->Intensity() > LitIntensity);
        }
    }
    // Compared with the canvas's own state, not a remembered flag, so the glow comes back after
    // OnDisable has switched it off.
    if (canvas_ != nullptr && canvas_->enabled() != anyLit_)
        canvas_->SetEnabled(anyLit_);
    // The cars and camera may move every frame, so a lit mesh is rebuilt each time.
    if (anyLit_ && glow_ != nullptr)
        glow_->SetVerticesDirty();
}

void TopDownNightLighting::OnDisable() {
    if (canvas_ != nullptr)
        canvas_->SetEnabled(false);
}

void TopDownNightLighting::Draw(engine::MeshBuilder& mesh, const engine::Rect& rect) const {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr || road_ == nullptr || road_->Simulation() == nullptr)
        return;
    const auto project = [&](engine::Vec2 world) {
        const engine::Vec3 v = camera->WorldToViewportPoint({world.x, world.y, 0.0f});
        return engine::Vec2{rect.xMin() + v.x * rect.width, rect.yMin() + v.y * rect.height};
    };
    const TopDownCarList& cars = road_->Simulation()->Cars();
    const auto& pool = road_->Pool();
    // Visual i is paired with car i, so the pool must keep the order of the car list; spare
    // visuals past the last car are not drawn.
    for (std::size_t i = 0; i < pool.size() && i < cars.size(); ++i) {
        const TopDownCarVisual* visual = pool[i];
        const float intensity = visual != nullptr ? visual->Intensity() : 0.0f;
        if (intensity <= LitIntensity)
            continue;
        const CarPose& pose = cars[i]->Pose;
        const TopDownVehicleDimensions& size = pose.Dimensions();
        // Distance from the pose's Rear point to the nose: an offset of 1.5 and a length of 4 give
        // 3.5.
        const float front = size.CenterOffset + size.Length / 2;
        const float reach = TopDownCarVisual::BeamLength(static_cast<std::int32_t>(pose.Kind));
        const engine::Vec2 f = pose.Forward();
        const engine::Vec2 s = pose.Side();
        const auto local = [&](float x, float y) { return pose.Rear + f * x + s * y; };
        for (const float side : {1.0f, -1.0f}) {
            const float y = side * 0.32f * size.Width;
            // The sign follows the side, so the two beams spread apart instead of crossing.
            const float turn = side * kBeamTurn;
            const engine::Vec2 axis = f * std::cos(turn) + s * std::sin(turn);
            const engine::Vec2 across{-axis.y, axis.x};
            const engine::Vec2 apex = local(front - 0.03f, y);
            const engine::Vec2 far = apex + axis * reach;
            const engine::Color bright = kBeam.WithAlpha(kBeam.a * intensity);
            const engine::Color faint = kBeam.WithAlpha(0.0f);
            // Two triangles share the bright apex and the middle of the far edge. At full
            // intensity the alpha falls from 0.42 at the lamp to 0.126 at the far middle and 0 at
            // both corners, which softens the edges.
            const auto a = mesh.AddVert(project(apex), bright);
            const auto b = mesh.AddVert(project(far + across * kBeamSpread), faint);
            const auto c = mesh.AddVert(project(far), kBeam.WithAlpha(kBeam.a * intensity * 0.3f));
            const auto d = mesh.AddVert(project(far - across * kBeamSpread), faint);
            mesh.AddTriangle(a, b, c);
            mesh.AddTriangle(a, c, d);
            const engine::Vec2 lamp = local(front - 0.04f, y);
            const engine::Color lit = kLamp.WithAlpha(intensity);
            // The lamp is a square of 0.24 a side, turned with the car because its corners are
            // built from f and s.
            const auto q0 = mesh.AddVert(project(lamp + f * -kLampHalf + s * -kLampHalf), lit);
            const auto q1 = mesh.AddVert(project(lamp + f * -kLampHalf + s * kLampHalf), lit);
            const auto q2 = mesh.AddVert(project(lamp + f * kLampHalf + s * kLampHalf), lit);
            const auto q3 = mesh.AddVert(project(lamp + f * kLampHalf + s * -kLampHalf), lit);
            mesh.AddQuad(q0, q1, q2, q3);
        }
    }
}

}  // namespace kv
