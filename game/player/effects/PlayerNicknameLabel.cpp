/*
 * Builds the overhead text as a child of the HUD canvas and moves it each frame by projecting a
 * world point to the screen and then into the canvas's local space. Both Create overloads go
 * through Build; the player's one also sets player_ and measures the standing height. LateUpdate
 * must ask Visible before Place, because Place uses the sprite and the camera unchecked. A
 * non-empty actorName_ means the text is set by Build and SetSpeech; with an empty one LateUpdate
 * copies the nickname from the session.
 */
#include "game/player/effects/PlayerNicknameLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/ExecutionOrder.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"

namespace kv {

PlayerNicknameLabel::PlayerNicknameLabel() {
    SetExecutionOrder(engine::ExecutionOrder::kNicknameLabel);
}

// The copy carries no links: its label_ is null, so its LateUpdate returns at once. A working
// label comes from Build.
std::unique_ptr<engine::Component> PlayerNicknameLabel::Clone() const {
    return std::make_unique<PlayerNicknameLabel>();
}

PlayerNicknameLabel* PlayerNicknameLabel::Build(LifeGameSession* session,
                                                engine::SpriteRenderer* sprite,
                                                engine::Canvas* canvas,
                                                const std::string& actorName) {
    if (canvas == nullptr)
        return nullptr;
    auto* canvasRect = canvas->gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform& rect = engine::RectTransform::Create(
        actorName.empty() ? PlayerObject : actorName, &canvas->gameObject());
    // Under everything else of the HUD: its panels and the windows opened in it cover the label.
    rect.SetAsFirstSibling();
    // Both anchors sit on the canvas's own pivot, the origin of the local point that Place
    // computes. That point can then be used as the anchored position unchanged; other anchors
    // would shift the label by a constant offset.
    const engine::Vec2 pivot =
        canvasRect != nullptr ? canvasRect->pivot() : engine::Vec2{0.5f, 0.5f};
    rect.SetAnchors(pivot, pivot);
    // The bottom centre is the fixed point, so the taller speech box grows upwards and the name,
    // aligned to the lower edge, stays where it was.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({Width, LineHeight});
    engine::GameObject& go = rect.gameObject();
    auto& text = go.AddComponent<engine::Text>();
    text.fontSize = 24;
    text.fontStyle = engine::FontStyleKind::Bold;
    text.alignment = engine::TextAnchor::LowerCenter;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 14;
    text.resizeTextMaxSize = 24;
    text.color = engine::Color::White();
    text.raycastTarget = false;
    text.supportRichText = false;
    auto& outline = go.AddComponent<engine::Outline>();
    outline.effectDistance = {2, -2};
    outline.effectColor = {0.02f, 0.03f, 0.03f, 0.9f};
    auto& label = go.AddComponent<PlayerNicknameLabel>();
    label.session_ = session;
    label.sprite_ = sprite;
    label.canvas_ = canvas;
    label.label_ = &text;
    label.rect_ = &rect;
    label.actorName_ = actorName;
    if (!actorName.empty())
        text.text = actorName;
    return &label;
}

PlayerNicknameLabel* PlayerNicknameLabel::Create(LifeGameSession* session,
                                                 PlayerLocomotion2D* player,
                                                 engine::Canvas* canvas) {
    // Without a player the sprite is null too, and Visible then keeps the label hidden.
    engine::SpriteRenderer* sprite = player != nullptr ? player->Visual() : nullptr;
    PlayerNicknameLabel* label = Build(session, sprite, canvas, {});
    if (label == nullptr)
        return nullptr;
    label->player_ = player;
    // Top of the picture in the sprite's local space, measured once so that the label does not bob
    // with the animation frames. A centre at 1.2 with a half height of 1.3 gives 2.5. Without a
    // picture DefaultLabelHeight stays.
    engine::Bounds own;
    if (sprite != nullptr && sprite->sprite() && sprite->LocalBounds(own))
        label->onFootLabelHeight_ = own.center.y + own.extents.y;
    return label;
}

PlayerNicknameLabel* PlayerNicknameLabel::Create(LifeGameSession* session,
                                                 engine::SpriteRenderer* sprite,
                                                 engine::Canvas* canvas,
                                                 const std::string& actorName) {
    return Build(session, sprite, canvas, actorName);
}

// For labels with an actorName_: on the player's own label the next shown LateUpdate puts the
// nickname back over the message. An empty message restores the single name line and its lower
// box.
void PlayerNicknameLabel::SetSpeech(const std::string& message) {
    if (rect_ == nullptr || label_ == nullptr)
        return;
    if (message.empty()) {
        rect_->SetSizeDelta({Width, LineHeight});
        label_->text = actorName_;
    } else {
        rect_->SetSizeDelta({Width, SpeechHeight});
        label_->text = message + "\n" + actorName_;
    }
}

bool PlayerNicknameLabel::Visible() const {
    const LifeGameSession* session = session_.get();
    const engine::SpriteRenderer* sprite = sprite_.get();
    if (session == nullptr || sprite == nullptr || !sprite->enabled() ||
        !sprite->gameObject().activeInHierarchy() || engine::WorldCamera::Main() == nullptr)
        return false;
    // Death and sleep are read from the session, so a bot's label given the same session hides
    // along with the player's.
    return !session->State().vitals.IsDead() && !session->SleepInProgress();
}

bool PlayerNicknameLabel::Place() {
    const engine::SpriteRenderer* sprite = sprite_.get();
    const PlayerLocomotion2D* player = player_.get();
    engine::Vec3 anchor;
    // On foot the fixed local height is used; on or beside the motor, and for labels without a
    // player, the top of the current picture's world bounds is followed.
    if (player == nullptr || player->IsRidingMotor() || player->IsPushingMotor()) {
        const engine::Bounds b = sprite->bounds();
        anchor = {b.center.x, b.center.y + b.extents.y, b.center.z};
    } else {
        anchor = player->transform().TransformPoint({0, onFootLabelHeight_, 0});
    }
    // Added in world units after the transform, so the character's scale does not change the gap.
    anchor.y += Raise;
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    const engine::Vec3 screen = camera->WorldToScreenPoint(anchor);
    const engine::Rect pixels = camera->pixelRect();
    // A point behind the camera can still project to x and y inside the view, hence the test of z
    // as well.
    if (screen.z <= 0.0f || !pixels.Contains({screen.x, screen.y}))
        return false;
    const auto* canvasRect = canvas_->gameObject().GetComponent<engine::RectTransform>();
    engine::Vec2 local;
    if (canvasRect == nullptr ||
        !engine::ScreenPointToLocalPoint(*canvasRect, {screen.x, screen.y}, nullptr, local))
        return false;
    rect_->SetAnchoredPosition(local);
    return true;
}

void PlayerNicknameLabel::LateUpdate() {
    if (label_ == nullptr)
        return;
    const bool shown = Visible() && Place();
    // Only the text is switched off. This component keeps running and can show it again.
    label_->SetEnabled(shown);
    if (!shown || !actorName_.empty())
        return;
    const std::string& nickname = session_.get()->State().nickname;
    if (label_->text != nickname)
        label_->text = nickname;
}

}  // namespace kv
