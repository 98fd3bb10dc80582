/*
 * Stands a seller beside each storefront shown as a fuel kiosk, floats a button over him when the
 * player is in reach, and opens the fuel card from it. DerodeScene feeds it through SetStorefront
 * whenever the street is repainted and calls Update once a frame, which either checks whether an
 * open card must close or places or hides the marker. Open and Close are a pair sharing the
 * player's interaction lock and the saved state of the touch controls. When the art or HUD is
 * missing window_ stays empty, and these entry points then do nothing.
 */
#include "game/scenes/derode/DerodeFuelStation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/TravelLoadingPanel.h"

namespace kv {
namespace {

using engine::Vec2;

constexpr engine::Color kMarkerColour{45 / 255.0f, 75 / 255.0f, 59 / 255.0f, 0.95f};
constexpr engine::Color kMarkerInk{1, 246 / 255.0f, 223 / 255.0f, 1};
// The seller stands at the kiosk's right, a little in front of it.
constexpr Vec2 kSellerOffset{1.27f, 0.02f};
// Wanted size in the world, whatever scale the shop has; SetStorefront divides the shop's own
// scale out.
constexpr float kSellerScale = 1.2f;

// Whole hours with both ends included, so 21 still counts at 21:59 and 22 is the first closed
// hour.
bool InHours(int hour) {
    return hour >= 6 && hour <= 21;
}

}  // namespace

DerodeFuelStation::DerodeFuelStation(LifeGameSession& session, PlayerLocomotion2D& player,
                                     engine::RectTransform* safeArea, Controls controls,
                                     int storefronts, float roadTop, engine::SpritePtr kiosk,
                                     engine::SpritePtr seller)
    : session_(&session),
      player_(&player),
      controls_(controls),
      roadTop_(roadTop),
      slots_(static_cast<std::size_t>(std::max(0, storefronts))),
      seller_(std::move(seller)) {
    // The parameter has already been moved into seller_, so the test has to read the member.
    if (kiosk == nullptr || seller_ == nullptr || safeArea == nullptr) {
        engine::Log::Error("Kios bensin Derode membutuhkan sprite dan HUD.");
        return;
    }
    // Set only past the check: a null Kiosk() is how the street knows to keep its plain fronts.
    kiosk_ = std::move(kiosk);
    engine::TexturePtr corners;
    const engine::SpritePtr rounded = PhoneScreen::CreateRoundedSprite(corners);
    engine::RectTransform& marker = PhoneScreen::Centered(MarkerName, *safeArea, {}, {206, 54});
    PhoneScreen::MakeButton(marker, rounded, kMarkerColour, [this] { Open(); });
    PhoneScreen::Label("Label", marker, MarkerCaption, 24, kMarkerInk, 0, 0, 194, 50,
                       engine::TextAnchor::MiddleCenter, true);
    marker_ = &marker;
    marker.gameObject().SetActive(false);
    FuelStationUI& window = FuelStationUI::Install(false);
    // Both callbacks hold a bare this, so the destructor has to clear them.
    window.onClose = [this] { Close(); };
    // CanOpen would not do here, because the interaction lock taken by Open makes it false while
    // the card is up.
    window.sellerInReach = [this] { return InHours(Hour()) && SellerInReach() >= 0; };
    window_ = &window;
}

DerodeFuelStation::~DerodeFuelStation() {
    if (FuelStationUI* window = window_.get()) {
        // Cleared before Hide, so that hiding the window cannot call back into an object being
        // destroyed.
        window->onClose = nullptr;
        window->sellerInReach = nullptr;
        window->Hide();
    }
}

// ---- the storefronts ------------------------------------------------------------------------

void DerodeFuelStation::SetStorefront(int index, engine::SpriteRenderer* shop, bool isKiosk) {
    if (!Enabled() || index < 0 || index >= static_cast<int>(slots_.size()))
        return;
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    // A slot gets its seller the first time it shows a kiosk. One that never had a kiosk has
    // nothing to update.
    if (slot.seller == nullptr && !isKiosk)
        return;
    slot.shop = shop;
    if (slot.seller == nullptr && shop != nullptr) {
        // The seller is a child of the shop, made once per slot and afterwards only switched on or
        // off.
        engine::GameObject& go = engine::GameObject::Create(SellerName, &shop->gameObject());
        slot.seller = &go.AddComponent<engine::SpriteRenderer>();
        slot.seller->SetSprite(seller_);
        slot.seller->SetSortingLayer(shop->sortingLayer());
        slot.seller->SetSharedMaterial(shop->sharedMaterial());
    }
    slot.shown = isKiosk && shop != nullptr;
    if (slot.seller == nullptr)
        return;
    slot.seller->gameObject().SetActive(slot.shown);
    if (!slot.shown)
        return;
    const engine::Vec3 at = shop->transform().position();
    const float y = at.y + kSellerOffset.y;
    slot.seller->transform().SetPosition({at.x + kSellerOffset.x, y, at.z});
    // The shop's scale is inherited, so it is divided out: with a shop at 0.8 the local scale is
    // 1.2 / 0.8 = 1.5, which draws at 1.2. The floor avoids dividing by zero.
    const float s = kSellerScale / std::max(0.001f, shop->transform().lossyScale().y);
    slot.seller->transform().SetLocalScale({s, s, 1});
    // Lower on the screen means nearer, so a smaller y gives a higher order: y -1.5 gives 251 and
    // y -2 gives 301.
    slot.seller->SetSortingOrder(101 - static_cast<int>(engine::RoundHalfEven(y * 100.0f)));
}

// Tests an ellipse centred on the shop's x and the road's top edge. With dx 1.5 and dy 0.6 the sum
// is 0.36 + 0.25 = 0.61, in reach; the first matching slot wins, not the nearest.
int DerodeFuelStation::SellerInReach() const {
    const engine::Rigidbody2D* body = player_->Body();
    const engine::Vec3 p = player_->transform().position();
    const Vec2 at = body != nullptr ? body->position() : Vec2{p.x, p.y};
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (!slot.shown || slot.shop == nullptr)
            continue;
        const float dx = (at.x - slot.shop->transform().position().x) / ReachX;
        const float dy = (at.y - roadTop_) / ReachY;
        if (dx * dx + dy * dy <= 1.0f)
            return static_cast<int>(i);
    }
    return -1;
}

