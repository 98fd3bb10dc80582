/*
 * Shows a street walker or a hopping ghost as a small rendered 3D figure in place of its sprite.
 * SelectModel picks a model and builds its instance and graph; each LateUpdate then decides
 * visibility, poses the figure and submits a capture, whose finished texture CaptureDone puts on
 * the quad. Stride and hop times advance with the ground covered, through AdvanceStride and
 * AdvanceCrossing, and ChooseClip only reads them. A spectator at the edge of a duel is rendered
 * once and then keeps that picture. Configure or ConfigureAmbient must come before SelectModel,
 * which makes the stage and quad on first use.
 */
#include "game/player/looks/PedestrianModelVisual.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/PixelImage.h"
#include "engine/three/ModelMaterials3D.h"
#include "engine/three/Rasterizer.h"
#include "engine/world/ExecutionOrder.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/player/looks/LookQuad.h"

namespace kv {

using engine::Mat4;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

namespace {

// Kept below 1 so that an index made by scaling and flooring stays in range: with 3 entries the
// largest product is 2.99997, which gives index 2.
float Random01(void*) {
    return std::min(engine::SharedRandom().Value(), 0.99999f);
}

Mat4 YawRoot(Vec3 at, float yaw, float scale) {
    return Mat4::TRS(at, Quat::AngleAxis(yaw, Vec3::Up()), Vec3::One() * scale);
}

}  // namespace

PedestrianMotionClips PedestrianMotionClips::From(const engine::Model3D& model) {
    PedestrianMotionClips c;
    c.idle = model.FindClip("idle");
    c.walk = model.FindClip("walk");
    c.femaleWalk = model.FindClip("femaleWalk");
    c.run = model.FindClip("run");
    c.punch = model.FindClip("punch");
    c.hit = model.FindClip("hit");
    c.spectatorIdle = model.FindClip("spectatorIdle");
    // Clips the model lacks are skipped, so these lists hold no empty entries and may themselves
    // be empty, which PickWalkingIdle answers with null.
    for (const char* name : {"walkingIdleLookAround", "walkingIdlePhone", "walkingIdleStretch"})
        if (auto clip = model.FindClip(name))
            c.maleWalkingIdles.push_back(clip);
    for (const char* name : {"walkingIdleLookAround", "walkingIdlePhone", "walkingIdleHair"})
        if (auto clip = model.FindClip(name))
            c.femaleWalkingIdles.push_back(clip);
    return c;
}

PedestrianModelVisual::PedestrianModelVisual() {
    SetExecutionOrder(engine::ExecutionOrder::kModelLook);
}

// A capture still pending would call back into this object, so it leaves the queue before the
// members go.
PedestrianModelVisual::~PedestrianModelVisual() {
    engine::CaptureQueue::Main().Withdraw(*this);
}

// Only stores the settings and looks up the sprite on the same object; no model or quad exists
// until SelectModel. Walker, view and crowd are plain pointers that this object does not own.
void PedestrianModelVisual::Configure(PedestrianWalkerSource* walker,
                                      std::vector<ModelPtr> variants, PedestrianMotionClips motion,
                                      engine::WorldCamera* view, int slot, float widthScale,
                                      std::vector<PedestrianModelVisual*> crowd, bool allowStatic) {
    walker_ = walker;
    variants_ = std::move(variants);
    motion_ = std::move(motion);
    view_ = view;
    stageSlot_ = slot;
    widthScale_ = widthScale;
    crowd_ = std::move(crowd);
    allowStatic_ = allowStatic;
    source_ = gameObject().GetComponent<engine::SpriteRenderer>();
}

void PedestrianModelVisual::ConfigureAmbient(PedestrianWalkerSource* walker, ModelPtr hopper,
                                             ClipPtr idle, ClipPtr hop, engine::WorldCamera* view,
                                             int slot) {
    walker_ = walker;
    hopper_ = std::move(hopper);
    ambientIdle_ = std::move(idle);
    hopClip_ = std::move(hop);
    view_ = view;
    stageSlot_ = slot;
    source_ = gameObject().GetComponent<engine::SpriteRenderer>();
}

// A woman without a walk of her own uses the common one. The result may be empty, so callers test
// it before reading its length.
const PedestrianModelVisual::ClipPtr& PedestrianModelVisual::WalkClip() const {
    if (IsHopper())
        return hopClip_;
    if (walker_ != nullptr && walker_->IsFemale() && motion_.femaleWalk)
        return motion_.femaleWalk;
    return motion_.walk;
}

// ---- choosing the model -----------------------------------------------------------------------

int PedestrianModelVisual::ChooseVariantIndex() const {
    if (variants_.empty())
        return -1;
    // With nobody to compare against, a plain draw is enough: 0.7 over 3 variants gives 2.1, so
    // index 2. The entry drawn may be empty, and SelectModel then ends without a model.
    if (crowd_.empty() || variants_.size() == 1)
        return static_cast<int>(
            std::floor(Random01(nullptr) * static_cast<float>(variants_.size())));
    // Unset variants keep -1, which ChooseVariant needs to tell them from variants nobody wears.
    // Only other walkers who are crossing with a live instance are counted, and this walker's own
    // old choice is left out.
    std::vector<int> counts(variants_.size(), -1);
    for (std::size_t i = 0; i < variants_.size(); ++i) {
        if (!variants_[i])
            continue;
        counts[i] = 0;
        for (const PedestrianModelVisual* other : crowd_)
            if (other != nullptr && other != this && other->IsCrossing() && other->HasInstance() &&
                other->selected_ == variants_[i])
                ++counts[i];
    }
    return ChooseVariant(counts, Random01, nullptr);
}

// The timers restart even when the same model is drawn again, since the walker begins a new
// crossing. If no acceptable model is found, no instance remains and LateUpdate leaves the sprite
// showing.
void PedestrianModelVisual::SelectModel() {
    hitRemaining_ = 0.0f;
    hopTime_ = 0.0f;
    runTime_ = 0.0f;
    if (!IsHopper() && WalkClip())
        walkTime_ = Random01(nullptr) * WalkClip()->length;  // a fresh stride phase
    ModelPtr pick = hopper_;
    if (!IsHopper()) {
        const int i = ChooseVariantIndex();
        pick = i >= 0 ? variants_[static_cast<std::size_t>(i)] : nullptr;
    }
    // The same model again keeps its instance, graph and materials.
    if (instance_ != nullptr && pick == selected_)
        return;
    Release();
    if (!pick)
        return;
    // A model with meshes but no skins has nothing to animate, and is accepted only when allowed
    // or when it is the ghost. Any other walker's model must be humanoid.
    const bool isStatic = pick->skins.empty() && !pick->meshes.empty();
    if (isStatic && !allowStatic_ && !IsHopper())
        return;
    if (!IsHopper() && !isStatic && !pick->IsHumanoid())
        return;
    if (!captureMade_)
        BuildCapture();
    selected_ = pick;
    instance_ = std::make_unique<engine::ModelInstance>(pick);
    materials_ = engine::ToMaterials3D(*pick);
    if (IsHopper())
        for (engine::Material3D& m : materials_)
            m.unlit = true;  // the ghost glows in its own colours
    // A static model gets no graph, so Sample does nothing for it and ReadyForDuel stays false.
    // Root motion is off because LateUpdate places the root itself.
    if (!isStatic) {
        graph_ = std::make_unique<engine::AnimationGraph>(*instance_);
        graph_->SetRootMotion(false);
    }
}

PedestrianModelVisual::ClipPtr PedestrianModelVisual::PickWalkingIdle() const {
    if (instance_ == nullptr)
        return nullptr;
    const bool female = walker_ != nullptr && walker_->IsFemale();
    const std::vector<ClipPtr>& list =
        female ? motion_.femaleWalkingIdles : motion_.maleWalkingIdles;
    if (list.empty())
        return nullptr;
    // The index is held to the last entry in case the product rounds up to the list's size.
    const auto i = static_cast<std::size_t>(Random01(nullptr) * static_cast<float>(list.size()));
    return list[std::min(i, list.size() - 1)];
}

// The graph goes first, since it points at the clip player and was built on the instance. Clearing
// the playing clip makes Sample create a new player for the next model, and clearing the spectator
// flags keeps the old model's frozen picture from being taken for the new one's.
void PedestrianModelVisual::Release() {
    awaitingSpectatorFrame_ = false;
    hasSpectatorFrame_ = false;
    engine::CaptureQueue::Main().Withdraw(*this);
    graph_.reset();
    playable_.reset();
    playingClip_.reset();
    instance_.reset();
    selected_.reset();
}

void PedestrianModelVisual::BuildCapture() {
    // Each slot has its own stage, 12 units from the next: slot 0 at x = 12, slot 1 at x = 24. A
    // capture is only 3.4 units wide.
    const Vec3 stage{12.0f * static_cast<float>(stageSlot_) + 12.0f, 4000.0f, 0.0f};
    camera_ = engine::Camera3D{};
    // The view is centred 1.15 above the stage and reaches 1.7 each way, so it spans -0.55 to
    // 2.85, matching CaptureBottom and the quad. LateUpdate and CapturePortrait subtract this same
    // offset to find the stage again; the three must change together.
    camera_.position = stage + Vec3{0.0f, LookConstants::CameraHeight, -4.0f};
    camera_.orthographicSize = LookConstants::CaptureSize * 0.5f;
    camera_.nearPlane = 0.1f;
    camera_.farPlane = 7.0f;
    // Walkers stand smaller on screen than the player: one sample a pixel is enough for them.
    target_.Resize(TextureSize, TextureSize, engine::Antialias::None);
    // Lit like the player, so walkers and player stand in the same light.
    scene_.lighting.ambient = {0.5f, 0.5f, 0.53f, 1.0f};
    scene_.lighting.points = {
        {stage + Vec3{-1.4f, 2.5f, -2.2f}, engine::Color::White(), 6.0f, 3.4f},
        {stage + Vec3{1.45f, 1.4f, -1.8f}, {1.0f, 0.96f, 0.9f, 1.0f}, 6.0f, 1.3f}};
    scene_.instances.reserve(1);
    engine::GameObject& go = engine::GameObject::Create("Pedestrian 3D Visual", &gameObject());
    go.transform().SetLocalScale({widthScale_, 1.0f, 1.0f});
    quad_ = &LookQuad::Build(go, mesh_, source_);
    captureMade_ = true;
}

// ---- moving ---------------------------------------------------------------------------------

void PedestrianModelVisual::ReactToHit() {
    // A new hit restarts the recoil. ChooseClip shows it at length minus remainder: with a 0.8 s
    // clip and 0.3 s left, it samples 0.5 s.
    if (motion_.hit)
        hitRemaining_ = motion_.hit->length;
}

void PedestrianModelVisual::AdvanceStride(float distance, bool running) {
    if (IsHopper() || walker_ == nullptr)
        return;
    const float scale = walker_->PerspectiveScale();
    // Walk and run keep separate times, so changing gait does not disturb the other's phase. A
    // runner without a run clip advances neither. The kv:: prefix is needed because this method
    // hides the free function of the same name.
    if (running && motion_.run)
        runTime_ = kv::AdvanceStride(runTime_, distance, scale, walker_->ModelRunSpeed(),
                                     motion_.run->length);
    else if (!running && WalkClip())
        walkTime_ = kv::AdvanceStride(walkTime_, distance, scale, walker_->ModelWalkSpeed(),
                                      WalkClip()->length);
}

// Returns how far the caller should move the walker. Ordinary walkers cover seconds times speed,
// such as 3 units for 2 s at 1.5; the ghost's distance comes from the same step as its clip time,
// so it travels only while the clip has it in the air.
float PedestrianModelVisual::AdvanceCrossing(float seconds, float speed, float playbackRate) {
    if (!IsHopper() || !hopClip_)
        return seconds * speed;
    const HopStep h =
        AdvanceHop(hopTime_, seconds, playbackRate, speed, hopClip_->length, hopClip_->frameRate);
    hopTime_ = h.time;
    return h.distance;
}

bool PedestrianModelVisual::IsAmbientHopAirborne() const {
    return IsHopper() && hopClip_ && HopAirborne(hopTime_, hopClip_->frameRate);
}

bool PedestrianModelVisual::ReadyForDuel() const {
    return instance_ != nullptr && graph_ != nullptr;
}

// The caller drives the time, and the clip outranks all others in ChooseClip. An empty clip gives
// the figure back to its usual motion.
void PedestrianModelVisual::SetDuelPose(ClipPtr clip, float time, float lift) {
    duelClip_ = std::move(clip);
    duelTime_ = time;
    duelLift_ = lift;
}

// ---- the frame --------------------------------------------------------------------------------

bool PedestrianModelVisual::CaptureSubmitted() const {
    return engine::CaptureQueue::Main().IsPending(*this);
}

void PedestrianModelVisual::LateUpdate() {
    if (!captureMade_ || source_ == nullptr)
        return;
    // Our own hold on the sprite is lifted first, so that the forcedOff test below sees only a
    // hold set by someone else.
    if (hidesSprite_)
        source_->SetForcedOff(false);
    hidesSprite_ = false;
    const bool shown = instance_ != nullptr && source_->enabled() && walker_ != nullptr &&
                       walker_->IsCrossing() && !source_->forcedOff();
    bool onScreen = false, live = true;
    if (shown) {
        if (view_ != nullptr) {
            // The figure counts as on screen while any part of its quad can be: with a half view
            // of 8 and scale and width scale 1, the reach is 2.38, so it shows up to 10.38 from
            // the camera. Without a view it stays off screen.
            const float half = view_->orthographicSize * view_->aspect();
            const float reach = walker_->PerspectiveScale() * LookConstants::QuadHalfWidth * 2.0f *
                                widthScale_ * 0.5f;
            onScreen = std::fabs(transform().position().x - view_->transform().position().x) <=
                       half + reach;
        }
        live = !walker_->IsWatchingDuelAtEdge();
    }
    // Leaving the edge drops the frozen picture, so the next time he watches a new one is taken. A
    // capture still awaited is dropped likewise if he moves on or goes off screen.
    if (live)
        hasSpectatorFrame_ = false;
    if (awaitingSpectatorFrame_ && (!onScreen || live))
        awaitingSpectatorFrame_ = false;
    const bool render = live || !hasSpectatorFrame_;
    quad_->SetEnabled(onScreen && texture_ != nullptr);
    if (!shown) {
        engine::CaptureQueue::Main().Withdraw(*this);
        return;
    }
    // The recoil runs on off screen too, but stands still while the walker's animator does.
    if (walker_->AnimatorRunning())
        hitRemaining_ = std::max(0.0f, hitRemaining_ - engine::Time::deltaTime());
    if (!onScreen) {
        engine::CaptureQueue::Main().Withdraw(*this);
        return;
    }
    source_->SetForcedOff(true);
    hidesSprite_ = true;
    // The floor keeps the lift's division below from reaching zero. Dividing undoes the walker's
    // scale: a lift of 0.3 at scale 0.5 becomes 0.6 local units.
    const float scale = std::max(0.01f, walker_->PerspectiveScale());
    // Pursuers each get a depth by slot, 0.002 for slot 0 and 0.008 for slot 3, so their
    // overlapping quads do not share a plane.
    const float z = walker_->IsPursuing() ? (static_cast<float>(stageSlot_) + 1.0f) * 0.002f : 0.0f;
    quad_->transform().SetLocalPosition({0.0f, duelLift_ / scale, z});
    const Vec3 stage = camera_.position - Vec3{0.0f, LookConstants::CameraHeight, -4.0f};
    if (render && live) {
        float yaw = duelClip_ ? 90.0f : 115.0f;
        if (source_->flipX())
            yaw = -yaw;
        // A spectator's direction overrides the side view and its mirroring. The arguments are x
        // then y, so (1, 0) gives 90 and (0, -1) gives 180, facing the camera.
        if (const std::optional<Vec2> facing = walker_->SpectatorFacing())
            yaw = std::atan2(facing->x, facing->y) * engine::kRad2Deg;
        root_ = YawRoot(stage, yaw, modelScale);
        instance_->SetRootTransform(root_);
        ChooseClip();
    } else if (render) {
        root_ = YawRoot(stage, SpectatorYaw, modelScale);
        instance_->SetRootTransform(root_);
        const ClipPtr& still = IsHopper()              ? ambientIdle_
                               : motion_.spectatorIdle ? motion_.spectatorIdle
                                                       : motion_.idle;
        Sample(still, 0.0f);
        // Set again each frame until CaptureDone turns it into a held picture; from then on
        // nothing is sampled or submitted for him.
        awaitingSpectatorFrame_ = true;
    }
    quad_->SetSortingLayer(source_->sortingLayer());
    quad_->SetSortingOrder(source_->sortingOrder());
    // The block is built afresh each frame, so it must carry the texture as well as the sprite's
    // current colour.
    engine::MaterialPropertyBlock block;
    block.SetMainTexture(texture_);
    block.SetColor(source_->color());
    quad_->SetPropertyBlock(std::move(block));
    if (render)
        engine::CaptureQueue::Main().Submit(*this, scene_, camera_, target_);
}

// The first case that fits wins: duel, ghost, recoil, punch, panic, walk, run, then idle. A case
// whose clip is missing falls through to the later ones.
void PedestrianModelVisual::ChooseClip() {
    using State = PedestrianWalkerSource::State;
    const State state = walker_->AnimatorState();
    const float t = std::max(0.0f, walker_->NormalizedTime());
    const ClipPtr& fallback = IsHopper() ? ambientIdle_ : motion_.idle;
    if (duelClip_) {
        Sample(duelClip_, duelTime_);
    } else if (IsHopper()) {
        // A waiting or blocked ghost idles on the animator's clock: 1.5 rounds of a 2 s state are
        // 3 s, which wraps to 1 s in a 2 s clip. Otherwise the hop time set by AdvanceCrossing
        // decides.
        if (walker_->IdleRemaining() > 0.0f || walker_->IsBlocked())
            Sample(ambientIdle_, WrapClipTime(t * walker_->StateLength(),
                                              ambientIdle_ ? ambientIdle_->length : 0.0f));
        else
            Sample(hopClip_, hopTime_);
    } else if (hitRemaining_ > 0.0f && motion_.hit) {
        Sample(motion_.hit, motion_.hit->length - hitRemaining_);
    } else if (state == State::Attack && motion_.punch) {
        // Held at the end rather than looped once the state has run its full length.
        Sample(motion_.punch, std::min(t, 1.0f) * motion_.punch->length);
    } else if (state == State::Panic && motion_.hit && motion_.idle) {
        // Panic plays the recoil once and then loops idle: at 2.8 s, with a 0.8 s recoil and a 1.5
        // s idle, idle is sampled at 0.5 s.
        const float u = t * walker_->StateLength();
        if (u < motion_.hit->length)
            Sample(motion_.hit, u);
        else
            Sample(motion_.idle, WrapClipTime(u - motion_.hit->length, motion_.idle->length));
    } else if (state == State::Walk && WalkClip()) {
        Sample(WalkClip(), walkTime_);
    } else if ((state == State::Run || walker_->IsFleeingCrowd()) && motion_.run) {
        Sample(motion_.run, runTime_);
    } else if (fallback) {
        // Only the fraction of t counts: 2.25 rounds of a 2 s clip are 4.5 s, sampled at 0.5 s.
        const float x = t * fallback->length;
        Sample(fallback, x - std::floor(x / fallback->length) * fallback->length);
    }
}

// The player has speed 0 and the graph is evaluated with no elapsed time, so the pose depends on
// the given time alone. The player is remade only when the clip changes.
void PedestrianModelVisual::Sample(const ClipPtr& clip, float time) {
    if (graph_ == nullptr || !clip)
        return;
    if (clip != playingClip_) {
        playable_ = std::make_unique<engine::ClipPlayer>(selected_ ? *selected_ : *hopper_, clip);
        playable_->SetSpeed(0.0f);
        playingClip_ = clip;
        graph_->SetOutput(playable_.get());
    }
    playable_->SetTime(time);
    graph_->Evaluate(0.0f);
}

void PedestrianModelVisual::PrepareCapture() {
    scene_.instances.clear();
    if (instance_ == nullptr)
        return;
    // Without a graph no evaluation brings the world transforms up to date, so it is done here
    // from the root LateUpdate chose.
    if (graph_ == nullptr) {
        instance_->SetRootTransform(root_);
        instance_->UpdateWorld();
    }
    scene_.instances.push_back(engine::ToMeshInstance3D(*instance_, materials_));
}

// Skins the pose already prepared, so it must follow PrepareCapture; RenderInto keeps the same
// order.
void PedestrianModelVisual::PrepareOnWorker() {
    if (instance_ != nullptr)
        instance_->Skin();
}

void PedestrianModelVisual::CaptureDone() {
    static const std::string name = "Pedestrian Character";
    target_.UpdateTexture(texture_, name);
    if (awaitingSpectatorFrame_) {
        awaitingSpectatorFrame_ = false;
        hasSpectatorFrame_ = true;  // the frozen picture stays on the quad
    }
    // Only the texture is exchanged in the existing block, which keeps the colour LateUpdate set.
    // The quad itself is switched on by the next LateUpdate, once a texture exists.
    if (quad_ != nullptr && texture_ != nullptr) {
        engine::MaterialPropertyBlock block = quad_->propertyBlock();
        if (block.mainTexture != texture_) {
            block.SetMainTexture(texture_);
            quad_->SetPropertyBlock(std::move(block));
        }
    }
}

// ---- portraits --------------------------------------------------------------------------------

void PedestrianModelVisual::RenderInto(engine::PixelImage& out) {
    static engine::Rasterizer rasterizer;  // the main thread's, for the odd synchronous picture
    engine::RasterTarget target(out.Width(), out.Height());
    PrepareCapture();
    PrepareOnWorker();
    rasterizer.Render(scene_, camera_, engine::Color::Clear(), target);
    target.ReadBack(out);
}

// Borrows the street figure's camera, root and clip player for two renders: a probe to find the
// head, then a close picture of it. The street's target and texture are not drawn to. On failure
// it returns null with an empty rectangle.
engine::TexturePtr PedestrianModelVisual::CapturePortrait(PixelRect& portraitRect) {
    portraitRect = {};
    if (!captureMade_ || !ReadyForDuel())
        return nullptr;
    const Vec3 position = camera_.position;
    const float size = camera_.orthographicSize;
    const Mat4 root = root_;
    const ClipPtr clip = playingClip_;
    const float time = playable_ != nullptr ? playable_->Time() : 0.0f;
    engine::TexturePtr portrait;
    {
        const Vec3 stage = position - Vec3{0.0f, LookConstants::CameraHeight, -4.0f};
        root_ = YawRoot(stage, -135.0f, modelScale);
        instance_->SetRootTransform(root_);
        Sample(IsHopper() ? ambientIdle_ : motion_.idle, 0.0f);
        engine::PixelImage probe(target_.Width(), target_.Height());
        RenderInto(probe);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(probe.Data());
        const std::optional<PixelRect> head =
            FindHeadRect({bytes, probe.PixelCount() * 4}, probe.Width(), probe.Height());
        if (head) {
            // World units per probe pixel: half size 1.7 over 340 rows gives 0.01. A head centred
            // 110 pixels above the middle therefore moves the camera up 1.1.
            const float u = 2.0f * size / static_cast<float>(probe.Height());
            const float dx =
                static_cast<float>(head->x) + head->width * 0.5f - probe.Width() * 0.5f;
            const float dy =
                static_cast<float>(head->y) + head->height * 0.5f - probe.Height() * 0.5f;
            camera_.position = position + Vec3{dx * u, dy * u, 0.0f};
            // The view becomes a square around the head's longer side plus 4 pixels: a 40 by 60
            // head gives 64, or a half size of 0.32 at 0.01 units a pixel.
            const float side = static_cast<float>(std::max(head->width, head->height) + 4);
            camera_.orthographicSize = u * side * 0.5f;
            engine::PixelImage picture(PortraitResolution, PortraitResolution);
            RenderInto(picture);
            // The rectangle marks the head within the finished picture, not the probe. At a
            // resolution of 128 that head doubles to 80 by 120 and sits centred at (24, 4).
            const float scale = PortraitResolution / side;
            portraitRect.width = static_cast<int>(std::lround(head->width * scale));
            portraitRect.height = static_cast<int>(std::lround(head->height * scale));
            portraitRect.x = (PortraitResolution - portraitRect.width) / 2;
            portraitRect.y = (PortraitResolution - portraitRect.height) / 2;
            engine::TextureDesc desc;
            desc.name = "Pedestrian Portrait";
            desc.width = PortraitResolution;
            desc.height = PortraitResolution;
            desc.filter = engine::FilterMode::Bilinear;
            desc.wrap = engine::WrapMode::Clamp;
            portrait = engine::CreateTexture(desc, picture);
        }
    }
    // Put back what the street shows.
    camera_.position = position;
    // Restored even when no head was found. LateUpdate derives the stage from the camera position,
    // so a camera left on the head would displace every later frame.
    camera_.orthographicSize = size;
    root_ = root;
    instance_->SetRootTransform(root_);
    if (clip)
        Sample(clip, time);
    return portrait;
}

// The sprite is released only if this object was hiding it. The instance and graph stay, so the
// figure can resume without a new SelectModel.
void PedestrianModelVisual::OnDisable() {
    awaitingSpectatorFrame_ = false;
    hasSpectatorFrame_ = false;
    if (hidesSprite_ && source_ != nullptr)
        source_->SetForcedOff(false);
    hidesSprite_ = false;
    engine::CaptureQueue::Main().Withdraw(*this);
    if (quad_ != nullptr)
        quad_->SetEnabled(false);
}

// Only the variants, clips and model scale carry over. Walker, view, slot and crowd belong to one
// street object, so the copy needs its own Configure and SelectModel before it shows anything.
std::unique_ptr<engine::Component> PedestrianModelVisual::Clone() const {
    auto copy = std::make_unique<PedestrianModelVisual>();
    copy->variants_ = variants_;
    copy->motion_ = motion_;
    copy->modelScale = modelScale;
    return copy;
}

}  // namespace kv
