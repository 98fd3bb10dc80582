// Frame cost of the engine core: 1,000 objects whose components update every frame.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

using namespace engine;

class Walker : public Component {
public:
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += speed * Time::deltaTime();
        // A 1/60 s step adds 0.025, so a walker wraps after some 800 steps and stays in range
        // however long the bench runs.
        if (p.x > 10.0f)
            p.x = -10.0f;
        transform().SetLocalPosition(p);
    }
    float speed = 1.5f;
};

class Follower : public Component {
public:
    // Runs after the Update pass, so it reads a world position whose parent has just moved.
    void LateUpdate() override { seen = transform().position().x; }
    float seen = 0;
};

class Pulse : public Component {
public:
    void Start() override { StartRoutine(Run()); }
    Routine Run() {
        for (;;) {
            // At 60 steps a second the routine resumes about every sixth step and waits in
            // between.
            co_await WaitSeconds(0.1f);
            ++beats;
        }
    }
    int beats = 0;
};

// `objects` roots, each with an updating component and a child read in the late pass; every
// tenth object also runs a routine.
void BuildScene(Engine& engine, int objects) {
    engine.scenes().RegisterScene("Bench", [objects](Scene& s) {
        for (int i = 0; i < objects; ++i) {
            GameObject& o = s.CreateObject("Walker");
            // Cycles through orders 0 to 4, so neighbours in creation differ in order.
            o.AddComponent<Walker>().SetExecutionOrder(i % 5);
            o.CreateChild("Shadow").AddComponent<Follower>();
            if (i % 10 == 0)
                o.AddComponent<Pulse>();
        }
    });
    engine.scenes().LoadScene("Bench");
    // Ten untimed steps, about 0.17 s, take the routines past their first wait and keep start-up
    // work out of the figures.
    for (int i = 0; i < 10; ++i)
        engine.Step(1.0 / 60.0);
}

void BM_EngineStep(benchmark::State& state) {
    Engine engine;
    BuildScene(engine, static_cast<int>(state.range(0)));
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(10000);

// The fixed cost of a step with no objects, to set against BM_EngineStep.
void BM_EngineStepEmpty(benchmark::State& state) {
    Engine engine;
    BuildScene(engine, 0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
}
BENCHMARK(BM_EngineStepEmpty);

}  // namespace
