/*
 * Poses a humanoid model in a stage of its own, has it rendered to a texture and shows that on a
 * quad in place of the character's sprite, for the player and for street bots. A frame starts in
 * LateUpdate, which gives the sprite back first; PlayerPass or BotPass then picks a clip from the
 * game state, Sample blends it, and the motorbike code bends limbs on top. Show submits the
 * finished pose to the shared capture queue, and CaptureDone later receives the picture. Build
 * makes the instance, graph, camera and quad together and Release drops them together, so the
 * frame code first asks Available. When a pass declines the frame, the quad is hidden and the
 * sprite stays visible.
 */
#include "game/player/looks/TovanPlayerVisual.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/three/AvatarMask.h"
#include "engine/three/ModelMaterials3D.h"
#include "engine/three/Primitives3D.h"
#include "engine/three/TwoBoneIK.h"
#include "engine/world/Animator.h"
#include "engine/world/ExecutionOrder.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/effects/WalkingCigarette.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/looks/CharacterModels.h"
#include "game/player/looks/LookQuad.h"
#include "game/player/looks/MotorSaddle.h"
#include "game/player/poses/PlayerDeathAnimation.h"
#include "game/player/poses/PlayerHitReaction.h"
#include "game/room/KontrakanKitchen.h"

namespace kv {

using engine::HumanBone;
using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turns lengths on the stage into lengths on the quad; stride speed and the bed placement both
// need it.
constexpr float kScale = LookConstants::DisplayScale;

// The slots' clip names in the generated models.
constexpr std::array<const char*, kLookClipCount> kClipNames = {
    "idle",          "walk",           "run",          "smoke",
    "sleep",         "death",          "hit1",         "hit2",
    "requestMoney",  "motorKnockdown", "motorStandUp", "exhaustedIdle",
    "exhaustedWalk", "caughtPanic",    nullptr,        nullptr};

// The enum's value is the index into kClipNames, clips and pool_, so a clip added to LookClip
// needs its name at the same place in the table.
std::size_t Slot(LookClip clip) {
    return static_cast<std::size_t>(clip);
}

// The source interfaces are not components themselves, so each component is tried with a cast
// across to the interface. The first match wins; null means the object has no such part.
template <class T>
T* FindOn(const engine::GameObject& go) {
    for (std::size_t i = 0; i < go.componentCount(); ++i)
        if (auto* found = dynamic_cast<T*>(go.GetComponentAt(i)))
            return found;
    return nullptr;
}

engine::Material3D Flat(engine::Color color) {
    engine::Material3D m;
    m.baseColor = color;
    return m;
}

}  // namespace

// LateUpdate takes a sprite already forced off as a sign that another pass drew the character, so
// its place among the other components decides what it sees.
TovanPlayerVisual::TovanPlayerVisual() {
    SetExecutionOrder(engine::ExecutionOrder::kModelLook);
}

// The queue was handed a reference to this object, its scene, camera and target by Show, so a
// waiting capture must be called off before they go.
TovanPlayerVisual::~TovanPlayerVisual() {
    engine::CaptureQueue::Main().Withdraw(*this);
}

// Clips are looked up by name and a missing one stays null; whether that matters is decided by
// BuildPlayer, RequiredClips or the pose that wants it.
void TovanPlayerVisual::ConfigureModel(std::shared_ptr<const engine::Model3D> model) {
    characterModel = std::move(model);
    clips = {};
    if (characterModel)
        for (std::size_t i = 0; i < kClipNames.size(); ++i)
            if (kClipNames[i] != nullptr)
                clips[i] = characterModel->FindClip(kClipNames[i]);
    // While disabled nothing is built here, since OnEnable will do it. Bots are left to BotPass,
    // which builds them when they come on screen.
    if (isActiveAndEnabled() && !IsAmbient() && characterModel)
        BuildPlayer();
}

// Sources given here are kept even when null: the flag stops FindNeighbours from searching the
// object and overwriting them. They are plain pointers, so they must outlive this look or be
// replaced.
void TovanPlayerVisual::ConfigureSources(PlayerPanicSource* panic, PlayerBuskingSource* busking,
                                         PlayerMotorFallSource* fall) {
    panic_ = panic;
    busking_ = busking;
    fall_ = fall;
    sourcesGiven_ = true;
}

// ---- queries ----------------------------------------------------------------------------------

bool TovanPlayerVisual::Available() const {
    return isActiveAndEnabled() && built_ && graph_ != nullptr;
}

// For the player this answers from the game state, so it can be true before the first picture has
// arrived; for a bot it follows the quad, which HideQuad turns off when the bot leaves the screen.
bool TovanPlayerVisual::UsesModel() const {
    if (!Available() || source_ == nullptr || !source_->enabled())
        return false;
    if (IsAmbient())
        return quad_ != nullptr && quad_->enabled();
    return UsesPlayerModel();
}

// Without the panic clip this stays false even while he panics, so the choice of pose falls to the
// other states.
bool TovanPlayerVisual::ShowingPanic() const {
    return player_ != nullptr && player_->IsCaught() && panic_ != nullptr &&
           ClipFor(LookClip::Panic) != nullptr && panic_->IsPanicking();
}

bool TovanPlayerVisual::UsesPanicModel() const {
    return !IsAmbient() && UsesModel() && ShowingPanic();
}

// Both clips are asked for at once, so a fall begun on the model can also be finished on it. A
// missing fall source is not noticed here but in PoseFall, after which PlayerPass leaves the frame
// to the sprite.
bool TovanPlayerVisual::UsesMotorFall() const {
    return Available() && source_ != nullptr && source_->enabled() && player_ != nullptr &&
           player_->IsMotorOverturned() && ClipFor(LookClip::MotorKnockdown) != nullptr &&
           ClipFor(LookClip::MotorStandUp) != nullptr;
}

// Gathers the state for the rule that decides between model and sprite. It may call UsesMotorFall
// and ShowingPanic because neither asks UsesModel, which would lead back here without end.
bool TovanPlayerVisual::UsesPlayerModel() const {
    if (player_ == nullptr)
        return false;
    PlayerModelInputs in;
    in.motorFallShown = UsesMotorFall();
    in.duelOnly = duelOnly;
    in.hasDuelClip = duelClip_ != nullptr;
    in.caught = player_->IsCaught();
    in.hitReacting = hit_ != nullptr && hit_->IsReacting();
    in.showsHumanoidMotor = player_->ShowsHumanoidMotor();
    in.ridingAlive = player_->IsRidingMotor() && !player_->IsDead();
    in.pushing = player_->IsPushingMotor();
    in.overturned = player_->IsMotorOverturned();
    const engine::Animator* animator = player_->Animator();
    in.spriteAnimatorEnabled = animator != nullptr && animator->enabled();
    in.hasScavengeClip = scavengeClip_ != nullptr;
    in.deathPlaying = death_ != nullptr && death_->IsPlaying();
    in.sleeping = sleepUI_ != nullptr && sleepUI_->IsSleeping();
    in.showingPanic = ShowingPanic();
    // The namespace must be spelled out, as the member of the same name hides the free function.
    return kv::UsesPlayerModel(in);
}

