#pragma once
// Position, rotation and scale of a GameObject relative to its parent. Every GameObject has
// exactly one Transform (gameObject.transform()); world values are derived from the parent
// chain when asked for, so setting local values is cheap.
//
// World composition per level: point' = localPosition + localRotation * (localScale * point).
// lossyScale multiplies the local scales up the chain (exact without rotated, non-uniformly
// scaled parents).

#include <cstddef>
#include <string_view>

#include "engine/base/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 value);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat value);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 value);
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocalPositionAndRotation(Vec3 position, Quat rotation);

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 right() const { return rotation() * Vec3::Right(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }

    // Local space of this transform <-> world space. Points get position, rotation and scale;
    // directions only rotation; vectors rotation and scale.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    void Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }

    // Hierarchy, as on the GameObject (children in sibling order).
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const;
    Transform* GetChild(std::size_t index) const;
    // Relative path of child names ("Safe Area/Player Status"), inactive children included.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Transform& root() const;
    bool IsChildOf(const Transform& ancestor) const;

    // Set whenever a local value changes; whoever watches clears it.
    bool hasChanged = false;
    // Counts every change of this transform's local values.
    unsigned version() const { return version_; }

private:
    void Changed();

    GameObject* owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    unsigned version_ = 0;
};

}  // namespace engine
