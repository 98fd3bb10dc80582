// Steady frames of walkers that move on fixed-step bodies and animate their sprites must not
// touch the heap: the animator's bindings, parameters and sprites are all in place once warm.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CountingNew.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/world/AnimationSprites.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

// Walks to and fro and tells its animator, as the game's locomotion does every frame.
class Pacer : public Component {
public:
    void FixedUpdate() override {
        const float x = body->position().x;
        if (x > 5)
            direction = -1;
        if (x < -5)
            direction = 1;
        body->SetVelocity({direction * 2.3f, 0});
    }
    void Update() override {
        static constexpr int kSpeed = Animator::StringToHash("speed");
        // Stops now and then, so the state machine goes both ways.
        const bool stop = (Time::frameCount() / 40) % 3 == 0;
        animator->SetFloat(kSpeed, stop ? 0.0f : 2.3f);
        if (stop)
            body->SetVelocity({});
    }
    Rigidbody2D* body = nullptr;
    Animator* animator = nullptr;
    float direction = 1;
};

TEST(NoAllocationTest, WalkersOnBodiesWithAnimatorsDoNotAllocate) {
    std::map<std::string, SpritePtr> sprites;
    AnimationSprites::SetResolver([&sprites](std::string_view name) {
        SpritePtr& s = sprites[std::string(name)];
        if (!s)
            s = Sprite::Create(nullptr, {0, 0, 32, 64}, {0.5f, 0}, 32, {}, std::string(name));
        return s;
    });
    Engine engine;
    engine.scenes().RegisterScene("Street", [](Scene& s) {
        for (int i = 0; i < 200; ++i) {
            GameObject& o = s.CreateObject("Walker");
            o.transform().SetLocalPosition({-5.0f + 0.05f * i, 0.01f * i, 0});
            o.AddComponent<SpriteRenderer>();
            Rigidbody2D& body = o.AddComponent<Rigidbody2D>();
            if (i % 2)
                body.SetInterpolation(Rigidbody2D::Interpolation::Interpolate);
            Animator& animator = o.AddComponent<Animator>();
            ASSERT_TRUE(animator.LoadController("animation/walker/Walker"));
            Pacer& pacer = o.AddComponent<Pacer>();
            pacer.body = &body;
            pacer.animator = &animator;
        }
    });
    engine.scenes().LoadScene("Street");
    // Warm up until both states have shown every frame (sprites resolved once).
    for (int i = 0; i < 240; ++i)
        engine.Step(1.0 / 60.0);

    long allocations = 0;
    {
        kv_alloc::CountAllocations count;
        for (int i = 0; i < 300; ++i)
            engine.Step(i % 7 == 0 ? 0.045 : 1.0 / 60.0);
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    const Animator* any = engine.scenes().FindFirstObjectOfType<Animator>();
    ASSERT_NE(any, nullptr);
    EXPECT_FALSE(any->currentStateName().empty());
    AnimationSprites::SetResolver(nullptr);
}

}  // namespace