// Half the quad's width, measured from its bounds so that the object's scale counts; 0 before the
// look is built.
float TovanPlayerVisual::DuelViewportPadding() const {
    if (quad_ == nullptr)
        return 0.0f;
    const engine::Bounds b = quad_->bounds();
    return b.size().x * 0.5f;
}

// The pose holds until the next call, and a null clip ends it. While it holds, PlaceProps is told
// to keep the hands empty, and the lift raises the quad, not the model on its stage.
void TovanPlayerVisual::SetDuelPose(ClipPtr pose, float time, float lift) {
    duelClip_ = std::move(pose);
    duelTime_ = time;
    duelLift_ = lift;
}

// Holds like the duel pose until a null clip is given. The caller advances the time; only the
// on-foot choice is given it.
void TovanPlayerVisual::SetScavengePose(ClipPtr pose, float time) {
    scavengeClip_ = std::move(pose);
    scavengeTime_ = time;
}

// Shares the source's model and clips rather than loading them again. Call it before the first
// frame, since the slot decides where Build puts the camera and lights.
void TovanPlayerVisual::ConfigureAmbient(const TovanPlayerVisual& source, engine::WorldCamera* view,
                                         int captureSlot) {
    // Kept one higher than given, so capture slot 0 becomes 1 and does not share the player's
    // place.
    ambientSlot_ = captureSlot + 1;
    ambientView_ = view;
    characterModel = source.characterModel;
    clips = {};
    // Exactly the four clips that BotPass can choose and RequiredClips demands; the other slots
    // stay null.
    for (LookClip c : {LookClip::Idle, LookClip::Walk, LookClip::Run, LookClip::Smoke})
        clips[Slot(c)] = source.clips[Slot(c)];
}

// Read by the next BotPass. Running counts only while moving, and smoking picks the smoking clip
// only while standing, though the puffing is passed on in both cases.
void TovanPlayerVisual::SetAmbientMotion(bool moving, bool running, bool smoking,
                                         float playbackRate) {
    ambientMoving_ = moving;
    ambientRunning_ = running;
    ambientSmoking_ = smoking;
    ambientPlaybackRate_ = playbackRate;
}

// Undoes only a hiding done by Show. Without the flag this would also bring back a sprite that
// another pass had turned off for its own reasons.
void TovanPlayerVisual::ReleaseSprite() {
    if (hidesSprite_ && source_ != nullptr)
        source_->SetForcedOff(false);
    hidesSprite_ = false;
}

// Bots stand in a row apart from the player: slot value 1 is 12 units along and 20 up, value 2 is
// 24 along. Build fixes the camera and lights here while the model is placed anew each frame, so a
// slot changed after Build would part the model from its camera.
Vec3 TovanPlayerVisual::StageOrigin() const {
    if (IsAmbient())
        return StagePosition + Vec3{12.0f * static_cast<float>(ambientSlot_), 20.0f, 0.0f};
    return StagePosition;
}

// The position is on the stage, not in the street, and is that of the last evaluated pose.
std::optional<Vec3> TovanPlayerVisual::BoneIfAny(HumanBone bone) const {
    if (instance_ == nullptr || instance_->Bone(bone) < 0)
        return std::nullopt;
    return instance_->WorldPosition(instance_->Bone(bone));
}

// A missing bone reads as the zero point, which looks like any other position; use BoneIfAny where
// the difference matters.
Vec3 TovanPlayerVisual::BonePosition(HumanBone bone) const {
    return BoneIfAny(bone).value_or(Vec3{});
}

// Both results are cleared first, so a caller that ignores the return value gets zeros rather than
// old values. The head goes from the stage to the quad's own space and from there into the street.
bool TovanPlayerVisual::TryGetRenderedHead(Vec3& position, int& sortingOrder) const {
    position = {};
    sortingOrder = 0;
    const std::optional<Vec3> local =
        RenderedHeadLocal(Available(), quad_ != nullptr && quad_->enabled(),
                          BoneIfAny(HumanBone::Head), StageOrigin());
    if (!local)
        return false;
    position = quad_->transform().TransformPoint(*local);
    sortingOrder = quad_->sortingOrder();
    return true;
}

// Finds where smoke starts, in street coordinates. Bones are read on the stage, SmokingAnchorLocal
// picks a point from them in the quad's space, and the quad's transform carries it into the world.
bool TovanPlayerVisual::TrySmokingAnchor(bool exhale, Vec3& origin) const {
    origin = {};
    if (instance_ == nullptr)
        return false;
    SmokingBones bones;
    bones.head = BoneIfAny(HumanBone::Head);
    // Rebuilt from the root's two axes so that modelScale drops out and the directions below have
    // length one.
    const Quat root = Quat::LookRotation(modelRoot_.MultiplyVector(Vec3::Forward()),
                                         modelRoot_.MultiplyVector(Vec3::Up()));
    bones.modelForward = root * Vec3::Forward();
    bones.modelUp = root * Vec3::Up();
    // Models name the grip node in either of two spellings. With neither, the grip stays empty and
    // the hands gathered below are what is left to go by.
    const int grip = instance_->model().FindNode("posRokok") >= 0
                         ? instance_->model().FindNode("posRokok")
                         : instance_->model().FindNode("posRoko");
    if (grip >= 0)
        bones.grip = instance_->WorldPosition(grip);
    bones.leftHand = BoneIfAny(HumanBone::LeftHand);
    bones.rightHand = BoneIfAny(HumanBone::RightHand);
    if (bones.leftHand)
        bones.leftHandForward =
            instance_->WorldRotation(instance_->Bone(HumanBone::LeftHand)) * Vec3::Forward();
    if (bones.rightHand)
        bones.rightHandForward =
            instance_->WorldRotation(instance_->Bone(HumanBone::RightHand)) * Vec3::Forward();
    const std::optional<Vec3> local = SmokingAnchorLocal(
        UsesModel(), exhale, bones, StageOrigin(), WalkingCigarette::TipOffset(SpriteFlipped()));
    if (!local || quad_ == nullptr)
        return false;
    origin = quad_->transform().TransformPoint(*local);
    return true;
}

bool TovanPlayerVisual::SpriteFlipped() const {
    return source_ != nullptr && source_->flipX();
}

// Mirrors the art's x coordinates and the rider's lean; the sprite's flip is the one record of the
// side he faces.
float TovanPlayerVisual::FacingSign() const {
    return SpriteFlipped() ? -1.0f : 1.0f;
}

