/*
 * Checks that a picture drawn in bands by a pool matches, pixel for pixel, the one a single
 * Rasterizer draws. For both antialias settings the two renderers draw the same four frames of one
 * scene into their own targets. The targets live through the whole sequence, so what one frame
 * leaves behind and the next must clear is compared too, not just the drawing.
 */
#include "engine/three/BandedCapture.h"

#include <gtest/gtest.h>

#include "engine/three/Primitives3D.h"
#include "tests/engine/three/RasterTestScene.h"

using namespace engine;
using namespace kv_test;

namespace {

// Lit, textured, see-through, and a floor reaching behind the eye (clipped at the near plane),
// so every path of the scan crosses band borders.
struct BandScene {
    TestScene s;
    BandScene() {
        auto checker = std::make_shared<PixelImage>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                checker->Set(x, y,
                             (x + y) % 2 ? Color32{240, 230, 190, 255} : Color32{60, 80, 150, 255});
        Material3D textured;
        textured.texture = checker;
        Material3D glass;
        glass.baseColor = {0.9f, 0.6f, 0.3f, 0.35f};
        glass.blend = BlendMode::Alpha;
        // Scaled by 14 in z the cube spans -7 to 7, while the eye stands at z = -4, so the floor
        // runs on behind it.
        s.Add(Primitives3D::Cube(), Material3D{},
              Mat4::TRS({0, -1.2f, 0}, Quat::Identity(), {12, 0.2f, 14}));
        s.Add(Primitives3D::Cube(), textured,
              Mat4::TRS({0.4f, 0.1f, 0.3f}, Quat::Euler(30, 40, 0), {0.8f, 0.8f, 0.8f}));
        s.Add(Primitives3D::Sphere(), glass,
              Mat4::TRS({-0.3f, -0.1f, -0.8f}, Quat::Identity(), {1.2f, 1.2f, 1.2f}));
        s.scene.lighting.directional = {Vec3{0.3f, -1, 0.6f}.Normalized(), Color::White(), 0.6f};
    }
};

Camera3D Looking(float x) {
    Camera3D c = FrontPerspective();
    c.position = {x, 0.6f, -4};
    c.rotation = Quat::Euler(12, 0, 0);
    return c;
}

TEST(BandedCaptureTest, BandsJoinIntoTheSingleThreadPictureFrameAfterFrame) {
    BandScene band;
    struct Frame {
        float x;
        Color clear;
    };
    // The third frame moves the eye (old spans cleared band by band), the last changes the
    // clear colour (a full clear first).
    const Frame frames[] = {{0, Color::Clear()},
                            {0, Color::Clear()},
                            {0.35f, Color::Clear()},
                            {-0.2f, Color{0.2f, 0.3f, 0.4f, 1}}};
    for (Antialias aa : {Antialias::None, Antialias::Supersample2x2}) {
        Rasterizer single;
        // 97 is prime, so no split into several bands gives them equal heights, and uneven bands
        // are tested as well.
        RasterTarget reference(161, 97, aa);
        BandedCapture pool(3);
        pool.SetBandsPerThread(3);
        RasterTarget banded(161, 97, aa);
        for (const Frame& frame : frames) {
            single.Render(band.s.scene, Looking(frame.x), frame.clear, reference);
            pool.Render(band.s.scene, Looking(frame.x), frame.clear, banded);
            const PixelImage& a = reference.Image();
            const PixelImage& b = banded.Image();
            ASSERT_EQ(a.Width(), b.Width());
            int differing = 0;
            // The differences are counted so that a failure reports one number for the frame
            // instead of one message per pixel.
            for (std::size_t i = 0; i < a.PixelCount(); ++i)
                differing += a.Data()[i] == b.Data()[i] ? 0 : 1;
            EXPECT_EQ(differing, 0)
                << "eye at " << frame.x << ", antialias " << static_cast<int>(aa);
        }
        // And the target goes on with single captures as before.
        single.Render(band.s.scene, Looking(0.1f), Color::Clear(), reference);
        // The single rasterizer has not drawn into this target before, so it has to clear what the
        // pool's last frame, with its other clear colour, left there.
        single.Render(band.s.scene, Looking(0.1f), Color::Clear(), banded);
        EXPECT_TRUE(std::equal(reference.Image().Data(),
                               reference.Image().Data() + reference.Image().PixelCount(),
                               banded.Image().Data()));
    }
}

}  // namespace
