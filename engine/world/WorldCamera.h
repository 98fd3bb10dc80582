#pragma once
// WorldCamera: a camera component looking at the 2D world. Orthographic (size = half the view
// height in world units) or perspective; it sits at its object's position and looks along the
// object's forward (+z) axis.
//
// Several cameras may draw: each enabled one renders every frame, cameras with a target
// texture first, then those on the screen, each group by depth (lower first, ties in the order
// they were enabled). A camera draws into its pixel rect (its normalised rect of the screen or
// of its target texture), clears it to backgroundColor when clearFlags says so (a transparent
// colour leaves what is under it; in a target texture it sets the pixels to that colour,
// alpha included), and draws the renderers on the layers of its culling mask whose bounds it
// sees. A camera with an empty pixel rect, or near >= far, draws nothing.
//
// After each camera has drawn, EndCameraRendering() is sent with it (target textures hold the
// new picture by then). Points convert between world, screen (pixels, origin bottom-left, z the
// depth in front of the camera, negative behind it) and viewport (0..1 across the pixel rect).

#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Rect.h"
#include "engine/world/RenderTexture.h"

namespace engine {

enum class CameraClear : uint8_t { Nothing, SolidColor };

class WorldCamera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    Rect rect{0, 0, 1, 1};  // normalised over the screen or the target texture
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n: objects on layer n
    RenderTexturePtr targetTexture;

    // The camera Main() gives when several are enabled.
    bool isMain = false;
    // The enabled camera marked isMain (the first enabled one), else the enabled screen camera
    // of lowest depth, else null.
    static WorldCamera* Main();
    // Every enabled camera, in the order they were enabled.
    static std::span<WorldCamera* const> Enabled();
    // Sent after each camera has drawn.
    static Event<WorldCamera&>& EndCameraRendering();

    // The pixels it draws into: rect over the target texture or the screen.
    Rect pixelRect() const;
    // Sets rect so that the camera draws into these pixels of its current target or screen.
    void SetPixelRect(Rect pixels);
    float aspect() const;
    // Drawable now (see the header comment).
    bool CanDraw() const { return CurrentView().CanDraw(); }

    // The camera as a value, built from the object's transform and the fields as they are now.
    Camera CurrentView() const;
    // The same as of the last frame the world was drawn (or the camera was enabled). Its address
    // stays valid while the component lives: world-space canvases point at it.
    const Camera& view() const { return view_; }
    void SyncView() { view_ = CurrentView(); }

    Vec3 WorldToScreenPoint(Vec3 world) const { return CurrentView().WorldToScreenPoint(world); }
    Vec3 WorldToViewportPoint(Vec3 world) const {
        return CurrentView().WorldToViewportPoint(world);
    }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return CurrentView().ScreenToWorldPoint(screen); }
    Vec3 ViewportToWorldPoint(Vec3 viewport) const {
        return CurrentView().ViewportToWorldPoint(viewport);
    }
    Vec3 ScreenToViewportPoint(Vec3 screen) const {
        return CurrentView().ScreenToViewportPoint(screen);
    }
    Vec3 ViewportToScreenPoint(Vec3 viewport) const {
        return CurrentView().ViewportToScreenPoint(viewport);
    }

    Frustum frustum() const { return Frustum::Of(CurrentView()); }
    bool Sees(const Bounds& bounds) const { return frustum().TestBounds(bounds); }

    // Draws now into the target texture, even when the camera is disabled, and sends the
    // end-of-render notice. False (nothing drawn) without a valid target or when the camera
    // cannot draw.
    bool Render();

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<WorldCamera>(*this);
    }
    ~WorldCamera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Camera view_;
};

}  // namespace engine