// These two slots are filled by callers at run time and not from the model, so they live outside
// the clips array. The result may be a null clip.
const TovanPlayerVisual::ClipPtr& TovanPlayerVisual::ClipFor(LookClip clip) const {
    if (clip == LookClip::Duel)
        return duelClip_;
    if (clip == LookClip::Scavenge)
        return scavengeClip_;
    return clips[Slot(clip)];
}

// A missing clip counts as 0 seconds long, which is how ChooseOnFootClip is told of gaps.
float TovanPlayerVisual::ClipLength(LookClip clip) const {
    const ClipPtr& c = ClipFor(clip);
    return c ? c->length : 0.0f;
}

// The least that both the player and the bots need; BuildPlayer asks for more.
bool TovanPlayerVisual::RequiredClips() const {
    for (LookClip c : {LookClip::Idle, LookClip::Walk, LookClip::Run, LookClip::Smoke})
        if (clips[Slot(c)] == nullptr)
            return false;
    return true;
}

// ---- life cycle -------------------------------------------------------------------------------

void TovanPlayerVisual::FindNeighbours() {
    // These pointers are borrowed from the same object and any of them may be null; the code that
    // reads them treats a missing neighbour as a state that never happens.
    player_ = gameObject().GetComponent<PlayerLocomotion2D>();
    smoking_ = gameObject().GetComponent<PlayerSmoking>();
    hit_ = gameObject().GetComponent<PlayerHitReaction>();
    death_ = gameObject().GetComponent<PlayerDeathAnimation>();
    source_ = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sourcesGiven_) {
        panic_ = FindOn<PlayerPanicSource>(gameObject());
        busking_ = FindOn<PlayerBuskingSource>(gameObject());
        fall_ = FindOn<PlayerMotorFallSource>(gameObject());
    }
}

void TovanPlayerVisual::OnEnable() {
    FindNeighbours();
    // A bot is built the first time it is on screen; a player still waiting for his model is
    // built when it is given.
    if (!IsAmbient() && characterModel)
        BuildPlayer();
}

void TovanPlayerVisual::BuildPlayer() {
    // ConfigureModel can lead here while the neighbours are still unknown.
    if (player_ == nullptr)
        FindNeighbours();
    if (player_ == nullptr)
        return;
    // The player needs these four besides those in RequiredClips. The fall, panic and busking
    // clips are optional, as each is checked where it would be used.
    for (LookClip c : {LookClip::Sleep, LookClip::Death, LookClip::Hit1, LookClip::Hit2})
        if (clips[Slot(c)] == nullptr) {
            unavailable_ = std::string("the clip \"") + kClipNames[Slot(c)] + "\" is missing";
            return;
        }
    if (!Build())
        unavailable_ = "the model has no humanoid rig or lacks a clip";
}

// Runs after OnEnable has had its try at building, so a look that is still unavailable has its
// reason ready.
void TovanPlayerVisual::Start() {
    if (IsAmbient())
        return;
    if (!Available()) {
        // One line says why the street shows the sprite instead.
        std::string why = unavailable_;
        // The loader's own message says more than the missing model does, so it is preferred when
        // there is one.
        if (!characterModel) {
            const std::string error = CharacterModels::Error(CharacterModels::Player);
            why = error.empty() ? "no model was given" : error;
        }
        engine::Log::Warning("The player's 3D look is unavailable (" + why + "); the sprite stays.",
                             this);
    }
    // The sleep screen sits on the session's object and may not be there yet; PlayerPass looks
    // again until it finds it.
    session_ = LifeGameSession::FindInScene(gameObject().scene());
    sleepUI_ = session_ != nullptr ? session_->gameObject().GetComponent<PlayerSleepUI>() : nullptr;
}

// The sprite is given back here because LateUpdate, which does it otherwise, no longer runs on a
// disabled component.
void TovanPlayerVisual::OnDisable() {
    motorFeetBlend_ = 0.0f;
    ReleaseSprite();
    Release();
}

// Sizes the target ahead of Build, by the same rule Build uses; keep the two in step.
void TovanPlayerVisual::PrepareTarget() {
    if (!characterModel)
        return;
    const int size = IsAmbient() ? BotTextureSize : PlayerTextureSize;
    target_.Resize(size, size);
}

bool TovanPlayerVisual::Build() {
    // A rebuild starts from nothing, so no second quad is left behind, and a build that fails
    // below leaves the look unavailable rather than half old.
    Release();
    if (!characterModel || !RequiredClips() || !characterModel->IsHumanoid())
        return false;
    instance_ = std::make_unique<engine::ModelInstance>(characterModel);
    materials_ = engine::ToMaterials3D(*characterModel);
    BuildGraph();
    const Vec3 stage = StageOrigin();
    camera_ = engine::Camera3D{};
    // The camera stands 4 units in front of the model. With the near plane at 0.1 and the far one
    // at 7, it sees from 3.9 units before the model to 3 behind it.
    camera_.position = stage + Vec3{0.0f, LookConstants::CameraHeight, -4.0f};
    camera_.orthographic = true;
    // The orthographic size is half the picture's height, hence the halving.
    camera_.orthographicSize = LookConstants::CaptureSize * 0.5f;
    camera_.nearPlane = 0.1f;
    camera_.farPlane = 7.0f;
    const int size = IsAmbient() ? BotTextureSize : PlayerTextureSize;
    target_.Resize(size, size);
    scene_.instances.clear();
    // Room for the four things PrepareCapture can add: the person, the bag, the cylinder and the
    // basket.
    scene_.instances.reserve(4);
    // A key light high on the camera's left and a softer fill on its right, as a street lamp
    // and the sky would light him; the shaded side stays readable at phone size.
    scene_.lighting.ambient = {0.5f, 0.5f, 0.53f, 1.0f};
    scene_.lighting.points.clear();
    scene_.lighting.points.push_back(
        {stage + Vec3{-1.4f, 2.5f, -2.2f}, engine::Color::White(), 6.0f, 3.4f});
    scene_.lighting.points.push_back(
        {stage + Vec3{1.45f, 1.4f, -1.8f}, {1.0f, 0.96f, 0.9f, 1.0f}, 6.0f, 1.3f});
    BuildQuad();
    // Set last, since Available lets the frame code use everything made above.
    built_ = true;
    // The basket is an extra: if it cannot be made, the look is still complete.
    if (backBasket && !IsAmbient())
        BuildBasket();
    return true;
}

