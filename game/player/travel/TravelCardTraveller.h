#pragma once
// TravelCardTraveller: the walking trip's card shows the player himself, his own 3D model
// walking on the card's road, posed from his walk clip at the card's time and drawn by the same
// capture as his look on the street (off the main thread, and headless only for a screenshot).
// Without the model or its walk clip the card keeps its drawn frames.

#include <memory>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/CaptureQueue.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/Material3D.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Scene3D.h"

namespace engine {
class Image;
class Model3D;
}  // namespace engine

namespace kv {

class TravelCardTraveller : public engine::Component, public engine::CaptureClient {
public:
    static constexpr int TextureSize = 320;
    // Turned a little toward the viewer from a plain side view, walking to the right.
    static constexpr float Yaw = 110.0f;

    TravelCardTraveller() = default;
    ~TravelCardTraveller() override;

    // False when the model or its walk clip is missing: the card then keeps its own frames.
    bool Configure(std::shared_ptr<const engine::Model3D> model, engine::Image* picture);
    // The walk at `t` seconds of the card; the picture follows at the frame's render.
    void Pose(float t);
    bool Shows() const { return shown_; }
    const engine::RasterTarget& Target() const { return target_; }

    void OnDisable() override;
    std::unique_ptr<engine::Component> Clone() const override;
    void PrepareCapture() override;
    void PrepareOnWorker() override;
    void CaptureDone() override;

private:
    std::shared_ptr<const engine::Model3D> model_;
    std::unique_ptr<engine::ModelInstance> instance_;
    std::vector<engine::Material3D> materials_;
    std::unique_ptr<engine::AnimationGraph> graph_;
    std::unique_ptr<engine::ClipPlayer> walk_;
    engine::Scene3D scene_;
    engine::Camera3D camera_;
    engine::RasterTarget target_;
    engine::TexturePtr texture_;
    engine::SpritePtr sprite_;
    engine::Ref<engine::Image> picture_;
    bool shown_ = false;
};

}  // namespace kv
