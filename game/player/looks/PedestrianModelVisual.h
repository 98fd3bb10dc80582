#pragma once
// PedestrianModelVisual: a street walker drawn as a 3D model in its sprite's place, by the same
// capture as the player's look. At every crossing the walker picks the model variant least worn
// by the others on the street; the walker's own state (walking, running, punching, panicking,
// pausing for a walking idle) picks the clip, and walking and running advance their clips by
// the ground covered, so feet do not slide. The hopping ghost has a model of its own whose
// airborne frames alone carry it. Onlookers at the edge of a duel keep one rendered picture;
// the conversation panel asks for a head-and-shoulders portrait.
//
// The walkers themselves come with the street's people; they drive this through the narrow
// PedestrianWalkerSource.

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Texture.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/CaptureQueue.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/Material3D.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Scene3D.h"
#include "engine/world/DynamicMesh.h"
#include "game/player/looks/LookPoseRules.h"

namespace engine {
class MeshRenderer;
class Model3D;
class ModelClip;
class PixelImage;
class SpriteRenderer;
class WorldCamera;
}  // namespace engine

namespace kv {

// What the look reads of its walker.
class PedestrianWalkerSource {
public:
    enum class State { Idle, Walk, Run, Attack, Panic };
    virtual ~PedestrianWalkerSource() = default;
    virtual bool IsFemale() const = 0;
    virtual bool IsCrossing() const = 0;
    virtual bool IsWatchingDuelAtEdge() const { return false; }
    virtual bool IsPursuing() const { return false; }
    virtual bool IsFleeingCrowd() const { return false; }
    virtual bool IsBlocked() const { return false; }
    // Seconds of a pause on the way (a walking idle), 0 when walking on.
    virtual float IdleRemaining() const { return 0.0f; }
    virtual float PerspectiveScale() const { return 1.0f; }
    // Ground the model covers a second at its own walk and run, in the walker's units at depth
    // scale 1: the generated clips' strides a second, drawn 1.4 times their size.
    virtual float ModelWalkSpeed() const { return 1.64f * 1.4f; }
    virtual float ModelRunSpeed() const { return 2.35f / 0.7f * 1.4f; }
    virtual std::optional<engine::Vec2> SpectatorFacing() const { return std::nullopt; }
    // The sprite animator's state on its first layer.
    virtual State AnimatorState() const = 0;
    virtual float NormalizedTime() const { return 0.0f; }
    virtual float StateLength() const { return 1.0f; }
    virtual bool AnimatorRunning() const { return true; }
};

struct PedestrianMotionClips {
    using ClipPtr = std::shared_ptr<const engine::ModelClip>;
    ClipPtr idle, walk, femaleWalk, run, punch, hit, spectatorIdle;
    std::vector<ClipPtr> maleWalkingIdles, femaleWalkingIdles;
    // The clips of that name in a generated model.
    static PedestrianMotionClips From(const engine::Model3D& model);
};

class PedestrianModelVisual : public engine::Component, public engine::CaptureClient {
public:
    using ModelPtr = std::shared_ptr<const engine::Model3D>;
    using ClipPtr = std::shared_ptr<const engine::ModelClip>;

    static constexpr int TextureSize = 256;
    static constexpr int PortraitResolution = 512;
    static constexpr float SpectatorYaw = 168.0f;

    PedestrianModelVisual();
    ~PedestrianModelVisual() override;

    void Configure(PedestrianWalkerSource* walker, std::vector<ModelPtr> variants,
                   PedestrianMotionClips motion, engine::WorldCamera* view, int slot,
                   float widthScale, std::vector<PedestrianModelVisual*> crowd,
                   bool allowStatic = false);
    void ConfigureAmbient(PedestrianWalkerSource* walker, ModelPtr hopper, ClipPtr idle,
                          ClipPtr hop, engine::WorldCamera* view, int slot);
    // As tall as the sprites it replaces.
    float modelScale = 1.0f;

    void SelectModel();
    ClipPtr PickWalkingIdle() const;
    void ReactToHit();
    void AdvanceStride(float distance, bool running);
    float AdvanceCrossing(float seconds, float speed, float playbackRate);
    bool IsAmbientHopAirborne() const;
    bool ReadyForDuel() const;
    void SetDuelPose(ClipPtr clip, float time, float lift);
    // A head-and-shoulders picture (512 square) and where the head lies on it; null when there
    // is no model or nothing was drawn. The camera and the model are put back either way.
    engine::TexturePtr CapturePortrait(PixelRect& portraitRect);

    // ---- inspection
    const engine::Model3D* SelectedTemplate() const { return selected_.get(); }
    bool HasInstance() const { return instance_ != nullptr; }
    bool IsCrossing() const { return walker_ != nullptr && walker_->IsCrossing(); }
    float WalkTime() const { return walkTime_; }
    float RunTime() const { return runTime_; }
    float HopTime() const { return hopTime_; }
    const engine::ModelClip* PlayingClip() const { return playingClip_.get(); }
    bool HasSpectatorFrame() const { return hasSpectatorFrame_; }
    bool CaptureSubmitted() const;
    const engine::Camera3D& CaptureCamera() const { return camera_; }
    engine::MeshRenderer* Quad() const { return quad_; }
    const engine::RasterTarget& Target() const { return target_; }

    void LateUpdate() override;
    void OnDisable() override;
    std::unique_ptr<engine::Component> Clone() const override;
    void PrepareCapture() override;
    void PrepareOnWorker() override;
    void CaptureDone() override;

private:
    bool IsHopper() const { return hopper_ != nullptr; }
    void Release();
    void BuildCapture();
    void Sample(const ClipPtr& clip, float time);
    void ChooseClip();
    const ClipPtr& WalkClip() const;
    int ChooseVariantIndex() const;
    void RenderInto(engine::PixelImage& out);

    PedestrianWalkerSource* walker_ = nullptr;
    std::vector<ModelPtr> variants_;
    PedestrianMotionClips motion_;
    std::vector<PedestrianModelVisual*> crowd_;
    ModelPtr hopper_;
    ClipPtr ambientIdle_;
    ClipPtr hopClip_;
    engine::WorldCamera* view_ = nullptr;
    int stageSlot_ = 0;
    float widthScale_ = 1.0f;
    bool allowStatic_ = false;

    ModelPtr selected_;
    std::unique_ptr<engine::ModelInstance> instance_;
    std::vector<engine::Material3D> materials_;
    std::unique_ptr<engine::AnimationGraph> graph_;
    std::unique_ptr<engine::ClipPlayer> playable_;
    ClipPtr playingClip_;
    engine::Scene3D scene_;
    engine::Camera3D camera_;
    engine::RasterTarget target_;
    engine::TexturePtr texture_;
    engine::Mat4 root_;
    engine::MeshRenderer* quad_ = nullptr;
    engine::DynamicMeshPtr mesh_;
    engine::SpriteRenderer* source_ = nullptr;
    bool captureMade_ = false;

    float hitRemaining_ = 0.0f;
    float walkTime_ = 0.0f;
    float runTime_ = 0.0f;
    float hopTime_ = 0.0f;
    ClipPtr duelClip_;
    float duelTime_ = 0.0f;
    float duelLift_ = 0.0f;
    bool hidesSprite_ = false;
    bool hasSpectatorFrame_ = false;
    bool awaitingSpectatorFrame_ = false;
    bool renderWanted_ = false;
};

}  // namespace kv