// Layer 0 is a two-slot mixer in which one clip fades into the next; layer 1 lays the smoking pose
// over the upper body alone, so he can smoke while his legs walk. It needs instance_, which the
// graph writes its pose into.
void TovanPlayerVisual::BuildGraph() {
    const engine::Model3D& model = *characterModel;
    mixer_ = std::make_unique<engine::PoseMixer>(model, 2);
    layers_ = std::make_unique<engine::LayerMixer>(model, 2);
    layers_->Connect(0, mixer_.get());
    layers_->SetWeight(0, 1.0f);
    smokePose_ = std::make_unique<engine::ClipPlayer>(model, clips[Slot(LookClip::Smoke)]);
    // Players stand still on their own: Sample sets each time by hand, and a speed would advance
    // the clip a second time.
    smokePose_->SetSpeed(0.0f);
    layers_->Connect(1, smokePose_.get());
    layers_->SetMask(1, engine::AvatarMask::UpperBody());
    layers_->SetWeight(1, 0.0f);
    graph_ = std::make_unique<engine::AnimationGraph>(*instance_);
    graph_->SetOutput(layers_.get());
    players_ = {};
    pool_ = {};
    // Slots without a clip stay empty, among them the duel and scavenge poses, whose players
    // PlayerFor makes on demand.
    for (std::size_t i = 0; i < pool_.size(); ++i)
        if (clips[i] != nullptr) {
            pool_[i] = std::make_unique<engine::ClipPlayer>(model, clips[i]);
            pool_[i]->SetSpeed(0.0f);
        }
    // The blend's record of its slots must match the empty mixer. If it still believed a clip was
    // in place, Sample would reach for a player that is not there.
    blend_.Reset();
}

void TovanPlayerVisual::BuildQuad() {
    engine::GameObject& go = engine::GameObject::Create(
        IsAmbient() ? "Bot 3D Visual" : "Player 3D Visual", &gameObject());
    // The quad belongs to the child object, so the pointer here is borrowed; Release destroys that
    // object.
    quad_ = &LookQuad::Build(go, mesh_, source_);
}

void TovanPlayerVisual::BuildBasket() {
    basket_.model = CharacterModels::Load("BackBasket");
    if (!basket_.model || instance_->Bone(HumanBone::Hips) < 0 ||
        instance_->Bone(HumanBone::Head) < 0)
        return;
    basket_.instance = std::make_unique<engine::ModelInstance>(basket_.model);
    basket_.materials = engine::ToMaterials3D(*basket_.model);
    // Measured once in the standing pose: behind the back, between hips and head.
    engine::ClipPlayer* idle = pool_[Slot(LookClip::Idle)].get();
    // The look's own mixer is borrowed to stand the model in its idle pose. The root is set to
    // identity, so the hips and head are measured at the model's own size, without stage offset or
    // turn.
    idle->SetTime(0.0f);
    mixer_->Connect(0, idle);
    mixer_->SetWeight(0, 1.0f);
    instance_->SetRootTransform(Mat4::Identity());
    graph_->Evaluate(0.0f);
    const Vec3 hips = BonePosition(HumanBone::Hips);
    const Vec3 head = BonePosition(HumanBone::Head);
    const float span = engine::Distance(hips, head);
    // Midway between hips and head and 0.42 of their distance behind. With hips at 1.0 and head at
    // 1.6 the span is 0.6, which puts it 1.3 high and about 0.25 back.
    const Vec3 at = (hips + head) * 0.5f - Vec3::Forward() * (0.42f * span);
    const int chest = instance_->Bone(HumanBone::Chest) >= 0 ? instance_->Bone(HumanBone::Chest)
                                                             : instance_->Bone(HumanBone::Spine);
    // Makes the basket 1.53 times as tall as the span: a span of 0.6 gives a scale of about 1.5
    // and a height of about 0.92.
    const float scale = 1.53f * span / 0.61f;  // the basket model stands 0.61 tall
    // Stored relative to the chest bone. PrepareCapture multiplies it by the chest's current
    // place, so the basket leans and turns with the back.
    basketOffset_ = instance_->World(chest).Inverse() * Mat4::Translation(at) *
                    Mat4::Scale({scale, scale, scale});
    // The mixer is handed back empty to agree with the reset blend; otherwise the idle pose would
    // linger in slot 0.
    mixer_->Connect(0, nullptr);
    mixer_->SetWeight(0, 0.0f);
    blend_.Reset();
}

void TovanPlayerVisual::Release() {
    // First of all, because a waiting capture refers to the scene, instances and target taken
    // apart below.
    engine::CaptureQueue::Main().Withdraw(*this);
    if (quad_ != nullptr)
        engine::Destroy(&quad_->gameObject());
    quad_ = nullptr;
    mesh_.reset();
    // Taken down from the output inward: the graph points at the layers, the layers at the mixer,
    // and the mixer at players owned by the pool.
    graph_.reset();
    layers_.reset();
    mixer_.reset();
    players_ = {};
    pool_ = {};
    smokePose_.reset();
    instance_.reset();
    bag_ = Prop{};
    cylinder_ = Prop{};
    basket_ = Prop{};
    scene_.instances.clear();
    // With no texture, the first picture after the next Build counts as new again and CaptureDone
    // turns the fresh quad on.
    texture_.reset();
    blend_.Reset();
    built_ = false;
    bagShown_ = cylinderShown_ = false;
}

// The waiting capture is called off too, or its first picture would switch the quad back on. The
// texture is kept, so Show can put the last picture up at once when he returns.
void TovanPlayerVisual::HideQuad() {
    engine::CaptureQueue::Main().Withdraw(*this);
    if (quad_ != nullptr)
        quad_->SetEnabled(false);
}

// ---- the frame --------------------------------------------------------------------------------

void TovanPlayerVisual::LateUpdate() {
    // Must come before anything reads forcedOff. If last frame's own hiding were still in force,
    // PlayerPass would take it for another pass's work and drop the model on the next frame.
    ReleaseSprite();
    if (IsAmbient()) {
        BotPass();
        return;
    }
    if (!Available())
        return;
    const float dt = std::max(0.0f, engine::Time::deltaTime());
    int order = 0;
    bool motorPose = false, fall = false, bed = false;
    // On refusal the sprite is already visible again from the first step, so hiding the quad is
    // all that is left to do.
    if (!PlayerPass(dt, order, motorPose, fall, bed)) {
        motorFeetBlend_ = 0.0f;
        HideQuad();
        return;
    }
    const bool alive = player_ != nullptr && !player_->IsDead();
    // Props are carried only on foot, alive and outside a duel. This follows the posing because it
    // reads the hand bones.
    PlaceProps(!motorPose && !fall && !bed && duelClip_ == nullptr && alive);
    // Reads the head of the finished pose and replaces the quad position that PlayerPass set.
    if (bed)
        PlaceBedHead();
    // Comes last, since it submits whatever pose and props stand at this point.
    Show(order);
}