// ---- opening and closing --------------------------------------------------------------------

int DerodeFuelStation::Hour() const {
    return session_->State().Now().Hour();
}

bool DerodeFuelStation::CanOpen() const {
    return !player_->IsDead() && !player_->IsTakingHit() && !player_->InteractionLocked() &&
           InHours(Hour()) && engine::Time::timeScale() > 0.0f && !TravelLoadingPanel::IsBusy();
}

// The interaction lock is left out on purpose: Open sets it, so testing it would close the card on
// the next frame.
bool DerodeFuelStation::MustClose() const {
    return !InHours(Hour()) || player_->IsDead() || player_->IsCaught() || player_->IsTakingHit() ||
           TravelLoadingPanel::IsBusy() || engine::Input::Main().GetKeyDown(engine::Key::Escape);
}

bool DerodeFuelStation::IsOpen() const {
    const FuelStationUI* window = window_.get();
    return window != nullptr && window->IsOpen();
}

void DerodeFuelStation::Update() {
    if (!Enabled())
        return;
    if (IsOpen()) {
        if (MustClose())
            Close();
        return;
    }
    const int slot = CanOpen() ? SellerInReach() : -1;
    if (slot < 0) {
        HideMarker();
        return;
    }
    PlaceMarker(slot);
    // markerShown_ is set by PlaceMarker, so E works only when the button could be placed on the
    // screen.
    if (markerShown_ && engine::Input::Main().GetKeyDown(engine::Key::E))
        Open();
}

