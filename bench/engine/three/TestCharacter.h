/*
 * Builds the figure as one mesh by scaling, placing and colouring a few shared primitives, and
 * supplies a camera and lights to draw it with. CaptureCamera and StageLights add the same stage
 * offset to their positions, so the caller must place the figure at that offset too. Several
 * figures can then stand on separate stages and be framed and lit alike.
 */
#pragma once
// A humanoid-sized figure built from primitives (about 3,800 triangles, 1.8 units tall, feet at
// y = 0, facing +z) and the capture stage the characters are drawn on: an orthographic camera
// 1.15 up and 4 back, 3.4 units high, with a key and a fill light.

#include <vector>

#include "engine/three/Camera3D.h"
#include "engine/three/Primitives3D.h"
#include "engine/three/Scene3D.h"

namespace kv_bench {

using namespace engine;

inline Mesh3D TestCharacter(Color shirt = {0.2f, 0.5f, 0.8f, 1},
                            Color trousers = {0.25f, 0.26f, 0.32f, 1}) {
    const Color skin{0.93f, 0.74f, 0.58f, 1};
    const Color hair{0.12f, 0.09f, 0.07f, 1};
    const Color shoes{0.16f, 0.11f, 0.08f, 1};
    const Mesh3D head = Primitives3D::Sphere(20, 12);
    const Mesh3D hairCap = Primitives3D::Sphere(16, 10);
    const Mesh3D trunk = Primitives3D::Capsule(24, 6);
    const Mesh3D limb = Primitives3D::Capsule(12, 3);
    const Mesh3D leg = Primitives3D::Capsule(16, 4);
    const Mesh3D hand = Primitives3D::Sphere(12, 6);
    const Mesh3D neck = Primitives3D::Cylinder(12);
    const Mesh3D box = Primitives3D::Cube();
    // Takes scale before rotation, unlike Mat4::TRS, so that parts which aren't turned can leave
    // the rotation out.
    auto at = [](Vec3 t, Vec3 s, Quat q = Quat::Identity()) { return Mat4::TRS(t, q, s); };
    Mesh3D m;
    Primitives3D::Append(m, head, at({0, 1.62f, 0}, {0.24f, 0.27f, 0.25f}), skin);
    Primitives3D::Append(m, hairCap, at({0, 1.67f, -0.02f}, {0.255f, 0.24f, 0.26f}), hair);
    Primitives3D::Append(m, neck, at({0, 1.45f, 0}, {0.09f, 0.06f, 0.09f}), skin);
    Primitives3D::Append(m, trunk, at({0, 1.18f, 0}, {0.4f, 0.26f, 0.25f}), shirt);
    Primitives3D::Append(m, trunk, at({0, 0.9f, 0}, {0.36f, 0.12f, 0.23f}), trousers);
    // Sides -1 and 1 mirror the x offsets, and the arms' 8 degree tilt changes sign with them.
    for (float side : {-1.0f, 1.0f}) {
        const Quat swing = Quat::AngleAxis(side * 8.0f, Vec3::Forward());
        Primitives3D::Append(m, limb, at({side * 0.25f, 1.2f, 0}, {0.1f, 0.15f, 0.1f}, swing),
                             shirt);
        Primitives3D::Append(m, limb,
                             at({side * 0.29f, 0.9f, 0.02f}, {0.085f, 0.14f, 0.085f}, swing), skin);
        Primitives3D::Append(m, hand, at({side * 0.31f, 0.72f, 0.03f}, {0.08f, 0.1f, 0.06f}), skin);
        Primitives3D::Append(m, leg, at({side * 0.1f, 0.66f, 0}, {0.15f, 0.2f, 0.15f}), trousers);
        Primitives3D::Append(m, leg, at({side * 0.1f, 0.27f, 0}, {0.12f, 0.2f, 0.12f}), trousers);
        // Centred 0.04 up and 0.08 tall, the shoe rests on y = 0.
        Primitives3D::Append(m, box, at({side * 0.1f, 0.04f, 0.05f}, {0.12f, 0.08f, 0.26f}), shoes);
    }
    return m;
}

inline Camera3D CaptureCamera(Vec3 stage = {}) {
    Camera3D c;
    c.position = stage + Vec3{0, 1.15f, -4};
    c.orthographic = true;
    // Half the view's height: 1.7 around y = 1.15 shows -0.55 to 2.85, which leaves room around
    // the figure.
    c.orthographicSize = 1.7f;
    c.nearPlane = 0.1f;
    // Seen from z = -4, the two planes keep -3.9 to 3 relative to the stage.
    c.farPlane = 7.0f;
    return c;
}

inline Lighting3D StageLights(Vec3 stage = {}) {
    Lighting3D l;
    l.ambient = {0.42f, 0.42f, 0.45f, 1};
    // Both lights stand at negative z, the camera's side, so the surfaces it sees are the lit
    // ones.
    l.points.push_back({stage + Vec3{-1.4f, 2.5f, -2.2f}, Color::White(), 6, 4.5f});
    l.points.push_back({stage + Vec3{1.45f, 1.4f, -1.8f}, Color::White(), 6, 2.3f});
    return l;
}

}  // namespace kv_bench
