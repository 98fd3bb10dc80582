#include "game/player/travel/TravelCardTraveller.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/three/Model3D.h"
#include "engine/three/ModelMaterials3D.h"
#include "engine/ui/Image.h"

namespace kv {

namespace {

using engine::Vec3;

// A stage of its own, far from the street's looks.
constexpr Vec3 kStage{0.0f, 6000.0f, 0.0f};
// The camera frames him head to toe, his soles on the picture's lower edge.
constexpr float kViewCentre = 1.04f;
constexpr float kViewHalf = 1.08f;

}  // namespace

TravelCardTraveller::~TravelCardTraveller() {
    engine::CaptureQueue::Main().Withdraw(*this);
}

bool TravelCardTraveller::Configure(std::shared_ptr<const engine::Model3D> model,
                                    engine::Image* picture) {
    if (!model || picture == nullptr || !model->IsHumanoid())
        return false;
    std::shared_ptr<const engine::ModelClip> clip = model->FindClip("walk");
    if (!clip)
        return false;
    model_ = std::move(model);
    picture_ = picture;
    instance_ = std::make_unique<engine::ModelInstance>(model_);
    materials_ = engine::ToMaterials3D(*model_);
    graph_ = std::make_unique<engine::AnimationGraph>(*instance_);
    graph_->SetRootMotion(false);
    walk_ = std::make_unique<engine::ClipPlayer>(*model_, std::move(clip));
    walk_->SetSpeed(0.0f);
    walk_->SetLooping(true);
    graph_->SetOutput(walk_.get());
    instance_->SetRootTransform(
        engine::Mat4::TRS(kStage, engine::Quat::AngleAxis(Yaw, Vec3::Up()), Vec3::One()));

    camera_ = engine::Camera3D{};
    camera_.position = kStage + Vec3{0.0f, kViewCentre, -4.0f};
    camera_.orthographic = true;
    camera_.orthographicSize = kViewHalf;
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

void TravelCardTraveller::Pose(float t) {
    if (graph_ == nullptr)
        return;
    walk_->SetTime(t);
    graph_->Evaluate(0.0f);
    engine::CaptureQueue::Main().Submit(*this, scene_, camera_, target_);
}

void TravelCardTraveller::OnDisable() {
    engine::CaptureQueue::Main().Withdraw(*this);
}

std::unique_ptr<engine::Component> TravelCardTraveller::Clone() const {
    return std::make_unique<TravelCardTraveller>();
}

void TravelCardTraveller::PrepareCapture() {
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
    const bool made = texture_ == nullptr;
    target_.UpdateTexture(texture_, name);
    if (texture_ == nullptr)
        return;
    if (made || sprite_ == nullptr)
        sprite_ = engine::Sprite::Create(texture_, {0, 0, TextureSize, TextureSize});
    if (engine::Image* picture = picture_.get(); picture != nullptr && picture->sprite != sprite_)
        picture->sprite = sprite_;
    shown_ = true;
}

}  // namespace kv