// Chooses and applies the player's pose, reporting through its parameters which kind it was. A
// false return means the sprite keeps this frame, and the caller should not rely on the flags
// then.
bool TovanPlayerVisual::PlayerPass(float dt, int& order, bool& motorPose, bool& fall, bool& bed) {
    if (sleepUI_ == nullptr && session_ != nullptr)
        sleepUI_ = session_->gameObject().GetComponent<PlayerSleepUI>();  // added after the start
    if (source_ == nullptr || player_ == nullptr || !UsesPlayerModel() || !source_->enabled())
        return false;
    motorPose = player_->ShowsHumanoidMotor();
    fall = UsesMotorFall();
    bed = sleepUI_ != nullptr && sleepUI_->IsSleepingInBed();
    if (source_->forcedOff() && !motorPose && !fall)
        return false;  // another pass drew him this frame
    // Off the bike the feet go back to the pegs at once, so the next ride does not begin with a
    // foot halfway to the road.
    if (!motorPose)
        motorFeetBlend_ = 0.0f;
    FacingInputs facing;
    facing.bedPose = bed;
    facing.motorPose = motorPose;
    facing.motorFall = fall;
    facing.hasDuelClip = duelClip_ != nullptr;
    facing.flipped = SpriteFlipped();
    facing.fourWayFacing = fourWayFacing;
    facing.movementInput = player_->MovementInput();
    const float yaw = FacingYaw(facing, lastFacingYaw_);
    modelRoot_ =
        Mat4::TRS(StageOrigin(), Quat::AngleAxis(yaw, Vec3::Up()), Vec3::One() * modelScale);
    instance_->SetRootTransform(modelRoot_);
    // The quad is a child, so the parent's scale is divided out: a lift of 0.5 under a scale of 2
    // becomes 0.25 locally and 0.5 in the street. The floor of 0.01 guards against a zero or
    // negative scale.
    const float scaleY = std::max(0.01f, transform().localScale().y);
    // Set each frame even without a lift, which also clears what a fall or the bed did to the
    // position earlier.
    quad_->transform().SetLocalPosition(Vec3::Up() * (duelLift_ / scaleY));
    order = source_->sortingOrder();
    // The motorbike is tested before the fall, so it wins if both are reported.
    if (motorPose) {
        PoseMotor(dt, player_->IsPushingMotor());
        // A rider gets an order of his own relative to the bike; when pushing he keeps the
        // sprite's.
        if (!player_->IsPushingMotor())
            order += LookConstants::RidingOrderOffset;
    } else if (fall) {
        if (!PoseFall(order))
            return false;
    } else {
        PoseOnFoot(dt, bed);
    }
    return true;
}

// Collects the state of all neighbours, with harmless values for the missing ones, and lets
// ChooseOnFootClip rank them. Which state wins over which is therefore decided there and not by
// the order here.
void TovanPlayerVisual::PoseOnFoot(float dt, bool bed) {
    OnFootInputs in;
    in.hasDuelClip = duelClip_ != nullptr;
    in.duelTime = duelTime_;
    in.deathPlaying = death_ != nullptr && death_->IsPlaying();
    in.deathPoseTime = death_ != nullptr ? death_->PoseTime() : 0.0f;
    in.deathDuration = death_ != nullptr ? death_->Duration() : 0.0f;
    in.sleeping = sleepUI_ != nullptr && sleepUI_->IsSleeping();
    in.sleepElapsed = sleepUI_ != nullptr ? sleepUI_->RealElapsed() : 0.0f;
    in.hitReacting = hit_ != nullptr && hit_->IsReacting();
    in.hitAlternate = hit_ != nullptr && hit_->UseAlternateClip();
    in.hitElapsed = hit_ != nullptr ? hit_->Elapsed() : 0.0f;
    in.hitClipLength = hit_ != nullptr ? hit_->ClipLength() : 0.0f;
    in.showingPanic = ShowingPanic();
    in.panicElapsed = panic_ != nullptr ? panic_->PanicElapsed() : 0.0f;
    in.performing = busking_ != nullptr && ClipFor(LookClip::RequestMoney) != nullptr &&
                    busking_->IsPerforming();
    in.performanceTime = busking_ != nullptr ? busking_->PerformanceTime() : 0.0f;
    in.hasScavengeClip = scavengeClip_ != nullptr;
    in.scavengeTime = scavengeTime_;
    in.exhausted = player_->IsExhausted();
    // Compares squared length with a squared threshold, so a tiny stick movement still counts as
    // standing.
    in.moving = player_->MovementInput().SqrMagnitude() > LookConstants::MovingSqr;
    in.running = player_->IsRunning();
    in.showingSmoking = smoking_ != nullptr && smoking_->IsShowingSmoking();
    in.staminaMultiplier = player_->StaminaSpeedMultiplier();
    in.bedPose = bed;
    LookClipLengths lengths{};
    for (int i = 0; i < kLookClipCount; ++i)
        lengths[static_cast<std::size_t>(i)] = ClipLength(static_cast<LookClip>(i));
    ClipChoice choice = ChooseOnFootClip(in, lengths);
    // A pose with a fixed time is driven by its own clock; the others get a rate matched to the
    // ground where the clip has a known speed.
    if (!choice.fixedTime)
        choice.rate = StrideRate(choice.clip, choice.rate);
    Sample(choice.clip, choice, dt);
}

// Ties the steps to the body's real speed so that the feet do not slide. Clips other than the
// three gaits keep the fallback, as does a gait with no speed given or a player without a body.
float TovanPlayerVisual::StrideRate(LookClip clip, float fallback) const {
    float clipSpeed = 0.0f;
    if (clip == LookClip::Walk)
        clipSpeed = walkGroundSpeed;
    else if (clip == LookClip::Run)
        clipSpeed = runGroundSpeed;
    else if (clip == LookClip::ExhaustedWalk)
        clipSpeed = exhaustedWalkGroundSpeed;
    const engine::Rigidbody2D* body = player_ != nullptr ? player_->Body() : nullptr;
    if (clipSpeed <= 0.0f || body == nullptr)
        return fallback;
    // The larger he is drawn, the more ground one stride covers: a clip made for 1.2 units a
    // second, drawn 1.5 times as large, covers 1.8. The absolute value keeps a mirrored object
    // from giving a negative size.
    const float drawn = modelScale * kScale * std::fabs(transform().lossyScale().x);
    return StrideLockedRate(body->velocity().Magnitude(), clipSpeed, drawn, fallback);
}

