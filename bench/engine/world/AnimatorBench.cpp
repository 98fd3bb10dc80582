// Cost of 200 sprite animators (the walker, half walking, half standing) advanced per frame,
// beside a bare loop that touches the same objects' transforms and sprites in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/world/AnimationSprites.h"
#include "engine/world/Animator.h"
#include "engine/world/SpriteRenderer.h"

namespace {

using namespace engine;

constexpr int kWalkers = 200;
constexpr float kFrame = 1.0f / 60.0f;

// What the bare loop does per object: the least any per-frame pass on it costs.
class BareTouch : public Component {
public:
    // The engine's way in; BM_BareTransformLoop200 calls Touch itself with a fixed step.
    void Update() override { Touch(Time::deltaTime()); }
    void Touch(float dt) {
        Vec3 p = transform().localPosition();
        p.x += dt;
        transform().SetLocalPosition(p);
        if (renderer->sprite() != sprite)
            renderer->SetSprite(sprite);
    }
    // Touch dereferences it, so it must be set before the first Step.
    SpriteRenderer* renderer = nullptr;
    SpritePtr sprite;
};

// Sets up the walkers, either animated or bare, and steps them past their first frames. The
// resolver and the scene builder both capture `this`, so a Street must stay where it was built.
class Street {
public:
    explicit Street(bool animated) {
        // Must be in place before the scene loads, as the controllers' sprites are looked up by
        // name through it. A name makes its sprite once, without a texture, and gets the same one
        // after that.
        AnimationSprites::SetResolver([this](std::string_view name) {
            SpritePtr& s = sprites_[std::string(name)];
            if (!s)
                s = Sprite::Create(nullptr, {0, 0, 32, 64}, {0.5f, 0}, 32, {}, std::string(name));
            return s;
        });
        engine_.scenes().RegisterScene("Street", [this, animated](Scene& scene) {
            for (int i = 0; i < kWalkers; ++i) {
                GameObject& o = scene.CreateObject("Walker");
                o.transform().SetLocalPosition({i * 0.5f, 0, 0});
                SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
                if (animated) {
                    Animator& a = o.AddComponent<Animator>();
                    a.LoadController("animation/walker/Walker");
                    // Odd walkers get 2.3 and even ones 0, which gives 100 of each.
                    a.SetFloat("speed", i % 2 ? 2.3f : 0.0f);
                    animators_.push_back(&a);
                } else {
                    BareTouch& t = o.AddComponent<BareTouch>();
                    t.renderer = &r;
                    t.sprite = sprites_["walker/idle"];
                    touches_.push_back(&t);
                }
            }
        });
        engine_.scenes().LoadScene("Street");
        // Half a second of untimed steps, so first-frame work isn't in the figures.
        for (int i = 0; i < 30; ++i)
            engine_.Step(kFrame);
    }
    // The resolver is shared and holds `this`, so it is dropped before sprites_ is destroyed.
    ~Street() { AnimationSprites::SetResolver(nullptr); }

    Engine engine_;
    // Not owned: these point at components of the scene in engine_, so they hold only while that
    // scene stays loaded.
    std::vector<Animator*> animators_;
    std::vector<BareTouch*> touches_;

private:
    std::map<std::string, SpritePtr> sprites_;
};

void BM_Animators200_Update(benchmark::State& state) {
    Street street(true);
    for (auto _ : state) {
        // Calls the animators directly, so neither the engine's scheduling nor its other passes
        // are counted.
        for (Animator* a : street.animators_)
            a->Update(kFrame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Animators200_Update)->Unit(benchmark::kMicrosecond);

// The floor for BM_Animators200_Update: the same kind of direct call on as many objects.
void BM_BareTransformLoop200(benchmark::State& state) {
    Street street(false);
    for (auto _ : state) {
        for (BareTouch* t : street.touches_)
            t->Touch(kFrame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BareTransformLoop200)->Unit(benchmark::kMicrosecond);

// The same through whole engine frames: the animators' own pass against the bare one.
void BM_EngineFrame_200Animators(benchmark::State& state) {
    Street street(true);
    for (auto _ : state)
        street.engine_.Step(kFrame);
}
BENCHMARK(BM_EngineFrame_200Animators)->Unit(benchmark::kMicrosecond);

// Engine overhead is in both whole-frame benches, so their difference is what animating costs
// beyond a bare touch.
void BM_EngineFrame_200BareTouches(benchmark::State& state) {
    Street street(false);
    for (auto _ : state)
        street.engine_.Step(kFrame);
}
BENCHMARK(BM_EngineFrame_200BareTouches)->Unit(benchmark::kMicrosecond);

}  // namespace
