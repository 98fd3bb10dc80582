#pragma once
// TovanPlayerVisual: the player of the side-view streets drawn as the 3D humanoid. The model
// stands on a private stage; an orthographic camera renders it into a square texture that a
// quad under the player shows with the sprite's material, sorting and colour while the sprite
// itself is switched off. Each frame it picks the clip and its time from the player's state
// (standing, walking, running, smoking, exhausted, hit, dying or knocked down, sleeping, caught,
// busking, scavenging, in a duel, riding or pushing his motorbike, thrown off it), fades
// between two clips, lays the smoking arm over the walk, puts hips, hands and feet on the bike
// with a two-bone solver and shows what he carries: the grocery bag, the gas cylinder and the
// back basket.
//
// Set up by ConfigureAmbient, the same component draws a simulated player wandering the street
// with a copy of the player's model and four of his clips (a bot), built the first time he is
// on screen.
//
// Sprite take-over: the look switches the sprite off at the end of its pass (order 650) and
// back on at the start of the next, and the locomotion and the hit recoil release it when they
// need the real sprite, so whichever pass runs last decides what is drawn. Without a model, a
// required clip or a humanoid rig the look is not available and the sprite shows unchanged.
//
// Pictures are drawn by the CaptureQueue at the frame's render, off the main thread.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/three/AnimationGraph.h"
#include "engine/three/CaptureQueue.h"
#include "engine/three/ClipPlayer.h"
#include "engine/three/LayerMixer.h"
#include "engine/three/Material3D.h"
#include "engine/three/ModelInstance.h"
#include "engine/three/PoseMixer.h"
#include "engine/three/RasterTarget.h"
#include "engine/three/Scene3D.h"
#include "engine/world/DynamicMesh.h"
#include "game/player/locomotion/PlayerHumanoidLook.h"
#include "game/player/looks/LookPoseRules.h"
#include "game/player/looks/PlayerLookSources.h"

namespace engine {
struct Mesh3D;
class MeshRenderer;
class Model3D;
class ModelClip;
class SpriteRenderer;
class WorldCamera;
}  // namespace engine