// The one way a clip reaches the model. The blend decides slot, time and weights; this carries
// them out on the mixer and evaluates once, after which bone positions are current.
void TovanPlayerVisual::Sample(LookClip clip, const ClipChoice& choice, float dt) {
    const ClipPtr& next = ClipFor(clip);
    // With no clip the model keeps the pose it had.
    if (!next)
        return;
    clipRate_ = choice.rate;
    const LookClipBlend::Frame f =
        blend_.Step(clip, choice, dt, next->length, ClipLength(LookClip::Smoke));
    if (f.changed) {
        // The old player is let go before the new one is connected; the other way round, a slot
        // being reused would lose the clip just put in.
        if (f.droppedSlot >= 0) {
            mixer_->Connect(f.droppedSlot, nullptr);
            players_[static_cast<std::size_t>(f.droppedSlot)] = nullptr;
        }
        players_[static_cast<std::size_t>(f.slot)] = PlayerFor(clip);
        mixer_->Connect(f.slot, players_[static_cast<std::size_t>(f.slot)]);
    }
    players_[static_cast<std::size_t>(f.slot)]->SetTime(f.time);
    currentTime_ = f.time;
    mixer_->SetWeight(f.slot, f.weight);
    // The outgoing clip gets the rest of the weight: 0.3 for the new one leaves 0.7. An empty slot
    // gets none.
    mixer_->SetWeight(1 - f.slot,
                      players_[static_cast<std::size_t>(1 - f.slot)] ? 1.0f - f.weight : 0.0f);
    smokePose_->SetTime(f.smokeTime);
    layers_->SetWeight(1, f.smokeWeight);
    // Zero seconds, because all times were set by hand above and only the pose is wanted.
    graph_->Evaluate(0.0f);
}

// Players are kept per slot and used again. Duel and scavenge slots can hold a different clip from
// one request to the next, so a player whose clip is not the wanted one is replaced.
engine::ClipPlayer* TovanPlayerVisual::PlayerFor(LookClip clip) {
    std::unique_ptr<engine::ClipPlayer>& p = pool_[Slot(clip)];
    const ClipPtr& wanted = ClipFor(clip);
    if (p == nullptr || p->clip() != wanted) {
        p = std::make_unique<engine::ClipPlayer>(*characterModel, wanted);
        p->SetSpeed(0.0f);
    }
    return p.get();
}

// ---- the motorbike ----------------------------------------------------------------------------

Vec3 TovanPlayerVisual::MapArtPoint(Vec2 art, bool riding) const {
    // Carries a point of the bike's artwork to the stage, by way of the world and this object's
    // own space. Riding goes through the artwork's transform, pushing through the player's. The
    // art's x is mirrored with his facing: 0.8 becomes -0.8 when flipped.
    const engine::Transform& t = riding ? player_->MotorArtTransform() : player_->transform();
    const Vec3 world = t.TransformPoint({art.x * FacingSign(), art.y, 0.0f});
    const Vec3 local = transform().InverseTransformPoint(world);
    return QuadToStage(local, StageOrigin());
}

// The move is applied in front of the root, so it is in stage units whatever his turn or scale.
// The world matrices are refreshed because the limb solving that follows reads bone positions.
void TovanPlayerVisual::ShiftModel(Vec3 by) {
    modelRoot_ = Mat4::Translation(by) * modelRoot_;
    instance_->SetRootTransform(modelRoot_);
    instance_->UpdateWorld();
}

// Fits the model to the bike in a fixed order: base clip, then the whole body by the hips, then
// legs, lean and hands. Each step moves what the later ones hang from, so they cannot be swapped.
void TovanPlayerVisual::PoseMotor(float dt, bool pushing) {
    const Vec2 grip = player_->HumanoidMotorGrip();
    if (pushing) {
        motorFeetBlend_ = 0.0f;
        const bool moving = player_->MovementInput().SqrMagnitude() > LookConstants::MovingSqr;
        ClipChoice c;
        c.clip = moving ? LookClip::Walk : LookClip::Idle;
        c.rate = StrideRate(c.clip, player_->StaminaSpeedMultiplier());
        Sample(c.clip, c, dt);
        const Vec3 target = MapArtPoint({grip.x - MotorSaddle::PushHipsBehindGrip, grip.y}, false);
        const Vec3 hips = BonePosition(HumanBone::Hips);
        // Only sideways, so the walking feet keep their height on the ground.
        ShiftModel({target.x - hips.x, 0.0f, 0.0f});
    } else {
        ClipChoice c;
        c.clip = LookClip::Idle;
        // A still pose set without a fade gives the limb solving the same start each frame; a
        // half-faded walk would shake the rider.
        c.fixedTime = true;
        c.atOnce = true;
        Sample(c.clip, c, dt);
        const MotorSaddle seatAt = MotorSaddle::For(player_->ActiveMotor(), grip);
        const Vec2 saddle = seatAt.saddle;
        const Vec3 seat = MapArtPoint({saddle.x + 0.57f, saddle.y + 0.09f}, true);
        // Here the height is matched too, as the seat and not the ground carries him.
        ShiftModel(seat - BonePosition(HumanBone::Hips));
        const Vec3 peg = MapArtPoint({grip.x * 0.48f, saddle.y - seatAt.pegDrop}, true);
        const Vec3 ground = MapArtPoint({saddle.x + 0.57f, 0.0f}, true);
        // Moves gradually toward the road while the bike rests and back to the pegs when it rolls;
        // the smoothed value is what the leg uses.
        motorFeetBlend_ = StepMotorFeet(motorFeetBlend_, player_->MotorAtRest(), dt);
        const float w = SmoothWeight(motorFeetBlend_);
        // At rest only the foot on the viewer's side goes down to the road; the far one keeps
        // to its peg behind the frame. Both down, the far leg crossed the bike's side panel.
        const bool rightNear = modelRoot_.MultiplyVector(Vec3::Right()).z < 0.0f;
        // The camera looks from negative z, so the right side is the near one when it points that
        // way. Weight 0 keeps a foot on its peg and 1 puts it on the road.
        SolveLeg(-1.0f, peg, ground, rightNear ? 0.0f : w);
        SolveLeg(1.0f, peg, ground, rightNear ? w : 0.0f);
    }
    // Lean into the bar, then both hands on the grip.
    const int chest = instance_->Bone(HumanBone::Chest) >= 0 ? instance_->Bone(HumanBone::Chest)
                                                             : instance_->Bone(HumanBone::Spine);
    // A negative turn about z tips the chest toward positive x, so the sign follows his facing: 16
    // degrees forward when riding, 11 when pushing.
    const float lean = (pushing ? 11.0f : 16.0f) * -FacingSign();
    // Before the arms, because turning the chest carries the shoulders along and would pull solved
    // hands off the grip.
    instance_->SetWorldRotation(
        chest, Quat::AngleAxis(lean, Vec3::Forward()) * instance_->WorldRotation(chest));
    const Vec3 hand = MapArtPoint(grip, !pushing);
    const Vec3 right = modelRoot_.MultiplyVector(Vec3::Right()).Normalized();
    // Each hand goes 0.18 to its own side of the grip point, and the hint bends the elbow down and
    // slightly outward. A model lacking one of the three bones keeps that arm as animated.
    const auto arm = [&](HumanBone upper, HumanBone lower, HumanBone end, float side) {
        if (instance_->Bone(upper) < 0 || instance_->Bone(lower) < 0 || instance_->Bone(end) < 0)
            return;
        engine::SolveTwoBoneIK(*instance_, instance_->Bone(upper), instance_->Bone(lower),
                               instance_->Bone(end), hand + right * (0.18f * side),
                               right * (0.25f * side) - Vec3::Up());
    };
    arm(HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand, -1.0f);
    arm(HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand, 1.0f);
}

