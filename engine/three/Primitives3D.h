#pragma once
// Primitives3D: meshes for props, with normals and texture coordinates, centred on the origin.
// Sizes are the usual ones: a unit cube, a sphere of diameter 1, and a cylinder and a capsule of
// diameter 1 and height 2 standing along y. Fronts wind clockwise seen from outside.

#include "engine/base/Mat4.h"
#include "engine/render/Color.h"
#include "engine/three/Mesh3D.h"

namespace engine {

class Primitives3D {
public:
    static Mesh3D Cube();
    // A unit square in the xy plane facing -z (a camera looking along +z sees its front), uv
    // (0, 0) at its bottom-left corner: a card or a plate with a picture on it.
    static Mesh3D Quad();
    // `segments` around the axis (at least 3), `rings` from pole to pole (at least 2).
    static Mesh3D Sphere(int segments = 24, int rings = 12);
    static Mesh3D Cylinder(int segments = 24);
    // `rings` per hemisphere (at least 1).
    static Mesh3D Capsule(int segments = 24, int rings = 6);

    // Appends `part` moved by `transform`, its vertices coloured `color` (multiplied with the
    // part's own colours), as one more sub-mesh with material `material`. Builds compound props
    // and test figures out of primitives.
    static void Append(Mesh3D& into, const Mesh3D& part, const Mat4& transform,
                       Color color = Color::White(), int material = 0);
};

}  // namespace engine
