#include "engine/world/Physics2D.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/world/Rigidbody2D.h"

namespace engine {
namespace {
// Every live world, one per engine that has had a body. A world is owned by its engine's frame
// hooks, so it goes away with the engine and never outlives it.
std::vector<Physics2D*>& Worlds() {
    static std::vector<Physics2D*> worlds;
    return worlds;
}
}  // namespace

Physics2D::Physics2D(Engine& engine) : engine_(&engine) {
    Worlds().push_back(this);
}

Physics2D::~Physics2D() {
    std::erase(Worlds(), this);
    for (Rigidbody2D* body : bodies_)
        body->world_ = nullptr;
}

Physics2D& Physics2D::For(Engine& engine) {
    for (Physics2D* world : Worlds()) {
        if (world->engine_ == &engine)
            return *world;
    }
    std::shared_ptr<Physics2D> world(new Physics2D(engine));
    engine.AddFramePhase(FramePhase::BeforeUpdate, [world] { world->BeginFrame(); });
    engine.AddFramePhase(FramePhase::FixedStep, [world] { world->Step(); });
    return *world;
}

Physics2D* Physics2D::Current() {
    Engine* engine = Engine::Current();
    return engine ? &For(*engine) : nullptr;
}

float Physics2D::stepSeconds() const {
    return engine_->clock().fixedDeltaTime();
}

float Physics2D::stepRealSeconds() const {
    const Clock& clock = engine_->clock();
    return clock.timeScale() > 0 ? clock.fixedDeltaTime() / clock.timeScale() : 0.0f;
}

void Physics2D::Add(Rigidbody2D& body) {
    bodies_.push_back(&body);
}

void Physics2D::Remove(Rigidbody2D& body) {
    auto it = std::find(bodies_.begin(), bodies_.end(), &body);
    if (it == bodies_.end())
        return;
    *it = bodies_.back();
    bodies_.pop_back();
}

void Physics2D::BeginFrame() {
    stepsThisFrame_ = 0;
    // A frame without steps still moves the interpolated pose on; with steps, the last one
    // does it.
    if (!engine_->clock().HasFixedStepDue())
        ShowInterpolated();
}

void Physics2D::Step() {
    ++stepsThisFrame_;
    const float dt = engine_->clock().fixedDeltaTime();
    for (Rigidbody2D* body : bodies_) {
        body->AdoptMovedTransform();
        body->Advance(dt);
        body->Show(body->position_);
    }
    if (!engine_->clock().HasFixedStepDue())
        ShowInterpolated();
}

void Physics2D::ShowInterpolated() {
    const float t = engine_->clock().FixedStepFraction();
    for (Rigidbody2D* body : bodies_) {
        if (body->interpolation_ != Rigidbody2D::Interpolation::Interpolate)
            continue;
        body->AdoptMovedTransform();
        body->Show(LerpUnclamped(body->previous_, body->position_, t));
    }
}

}  // namespace engine