// Side is -1 for the left leg and 1 for the right; w runs from 0 on the peg to 1 on the ground.
void TovanPlayerVisual::SolveLeg(float side, Vec3 peg, Vec3 ground, float w) {
    const bool left = side < 0.0f;
    const int thigh = instance_->Bone(left ? HumanBone::LeftUpperLeg : HumanBone::RightUpperLeg);
    const int knee = instance_->Bone(left ? HumanBone::LeftLowerLeg : HumanBone::RightLowerLeg);
    const int foot = instance_->Bone(left ? HumanBone::LeftFoot : HumanBone::RightFoot);
    if (thigh < 0 || knee < 0 || foot < 0)
        return;
    const Vec3 t = instance_->WorldPosition(thigh);
    // The leg's full reach, summed over both bones while still unsolved, for example 0.45 and 0.43
    // giving 0.88. RiderLeg needs it to judge the goal against what the leg can cover.
    const float length =
        engine::Distance(t, instance_->WorldPosition(knee)) +
        engine::Distance(instance_->WorldPosition(knee), instance_->WorldPosition(foot));
    const Vec3 right = modelRoot_.MultiplyVector(Vec3::Right()).Normalized();
    const Vec3 forward = modelRoot_.MultiplyVector(Vec3::Forward()).Normalized();
    const RiderLegGoal g =
        RiderLeg(peg, ground, t, instance_->FootSoleHeight(left), length, right, forward, side, w);
    // Taken before the solving, which turns the foot along with the shin. Afterwards w brings this
    // rotation back, fully for a foot standing on the road and not at all on the peg.
    const Quat animated = instance_->WorldRotation(foot);
    engine::SolveTwoBoneIK(*instance_, thigh, knee, foot, g.goal, g.hint);
    instance_->SetWorldRotation(foot, engine::Slerp(instance_->WorldRotation(foot), animated, w));
}

// Turns the fall's fractions into clip times, so the animation lasts as long as the fall does
// whatever the clip's length.
bool TovanPlayerVisual::PoseFall(int& order) {
    RiderFall f;
    if (fall_ == nullptr || !fall_->TryGetRiderFall(f))
        return false;
    ClipChoice c;
    c.fixedTime = true;
    c.atOnce = true;
    // Getting up takes over as soon as it is above 0. A recovery of 0.25 in a clip of 2 seconds
    // shows the pose at 0.5.
    if (f.recovery > 0.0f) {
        c.clip = LookClip::MotorStandUp;
        c.time = f.recovery * ClipLength(LookClip::MotorStandUp);
    } else {
        c.clip = LookClip::MotorKnockdown;
        c.time = f.progress * ClipLength(LookClip::MotorKnockdown);
    }
    Sample(c.clip, c, 0.0f);
    // The thrown rider lies away from the player's object, so the quad is set in world
    // coordinates, over the local position from PlayerPass.
    quad_->transform().SetPosition(f.position);
    order = f.sortingOrder + 1;
    return true;
}

// ---- props, bed, drawing ----------------------------------------------------------------------

void TovanPlayerVisual::PlaceProps(bool visible) {
    // Cleared before the early return, so a model without hands, or a game without a session,
    // never shows a prop left from the last frame.
    bagShown_ = cylinderShown_ = false;
    const bool hands =
        instance_->Bone(HumanBone::LeftHand) >= 0 && instance_->Bone(HumanBone::RightHand) >= 0;
    if (session_ == nullptr || !hands)
        return;
    const RentalGameState& record = session_->State();
    bagShown_ = visible && KontrakanKitchen::HasGroceries(record.inventory);
    cylinderShown_ = visible && record.kitchen.cylinderCarried;
    // Loaded the first time it is carried and then kept. If loading fails the bag is simply not
    // drawn, and the flag holds the log to one line although the load is asked for again.
    if (bagShown_ && !bag_.instance && !bag_.model) {
        bag_.model = CharacterModels::Load("BlackShoppingBag");
        if (bag_.model) {
            bag_.instance = std::make_unique<engine::ModelInstance>(bag_.model);
            bag_.materials = engine::ToMaterials3D(*bag_.model);
        } else if (!bagErrorLogged_) {
            engine::Log::Error(BagMissingError, this);
            bagErrorLogged_ = true;
        }
    }
    // Built once, because the parts are appended to the same mesh and a second pass would double
    // them. Release clears the prop and with it this flag.
    if (cylinderShown_ && !cylinder_.fromPrimitives) {
        // A 3 kg "melon" cylinder: green body, foot ring and a handle of three bars.
        using engine::Primitives3D;
        const engine::Mesh3D capsule = Primitives3D::Capsule(16, 4);
        const engine::Mesh3D cylinder = Primitives3D::Cylinder(16);
        const engine::Mesh3D cube = Primitives3D::Cube();
        Primitives3D::Append(cylinder_.rigid, capsule,
                             Mat4::TRS({0, -0.21f, 0}, Quat::Identity(), {0.28f, 0.18f, 0.28f}));
        Primitives3D::Append(cylinder_.rigid, cylinder,
                             Mat4::TRS({0, -0.36f, 0}, Quat::Identity(), {0.22f, 0.025f, 0.22f}));
        Primitives3D::Append(cylinder_.rigid, cube,
                             Mat4::TRS({0, -0.025f, 0}, Quat::Identity(), {0.14f, 0.036f, 0.055f}));
        for (float x : {-0.052f, 0.052f})
            Primitives3D::Append(
                cylinder_.rigid, cube,
                Mat4::TRS({x, -0.075f, 0}, Quat::Identity(), {0.033f, 0.09f, 0.052f}));
        cylinder_.materials = {Flat({0.24f, 0.55f, 0.28f, 1.0f})};
        cylinder_.fromPrimitives = true;
    }
    const Vec3 rightHand = BonePosition(HumanBone::RightHand);
    const Vec3 leftHand = BonePosition(HumanBone::LeftHand);
    if (bagShown_ && bag_.instance) {
        // A quarter turn either way, following his facing, so the bag is mirrored with him.
        bag_.instance->SetRootTransform(
            Mat4::Translation(rightHand) *
            Mat4::Rotation(Quat::AngleAxis(SpriteFlipped() ? -90.0f : 90.0f, Vec3::Up())));
        bag_.instance->UpdateWorld();
    }
    cylinder_.visible = cylinderShown_;
    if (cylinderShown_)
        cylinder_.instance.reset();  // rigid mesh placed through the scene entry
    // The bag has first claim on the right hand; the cylinder moves to the left only when both are
    // carried.
    cylinderAt_ = bagShown_ ? leftHand : rightHand;
}

