/*
 * Builds cameras, materials, meshes and scenes in a line or two and measures the rendered result.
 * A test fills a TestScene through Add, passes its scene member to Render with one of the cameras,
 * and reads the returned image directly or through CountCovered and CoveredBox. Both of those go
 * by non-zero alpha, so they tell shape from background only when the clear colour is fully
 * transparent.
 */
#pragma once
// Small scenes for the rasterizer's tests: quads and triangles in front of a camera at z = -5
// looking along +z, with the view spanning -1..1 in x and y.

#include <deque>
#include <ostream>
#include <vector>

#include "engine/three/Camera3D.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Rasterizer.h"
#include "engine/three/Scene3D.h"

namespace kv_test {

using namespace engine;

inline Camera3D FrontOrtho() {
    Camera3D c;
    c.position = {0, 0, -5};
    c.orthographic = true;
    // This is half the view's height; the width follows the target's aspect, so a 6x4 target sees
    // 3 units across and 2 up.
    c.orthographicSize = 1.0f;
    c.nearPlane = 0.1f;
    c.farPlane = 10.0f;
    return c;
}

inline Camera3D FrontPerspective() {
    Camera3D c = FrontOrtho();
    c.orthographic = false;
    // At z = 0, 5 units from the eye, half the view's height is 5 tan 30 = 2.89 units, so shapes
    // look much smaller than through FrontOrtho.
    c.fieldOfView = 60.0f;
    return c;
}

inline Material3D Unlit(Color color, BlendMode blend = BlendMode::Opaque,
                        CullMode cull = CullMode::Back) {
    Material3D m;
    m.baseColor = color;
    m.blend = blend;
    m.cull = cull;
    m.unlit = true;
    return m;
}

// Corners in the order given; clockwise as the camera sees them makes a front face.
inline Mesh3D Polygon(std::initializer_list<Vec3> corners) {
    Mesh3D mesh;
    mesh.positions = corners;
    // A fan around corner 0: four corners give (0,1,2) and (0,2,3), so the outline should be
    // convex. Writing i + 1 on the left avoids unsigned wrap-around when there are no corners;
    // fewer than three yield no triangles.
    for (std::uint32_t i = 1; i + 1 < mesh.positions.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {0, i, i + 1});
    return mesh;
}

// An axis-aligned square facing the camera, clockwise, at depth z.
inline Mesh3D Square(float x0, float y0, float x1, float y1, float z = 0.0f) {
    // Clockwise only while x0 < x1 and y0 < y1; swapping one pair turns the face away. Per-vertex
    // data such as uvs must follow this corner order.
    return Polygon({{x0, y0, z}, {x0, y1, z}, {x1, y1, z}, {x1, y0, z}});
}

// Owns what its Scene3D points at.
struct TestScene {
    // A deque leaves existing elements in place on push_back, so mesh addresses held by earlier
    // instances stay valid; a vector could move them. A copied TestScene would still point at the
    // original's meshes.
    std::deque<Mesh3D> meshes;
    std::deque<std::vector<Material3D>> materials;
    Scene3D scene;

    MeshInstance3D& Add(Mesh3D mesh, std::vector<Material3D> mats, Mat4 model = {},
                        Color color = Color::White()) {
        meshes.push_back(std::move(mesh));
        materials.push_back(std::move(mats));
        // The address is that of the stored mesh, so it has to be pushed first; the parameter is
        // gone after the return.
        scene.instances.push_back({&meshes.back(), model, materials.back(), color});
        return scene.instances.back();
    }
    MeshInstance3D& Add(Mesh3D mesh, Material3D mat, Mat4 model = {}) {
        return Add(std::move(mesh), std::vector<Material3D>{mat}, model);
    }
};

inline PixelImage Render(const Scene3D& scene, const Camera3D& camera, int width, int height,
                         Antialias aa = Antialias::None, Color clear = Color::Clear()) {
    RasterTarget target(width, height, aa);
    Rasterizer rasterizer;
    rasterizer.Render(scene, camera, clear, target);
    // Returned by value, so the image outlives the local target.
    return target.Image();
}

inline int CountCovered(const PixelImage& image) {
    int n = 0;
    for (std::size_t i = 0; i < image.PixelCount(); ++i)
        n += image.Data()[i].a != 0 ? 1 : 0;
    return n;
}

struct Box {
    // Starts inside out, so the first covered pixel sets all four bounds. An image with nothing
    // covered gives a result equal to Box{}, with x0 > x1.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Box& b) {
        return os << "x " << b.x0 << ".." << b.x1 << ", y " << b.y0 << ".." << b.y1;
    }
};

inline Box CoveredBox(const PixelImage& image) {
    Box b;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y).a != 0) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

}  // namespace kv_test
