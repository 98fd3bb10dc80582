/*
 * Poses the player's model on a private stage and has it captured into a texture for a picture on
 * the travel card. Stage builds the model, clip player, camera and lights; Configure and
 * ConfigureSeated call it with their own framing. Pose then sets the body for the card's time and
 * submits this object to the capture queue, which calls back through PrepareCapture,
 * PrepareOnWorker and CaptureDone. Until a Configure call has succeeded, Pose does nothing.
 */
#include "game/player/travel/TravelCardTraveller.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/three/Model3D.h"
#include "engine/three/ModelMaterials3D.h"
#include "engine/three/TwoBoneIK.h"
#include "engine/ui/Image.h"

namespace kv {

namespace {

using engine::Vec3;

// A stage of its own, far from the street's looks.
constexpr Vec3 kStage{0.0f, 6000.0f, 0.0f};
// The camera frames him head to toe, his soles on the picture's lower edge.
constexpr float kViewCentre = 1.04f;
constexpr float kViewHalf = 1.08f;
// Seated, the camera looks at his middle: hips, head and feet all inside the picture.
constexpr float kSeatedCentre = 0.7f;

}  // namespace

TravelCardTraveller::~TravelCardTraveller() {
    // The queue was handed a reference to this object, so a pending request must go before the
    // object does.
    engine::CaptureQueue::Main().Withdraw(*this);
}

bool TravelCardTraveller::Stage(std::shared_ptr<const engine::Model3D> model,
                                engine::Image* picture, const char* clip, float viewCentre,
                                float viewHalf) {
    // These refusals come before any member is set, so a false return leaves the component
    // unconfigured and the caller can simply drop it.
    if (!model || picture == nullptr || !model->IsHumanoid())
        return false;
    std::shared_ptr<const engine::ModelClip> motion = model->FindClip(clip);
    if (!motion)
        return false;
    model_ = std::move(model);
    picture_ = picture;
    instance_ = std::make_unique<engine::ModelInstance>(model_);
    materials_ = engine::ToMaterials3D(*model_);
    graph_ = std::make_unique<engine::AnimationGraph>(*instance_);
    // The root is placed by hand here and in Seat; movement coming from the clip would carry him
    // out of the fixed camera's view.
    graph_->SetRootMotion(false);
    walk_ = std::make_unique<engine::ClipPlayer>(*model_, std::move(motion));
    // The clip does not advance by itself: its time is set from the card's clock, and the graph is
    // then evaluated with a zero step.
    walk_->SetSpeed(0.0f);
    walk_->SetLooping(true);
    graph_->SetOutput(walk_.get());
    instance_->SetRootTransform(
        engine::Mat4::TRS(kStage, engine::Quat::AngleAxis(Yaw, Vec3::Up()), Vec3::One()));

    camera_ = engine::Camera3D{};
    camera_.position = kStage + Vec3{0.0f, viewCentre, -4.0f};
    camera_.orthographic = true;
    camera_.orthographicSize = viewHalf;
    camera_.nearPlane = 0.1f;
    camera_.farPlane = 7.0f;
    target_.Resize(TextureSize, TextureSize);
    // Lit as on the street, so the card shows the man the player knows.
    scene_.lighting.ambient = {0.5f, 0.5f, 0.53f, 1.0f};
    scene_.lighting.points = {
        {kStage + Vec3{-1.4f, 2.5f, -2.2f}, engine::Color::White(), 6.0f, 3.4f},
        {kStage + Vec3{1.45f, 1.4f, -1.8f}, {1.0f, 0.96f, 0.9f, 1.0f}, 6.0f, 1.3f}};
    scene_.instances.reserve(1);
    return true;
}

bool TravelCardTraveller::Configure(std::shared_ptr<const engine::Model3D> model,
                                    engine::Image* picture) {
    return Stage(std::move(model), picture, "walk", kViewCentre, kViewHalf);
}

bool TravelCardTraveller::ConfigureSeated(std::shared_ptr<const engine::Model3D> model,
                                          engine::Image* picture, const CardSeat& seat) {
    // Matches the camera to the bike drawing's scale: 400 picture units at 166 per metre show
    // about 2.41 m, so the orthographic half height is about 1.205.
    const float half = SeatedPictureSize / (2.0f * SeatedScale);
    if (!Stage(std::move(model), picture, seat.walking ? "walk" : "idle", kSeatedCentre, half))
        return false;
    // Must be stored before Seat runs, because Seat and StagePoint read it without a check.
    seat_ = seat;
    Seat(0.0f);
    return true;
}

// The picture's centre is the camera's: a point of the drawing is a point of the stage.
Vec3 TravelCardTraveller::StagePoint(engine::Vec2 onPicture) const {
    const engine::Vec2 size = seat_->pictureSize;
    // Picture y grows downward and stage y upward, hence the swapped subtraction. For OwnBikeSeat
    // the hips at (312, 186) on a 650 by 330 picture give x = -13 / 166 = -0.078 and y = 0.7 - 21
    // / 166 = 0.573, relative to the stage.
    return kStage + Vec3{(onPicture.x - size.x * 0.5f) / SeatedScale,
                         kSeatedCentre + (size.y * 0.5f - onPicture.y) / SeatedScale, 0.0f};
}

void TravelCardTraveller::Reach(engine::HumanBone upper, engine::HumanBone lower,
                                engine::HumanBone end, Vec3 goal, Vec3 hint) {
    const int a = instance_->Bone(upper);
    const int b = instance_->Bone(lower);
    const int c = instance_->Bone(end);
    // A negative index means the model lacks that bone; the limb then keeps its pose from the
    // clip.
    if (a >= 0 && b >= 0 && c >= 0)
        engine::SolveTwoBoneIK(*instance_, a, b, c, goal, hint);
}

// Standing pose moved onto the seat, then the legs to the pegs; pushing, his walk at the
// card's time with his soles on the road beside the bike. Then a lean and the hands forward.
void TravelCardTraveller::Seat(float t) {
    using engine::HumanBone;
    walk_->SetTime(seat_->walking ? t : 0.0f);
    const engine::Quat facing = engine::Quat::AngleAxis(Yaw, Vec3::Up());
    // The root goes back to the stage origin first, so the hips are measured without the shift
    // left by an earlier call.
    instance_->SetRootTransform(engine::Mat4::TRS(kStage, facing, Vec3::One()));
    graph_->Evaluate(0.0f);
    const int hips = instance_->Bone(HumanBone::Hips);
    if (hips < 0)
        return;
    Vec3 shift = StagePoint(seat_->hips) - instance_->WorldPosition(hips);
    // Pushing, the height comes from the road instead of the hips, so the walk's own rise and fall
    // stays visible. PushSeat's feet at y 304 put the root 0.7 - 139 / 166 = -0.137 from the stage
    // level.
    if (seat_->walking)
        shift.y = StagePoint(seat_->feet).y - kStage.y;
    instance_->SetRootTransform(engine::Mat4::TRS(kStage + shift, facing, Vec3::One()));
    // Evaluated again so that the limb goals below are solved from the shifted body.
    graph_->Evaluate(0.0f);

    const Vec3 right = facing * Vec3::Right();
    const Vec3 forward = facing * Vec3::Forward();
    if (!seat_->walking) {
        const Vec3 feet = StagePoint(seat_->feet);
        Reach(HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot,
              feet - right * 0.12f, forward);
        Reach(HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot,
              feet + right * 0.12f, forward);
    }
    // Falls back to the spine on models without a chest bone. The lean comes before the arms
    // because it moves the shoulders; done afterwards it would pull the hands off their goals.
    const int chest = instance_->Bone(HumanBone::Chest) >= 0 ? instance_->Bone(HumanBone::Chest)
                                                             : instance_->Bone(HumanBone::Spine);
    if (chest >= 0)
        instance_->SetWorldRotation(
            chest, engine::Quat::AngleAxis(seat_->lean, right) * instance_->WorldRotation(chest));
    const Vec3 hands = StagePoint(seat_->hands);
    // Each hand goes 0.18 to its own side of the grip point, with the elbow hinted downward and
    // slightly outward.
    Reach(HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand,
          hands - right * 0.18f, -right * 0.25f - Vec3::Up());
    Reach(HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand,
          hands + right * 0.18f, right * 0.25f - Vec3::Up());
}

void TravelCardTraveller::Pose(float t) {
    if (graph_ == nullptr)
        return;
    if (seat_ && !seat_->walking) {
        // Seated he keeps one pose: once drawn, the picture stays.
        if (!shown_)
            engine::CaptureQueue::Main().Submit(*this, scene_, camera_, target_);
        return;
    }
    if (seat_) {
        Seat(t);
    } else {
        // On foot there is no seat to fit, so the clip's pose at the card's time is used as it is.
        walk_->SetTime(t);
        graph_->Evaluate(0.0f);
    }
    engine::CaptureQueue::Main().Submit(*this, scene_, camera_, target_);
}

void TravelCardTraveller::OnDisable() {
    // Keeps a capture from being delivered to a disabled component; the next Pose submits again if
    // a picture is still needed.
    engine::CaptureQueue::Main().Withdraw(*this);
}

std::unique_ptr<engine::Component> TravelCardTraveller::Clone() const {
    // The copy starts unconfigured: model, seat and picture are not carried over, so it needs its
    // own Configure call.
    return std::make_unique<TravelCardTraveller>();
}

void TravelCardTraveller::PrepareCapture() {
    // Rebuilt for each capture, so the scene holds this one instance in its present pose and not a
    // pile of earlier ones.
    scene_.instances.clear();
    if (instance_ != nullptr)
        scene_.instances.push_back(engine::ToMeshInstance3D(*instance_, materials_));
}

void TravelCardTraveller::PrepareOnWorker() {
    if (instance_ != nullptr)
        instance_->Skin();
}

void TravelCardTraveller::CaptureDone() {
    static const std::string name = "Travelling Player";
    // Read before the update, which can fill in the texture. The sprite is made with the first
    // texture and kept for later captures.
    const bool made = texture_ == nullptr;
    target_.UpdateTexture(texture_, name);
    if (texture_ == nullptr)
        return;
    if (made || sprite_ == nullptr)
        sprite_ = engine::Sprite::Create(texture_, {0, 0, TextureSize, TextureSize});
    // The image may have been destroyed while the capture was under way, so the reference is
    // checked before use.
    if (engine::Image* picture = picture_.get(); picture != nullptr && picture->sprite != sprite_)
        picture->sprite = sprite_;
    // Ends the repeated submissions of a seated pose and, through Shows, tells the panel to drop
    // its drawn frames.
    shown_ = true;
}

}  // namespace kv