void TovanPlayerVisual::PlaceBedHead() {
    if (sleepUI_ == nullptr || instance_->Bone(HumanBone::Head) < 0)
        return;
    const Vec3 p = transform().InverseTransformPoint(sleepUI_->BedPillowPosition());
    const Vec3 head = BonePosition(HumanBone::Head);
    const Vec3 stage = StageOrigin();
    // Shifts the quad so that the drawn head lands on the pillow. With a display scale of 2, a
    // pillow at (2, 1) and a head 0.5 along and 0.8 up from the stage's origin, the quad goes to
    // (1, -0.6).
    quad_->transform().SetLocalPosition(
        {p.x - (head.x - stage.x) * kScale, p.y - (head.y - stage.y) * kScale, 0.0f});
}

// Puts the latest picture on the quad, asks for the next one and hides the sprite. The quad takes
// layer and colour from the sprite, so tints and fades made there carry over to the model.
void TovanPlayerVisual::Show(int order) {
    quad_->SetSortingLayer(source_->sortingLayer());
    quad_->SetSortingOrder(order);
    engine::MaterialPropertyBlock block;
    block.SetMainTexture(texture_);
    block.SetColor(source_->color());
    quad_->SetPropertyBlock(std::move(block));
    // Without a texture the quad is left as it was; CaptureDone turns it on with the first
    // picture.
    quad_->SetEnabled(texture_ != nullptr || quad_->enabled());
    engine::CaptureQueue::Main().Submit(*this, scene_, camera_, target_);
    if (!source_->forcedOff()) {
        // The flag is set only when the hiding was done here, which is what lets ReleaseSprite
        // leave other passes' work alone.
        source_->SetForcedOff(true);
        hidesSprite_ = true;
    }
}

// The list is made afresh for each capture, since props come and go. Its entries point into the
// instances and props of this look, which must stay alive until the capture is done or withdrawn.
void TovanPlayerVisual::PrepareCapture() {
    scene_.instances.clear();
    if (instance_ == nullptr)
        return;
    scene_.instances.push_back(engine::ToMeshInstance3D(*instance_, materials_));
    if (bagShown_ && bag_.instance)
        scene_.instances.push_back(engine::ToMeshInstance3D(*bag_.instance, bag_.materials));
    if (cylinderShown_ && cylinder_.fromPrimitives) {
        engine::MeshInstance3D m;
        m.mesh = &cylinder_.rigid;
        m.model = Mat4::Translation(cylinderAt_);
        m.materials = cylinder_.materials;
        scene_.instances.push_back(m);
    }
    const int chest = instance_->Bone(HumanBone::Chest);
    if (basket_.instance && chest >= 0) {
        // The basket is placed here and not with the other props, so it takes the chest as it
        // stands after all posing.
        basket_.instance->SetRootTransform(instance_->World(chest) * basketOffset_);
        basket_.instance->UpdateWorld();
        scene_.instances.push_back(engine::ToMeshInstance3D(*basket_.instance, basket_.materials));
    }
}

// Limited to skinning this look's own instances, without touching the quad or other game objects.
// The cylinder is a rigid mesh and needs none.
void TovanPlayerVisual::PrepareOnWorker() {
    if (instance_ == nullptr)
        return;
    instance_->Skin();
    if (bagShown_ && bag_.instance)
        bag_.instance->Skin();
    if (basket_.instance)
        basket_.instance->Skin();
}

void TovanPlayerVisual::CaptureDone() {
    static const std::string playerName = "Player Character";
    static const std::string botName = "Ambient Character";
    // Noted before the update, which fills texture_ and would hide that this was the first
    // picture.
    const bool made = texture_ == nullptr;
    target_.UpdateTexture(texture_, IsAmbient() ? botName : playerName);
    // Show ran while there was no texture, so the quad's block still lacks it; it is put in here
    // rather than waiting for the next frame.
    if (made && quad_ != nullptr && texture_ != nullptr) {
        engine::MaterialPropertyBlock block = quad_->propertyBlock();
        block.SetMainTexture(texture_);
        quad_->SetPropertyBlock(std::move(block));
        quad_->SetEnabled(true);
    }
}

// ---- bots -------------------------------------------------------------------------------------

bool TovanPlayerVisual::BotPass() {
    // The result tells whether the model drew the bot this frame. On false the sprite stays,
    // LateUpdate having released it already.
    if (source_ == nullptr)
        return false;
    bool onScreen = source_->enabled() && !source_->forcedOff() && ambientView_ != nullptr;
    if (onScreen) {
        // Half the view's width plus the quad's own half width, so a bot is drawn until its last
        // edge is gone. With 10 to each side and a reach of 1, one at 10.8 from the centre still
        // counts.
        const float half = ambientView_->orthographicSize * ambientView_->aspect();
        const float reach = transform().localScale().x * LookConstants::QuadHalfWidth;
        onScreen = std::fabs(transform().position().x - ambientView_->transform().position().x) <=
                   half + reach;
    }
    if (onScreen && !Available() && !ambientModelUnavailable_) {
        if (!Build())
            ambientModelUnavailable_ = true;  // never tried again
    }
    if (!Available())
        return false;
    // Only the picture is given up; the built model is kept for when the bot comes back.
    if (!onScreen) {
        HideQuad();
        return false;
    }
    FacingInputs facing;
    facing.flipped = SpriteFlipped();
    facing.isPlayer = false;
    const float yaw = FacingYaw(facing, lastFacingYaw_);
    modelRoot_ =
        Mat4::TRS(StageOrigin(), Quat::AngleAxis(yaw, Vec3::Up()), Vec3::One() * modelScale);
    instance_->SetRootTransform(modelRoot_);
    ClipChoice c;
    c.clip = ambientMoving_ ? (ambientRunning_ ? LookClip::Run : LookClip::Walk)
                            : (ambientSmoking_ ? LookClip::Smoke : LookClip::Idle);
    // Bots take the rate from their driver instead of StrideRate.
    c.rate = ambientPlaybackRate_;
    c.puffing = ambientSmoking_;
    Sample(c.clip, c, std::max(0.0f, engine::Time::deltaTime()));
    Show(source_->sortingOrder());
    return true;
}

// Copies the settings but nothing built, as instance, graph and quad belong to one object; the
// copy makes its own when enabled. Sources, poses and the bot's slot and view are not carried over
// and have to be given again.
std::unique_ptr<engine::Component> TovanPlayerVisual::Clone() const {
    auto copy = std::make_unique<TovanPlayerVisual>();
    copy->characterModel = characterModel;
    copy->modelScale = modelScale;
    copy->duelOnly = duelOnly;
    copy->fourWayFacing = fourWayFacing;
    copy->backBasket = backBasket;
    copy->clips = clips;
    return copy;
}

}  // namespace kv
