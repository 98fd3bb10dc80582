/*
 * Draws the held cigarette as two short lines, paper and ember, and gives PlayerSmoking the world
 * position of its tip. The root comes from the 3D look's hand when that offers an anchor,
 * otherwise from a table that pairs the current sprite with a mouth point. A second table gives
 * tips for hand frames. Whether anything shows depends first on PlayerSmoking::IsShowingSmoking,
 * and LateUpdate places the lines anew each frame.
 */
#include "game/player/effects/WalkingCigarette.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/locomotion/PlayerHumanoidLook.h"

namespace kv {
namespace {

// The player's late passes run in a fixed order: the cigarette comes just before the nickname
// label, and after the animator has chosen this frame's sprite.
constexpr int kCigaretteOrder = 690;

}  // namespace

void WalkingCigarette::Configure(std::vector<engine::SpritePtr> frames,
                                 std::vector<engine::Vec2> mouths) {
    frames_ = std::move(frames);
    mouths_ = std::move(mouths);
    // Entry i of both lists belongs together. Evening out the lengths drops surplus points and
    // fills missing ones with defaults, so an index found in frames_ is valid in mouths_.
    mouths_.resize(frames_.size());
}

// These frames serve Tip and HasTip but not Visible: with no 3D model shown, a sprite listed only
// here gives smoke a starting point while the two lines stay hidden.
void WalkingCigarette::ConfigureHandTips(std::vector<engine::SpritePtr> frames,
                                         std::vector<engine::Vec2> tips) {
    handFrames_ = std::move(frames);
    handTips_ = std::move(tips);
    handTips_.resize(handFrames_.size());
}

// Copies the tables only; the copy's Start makes its own lines and finds its own components.
std::unique_ptr<engine::Component> WalkingCigarette::Clone() const {
    auto copy = std::make_unique<WalkingCigarette>();
    copy->frames_ = frames_;
    copy->mouths_ = mouths_;
    copy->handFrames_ = handFrames_;
    copy->handTips_ = handTips_;
    return copy;
}

void WalkingCigarette::Start() {
    SetExecutionOrder(kCigaretteOrder);
    smoking_ = GetComponent<PlayerSmoking>();
    visual_ = GetComponent<engine::SpriteRenderer>();
    for (std::size_t i = 0; i < gameObject().componentCount() && look_ == nullptr; ++i)
        look_ = dynamic_cast<PlayerHumanoidLook*>(gameObject().GetComponentAt(i));
    paper_ = &MakeLine("Cigarette paper", PaperColor, PaperWidth);
    ember_ = &MakeLine("Cigarette ember", EmberColor, EmberWidth);
    Show(false);
}

engine::LineRenderer& WalkingCigarette::MakeLine(const char* name, engine::Color color,
                                                 float width) {
    engine::GameObject& go = engine::GameObject::Create(name, &gameObject());
    auto& line = go.AddComponent<engine::LineRenderer>();
    // Local coordinates let the lines move and scale with the player, and LateUpdate supplies its
    // points in that space.
    line.useWorldSpace = false;
    line.capVertices = 2;
    line.SetWidth(width, width);
    line.SetColors(color, color);
    line.SetPositionCount(2);
    return line;
}

bool WalkingCigarette::Shown() const {
    return smoking_ != nullptr && smoking_->IsShowingSmoking();
}

bool WalkingCigarette::Flipped() const {
    return visual_ != nullptr && visual_->flipX();
}

// Finds the sprite shown now by identity, not by name. Gives -1 when there is no sprite or it is
// not listed, which callers must test before indexing.
int WalkingCigarette::FrameIndex(const std::vector<engine::SpritePtr>& list) const {
    if (visual_ == nullptr || !visual_->sprite())
        return -1;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == visual_->sprite())
            return static_cast<int>(i);
    }
    return -1;
}

const PlayerHumanoidLook* WalkingCigarette::ShownLook() const {
    return look_ != nullptr && look_->UsesModel() ? look_ : nullptr;
}

