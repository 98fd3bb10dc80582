#pragma once
// TravelCardTraveller: a trip's card shows the player himself, his own 3D model drawn by the
// same capture as his look on the street (off the main thread, and headless only for a
// screenshot): on foot he walks on the card's road, posed from his walk clip at the card's time;
// on a bike he sits on the card's picture of it, his hips on the seat, hands and feet where the
// picture has them. Without the model or its clips the card keeps its drawn pictures.

#include <memory>
#include <optional>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/CaptureQueue.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/HumanBones.h"
#include "engine/three/Material3D.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Scene3D.h"

namespace engine {
class Image;
class Model3D;
}  // namespace engine

namespace kv {

// Where a traveller on a bike meets its picture, in the picture's own units: x to the right
// and y down from its top-left corner, as the card's pictures are drawn.
struct CardSeat {
    engine::Vec2 pictureSize;
    engine::Vec2 hips;
    engine::Vec2 hands;
    engine::Vec2 feet;
    float lean = 0.0f;  // degrees forward at the chest
    // Walking beside the bike, pushing it: `hips` gives where he walks along it, `feet` the
    // road under him.
    bool walking = false;
};

class TravelCardTraveller : public engine::Component, public engine::CaptureClient {
public:
    static constexpr int TextureSize = 320;
    // Picture units a metre of him takes on a bike's picture (its wheelbase is 1.3 m).
    static constexpr float SeatedScale = 166.0f;
    static constexpr float SeatedPictureSize = 400.0f;
    // Where he sits on the bikes of the card's pictures (650 by 330): astride his own, and
    // behind an ojek's driver with his hands at the driver's waist.
    static constexpr CardSeat OwnBikeSeat{{650, 330}, {312, 186}, {417, 153}, {374, 236}, 16.0f};
    static constexpr CardSeat PillionSeat{{650, 330}, {290, 186}, {373, 163}, {356, 244}, 8.0f};
    static constexpr CardSeat PushSeat{{650, 330}, {384, 160}, {411, 154}, {0, 304}, 6.0f, true};
    // Turned a little toward the viewer from a plain side view, walking to the right.
    static constexpr float Yaw = 110.0f;

    TravelCardTraveller() = default;
    ~TravelCardTraveller() override;

    // False when the model or its walk clip is missing: the card then keeps its own frames.
    bool Configure(std::shared_ptr<const engine::Model3D> model, engine::Image* picture);
    // Seated on the bike drawn under `picture`, which stands centred on that drawing.
    bool ConfigureSeated(std::shared_ptr<const engine::Model3D> model, engine::Image* picture,
                         const CardSeat& seat);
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
    bool Stage(std::shared_ptr<const engine::Model3D> model, engine::Image* picture,
               const char* clip, float viewCentre, float viewHalf);
    void Seat(float t);
    engine::Vec3 StagePoint(engine::Vec2 onPicture) const;
    void Reach(engine::HumanBone upper, engine::HumanBone lower, engine::HumanBone end,
               engine::Vec3 goal, engine::Vec3 hint);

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
    std::optional<CardSeat> seat_;
    bool shown_ = false;
};

}  // namespace kv
