// Cost of 200 fixed-step bodies (half of them interpolated) in whole engine frames at 60 Hz on
// a 50 Hz step, beside the same frames with the objects but no bodies, in the same run.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/world/Rigidbody2D.h"

namespace {

using namespace engine;

class Crowd {
public:
    explicit Crowd(bool bodies) {
        engine_.scenes().RegisterScene("Street", [bodies](Scene& scene) {
            for (int i = 0; i < 200; ++i) {
                GameObject& o = scene.CreateObject("Walker");
                o.transform().SetLocalPosition({i * 0.5f, 0, 0});
                if (!bodies)
                    continue;
                Rigidbody2D& body = o.AddComponent<Rigidbody2D>();
                body.SetVelocity({i % 2 ? 2.3f : -2.3f, 0.1f});
                if (i % 2)
                    body.SetInterpolation(Rigidbody2D::Interpolation::Interpolate);
            }
        });
        engine_.scenes().LoadScene("Street");
        for (int i = 0; i < 10; ++i)
            engine_.Step(1.0 / 60.0);
    }
    Engine engine_;
};

void BM_EngineFrame_200Bodies(benchmark::State& state) {
    Crowd crowd(true);
    for (auto _ : state)
        crowd.engine_.Step(1.0 / 60.0);
}
BENCHMARK(BM_EngineFrame_200Bodies)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_200ObjectsNoBodies(benchmark::State& state) {
    Crowd crowd(false);
    for (auto _ : state)
        crowd.engine_.Step(1.0 / 60.0);
}
BENCHMARK(BM_EngineFrame_200ObjectsNoBodies)->Unit(benchmark::kMicrosecond);

}  // namespace
