// The 2D world's frame cost on a street of 2,000 sprites (half of them off screen, on one
// sheet texture, with random sorting orders), 50 lines and 10 dynamic meshes: culling, sorting
// and building the draw list through the camera, beside building the same visible quads
// straight into a list with no culling and no sorting (the fill floor).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenProjector.h"
#include "engine/ui/Screen.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "engine/world/WorldRenderPass.h"

namespace {

using namespace engine;

class Street {
public:
    Street() {
        Screen::SetSize(1600, 900);
        engine_.scenes().RegisterScene("Bench", [](Scene&) {});
        engine_.scenes().LoadScene("Bench");
        std::vector<Color32> px(256 * 256, Color32{255, 255, 255, 255});
        texture_ = CreateTexture({"sheet", 256, 256}, px.data());
        GameObject& cam = GameObject::Create("Camera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<WorldCamera>();
        camera->orthographicSize = 4.5f;  // 16 x 9 units on screen

        // Sprites spread over x -16..16: the view covers -8..8, so half are culled.
        uint32_t seed = 7;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < 2000; ++i) {
            auto sprite = Sprite::Create(texture_, {static_cast<float>(i % 8) * 32, 0, 32, 64},
                                         {0.5f, 0}, 64);
            GameObject& go = GameObject::Create("Sprite");
            go.transform().SetPosition({-16 + 32 * next(), -4 + 6 * next(), 0});
            auto& r = go.AddComponent<SpriteRenderer>();
            r.SetSprite(sprite);
            r.SetSortingLayer(i % 3);
            r.SetSortingOrder(static_cast<int>(next() * 400) - 200);
            sprites_.push_back(&r);
        }
        for (int i = 0; i < 50; ++i) {
            GameObject& go = GameObject::Create("Line");
            auto& line = go.AddComponent<LineRenderer>();
            const float x = -15 + 30 * next();
            const Vec3 points[] = {
                {x, 0, 0}, {x + 0.5f, 0.4f, 0}, {x + 1, 0.2f, 0}, {x + 1.5f, 0.6f, 0}};
            line.SetPositions(points);
            line.capVertices = 2;
        }
        for (int i = 0; i < 10; ++i) {
            GameObject& go = GameObject::Create("Mesh");
            go.transform().SetPosition({-8 + 16 * next(), 2, 0});
            auto mesh = std::make_shared<DynamicMesh>();
            std::vector<Vec3> v;
            std::vector<uint16_t> idx;
            for (int k = 0; k < 64; ++k) {
                const float fx = static_cast<float>(k % 8) * 0.1f;
                const float fy = static_cast<float>(k / 8) * 0.1f;
                v.push_back({fx, fy, 0});
            }
            for (uint16_t k = 0; k < 48; ++k) {
                if (k % 8 == 7)
                    continue;
                idx.insert(idx.end(),
                           {k, static_cast<uint16_t>(k + 1), static_cast<uint16_t>(k + 9), k,
                            static_cast<uint16_t>(k + 9), static_cast<uint16_t>(k + 8)});
            }
            mesh->SetVertices(v);
            mesh->SetIndices(idx);
            go.AddComponent<MeshRenderer>().SetMesh(mesh);
        }
        engine_.Step(1.0 / 60.0);
    }

    // The sprites the camera sees, in creation order.
    std::vector<const SpriteRenderer*> Visible() const {
        std::vector<const SpriteRenderer*> out;
        for (const SpriteRenderer* r : sprites_) {
            if (camera->Sees(r->bounds()))
                out.push_back(r);
        }
        return out;
    }

    WorldCamera* camera = nullptr;

private:
    Engine engine_;
    TexturePtr texture_;
    std::vector<SpriteRenderer*> sprites_;
};

// Each bench builds its own street and takes it down again: a street left standing would be
// culled and sorted by every later frame bench of the run.
void BM_WorldStreetCullSortBuild(benchmark::State& state) {
    Street street;
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        WorldRenderPass::Main().Draw(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["drawn"] = static_cast<double>(WorldRenderPass::Main().drawnLastFrame());
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
BENCHMARK(BM_WorldStreetCullSortBuild)->Unit(benchmark::kMicrosecond);

// The floor: the same visible sprites' quads written in creation order, their placement and
// projection included, with no culling, no sorting and no lines or meshes.
void BM_WorldStreetVisibleQuadsUnsorted(benchmark::State& state) {
    const Street street;
    const std::vector<const SpriteRenderer*> visible = street.Visible();
    const ScreenProjector projector(street.camera->CurrentView());
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        for (const SpriteRenderer* r : visible) {
            WorldDrawItem item;
            item.renderer = r;
            item.placement = WorldPlacement::Of(r->transform());
            r->Emit(item, projector, list);
        }
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["quads"] = static_cast<double>(visible.size());
}
BENCHMARK(BM_WorldStreetVisibleQuadsUnsorted)->Unit(benchmark::kMicrosecond);

}  // namespace
