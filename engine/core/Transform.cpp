/*
 * Converts between a transform's local values and world space by climbing the parent chain
 * recursively, with no world value cached. World setters turn their argument into local values and
 * pass them to the local setters, which record the change through Changed. Parent, child and
 * sibling calls go to the owning GameObject, since no hierarchy is stored here.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
// A zero scale has no inverse, so that axis gives 0 instead of infinity or NaN: (6, 4, 2) divided
// by (2, 0, 1) becomes (3, 0, 2).
float SafeDivide(float a, float b) {
    return b != 0.0f ? a / b : 0.0f;
}
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    return {SafeDivide(a.x, b.x), SafeDivide(a.y, b.y), SafeDivide(a.z, b.z)};
}
}  // namespace

// Runs even when the new value equals the old one, and marks this transform alone: children whose
// world pose moves with it keep their flag and version.
void Transform::Changed() {
    hasChanged = true;
    ++version_;
}

void Transform::SetLocalPosition(Vec3 value) {
    localPosition_ = value;
    Changed();
}

void Transform::SetLocalRotation(Quat value) {
    localRotation_ = value.Normalized();
    Changed();
}

void Transform::SetLocalScale(Vec3 value) {
    localScale_ = value;
    Changed();
}

void Transform::SetLocalPositionAndRotation(Vec3 position, Quat rotation) {
    localPosition_ = position;
    localRotation_ = rotation.Normalized();
    // One call covers both values, so version_ rises by one here, not by two.
    Changed();
}

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * Scale(localScale_, local);
    const Transform* up = parent();
    return up ? up->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse: the outermost parent first, then position, rotation and scale.
// Without parent or rotation, at position x = 1 and scale 2, world x = 5 gives (5 - 1) / 2 = 2.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* up = parent();
    const Vec3 inParent = up ? up->InverseTransformPoint(world) : world;
    return SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    Vec3 v = localRotation_ * Scale(localScale_, local);
    const Transform* up = parent();
    return up ? up->TransformVector(v) : v;
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    const Transform* up = parent();
    const Vec3 inParent = up ? up->InverseTransformVector(world) : world;
    return SafeDivide(localRotation_.Inverse() * inParent, localScale_);
}

Vec3 Transform::position() const {
    const Transform* up = parent();
    // The local position already lies in the parent's space, so this transform's own rotation and
    // scale play no part.
    return up ? up->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* up = parent();
    SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    const Transform* up = parent();
    return up ? up->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
    const Transform* up = parent();
    // World is parent * local, so the parent's inverse must stand on the left; rotations do not
    // commute.
    SetLocalRotation(up ? up->rotation().Inverse() * world : world);
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::lossyScale() const {
    const Transform* up = parent();
    return up ? Scale(up->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner_->SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
    return owner_->childCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* child = owner_->GetChild(index);
    return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner_->Find(path);
    return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return owner_->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner_->SetSiblingIndex(index);
}
void Transform::SetAsFirstSibling() {
    owner_->SetAsFirstSibling();
}
void Transform::SetAsLastSibling() {
    owner_->SetAsLastSibling();
}
Transform& Transform::root() const {
    return owner_->root().transform();
}
bool Transform::IsChildOf(const Transform& ancestor) const {
    return owner_->IsChildOf(ancestor.gameObject());
}

}  // namespace engine