void DerodeFuelStation::PlaceMarker(int index) {
    const Slot& slot = slots_[static_cast<std::size_t>(index)];
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr || slot.seller == nullptr || seller_ == nullptr) {
        HideMarker();
        return;
    }
    const engine::Vec3 base = slot.seller->transform().position();
    // The seller's pivot is at his feet, so his drawn height is added to reach the head: a picture
    // 1.5 high at scale 1.2 ends 1.8 above the base.
    const float top = base.y + seller_->WorldSize().y * slot.seller->transform().lossyScale().y;
    const engine::Vec3 screen = camera->WorldToScreenPoint({base.x, top + 0.24f, base.z});
    const bool visible = screen.z > 0.0f && screen.x >= 0.0f &&
                         screen.x <= static_cast<float>(engine::Screen::width()) &&
                         screen.y >= 0.0f &&
                         screen.y <= static_cast<float>(engine::Screen::height());
    engine::RectTransform* parent = marker_->parentRect();
    Vec2 local;
    if (!visible || parent == nullptr ||
        !engine::ScreenPointToLocalPoint(*parent, {screen.x, screen.y}, nullptr, local)) {
        HideMarker();
        return;
    }
    const engine::Rect area = parent->rect();
    const Vec2 half = marker_->sizeDelta() * 0.5f;
    // Keeps the whole button inside the parent: 206 wide in an area from -400 to 400, it stays
    // within -297 and 297. The inner max matters when the area is narrower than the button, since
    // std::clamp needs its low bound not above its high one.
    local.x = std::clamp(local.x, area.xMin() + half.x,
                         std::max(area.xMin() + half.x, area.xMax() - half.x));
    local.y = std::clamp(local.y, area.yMin() + half.y,
                         std::max(area.yMin() + half.y, area.yMax() - half.y));
    // The anchored position counts from the anchor, not from the parent's origin, so the anchor's
    // own place is subtracted.
    const Vec2 anchor{area.xMin() + area.width * marker_->anchorMin().x,
                      area.yMin() + area.height * marker_->anchorMin().y};
    marker_->SetAnchoredPosition(local - anchor);
    // Tested before the flag is set, so the sound plays when the marker appears and not on each
    // frame it stays.
    if (!markerShown_)
        SpeechBubbleSfx::Play();
    markerShown_ = true;
    marker_->gameObject().SetActive(true);
}

void DerodeFuelStation::HideMarker() {
    markerShown_ = false;
    if (marker_ != nullptr && marker_->gameObject().activeSelf())
        marker_->gameObject().SetActive(false);
}

void DerodeFuelStation::Open() {
    FuelStationUI* window = window_.get();
    // Checked again because a click on the button arrives here without passing through Update.
    if (window == nullptr || window->IsOpen() || !CanOpen() || SellerInReach() < 0)
        return;
    player_->SettleMotorFuel();
    player_->ResetInput();
    player_->SetInteractionLocked(true);
    SetControls(false);
    HideMarker();
    window->Show(false);
}

void DerodeFuelStation::Close() {
    FuelStationUI* window = window_.get();
    // Returning early keeps a stray call from releasing a lock that another window holds.
    if (window == nullptr || !window->IsOpen())
        return;
    window->Hide();
    player_->SetInteractionLocked(false);
    SetControls(true);
}

void DerodeFuelStation::SetControls(bool shown) {
    const std::pair<engine::CanvasGroup*, Saved*> groups[] = {{controls_.joystick, &joystickSaved_},
                                                              {controls_.actions, &actionsSaved_}};
    for (const auto& [group, saved] : groups) {
        if (group == nullptr)
            continue;
        // Hiding must happen once per opening; a second call would save the hidden values over the
        // real ones. The IsOpen test in Open prevents that.
        if (!shown) {
            *saved = {group->alpha, group->interactable, group->blocksRaycasts};
            group->alpha = 0.0f;
            group->interactable = false;
            group->blocksRaycasts = false;
        } else {
            group->alpha = saved->alpha;
            group->interactable = saved->interactable;
            group->blocksRaycasts = saved->raycasts;
        }
    }
}

}  // namespace kv
