/*
 * Keeps a balloon for each creditor place found at Start and, on every LateUpdate, decides afresh
 * which are seen and where. RefreshPositions brings the canvas, the safe area and the HUD panels
 * into common units, then takes each balloon through its text, the test whether it may show, the
 * projection of the keeper's head and the layout. Install has to run before Start, which hangs the
 * balloons under the safe area set there. Without the session found in Start nothing is moved or
 * shown.
 */
#include "game/phone/speech/NpcDebtBubbles.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/phone/CreditorDebts.h"
#include "game/phone/NpcSpeechText.h"
#include "game/phone/speech/DebtBubbleLayout.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"

namespace kv {
namespace {

using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using Layout = DebtBubbleLayout;

constexpr engine::Color kBalloon{1.0f, 0.98f, 0.92f, 0.97f};
constexpr engine::Color kInk{0.12f, 0.10f, 0.08f, 1.0f};
constexpr float kTailSize = 26.0f;
constexpr float kTextInset = 17.0f;

// nameSeen tells a name never stored from an empty nickname, which would otherwise equal the
// initial lastName.
bool SameName(const NpcDebtBubbles::Bubble& bubble, const std::string& nickname) {
    return bubble.nameSeen && bubble.lastName == nickname;
}

}  // namespace

NpcDebtBubbles& NpcDebtBubbles::Install() {
    // Under every window and over the street's own markers.
    RectTransform& area = MenuWindowKit::Screen(RootName, 5);
    // The component needs both objects: the safe area holds the balloons, and its parent is the
    // canvas that is measured, switched on and off, and destroyed at the end.
    engine::GameObject& canvas = *area.gameObject().parent();
    // On an object of its own, so that switching it off can hide the canvas.
    auto& bubbles = engine::GameObject::Create("Debt Bubble Keeper").AddComponent<NpcDebtBubbles>();
    bubbles.root = &canvas;
    bubbles.safe = &area;
    bubbles.rounded_ = PhoneScreen::CreateRoundedSprite(bubbles.texture_);
    return bubbles;
}

// The session and the player are looked up on every run, but balloons are built only while the
// list is empty, so a second run adds no duplicates.
void NpcDebtBubbles::Start() {
    engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    session_ = LifeGameSession::FindInScene(scene);
    player_ = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
    if (!bubbles.empty())
        return;
    for (LocationPoint2D* place : scene->FindObjectsOfType<LocationPoint2D>(true)) {
        if (NpcSpeechText::IsCreditorPlace(place->Id()))
            AddBubble(*place);
    }
}

void NpcDebtBubbles::AddBubble(LocationPoint2D& place) {
    RectTransform& balloon = PhoneScreen::Centered("Bubble " + place.Id(), *safe, {},
                                                   {Layout::Width, Layout::MinHeight});
    // The bottom centre is the point DebtBubbleLayout places, so a taller text grows the balloon
    // upwards, away from the keeper's head.
    balloon.SetPivot({0.5f, 0.0f});
    auto& back = balloon.gameObject().AddComponent<engine::Image>();
    back.sprite = rounded_;
    back.type = engine::ImageType::Sliced;
    back.color = kBalloon;
    // The balloon's picture takes no touches, so it does not block what lies behind it.
    back.raycastTarget = false;
    // A square turned on its corner under the balloon, half of it showing: the pointer.
    RectTransform& tail = PhoneScreen::Centered("Tail", balloon, {}, {kTailSize, kTailSize});
    tail.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    tail.SetLocalRotationZ(45.0f);
    auto& tip = tail.gameObject().AddComponent<engine::Image>();
    tip.color = kBalloon;
    tip.raycastTarget = false;
    tail.SetAsFirstSibling();
    engine::Text& text = PhoneScreen::Label(
        "Text", balloon, "", 22, kInk, kTextInset, kTextInset, Layout::Width - 2 * kTextInset,
        Layout::MinHeight - 2 * kTextInset, engine::TextAnchor::MiddleLeft);
    RectTransform& textRect = *text.rectTransform();
    // The text stretches with the balloon, 17 in from each edge, so UpdateText only has to resize
    // the balloon. Both vertical insets together are the 34 of Layout::TextPadding; change one and
    // the other must follow.
    textRect.SetAnchors({0, 0}, {1, 1});
    textRect.SetOffsetMin({kTextInset, kTextInset});
    textRect.SetOffsetMax({-kTextInset, -kTextInset});
    Bubble bubble;
    bubble.place = &place;
    bubble.rect = &balloon;
    bubble.tail = &tail;
    bubble.text = &text;
    // A place without a keeper, or a keeper without a sprite, leaves this null; MayShow turns down
    // the first case and Anchor has a fallback for the second.
    if (engine::Transform* keeper = place.Keeper())
        bubble.keeperRenderer = keeper->gameObject().GetComponent<engine::SpriteRenderer>();
    // Starts hidden, so the first time it is shown counts as a change in Show and plays the sound.
    balloon.gameObject().SetActive(false);
    bubbles.push_back(std::move(bubble));
}

// Null when no balloon belongs to the id; the public getters turn that into an empty text, false
// or null.
const NpcDebtBubbles::Bubble* NpcDebtBubbles::Find(std::string_view placeId) const {
    for (const Bubble& bubble : bubbles) {
        if (bubble.place && bubble.place->Id() == placeId)
            return &bubble;
    }
    return nullptr;
}

std::string NpcDebtBubbles::Message(std::string_view placeId) const {
    const Bubble* bubble = Find(placeId);
    return bubble && bubble->text ? bubble->text->text : std::string();
}

bool NpcDebtBubbles::Visible(std::string_view placeId) const {
    const Bubble* bubble = Find(placeId);
    return bubble && bubble->rect && bubble->rect->gameObject().activeSelf();
}

engine::RectTransform* NpcDebtBubbles::Balloon(std::string_view placeId) const {
    const Bubble* bubble = Find(placeId);
    return bubble ? bubble->rect.get() : nullptr;
}

// Rewrites and measures the text only when the debt or the nickname has changed. The text must be
// set before preferredHeight is read: a height of 100 gives a balloon of 134, while 60 gives 94
// and is raised to the minimum of 108. The caller has already checked the session, place, rect and
// text.
void NpcDebtBubbles::UpdateText(Bubble& bubble) {
    const RentalGameState& state = session_->State();
    const std::int32_t debt = CreditorDebts::Outstanding(bubble.place->Id(), state);
    if (debt == bubble.lastDebt && SameName(bubble, state.nickname))
        return;
    bubble.lastDebt = debt;
    bubble.lastName = state.nickname;
    bubble.nameSeen = true;
    bubble.text->text = CreditorDebts::Reminder(bubble.place->Id(), state);
    const float height = Layout::Height(bubble.text->preferredHeight());
    bubble.rect->SetSizeDelta({Layout::Width, height});
}

// Reads the balloon's text, so UpdateText must have run first; an empty reminder keeps the balloon
// hidden. encounterOpen may be unset, which counts as no encounter.
bool NpcDebtBubbles::MayShow(const Bubble& bubble) const {
    const LocationPoint2D* place = bubble.place.get();
    const engine::Transform* keeper = place ? place->Keeper() : nullptr;
    if (bubble.text->text.empty() || place == nullptr || !place->gameObject().activeInHierarchy() ||
        !place->IsOpen() || keeper == nullptr || !keeper->gameObject().activeInHierarchy())
        return false;
    const PlayerLocomotion2D* walker = player_.get();
    if (walker == nullptr || walker->IsDead() || walker->InteractionLocked())
        return false;
    return !(encounterOpen && encounterOpen());
}

// Gives the top middle of the keeper's picture, or a point 2 units above his position when he has
// no sprite renderer. The keeper is not checked for null here, so call it only after MayShow has
// said yes.
engine::Vec3 NpcDebtBubbles::Anchor(const Bubble& bubble) const {
    if (const engine::SpriteRenderer* picture = bubble.keeperRenderer.get()) {
        const engine::Bounds b = picture->bounds();
        return {b.center.x, b.max().y, b.center.z};
    }
    return bubble.place->Keeper()->position() + Vec3{0, Layout::KeeperHeadroom, 0};
}

// Acts only on a change, since it is called every frame: the sound plays once as a balloon
// appears, not for as long as it stays.
void NpcDebtBubbles::Show(Bubble& bubble, bool shown) {
    engine::GameObject& balloon = bubble.rect->gameObject();
    if (balloon.activeSelf() == shown)
        return;
    balloon.SetActive(shown);
    if (shown)
        SpeechBubbleSfx::Play();
}

void NpcDebtBubbles::UpdateKeepClear(engine::Vec2 canvas, engine::Vec2 safeCentre) {
    keepClear_.resize(hudPanels.size());
    const Vec2 screen{static_cast<float>(engine::Screen::width()),
                      static_cast<float>(engine::Screen::height())};
    for (std::size_t i = 0; i < hudPanels.size(); ++i) {
        const RectTransform* panel = hudPanels[i].get();
        if (panel == nullptr || !panel->gameObject().activeInHierarchy() || screen.x <= 0 ||
            screen.y <= 0) {
            keepClear_[i] = {{0, 0}, {0, 0}};
            continue;
        }
        const engine::Rect r = engine::ScreenRect(*panel);
        // Screen pixels become a fraction of the screen, then canvas units from the canvas centre,
        // then units from the safe area's centre, as Place does with the keeper's point. On a
        // screen 720 wide with a canvas of 1080, pixel 540 gives (0.75 - 0.5) * 1080 = 270, less
        // the safe centre.
        auto toSafe = [&](float x, float y) {
            return Vec2{(x / screen.x - 0.5f) * canvas.x - safeCentre.x,
                        (y / screen.y - 0.5f) * canvas.y - safeCentre.y};
        };
        keepClear_[i] = {toSafe(r.xMin(), r.yMin()), toSafe(r.xMax(), r.yMax())};
    }
}

void NpcDebtBubbles::RefreshPositions() {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    RectTransform* area = safe.get();
    auto* canvas = root ? root->GetComponent<RectTransform>() : nullptr;
    if (area == nullptr || canvas == nullptr || !session_ || camera == nullptr)
        return;
    const engine::Rect whole = canvas->rect();
    // The safe area's corners on the canvas, from its anchors and offsets.
    const Vec2 size{whole.width, whole.height};
    const Vec2 origin{whole.xMin(), whole.yMin()};
    const Vec2 anchorMin = area->anchorMin(), anchorMax = area->anchorMax();
    // A corner is the canvas's lower left, plus the anchor's share of the size, plus the offset.
    // For a canvas from -540 to 540 and an anchor of 0.05, x is -540 + 54 = -486 before the
    // offset.
    const Vec2 safeMin =
        origin + Vec2{anchorMin.x * size.x, anchorMin.y * size.y} + area->offsetMin();
    const Vec2 safeMax =
        origin + Vec2{anchorMax.x * size.x, anchorMax.y * size.y} + area->offsetMax();
    UpdateKeepClear(size, (safeMin + safeMax) * 0.5f);
    for (Bubble& bubble : bubbles) {
        if (!bubble.place || !bubble.rect || !bubble.text)
            continue;
        // Runs for hidden balloons too, because both the decision to show and the height used for
        // placing depend on the current text.
        UpdateText(bubble);
        // A balloon that may not show gets a point OnScreen refuses, so both reasons for hiding
        // end in the same branch.
        const Vec3 viewport =
            MayShow(bubble) ? camera->WorldToViewportPoint(Anchor(bubble)) : Vec3{-1, -1, -1};
        if (!Layout::OnScreen(viewport)) {
            Show(bubble, false);
            continue;
        }
        const Layout::Placement placed =
            Layout::Place(viewport, {whole.width, whole.height}, safeMin, safeMax,
                          bubble.rect->sizeDelta(), keepClear_);
        bubble.rect->SetAnchoredPosition(placed.balloon);
        bubble.tail->SetAnchoredPosition({placed.tailX, Layout::TailY});
        // Shown last, so that it appears already in its new place and not where it stood before.
        Show(bubble, true);
    }
}

void NpcDebtBubbles::LateUpdate() {
    RefreshPositions();
}

void NpcDebtBubbles::OnEnable() {
    if (root)
        root->SetActive(true);
}

void NpcDebtBubbles::OnDisable() {
    if (root)
        root->SetActive(false);
}

// The canvas is not a child of this object and has to be destroyed along with it, unless its own
// destruction is already under way. The sprite is let go before the texture it was made with.
void NpcDebtBubbles::OnDestroy() {
    if (engine::GameObject* canvas = root.get(); canvas && !canvas->IsDestroying())
        engine::Destroy(canvas);
    rounded_.reset();
    texture_.reset();
}

}  // namespace kv