namespace kv {

class LifeGameSession;
class PlayerDeathAnimation;
class PlayerHitReaction;
class PlayerLocomotion2D;
class PlayerSleepUI;
class PlayerSmoking;

class TovanPlayerVisual : public engine::Component,
                          public PlayerHumanoidLook,
                          public engine::CaptureClient {
public:
    static constexpr engine::Vec3 StagePosition{0.0f, 4000.0f, 0.0f};
    static constexpr int PlayerTextureSize = 384;
    static constexpr int BotTextureSize = 256;
    static constexpr const char* BagMissingError = "Aset kantong kresek hitam belum tersedia.";

    using ClipPtr = std::shared_ptr<const engine::ModelClip>;

    TovanPlayerVisual();
    ~TovanPlayerVisual() override;

    // ---- scene content
    std::shared_ptr<const engine::Model3D> characterModel;
    float modelScale = 1.0f;
    bool duelOnly = false;
    bool fourWayFacing = false;
    bool backBasket = false;
    // Ground the walking clips cover a second at rate 1, in model units (the recipes' strides
    // over their lengths): the clips play at the rate that keeps his feet on the road.
    float walkGroundSpeed = 1.64f;
    float runGroundSpeed = 2.35f / 0.7f;
    float exhaustedWalkGroundSpeed = 1.2f / 1.25f;
    // Clips by slot (Duel and Scavenge come through SetDuelPose and SetScavengePose).
    std::array<ClipPtr, kLookClipCount> clips{};
    // The model and every clip it carries under the slots' names.
    void ConfigureModel(std::shared_ptr<const engine::Model3D> model);
    // Takes the capture target's memory before the scene wakes: touching its fresh pages at the
    // wake cost 5 ms of that frame at the first change after start. The look stays the same.
    void PrepareTarget();
    void ConfigureSources(PlayerPanicSource* panic, PlayerBuskingSource* busking,
                          PlayerMotorFallSource* fall);

    // ---- what the rest of the game asks
    bool Available() const override;
    bool IsAmbient() const { return ambientSlot_ > 0; }
    bool UsesModel() const override;
    bool UsesPlayerModel() const;
    bool UsesMotorFall() const override;
    bool ShowingPanic() const;
    bool UsesPanicModel() const;
    float DuelViewportPadding() const;
    void SetDuelPose(ClipPtr pose, float time, float lift);
    void SetScavengePose(ClipPtr pose, float time);
    void ConfigureAmbient(const TovanPlayerVisual& source, engine::WorldCamera* view,
                          int captureSlot);
    void SetAmbientMotion(bool moving, bool running, bool smoking, float playbackRate);
    void ReleaseSprite() override;
    bool TryGetRenderedHead(engine::Vec3& position, int& sortingOrder) const override;
    bool TrySmokingAnchor(bool exhale, engine::Vec3& origin) const override;

    // ---- inspection
    engine::Vec3 StageOrigin() const;
    const engine::RasterTarget& Target() const { return target_; }
    engine::MeshRenderer* Quad() const { return quad_; }
    const engine::ModelInstance* Instance() const { return instance_.get(); }
    std::optional<LookClip> CurrentClip() const { return blend_.Current(); }
    float CurrentTime() const { return currentTime_; }
    float ClipRate() const { return clipRate_; }
    float MotorFeetBlend() const { return motorFeetBlend_; }
    bool HidesSprite() const { return hidesSprite_; }
    bool AmbientModelUnavailable() const { return ambientModelUnavailable_; }
    bool PropShown(bool bag) const { return bag ? bagShown_ : cylinderShown_; }
    const engine::Camera3D& CaptureCamera() const { return camera_; }

    // ---- engine
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    std::unique_ptr<engine::Component> Clone() const override;
    void PrepareCapture() override;
    void PrepareOnWorker() override;
    void CaptureDone() override;

private:
    struct Prop {
        std::shared_ptr<const engine::Model3D> model;
        std::unique_ptr<engine::ModelInstance> instance;
        std::vector<engine::Material3D> materials;
        engine::Mesh3D rigid;  // primitives built once (the gas cylinder)
        bool fromPrimitives = false;
        bool visible = false;
    };

    bool Build();
    void BuildPlayer();
    void Release();
    void BuildGraph();
    void BuildQuad();
    void BuildBasket();
    void FindNeighbours();
    void HideQuad();
    bool RequiredClips() const;
    float ClipLength(LookClip clip) const;
    const ClipPtr& ClipFor(LookClip clip) const;

    bool PlayerPass(float dt, int& order, bool& motorPose, bool& fall, bool& bed);
    bool BotPass();
    void Sample(LookClip clip, const ClipChoice& choice, float dt);
    void PoseOnFoot(float dt, bool bed);
    void PoseMotor(float dt, bool pushing);
    bool PoseFall(int& order);
    engine::Vec3 MapArtPoint(engine::Vec2 art, bool riding) const;
    void SolveLeg(float side, engine::Vec3 peg, engine::Vec3 ground, float w);
    void ShiftModel(engine::Vec3 by);
    void PlaceProps(bool visible);
    void PlaceBedHead();
    void Show(int order);
    engine::Vec3 BonePosition(engine::HumanBone bone) const;
    std::optional<engine::Vec3> BoneIfAny(engine::HumanBone bone) const;
    float FacingSign() const;
    bool SpriteFlipped() const;

    // neighbours
    PlayerLocomotion2D* player_ = nullptr;
    PlayerSmoking* smoking_ = nullptr;
    PlayerHitReaction* hit_ = nullptr;
    PlayerDeathAnimation* death_ = nullptr;
    PlayerSleepUI* sleepUI_ = nullptr;
    LifeGameSession* session_ = nullptr;
    engine::SpriteRenderer* source_ = nullptr;
    PlayerPanicSource* panic_ = nullptr;
    PlayerBuskingSource* busking_ = nullptr;
    PlayerMotorFallSource* fall_ = nullptr;
    bool sourcesGiven_ = false;

    // the stage
    std::unique_ptr<engine::ModelInstance> instance_;
    std::vector<engine::Material3D> materials_;
    std::unique_ptr<engine::PoseMixer> mixer_;
    std::unique_ptr<engine::LayerMixer> layers_;
    std::unique_ptr<engine::AnimationGraph> graph_;
    // One player per clip, made with the look: switching clips allocates nothing. The duel and
    // scavenging clips come from outside and get theirs when they change.
    std::array<std::unique_ptr<engine::ClipPlayer>, kLookClipCount> pool_;
    std::array<engine::ClipPlayer*, 2> players_{};
    engine::ClipPlayer* PlayerFor(LookClip clip);
    std::unique_ptr<engine::ClipPlayer> smokePose_;
    engine::Scene3D scene_;
    engine::Camera3D camera_;
    engine::RasterTarget target_;
    engine::TexturePtr texture_;
    engine::Mat4 modelRoot_;
    Prop bag_;
    Prop cylinder_;
    Prop basket_;
    engine::Mat4 basketOffset_;  // from the chest bone
    bool bagShown_ = false;
    bool cylinderShown_ = false;
    bool bagErrorLogged_ = false;
    engine::Vec3 cylinderAt_;

    // the quad
    engine::MeshRenderer* quad_ = nullptr;
    engine::DynamicMeshPtr mesh_;

    // state
    LookClipBlend blend_;
    float currentTime_ = 0.0f;
    float clipRate_ = 1.0f;
    float StrideRate(LookClip clip, float fallback) const;
    ClipPtr duelClip_;
    ClipPtr scavengeClip_;
    float duelTime_ = 0.0f;
    float duelLift_ = 0.0f;
    float scavengeTime_ = 0.0f;
    float motorFeetBlend_ = 0.0f;
    std::optional<float> lastFacingYaw_;
    bool hidesSprite_ = false;
    bool built_ = false;
    std::string unavailable_;

    // bots
    engine::WorldCamera* ambientView_ = nullptr;
    int ambientSlot_ = 0;
    bool ambientMoving_ = false;
    bool ambientRunning_ = false;
    bool ambientSmoking_ = false;
    bool ambientModelUnavailable_ = false;
    float ambientPlaybackRate_ = 1.0f;
};

}  // namespace kv
