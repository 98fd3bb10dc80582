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
    position_ = previous_ = shown_ = {p.x, p.y};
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
    shownVersion_ = t.version();
    // Scaling or turning the object is no move; only a new place is taken up.
    const Vec3 p = t.position();
    if (p.x == shown_.x && p.y == shown_.y)
        return;
    // Someone placed the object itself: the body goes there, as with SetPosition.
    position_ = previous_ = shown_ = {p.x, p.y};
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
    // What the transform reads back may differ from `pose` by rounding under a parent.
    const Vec3 now = t.position();
    shown_ = {now.x, now.y};
    shownVersion_ = t.version();
}

}  // namespace engine
