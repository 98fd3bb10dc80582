#pragma once
// A small side-view street built from the demo sprite sheet (assets/world/demo): road and
// pavement tiles, two house fronts, street lamps, a walker, a power cable (a line) and a sun
// (a dynamic mesh whose colours pulse). It is a test fixture, not a scene of the game: the
// screenshot test and the steady-frame allocation test both draw it.
//
// On an 800 x 450 screen the camera (size 2.25) shows 8 x 4.5 world units at 100 pixels a
// unit, the sheet's own density, so every picture is drawn at its drawn size.

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/world/Animator.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "engine/world/WorldCamera.h"

namespace kv_test {

inline constexpr const char* kWorldDemoSheet = "world/demo/DemoSheet";

// Sorting layers of the demo, back to front.
enum DemoLayer { kGround = 0, kBuildings = 1, kProps = 2, kCharacters = 3 };

// Walks the walker back and forth (its animator steps through the walk frames at the speed it
// moves), sways the cable and pulses the sun: every frame changes sprites, line points and mesh
// colours.
class WorldDemoMotion : public engine::Component {
public:
    engine::SpriteRenderer* walker = nullptr;
    engine::Animator* gait = nullptr;
    engine::LineRenderer* cable = nullptr;
    engine::MeshRenderer* sun = nullptr;

    void Update() override {
        const float t = engine::Time::time();
        if (walker != nullptr) {
            const float x = -0.8f + 0.4f * std::sin(t * 0.5f);
            walker->transform().SetPosition({x, -1.45f, 0});
            walker->SetFlipX(std::cos(t * 0.5f) < 0);
            if (gait != nullptr)
                gait->SetFloat(kSpeedHash, std::fabs(0.2f * std::cos(t * 0.5f)) * 5.0f);
        }
        if (cable != nullptr) {
            const float sag = 0.18f + 0.02f * std::sin(t * 1.7f);
            for (std::size_t i = 0; i < kCablePoints; ++i) {
                const float u = static_cast<float>(i) / (kCablePoints - 1);
                points_[i] = {0.19f + u * 3.3f, 1.14f - sag * 4 * u * (1 - u), 0};
            }
            cable->SetPositions(points_);
        }
        if (sun != nullptr) {
            const float glow = 0.5f + 0.5f * std::sin(t * 2.0f);
            for (std::size_t i = 0; i < colours_.size(); ++i) {
                colours_[i] =
                    i == 0 ? engine::Color32{255, 240, 150, 255}
                           : engine::Color32{255, static_cast<uint8_t>(170 + 40 * glow), 60, 255};
            }
            sun->mesh()->SetColors(colours_);
        }
    }

    static constexpr std::size_t kCablePoints = 12;
    static constexpr int kSpeedHash = engine::AnimatorHash("speed");
    static constexpr std::size_t kSunRim = 24;

private:
    std::array<engine::Vec3, kCablePoints> points_{};
    std::array<engine::Color32, kSunRim + 1> colours_{};
};

struct WorldDemo {
    engine::WorldCamera* camera = nullptr;
    engine::SpriteRenderer* walker = nullptr;
    engine::Animator* gait = nullptr;
    engine::LineRenderer* cable = nullptr;
    engine::MeshRenderer* sun = nullptr;
};

inline engine::SpriteRenderer& DemoSprite(const engine::SpriteSheet& sheet, const char* name,
                                          engine::Vec3 at, int layer, int order = 0) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.SetSprite(sheet.Find(name));
    r.SetSortingLayer(layer);
    r.SetSortingOrder(order);
    return r;
}

// Builds the demo in the scene being loaded. Without a sheet only the camera, the line and the
// mesh are made.
inline WorldDemo BuildWorldDemo(const engine::SpriteSheetPtr& sheet) {
    using namespace engine;
    WorldDemo demo;
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    demo.camera = &cameraObject.AddComponent<WorldCamera>();
    demo.camera->orthographicSize = 2.25f;
    demo.camera->backgroundColor = {0.56f, 0.80f, 0.93f, 1};
    demo.camera->isMain = true;

    if (sheet) {
        for (int i = -3; i <= 3; ++i) {
            const float x = static_cast<float>(i) * 2.0f;
            DemoSprite(*sheet, "road", {x, -1.65f, 0}, kGround);
            DemoSprite(*sheet, "pavement", {x, -1.25f, 0}, kGround, 1);
        }
        DemoSprite(*sheet, "house", {-2.3f, -1.25f, 0}, kBuildings);
        DemoSprite(*sheet, "house", {2.0f, -1.25f, 0}, kBuildings);
        DemoSprite(*sheet, "lamp", {0.0f, -1.25f, 0}, kProps);
        DemoSprite(*sheet, "lamp", {3.5f, -1.25f, 0}, kProps);
        DemoSprite(*sheet, "lamp", {-7.0f, -1.25f, 0}, kProps);  // off screen
        demo.walker = &DemoSprite(*sheet, "walker/idle", {-0.8f, -1.45f, 0}, kCharacters);
        // The walk clips name the sheet's frames; the animator finds them among the provided.
        for (const std::string& name : sheet->names())
            engine::Resources::Provide<engine::Sprite>(name, sheet->Find(name));
        demo.gait = &demo.walker->gameObject().AddComponent<engine::Animator>();
        demo.gait->LoadController("animation/walker/Walker");
    }

    GameObject& cableObject = GameObject::Create("Cable");
    demo.cable = &cableObject.AddComponent<LineRenderer>();
    demo.cable->SetWidth(0.035f, 0.035f);
    demo.cable->SetColors({0.16f, 0.18f, 0.22f, 1}, {0.16f, 0.18f, 0.22f, 1});
    demo.cable->capVertices = 2;
    demo.cable->SetSortingLayer(kProps);
    demo.cable->SetSortingOrder(-1);

    GameObject& sunObject = GameObject::Create("Sun");
    sunObject.transform().SetPosition({-3.0f, 1.55f, 0});
    demo.sun = &sunObject.AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<DynamicMesh>();
    std::array<Vec3, WorldDemoMotion::kSunRim + 1> vertices{};
    std::array<Color32, WorldDemoMotion::kSunRim + 1> colours{};
    std::array<uint16_t, WorldDemoMotion::kSunRim * 3> triangles{};
    colours[0] = {255, 240, 150, 255};
    for (std::size_t i = 0; i < WorldDemoMotion::kSunRim; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / WorldDemoMotion::kSunRim;
        vertices[i + 1] = {0.38f * std::cos(a), 0.38f * std::sin(a), 0};
        colours[i + 1] = {255, 190, 60, 255};
        triangles[3 * i] = 0;
        triangles[3 * i + 1] = static_cast<uint16_t>(i + 1);
        triangles[3 * i + 2] = static_cast<uint16_t>((i + 1) % WorldDemoMotion::kSunRim + 1);
    }
    mesh->SetVertices(vertices);
    mesh->SetColors(colours);
    mesh->SetIndices(triangles);
    demo.sun->SetMesh(mesh);
    demo.sun->SetSortingLayer(kGround);
    demo.sun->SetSortingOrder(-10);

    auto& motion = cameraObject.AddComponent<WorldDemoMotion>();
    motion.walker = demo.walker;
    motion.gait = demo.gait;
    motion.cable = demo.cable;
    motion.sun = demo.sun;
    return demo;
}

}  // namespace kv_test
