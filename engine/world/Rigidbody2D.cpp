#include "engine/world/Rigidbody2D.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/world/Physics2D.h"

namespace engine {

void Rigidbody2D::SetPosition(Vec2 position) {
    position_ = position;
    previous_ = position;
    Show(position);
}

void Rigidbody2D::OnEnable() {
    const Vec3 p = transform().position();
    position_ = previous_ = {p.x, p.y};
    lastStepDelta_ = {};
    travelled_ = 0.0;
    shownVersion_ = transform().version();
    if (Engine* engine = Engine::Current()) {
        world_ = &Physics2D::For(*engine);
        world_->Add(*this);
    }
}

void Rigidbody2D::OnDisable() {
    if (world_)
        world_->Remove(*this);
    world_ = nullptr;
}

std::unique_ptr<Component> Rigidbody2D::Clone() const {
    auto copy = std::make_unique<Rigidbody2D>(*this);
    copy->world_ = nullptr;
    return copy;
}

void Rigidbody2D::AdoptMovedTransform() {
    Transform& t = transform();
    if (t.version() == shownVersion_)
        return;
    // Someone placed the object itself: the body goes there, as with SetPosition.
    const Vec3 p = t.position();
    position_ = previous_ = {p.x, p.y};
    shownVersion_ = t.version();
}

void Rigidbody2D::Advance(float dt) {
    previous_ = position_;
    lastStepDelta_ = velocity_ * dt;
    position_ += lastStepDelta_;
    travelled_ += lastStepDelta_.Magnitude();
}

void Rigidbody2D::Show(Vec2 pose) {
    Transform& t = transform();
    const Vec3 p = t.position();
    if (p.x != pose.x || p.y != pose.y)
        t.SetPosition({pose.x, pose.y, p.z});
    shownVersion_ = t.version();
}

}  // namespace engine