// The held cigarette's root in local space: where the 3D hand grips it, less its reach.
bool WalkingCigarette::LookMouth(engine::Vec3& mouth) const {
    const PlayerHumanoidLook* look = ShownLook();
    engine::Vec3 tip;
    if (look == nullptr || !look->TrySmokingAnchor(false, tip))
        return false;
    // The anchor is the tip in world space. Taking TipOffset off here and adding it back in Tip
    // makes the smoke start exactly at the anchor.
    mouth = transform().InverseTransformPoint(tip) - TipOffset(Flipped());
    return true;
}

bool WalkingCigarette::Visible() const {
    return Shown() && (ShownLook() != nullptr || FrameIndex(frames_) >= 0);
}

bool WalkingCigarette::HasTip() const {
    return Visible() || (Shown() && FrameIndex(handFrames_) >= 0);
}

// Local space, with the table's x negated for a flipped sprite. Without a 3D anchor or a listed
// frame the result is the origin.
engine::Vec3 WalkingCigarette::Mouth() const {
    if (engine::Vec3 held; LookMouth(held))
        return held;
    const int i = FrameIndex(frames_);
    if (i < 0)
        return {};
    const engine::Vec2 m = mouths_[static_cast<std::size_t>(i)];
    return {Flipped() ? -m.x : m.x, m.y, 0.0f};
}

engine::Vec3 WalkingCigarette::Tip() const {
    if (engine::Vec3 held; LookMouth(held))
        return transform().TransformPoint(held + TipOffset(Flipped()));
    const bool flipped = Flipped();
    const int hand = FrameIndex(handFrames_);
    if (hand >= 0) {
        const engine::Vec2 t = handTips_[static_cast<std::size_t>(hand)];
        return transform().TransformPoint({flipped ? -t.x : t.x, t.y, 0.0f});
    }
    const engine::Vec3 m = Mouth();
    // An unflipped mouth at (0.3, 1.7) gives a local tip at (0.46, 1.675); flipped, x becomes
    // -0.46. The 0.16 falls inside the ember, which LateUpdate draws from 0.14 to 0.17.
    return transform().TransformPoint({m.x + (flipped ? -0.16f : 0.16f), m.y - 0.025f, 0.0f});
}

// The lines are null until Start has made them, so an earlier call does nothing.
void WalkingCigarette::Show(bool shown) {
    if (paper_ != nullptr)
        paper_->SetEnabled(shown);
    if (ember_ != nullptr)
        ember_->SetEnabled(shown);
}

// The lines are on child objects of their own and would stay visible once LateUpdate stops
// running.
void WalkingCigarette::OnDisable() {
    Show(false);
}

void WalkingCigarette::LateUpdate() {
    // Visible requires IsShowingSmoking, which needs a sprite renderer on this same object, so
    // visual_ can be used unchecked below.
    const bool shown = Visible();
    Show(shown);
    if (!shown)
        return;
    const engine::Vec3 m = Mouth();
    const float s = Flipped() ? -1.0f : 1.0f;
    // Paper and ember share this point, so no gap opens between them. Both slope slightly down,
    // away from the mouth.
    const engine::Vec3 joint{m.x + 0.14f * s, m.y - 0.022f, 0.0f};
    const engine::Vec3 end{m.x + 0.17f * s, m.y - 0.027f, 0.0f};
    const std::array<engine::Vec3, 2> paper{m, joint};
    const std::array<engine::Vec3, 2> ember{joint, end};
    paper_->SetPositions(paper);
    ember_->SetPositions(ember);
    for (engine::LineRenderer* line : {paper_, ember_}) {
        line->SetSortingLayer(visual_->sortingLayer());
        // Copied each frame so that the lines stay in front of the body when its layer or order
        // changes.
        line->SetSortingOrder(visual_->sortingOrder() + 3);
    }
}

}  // namespace kv
