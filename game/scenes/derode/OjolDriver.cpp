/*
 * Runs the passenger job on the Derode street, from finding an offer through the pickup map, the
 * talk and the ride to the passenger walking away. The order lives in the session's saved state
 * and each change made here goes through SaveOrder, so methods read Order() afresh instead of
 * keeping a copy. The offer, the prompts and the departure are held in this object alone.
 * RefreshHud sets the order of a refresh: it closes a stale map, moves the departing figure, then
 * the waiting or riding one, and comes last to the plate, arrow and marker.
 */
#include "game/scenes/derode/OjolDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/MarkerClearance.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/motorbike_work/derode/MotorSuspensionModel.h"
#include "game/motorbike_work/ojol/OjolDriverRules.h"
#include "game/motorbike_work/ojol/OjolPickupMap.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/travel/OjekMapWindow.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/scenes/derode/MotorSuspension2D.h"
#include "game/scenes/derode/OjolDriverMarker.h"
#include "game/scenes/street/OutskirtsStreet.h"

namespace kv {
namespace {

using engine::RectTransform;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;
using Rules = OjolDriverRules;
using Leave = OjolPassengerDeparture;

constexpr engine::Color kGreen{16 / 255.0f, 111 / 255.0f, 78 / 255.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 220 / 255.0f, 58 / 255.0f, 1.0f};
constexpr engine::Color kDarkGreen{20 / 255.0f, 51 / 255.0f, 34 / 255.0f, 1.0f};
constexpr engine::Color kBubbleInk{27 / 255.0f, 38 / 255.0f, 31 / 255.0f, 1.0f};
constexpr float kPosePixelsPerUnit = 200.0f;
// The HUD's top corners: the profile card on the left, the clock and money on the right.
constexpr float kHudSideBlock = 460.0f;
constexpr Vec2 kPlateSize{680, 100};
constexpr float kLowPlateY = 460.0f;
constexpr float kSeatedPixelsPerUnit = 300.0f;

// Clamps first, so callers can pass elapsed time over duration without checking that it has run
// past the end.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// On for 0.45 of each 0.8 seconds. Unscaled time keeps the blinking going when the game's time
// scale is zero.
bool Blink() {
    return std::fmod(engine::Time::unscaledTime(), 0.8f) < 0.45f;
}

DerodeRoadRect RoadOf(const RoadBounds2D& road) {
    const engine::Rect r = road.movementBounds;
    return {r.x, r.y, r.width, r.height};
}

// A green plate with a centred white label, not catching touches.
RectTransform& Plate(const char* name, RectTransform& parent, Vec2 size, int fontSize,
                     engine::Text*& label, engine::Color colour = kGreen, Vec2 inset = {10, 0}) {
    RectTransform& rect = PhoneScreen::Centered(name, parent, {}, size);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = false;
    label = &PhoneScreen::Label("Label", rect, "", fontSize, engine::Color::White(), inset.x / 2,
                                inset.y / 2, size.x - inset.x, size.y - inset.y,
                                engine::TextAnchor::MiddleCenter, true);
    return rect;
}

void Outlined(engine::GameObject& go, engine::Color colour, Vec2 distance) {
    auto& outline = go.AddComponent<engine::Outline>();
    outline.effectColor = colour;
    outline.effectDistance = distance;
}

bool Shown(const RectTransform* rect) {
    return rect != nullptr && rect->gameObject().activeSelf();
}

// Touches the object only on a real change, so it can be called each frame, and accepts null for
// HUD parts that have not been built yet.
void SetShown(RectTransform* rect, bool shown) {
    if (rect != nullptr && rect->gameObject().activeSelf() != shown)
        rect->gameObject().SetActive(shown);
}

// A world point on the screen (pixels, y up); false off the screen or behind the camera.
bool ScreenOf(Vec3 world, Vec2& screen) {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr)
        return false;
    const Vec3 p = camera->WorldToScreenPoint(world);
    if (p.z <= 0.0f || p.x < 0.0f || p.y < 0.0f ||
        p.x > static_cast<float>(engine::Screen::width()) ||
        p.y > static_cast<float>(engine::Screen::height()))
        return false;
    screen = {p.x, p.y};
    return true;
}

// Centres `rect` `raise` canvas units above a screen point, below the HUD's title block where
// the point would bring it across; false when the point cannot be mapped into the HUD.
bool PlaceOver(RectTransform& rect, Vec2 screen, float raise, const RectTransform* block) {
    RectTransform* parent = rect.parentRect();
    if (parent == nullptr)
        return false;
    // The HUD's canvas is scaled from 900 units of height.
    const float pixels = static_cast<float>(engine::Screen::height()) / 900.0f;
    // On a screen 1080 pixels high one canvas unit is 1.2 pixels, so a raise of 78 moves the
    // centre up by 93.6 pixels.
    const Vec2 centre =
        MarkerClearance::BelowBlock({screen.x, screen.y + raise * pixels}, rect, block);
    Vec2 local;
    if (!engine::ScreenPointToLocalPoint(*parent, centre, nullptr, local))
        return false;
    const engine::Rect area = parent->rect();
    // An anchored position counts from the anchor's spot in the parent, so that spot is taken off
    // the local point. In a centred area 1600 wide, an anchor of 0.5 lies at -800 + 800 = 0. This
    // holds for rects whose two anchors coincide, as they do for the marker and the bubbles.
    const Vec2 anchor{area.xMin() + area.width * rect.anchorMin().x,
                      area.yMin() + area.height * rect.anchorMin().y};
    rect.SetAnchoredPosition(local - anchor);
    return true;
}

}  // namespace

OjolDriver::OjolDriver(LifeGameSession& session, PlayerLocomotion2D* player, RectTransform* hud,
                       RentalDialogueUI* dialogue, MotorSuspension2D* suspension)
    : session_(&session), player_(player), hud_(hud), dialogue_(dialogue), suspension_(suspension) {
    if (player != nullptr) {
        // The callback holds this object, so the destructor has to unsubscribe it while the player
        // still exists.
        fuelSubscription_ =
            player->PassengerOutOfFuel.Subscribe([this](int index) { BeginFuelDeparture(index); });
    }
}

OjolDriver::~OjolDriver() {
    if (PlayerLocomotion2D* player = player_.get(); player != nullptr && fuelSubscription_ != 0)
        player->PassengerOutOfFuel.Unsubscribe(fuelSubscription_);
    // An open map has stopped game time and locked the player; closing it here gives both back.
    CloseMap();
    if (RentalDialogueUI* talk = dialogue_.get(); talk != nullptr && talk->PassengerOpen())
        talk->EndPassenger();
}

// ---- what the page asks ----------------------------------------------------------------------

bool OjolDriver::InDerode() const {
    const engine::Scene* scene = session_->gameObject().scene();
    return scene != nullptr && scene->name() == OjolOrder::DerodeScene;
}

// Gives an empty order outside Derode, or when the saved one belongs to another scene, so callers
// need test nothing but the order itself. The result is a copy, and changing it does not touch the
// saved state.
OjolOrder OjolDriver::Order() const {
    const OjolOrder& saved = session_->State().ojolOrder;
    return InDerode() && saved.Scene() == OjolOrder::DerodeScene ? saved : OjolOrder{};
}

int OjolDriver::GameHour() const {
    return session_->State().Now().Hour();
}

// Gathers the facts about the rider and leaves the decision to the rules. An empty string means
// that nothing blocks the job, as it means success in the other methods here that return text.
std::string OjolDriver::BlockReason() {
    PlayerLocomotion2D* player = player_.get();
    Rules::Rider rider;
    if (player != nullptr) {
        rider.present = true;
        rider.hasRoad = player->Road() != nullptr;
        rider.outOfFuel = player->MotorOutOfFuel();
        rider.canDrive = player->CanDriveMotor();
        const engine::Scene* scene = session_->gameObject().scene();
        const PlayerMotorParking* parking =
            scene != nullptr ? scene->FindFirstObjectOfType<PlayerMotorParking>() : nullptr;
        rider.motorInView = parking != nullptr && parking->HasMotorInView();
    }
    return Rules::BlockReason(session_->State().showroom, rider);
}

const OjolPickupPassenger* OjolDriver::Passengers() {
    if (!passengersLoaded_) {
        // Set before loading, so a missing or unreadable list is tried once and not read again on
        // each refresh. From then on the method returns null.
        passengersLoaded_ = true;
        if (auto text =
                engine::Resources::Load<engine::TextAsset>(OjolPickupPassenger::ResourcePath))
            passengers_ = OjolPickupPassenger::Parse(text->text);
    }
    return passengers_.IsReady() ? &passengers_ : nullptr;
}

// Boarding needs both the passenger list and a dialogue panel, and the panel has to be in the
// session's own scene.
bool OjolDriver::ResolvePassengers() {
    const RentalDialogueUI* talk = dialogue_.get();
    return Passengers() != nullptr && talk != nullptr &&
           talk->gameObject().scene() == session_->gameObject().scene();
}

std::string OjolDriver::OfferPickupDetails() const {
    if (!offer_.IsActive() || !passengers_.IsReady())
        return "";
    return Rules::OfferDetails(passengers_.For(offer_.PassengerIndex()).Name(), offer_.Target().x,
                               PlayerPosition().x);
}

// The new offer is stored in the last step, so a search that fails anywhere leaves the earlier
// offer in place. The earlier offer also goes into the draw of the distance and of the passenger.
std::string OjolDriver::FindPassenger() {
    if (!InDerode())
        return Rules::OnlyInDerode;
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    if (Order().IsActive())
        return Rules::FinishActive;
    if (!ResolvePassengers())
        return Rules::PassengersNotReady;
    PlayerLocomotion2D* player = player_.get();
    engine::IRandom& random = engine::SharedRandom();
    const std::int32_t km = Rules::NextKilometers(&offer_, random);
    const int previous = offer_.IsActive() ? offer_.PassengerIndex() : -1;
    const int passenger = passengers_.ChooseForHour(GameHour(), previous, random);
    if (passenger < 0 || player->Road() == nullptr)
        return Rules::NoPassengerHere;
    std::optional<OjolOrder> placed =
        Rules::PlaceOffer(RoadOf(*player->Road()), PlayerPosition(), km, passenger, random);
    if (!placed.has_value())
        return Rules::NoPassengerHere;
    offer_ = *placed;
    return "";
}

std::string OjolDriver::AcceptOffer() {
    if (!InDerode() || !offer_.IsActive() || Order().IsActive())
        return Rules::OfferGone;
    // The clock may have moved on since the offer was made, so the passenger's hours are checked
    // again and an expired offer is dropped.
    if (Passengers() == nullptr ||
        !passengers_.For(offer_.PassengerIndex()).AvailableAt(GameHour())) {
        offer_ = {};
        return Rules::OfferExpired;
    }
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    if (!SaveOrder(offer_, 0))
        return Rules::OrderNotSaved;
    // Cleared after the save has succeeded; a failed save returns above with the offer still there
    // to be accepted again.
    offer_ = {};
    return "";
}

std::string OjolDriver::CancelOrder() {
    if (!InDerode())
        return Rules::OnlyInDerode;
    // With no active order there is nothing to save, and the call still succeeds and refreshes the
    // figure.
    if (Order().IsActive() && !SaveOrder(OjolOrder{}, 0))
        return Rules::CancelNotSaved;
    nearbyPrompted_ = false;
    RefreshPassenger();
    return "";
}

std::string OjolDriver::OpenPickupMap(std::function<void()> closePhone) {
    const OjolOrder order = Order();
    if (mapOpen_ || !order.IsActive() || order.HasPassenger() || order.PickupMapComplete())
        return Rules::PickupUnavailable;
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    if (!ResolvePassengers())
        return Rules::PickupNotReady;
    if (pickupMap_.get() == nullptr)
        pickupMap_ = OjolPickupMap::Create();
    OjolPickupMap* map = pickupMap_.get();
    if (map == nullptr)
        return Rules::MapUnavailable;
    // Runs after the refusals above, so a request that is turned down leaves the phone as it is.
    if (closePhone)
        closePhone();
    // Has to be read before the scale is set to zero below. CloseMap writes this value back, and a
    // saved zero would leave the game standing still.
    resumeTimeScale_ = engine::Time::timeScale();
    mapOpen_ = true;
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(true);
    engine::Time::SetTimeScale(0.0f);
    map->Open([this] { return CompleteMap(); }, [this] { CloseMap(); });
    return "";
}

std::string OjolDriver::TravelToDerodeArea() {
    if (InDerode()) {
        // Order() reads as empty in another scene, so the ride has to be finished or cancelled
        // before the player may go.
        if (Order().IsActive())
            return Rules::FinishBeforeLeaving;
        OjekMapWindow* map = OjekMapWindow::FindInScene(session_->gameObject().scene());
        return map != nullptr && map->OpenPaidMap() ? "" : Rules::TravelMapRefused;
    }
    if (std::string reason = BlockReason(); !reason.empty())
        return reason;
    PlayerLocomotion2D* player = player_.get();
    if (!player->CanDriveMotor())
        return Rules::RideFirst;
    std::string error;
    OjekTravelUI::TryTravel(session_, OjolOrder::DerodeScene, 0, error,
                            TravelLoadingKind::PersonalMotor, player->ActiveMotor());
    return error;
}

// ---- the callbacks -----------------------------------------------------------------------------

bool OjolDriver::SaveOrder(const OjolOrder& order, std::int32_t payment) {
    const bool saved =
        Rules::SaveOrder(session_->State(), order, payment, [this] { return session_->TrySave(); });
    if (saved)
        session_->Refresh();
    return saved;
}

bool OjolDriver::CompleteMap() {
    OjolOrder order = Order();
    if (!mapOpen_ || !order.IsActive() || order.HasPassenger() || order.PickupMapComplete())
        return false;
    // Marks the local copy. If the save below fails, the stored order is unchanged, the map stays
    // open and time stays stopped.
    order.CompletePickupMap();
    if (!SaveOrder(order, 0))
        return false;
    nearbyPrompted_ = false;
    // Comes before the refresh, because RefreshPassenger hides the figure for as long as mapOpen_
    // is set.
    CloseMap();
    RefreshPassenger();
    return true;
}

// The guard makes extra calls harmless: without it a second close would write an old time scale
// over the current one and unlock a player whom something else had locked. The flag falls before
// Hide, so a close that comes back in through the map's callback returns at once.
void OjolDriver::CloseMap() {
    if (!mapOpen_)
        return;
    mapOpen_ = false;
    if (OjolPickupMap* map = pickupMap_.get())
        map->Hide();
    engine::Time::SetTimeScale(resumeTimeScale_);
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(false);
}

// Called by the dialogue, some time after it was opened, so the order and the rider are checked
// again. False means that nobody boarded, either because a condition no longer holds or because
// the save failed.
bool OjolDriver::BoardPassenger() {
    OjolOrder order = Order();
    PlayerLocomotion2D* player = player_.get();
    if (!order.PickupMapComplete() || order.HasPassenger() || player == nullptr ||
        !player->CanDriveMotor())
        return false;
    order.PickUp(PlayerPosition());
    if (!SaveOrder(order, 0))
        return false;
    player->ResetInput();
    RefreshPassenger();
    return true;
}

bool OjolDriver::BeginPassengerDialogue() {
    if (!ResolvePassengers())
        return false;
    const auto& look = passengers_.For(Order().PassengerIndex());
    const engine::SpritePtr waiting = Pose(look.WaitingPose(false), false);
    // The portrait is cut again only when the waiting picture differs from the one it was last
    // made from.
    if (waiting != portraitSource_) {
        portraitSource_ = waiting;
        portrait_ = Portrait(waiting);
    }
    if (!dialogue_.get()->BeginPassenger(portrait_, [this] { return BoardPassenger(); }))
        return false;
    // Set after the panel has really opened, so a refused opening is tried again on the next
    // refresh.
    nearbyPrompted_ = true;
    return true;
}

// Handles a tap on the plate for both halves of the trip: near the pickup it opens the talk, near
// the destination it pays the fare and lets the passenger off. It does nothing while time is
// stopped or the player is locked.
void OjolDriver::AdvanceOrder() {
    PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return;
    player->SettleMotorFuel();
    const OjolOrder order = Order();
    if (!order.IsActive() || player->Road() == nullptr || !player->CanDriveMotor() ||
        player->InteractionLocked() || engine::Time::timeScale() <= 0.0f)
        return;
    const Vec2 at = PlayerPosition();
    if (!order.HasPassenger()) {
        // Compares squared lengths and so needs no root; the distance runs to the clamped stop,
        // not to the passenger's own spot on the sidewalk.
        const Vec2 d = PickupStop() - at;
        if (order.PickupMapComplete() && d.x * d.x + d.y * d.y <= Rules::PickupDistanceSqr)
            BeginPassengerDialogue();
        return;
    }
    // The drop-off looks at x alone, so the rider may stop at any depth of the road.
    if (std::fabs(order.destination.x - at.x) > Rules::DropOffDistance)
        return;
    // A failed save leaves the passenger aboard and the plate tappable; the HUD tells it.
    if (!SaveOrder(OjolOrder{}, order.Fare()))
        return;
    // The passenger comes from the local copy, because the stored order has been emptied by the
    // save above.
    BeginDeparture(order.PassengerIndex(), DepartureReason::Arrival);
    player->ResetInput();
    // Passing false hides the plate and marker at once, while the departing figure is still placed
    // in the same call.
    RefreshHud(false);
}

void OjolDriver::BeginFuelDeparture(int passengerIndex) {
    BeginDeparture(passengerIndex, DepartureReason::OutOfFuel);
}

// ---- where things are -------------------------------------------------------------------------

Vec2 OjolDriver::PlayerPosition() const {
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return {};
    if (const engine::Rigidbody2D* body = player->Body())
        return body->position();
    const Vec3 p = player->transform().position();
    return {p.x, p.y};
}

// The sidewalk line may lie outside the area the rider can move in, so the point is clamped to the
// road. Distances to it are then measured to a place the bike can reach.
Vec2 OjolDriver::PickupStop() const {
    const OjolOrder order = Order();
    const Vec2 stop{order.HasPassenger() ? order.destination.x : order.pickup.x,
                    Rules::PickupSidewalkY};
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr || player->Road() == nullptr)
        return stop;
    return RoadOf(*player->Road()).Clamp(stop);
}

// One picture may be needed both seated and standing, with a different pivot and density for each,
// so the path alone would not do as a key and each use has its own map.
engine::SpritePtr OjolDriver::Pose(const std::string& path, bool seated) {
    if (path.empty())
        return nullptr;
    // Looked up every frame: found by the path itself, made only the first time.
    auto& poses = seated ? seatedPoses_ : standingPoses_;
    auto it = poses.find(path);
    if (it == poses.end()) {
        // On the bike he is drawn at the rider's own scale, not the road's: a denser picture
        // keeps him the rider's size, and the pivot sits where the seat meets the saddle point.
        const Vec2 pivot = seated ? Vec2{0.16f, 0.46f} : Vec2{0.5f, 0.0f};
        const float density = seated ? kSeatedPixelsPerUnit : kPosePixelsPerUnit;
        it = poses.emplace(path, OutskirtsStreet::Picture(path, pivot, density)).first;
    }
    return it->second;
}

void OjolDriver::Preload(const OjolPickupPassenger::Variant& look) {
    // Every pose the trip may end with is read now, not in the frame the passenger leaves.
    if (preloaded_ == &look)
        return;
    // The look is recognised by its address, so the list of poses is gone through again only when
    // another passenger comes.
    preloaded_ = &look;
    for (const std::string& frame : look.walking)
        Pose(frame, false);
    Pose(look.WaitingPose(true), false);
    Pose(look.SeatedPose(false), true);
    Pose(look.SeatedPose(true), true);
    if (!look.fallen.empty())
        Pose(look.fallen, true);
}

engine::SpritePtr OjolDriver::Portrait(const engine::SpritePtr& waiting) {
    if (waiting == nullptr)
        return nullptr;
    // Head and shoulders: the top 48 % of the standing pose.
    engine::Rect r = waiting->TextureRect();
    // y runs up from the bottom, so the lower 52 % is skipped: a pose 400 high is cut at 208 and
    // leaves the top 192.
    const float cut = r.height * 0.52f;
    r = {r.x, r.y + cut, r.width, r.height - cut};
    return engine::Sprite::Create(waiting->GetTexture(), r, {0.5f, 0.0f}, waiting->PixelsPerUnit(),
                                  {}, "Potret Penumpang");
}

// ---- the HUD ----------------------------------------------------------------------------------

void OjolDriver::BuildHud() {
    // Built when first needed and kept from then on; a missing HUD leaves the plate null, which
    // RefreshHud checks before going on.
    if (plate_ != nullptr || hud_ == nullptr)
        return;
    RectTransform& plate = Plate(PlateName, *hud_, kPlateSize, 30, plateLabel_, kGreen, {64, 24});
    plate.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    plate.SetAnchoredPosition({0, -177});
    Outlined(plateLabel_->gameObject(), kYellow, {2, -2});
    auto* image = plate.GetComponent<engine::Image>();
    // Plate() makes labels that let touches through, but this one is a button and has to catch
    // them.
    image->raycastTarget = true;
    plateButton_ = &plate.gameObject().AddComponent<engine::Button>();
    // The button is disabled whenever the rider is out of reach, and white keeps the plate from
    // being tinted grey while it still has to be read.
    plateButton_->colors.disabledColor = engine::Color::White();
    plateButton_->onClick.AddListener([this] { AdvanceOrder(); });
    plate_ = &plate;

    RectTransform& arrow = PhoneScreen::Centered(ArrowName, plate, {0, -78}, {128, 128});
    arrow.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    RectTransform& shaft = PhoneScreen::Centered("Arrow Shaft", arrow, {0, 28}, {22, 38});
    auto& shaftImage = shaft.gameObject().AddComponent<engine::Image>();
    shaftImage.color = kYellow;
    shaftImage.raycastTarget = false;
    auto& arrowImage = arrow.gameObject().AddComponent<engine::Image>();
    arrowImage.color = kYellow;
    arrowImage.raycastTarget = false;
    if (engine::Resources::HasLoader<engine::Sprite>())
        arrowImage.sprite = engine::LoadSprite("OjolPickup/DirectionArrow");
    Outlined(arrow.gameObject(), kDarkGreen, {3, -3});
    arrow.gameObject().SetActive(false);
    arrow_ = &arrow;

    marker_ = &Plate(MarkerName, *hud_, {168, 38}, 17, markerLabel_);
    marker_->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    engine::Text& down =
        PhoneScreen::Label("Waiting Passenger Arrow", *marker_, "\u2193", 56, kYellow, 52, 38, 64,
                           64, engine::TextAnchor::MiddleCenter, true);
    Outlined(down.gameObject(), kDarkGreen, {2, -2});
    markerArrow_ = down.GetComponent<RectTransform>();
    // KeepMarkerOnScreen shifts the arrow from this place each time, so it has to be noted before
    // the first shift.
    markerArrowRest_ = markerArrow_->anchoredPosition();
    marker_->gameObject().SetActive(false);
    plate.gameObject().SetActive(false);
}

bool OjolDriver::PlateShown() const {
    return Shown(plate_);
}

bool OjolDriver::ArrivalSpeechShown() const {
    return arrivalSpeech_ && PlateShown();
}

std::string OjolDriver::PlateText() const {
    return plateLabel_ != nullptr && PlateShown() ? plateLabel_->text : std::string();
}

// The direction arrow is a child of the plate and vanishes with it. The complaint bubble is left
// alone, as it belongs to the departing passenger.
void OjolDriver::HidePlate() {
    SetShown(plate_, false);
    SetShown(marker_, false);
    HideBubble(arrivalBubble_);
}

void OjolDriver::RefreshHud(bool visible) {
    PlayerLocomotion2D* player = player_.get();
    const OjolOrder order = Order();
    // A map left open after a death, an arrest or a lost order would hold game time at zero, so it
    // is closed here even when the HUD is not visible.
    if (mapOpen_ && (!order.IsActive() || player == nullptr || player->IsDead() ||
                     player->IsCaught() || TravelLoadingPanel::IsBusy()))
        CloseMap();
    // Both figures stand in the world and not on the HUD, so they are refreshed before the test
    // that may hide the plate and return.
    RefreshDepartingPassenger();
    RefreshPassenger();
    if (!order.HasPassenger())
        arrivalSpeechUntil_ = 0.0f;
    const bool waiting = order.PickupMapComplete() && !order.HasPassenger();
    const RentalDialogueUI* talk = dialogue_.get();
    if (!visible || !order.IsActive() || player == nullptr || player->Road() == nullptr ||
        !(waiting || order.HasPassenger()) || mapOpen_ ||
        (talk != nullptr && talk->PassengerOpen())) {
        HidePlate();
        return;
    }
    BuildHud();
    if (plate_ == nullptr)
        return;
    const bool carrying = order.HasPassenger();
    const Vec2 target = carrying ? order.destination : PickupStop();
    const Vec2 delta = target - PlayerPosition();
    const bool canDrive = player->CanDriveMotor();
    bool inReach = false;
    bool near = false;
    if (carrying) {
        near = std::fabs(delta.x) <= Rules::DropOffDistance;
        inReach = near;
        // Renewed on each refresh within range, so the speech lasts ArrivalSpeechSeconds beyond
        // the moment the rider leaves the spot or gets off.
        if (near && canDrive)
            arrivalSpeechUntil_ = engine::Time::time() + Rules::ArrivalSpeechSeconds;
    } else {
        inReach = delta.x * delta.x + delta.y * delta.y <= Rules::PickupDistanceSqr;
        // Riding out of reach or getting off arms the talk again. While the rider stays in place
        // the flag remains set, so a talk he has closed does not open again by itself.
        if (!canDrive || !inReach) {
            nearbyPrompted_ = false;
        } else if (!nearbyPrompted_ && BeginPassengerDialogue()) {
            HidePlate();
            return;
        }
    }
    arrivalSpeech_ = carrying && canDrive && engine::Time::time() < arrivalSpeechUntil_;
    UpdatePassengerSpeech(arrivalBubble_, passenger_, arrivalSpeech_, ArrivalBubble,
                          Leave::ArrivalSpeech);
    ShowPlate(carrying, canDrive, inReach, delta);
    if (arrow_ != nullptr) {
        SetShown(arrow_, !carrying && Blink());
        // The arrow picture points down when unturned, hence the extra 90 degrees: a target to the
        // right has a direction of 0 and turns the arrow by 90, from down to right. Within 0.1
        // units the direction is too unsteady to use, and the arrow points straight down.
        const float angle = delta.x * delta.x + delta.y * delta.y <= 0.01f
                                ? 0.0f
                                : std::atan2(delta.y, delta.x) * 57.29578f + 90.0f;
        arrow_->transform().SetLocalEulerAngles({0, 0, angle});
    }
    if (carrying && near)
        SetShown(marker_, false);
    else
        PlaceMarker(carrying, target);
}

void OjolDriver::ShowPlate(bool carrying, bool canDrive, bool inReach, Vec2 delta) {
    PlayerLocomotion2D* player = player_.get();
    SetShown(plate_, true);
    FitPlate();
    plateButton_->SetInteractable(canDrive && inReach);
    const Rules::PlateFacts facts{player != nullptr && player->MotorOutOfFuel(), canDrive, carrying,
                                  inReach, delta};
    // The words change only with the shown distance: they are written again only then.
    const PlateKey key{
        facts.outOfFuel,
        facts.canDrive,
        carrying,
        inReach,
        delta.x < -0.5f ? -1 : (delta.x > 0.5f ? 1 : 0),
        carrying ? Rules::RemainingTenths(delta.x)
                 : static_cast<long>(std::ceil(std::sqrt(delta.x * delta.x + delta.y * delta.y)))};
    // The test for empty text forces the first writing, even if the first key happens to equal the
    // starting one.
    if (key == plateKey_ && !plateLabel_->text.empty())
        return;
    plateKey_ = key;
    plateLabel_->text = Rules::PlateText(facts);
}

void OjolDriver::FitPlate() {
    // Between the profile card and the clock where the screen is wide enough for both, else
    // under the profile card, so that no HUD block is covered.
    const float width = hud_->rect().width;
    // A HUD 1600 wide leaves 1600 - 920 = 680, just enough for the plate in the middle. Anything
    // narrower moves it down and left, centred at 24 + 340 = 364 so that 24 units stay free at the
    // edge.
    if (width - 2.0f * kHudSideBlock >= kPlateSize.x) {
        plate_->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        plate_->SetAnchoredPosition({0.0f, -177.0f});
    } else {
        // Left of the phone and bag buttons on the right edge.
        plate_->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        plate_->SetAnchoredPosition({24.0f + kPlateSize.x / 2.0f, -kLowPlateY});
    }
}

void OjolDriver::PlaceMarker(bool carrying, Vec2 target) {
    const PlayerLocomotion2D* player = player_.get();
    const float z = player != nullptr ? player->transform().position().z : 0.0f;
    Vec3 world{target.x, carrying ? target.y + 0.8f : -1.25f, z};
    // A figure that is really drawn gives a better point than the fixed height: the marker goes
    // just above its head and follows its size and hovering.
    if (!carrying && passenger_ != nullptr && passenger_->drawsSomething()) {
        const engine::Bounds b = passenger_->bounds();
        world = {b.center.x, b.max().y + 0.15f, b.center.z};
    }
    Vec2 screen;
    // The pickup marker is raised by 78 units to leave room for the arrow that hangs below its
    // label.
    if (!ScreenOf(world, screen) ||
        !PlaceOver(*marker_, screen, carrying ? 0.0f : 78.0f, session_->TitleAnchor())) {
        SetShown(marker_, false);
        return;
    }
    // Works from the position PlaceOver has just set, so the two calls cannot change places.
    KeepMarkerOnScreen(screen);
    SetShown(marker_, true);
    markerLabel_->text = carrying ? "TUJUAN" : "TITIK JEMPUT";
    SetShown(markerArrow_, !carrying && Blink());
}

// A point near the screen's edge would leave part of the marker off the screen: the marker
// stays whole and its arrow moves along it to stay over the point.
void OjolDriver::KeepMarkerOnScreen(Vec2 screen) {
    const RectTransform* parent = marker_->parentRect();
    Vec2 point;
    if (parent == nullptr || !engine::ScreenPointToLocalPoint(*parent, screen, nullptr, point))
        return;
    const engine::Rect area = parent->rect();
    const Vec2 anchor{area.xMin() + area.width * marker_->anchorMin().x,
                      area.yMin() + area.height * marker_->anchorMin().y};
    const Vec2 centre = marker_->anchoredPosition() + anchor;
    const OjolDriverMarker::Placement placed = OjolDriverMarker::Place(
        centre, point.x, marker_->sizeDelta(), markerArrow_->sizeDelta().x, area);
    marker_->SetAnchoredPosition(placed.centre - anchor);
    // Counted from the rest position and not from the current one, so the shifts do not add up
    // from frame to frame.
    markerArrow_->SetAnchoredPosition({markerArrowRest_.x + placed.arrowShift, markerArrowRest_.y});
}

// Takes down what this object shows and gives back time and control if the map was open. The saved
// order is not touched, so a later refresh can bring the ride back.
void OjolDriver::Suspend() {
    CloseMap();
    if (RentalDialogueUI* talk = dialogue_.get(); talk != nullptr && talk->PassengerOpen())
        talk->EndPassenger();
    if (passenger_ != nullptr)
        passenger_->SetEnabled(false);
    EndDeparture();
    HidePlate();
}

// ---- the passenger ----------------------------------------------------------------------------

SpriteRenderer& OjolDriver::CreatePassengerRenderer(const char* name) {
    engine::GameObject& go = engine::GameObject::Create(name, &session_->gameObject());
    go.transform().SetLocalPosition({0, 0, 0});
    auto& renderer = go.AddComponent<SpriteRenderer>();
    // Sharing the player's material and sorting layer lets the passenger be drawn like the rider
    // and be ordered against him; without a player the renderer keeps its defaults.
    if (const PlayerLocomotion2D* player = player_.get()) {
        if (const SpriteRenderer* visual = player->Visual()) {
            renderer.SetSharedMaterial(visual->sharedMaterial());
            renderer.SetSortingLayer(visual->sortingLayer());
        }
    }
    return renderer;
}

void OjolDriver::RefreshPassenger() {
    PlayerLocomotion2D* player = player_.get();
    const OjolOrder order = Order();
    // A waiting passenger appears once the pickup map is done; one on the bike shows only while
    // the motor can be driven. Death, an arrest or an open map hides both.
    const bool shown = (order.PickupMapComplete() || order.HasPassenger()) && player != nullptr &&
                       !player->IsDead() && !player->IsCaught() && !mapOpen_ &&
                       (!order.HasPassenger() || player->CanDriveMotor()) &&
                       Passengers() != nullptr;
    if (!shown) {
        if (passenger_ != nullptr)
            passenger_->SetEnabled(false);
        return;
    }
    if (passenger_ == nullptr)
        passenger_ = &CreatePassengerRenderer(WaitingFigure);
    passenger_->SetEnabled(true);
    const auto& look = passengers_.For(order.PassengerIndex());
    Preload(look);
    const float size = look.SizeMultiplier() * PassengerVisualScale;
    // Switches pose three times a second: at 0.5 seconds floor(1.5) is 1, which is odd and picks
    // the alternate one.
    const bool alternate = static_cast<long long>(std::floor(engine::Time::time() * 3.0f)) % 2 != 0;
    const SpriteRenderer* rider = player->Visual();
    engine::Transform& figure = passenger_->transform();
    if (order.HasPassenger()) {
        const Vec2 saddle = Rules::SaddleFor(player->ActiveMotor());
        const bool flipped = rider != nullptr && rider->flipX();
        const engine::Transform& art = player->MotorArtTransform();
        passenger_->SetFlipX(flipped);
        passenger_->SetSprite(Pose(look.SeatedPose(alternate), true));
        // Position and rotation both come from the bike's art, so the passenger leans with it. The
        // saddle's x is mirrored by hand, because flipping a sprite does not flip its transform.
        figure.SetPositionAndRotation(
            art.TransformPoint({flipped ? -saddle.x : saddle.x, saddle.y, 0}), art.rotation());
        const Vec3 s = player->transform().lossyScale();
        figure.SetLocalScale({s.x * size, s.y * size, 1});
        if (rider != nullptr) {
            passenger_->SetSortingLayer(rider->sortingLayer());
            passenger_->SetSortingOrder(rider->sortingOrder() + 4);
        }
        return;
    }
    const float hover = look.HoverHeight(engine::Time::time());
    const Vec3 at = player->transform().position();
    // The waiting figure stands at the order's own pickup x on the sidewalk, not at the clamped
    // point from PickupStop, which serves for distances.
    passenger_->SetSprite(Pose(look.WaitingPose(alternate), false));
    figure.SetPositionAndRotation({order.pickup.x, Rules::PickupSidewalkY + hover, at.z},
                                  engine::Quat::Identity());
    const float road =
        player->Road() != nullptr ? player->Road()->CharacterScaleAt(Rules::PickupSidewalkY) : 1.0f;
    figure.SetLocalScale({size * road, size * road, 1});
    passenger_->SetSortingOrder(306);
    passenger_->SetFlipX(at.x < order.pickup.x);
}

// Notes where and how the passenger leaves, and RefreshDepartingPassenger plays it from there. The
// seat, the bike's facing and the street's origin are stored now because the bike may drive on
// while he walks.
void OjolDriver::BeginDeparture(int passengerIndex, DepartureReason reason) {
    PlayerLocomotion2D* player = player_.get();
    if (!InDerode() || player == nullptr || player->Road() == nullptr || Passengers() == nullptr)
        return;
    SetDepartingPassengerName(reason == DepartureReason::Arrival ? "Penumpang OJOL Sampai Tujuan"
                                                                 : "Penumpang OJOL Bensin Habis");
    departingVariant_ = passengerIndex;
    departureReason_ = reason;
    departureStandTime_ = engine::Time::time();
    departureOrigin_ = session_->State().derodeOriginBlock;
    const SpriteRenderer* rider = player->Visual();
    // Opposite to the way the bike is turned, so he gets down and walks off behind it.
    departureDirection_ = rider != nullptr && rider->flipX() ? 1.0f : -1.0f;
    const Vec2 saddle = Rules::SaddleFor(player->ActiveMotor());
    const float s = player->transform().lossyScale().y;
    const Vec2 at = PlayerPosition();
    // The spot beside the bike is clamped to the road, so a stop at the very edge does not put him
    // outside it.
    const Vec2 ground =
        RoadOf(*player->Road())
            .Clamp({at.x + departureDirection_ * (0.5f - saddle.x) * s, at.y + 0.25f * s});
    departurePoint_ = {ground.x, ground.y, player->transform().position().z};
    // Mirrors the saddle as RefreshPassenger does: a flipped bike has direction 1 and gives
    // -saddle.x, so getting off starts from the seat he was drawn on.
    dismountSeat_ = player->MotorArtTransform().TransformPoint(
        {-(departureDirection_ * saddle.x), saddle.y, 0});
}

void OjolDriver::SetDepartingPassengerName(const char* name) {
    if (departing_ == nullptr)
        departing_ = &CreatePassengerRenderer(name);
    else
        departing_->gameObject().SetName(name);
    // The renderer is used again for each departure, and the last one may have ended faded out.
    // Hiding the bubble matters too, since its words are written only when it opens.
    departing_->SetColor(engine::Color::White());
    HideBubble(complaintBubble_);
}

void OjolDriver::EndDeparture() {
    departingVariant_ = -1;
    if (departing_ != nullptr)
        departing_->SetEnabled(false);
    HideBubble(complaintBubble_);
}

// Moves the departing passenger through his stages: lying after a crash, standing for a while,
// then walking until the departure has ended. It also notices a crash by itself, while the other
// reasons arrive through BeginDeparture.
void OjolDriver::RefreshDepartingPassenger() {
    PlayerLocomotion2D* player = player_.get();
    if (!InDerode() || player == nullptr || player->IsDead() || player->IsCaught()) {
        EndDeparture();
        return;
    }
    const bool overturned = player->IsMotorOverturned();
    if (crashLatch_.Observe(overturned,
                            player->FallenPassengerIndex() >= 0 && Passengers() != nullptr)) {
        departureReason_ = DepartureReason::Crash;
        // A negative time means that he is not on his feet yet. Starting the crash again on later
        // frames would keep resetting it, so this block relies on the latch to answer for a new
        // fall.
        departureStandTime_ = -1.0f;
        departingVariant_ = player->FallenPassengerIndex();
        departureDirection_ = player->FellFacingLeft() ? 1.0f : -1.0f;
        departureSaddle_ = Rules::SaddleFor(player->OverturnedMotor());
        SetDepartingPassengerName("Penumpang OJOL Jatuh");
    }
    if (departingVariant_ < 0 || departing_ == nullptr)
        return;
    departing_->SetEnabled(true);
    const auto& look = passengers_.For(departingVariant_);
    const float size = look.SizeMultiplier() * PassengerVisualScale;
    const std::int64_t origin = session_->State().derodeOriginBlock;
    if (overturned && departureStandTime_ < 0.0f && suspension_ != nullptr) {
        const float scaleY = player->transform().lossyScale().y;
        const MotorSuspensionModel::FallPose fall = suspension_->Model().PassengerFall(
            departureSaddle_, scaleY, 0.0f, engine::Time::fixedDeltaTime());
        departurePoint_ = {fall.Position.x, fall.Position.y, departurePoint_.z};
        // Stored together with the point, because the fall is given in today's coordinates and
        // needs no correction for earlier shifts of the street.
        departureOrigin_ = origin;
        // Below 0.55 he is still lying or rising and gets the fallen pictures. From there on he is
        // treated as standing, even if the bike is still overturned.
        if (fall.Recovery < 0.55f) {
            RenderFallenPassenger(look, fall.Recovery, fall.Progress, fall.Position,
                                  fall.SortingOrder);
            return;
        }
    }
    const float now = engine::Time::time();
    // The waiting time is counted from the first frame on his feet, not from the crash.
    if (departureStandTime_ < 0.0f)
        departureStandTime_ = now;
    const float elapsed = now - departureStandTime_;
    const float wait = Leave::WaitFor(departureReason_);
    const float walk = Leave::Walked(departureReason_, elapsed);
    // The departure's point was noted under an older street origin, so both origins go in along
    // with the distance walked.
    const Vec2 ground = Leave::Ground({departurePoint_.x, departurePoint_.y}, departureOrigin_,
                                      origin, walk, departureDirection_);
    if (elapsed >= wait) {
        // The frame is picked by distance walked and not by time, so the steps follow his
        // movement.
        departing_->SetSprite(Pose(look.WalkingPose(walk), false));
        departing_->SetFlipX(departureDirection_ < 0.0f);
    } else {
        const bool alternate = static_cast<long long>(std::floor(elapsed * 3.0f)) % 2 != 0;
        departing_->SetSprite(Pose(look.WaitingPose(alternate), false));
        departing_->SetFlipX(PlayerPosition().x < ground.x);
    }
    Vec3 position{ground.x, ground.y + look.HoverHeight(now), departurePoint_.z};
    if (departureReason_ == DepartureReason::Arrival && elapsed < Leave::DismountSeconds) {
        // Carries the noted seat along when the street's origin moves: going from block 5 to block
        // 6 shifts it by -1 block width. Without this he would slide in from a whole block away.
        const float shift = static_cast<float>(departureOrigin_ - origin) * Leave::BlockWidth;
        const Vec3 seat{dismountSeat_.x + shift, dismountSeat_.y, dismountSeat_.z};
        position = seat + (position - seat) * Smooth(elapsed / Leave::DismountSeconds);
    }
    engine::Transform& figure = departing_->transform();
    figure.SetPositionAndRotation(position, engine::Quat::Identity());
    const float road =
        player->Road() != nullptr ? player->Road()->CharacterScaleAt(ground.y) : 1.0f;
    figure.SetLocalScale({road * size, road * size, 1});
    // Figures lower on the street are nearer and are drawn over those behind: y = -1.25 gives 225,
    // while y = 0 gives 100.
    departing_->SetSortingOrder(100 - static_cast<int>(engine::RoundHalfEven(ground.y * 100.0f)));
    const char* complaint = Leave::Complaint(departureReason_, elapsed);
    UpdatePassengerSpeech(complaintBubble_, departing_, complaint != nullptr, ComplaintBubble,
                          complaint != nullptr ? complaint : "");
    departing_->SetColor({1, 1, 1, Leave::Alpha(departureReason_, walk)});
    // With no camera he counts as being in the middle of the screen.
    float viewportX = 0.5f;
    if (const engine::WorldCamera* camera = engine::WorldCamera::Main())
        viewportX = camera->WorldToViewportPoint(position).x;
    if (Leave::Ended(walk, viewportX))
        EndDeparture();
}

// Draws the crash in three stages: tipping over while progress is below 0.24, lying, and rising
// once recovery passes 0.15. Recovery is tested first, because progress says nothing more once he
// is getting up.
void OjolDriver::RenderFallenPassenger(const OjolPickupPassenger::Variant& look, float recovery,
                                       float progress, Vec2 position, int order) {
    HideBubble(complaintBubble_);
    const PlayerLocomotion2D* player = player_.get();
    const float size = look.SizeMultiplier() * PassengerVisualScale;
    const Vec3 s = player->transform().lossyScale();
    const float d = departureDirection_;
    float roll = 0.0f;
    float lower = 0.0f;
    engine::SpritePtr sprite;
    if (recovery > 0.15f) {
        sprite = Pose(look.SeatedPose(false), true);
        // Straightens from 36 degrees to upright between recovery 0.15 and 0.55, where the caller
        // takes over with the standing figure. At 0.35 half of the lean is left, 18 degrees.
        roll = -d * 36.0f * (1.0f - std::clamp((recovery - 0.15f) / 0.4f, 0.0f, 1.0f));
    } else if (progress < 0.24f) {
        sprite = Pose(look.SeatedPose(false), true);
        // Tips from the seat to 85 degrees, eased at both ends; a progress of 0.12 is halfway and
        // gives 42.5.
        roll = -85.0f * d * Smooth(progress / 0.24f);
    } else if (!look.fallen.empty()) {
        // This picture already shows him lying, so it is drawn without a roll.
        sprite = Pose(look.fallen, true);
    } else {
        sprite = Pose(look.WaitingPose(false), false);
        roll = -90.0f * d;
        if (sprite != nullptr)
            lower = sprite->LocalBounds().xMin() * s.x * size;
    }
    departing_->SetSprite(sprite);
    departing_->SetFlipX(d > 0.0f);
    engine::Transform& figure = departing_->transform();
    figure.SetPositionAndRotation({position.x, position.y + lower, departurePoint_.z},
                                  engine::Quat::Euler({0, 0, roll}));
    figure.SetLocalScale({s.x * size, s.y * size, 1});
    departing_->SetSortingOrder(order);
}

void OjolDriver::HideBubble(RectTransform* bubble) {
    SetShown(bubble, false);
}

// Keeps one speech bubble over a speaker and makes it on first use, which is why the pointer comes
// by reference. A speaker who is hidden or off the screen hides the bubble, and it opens again
// when he returns.
void OjolDriver::UpdatePassengerSpeech(RectTransform*& bubble, SpriteRenderer* speaker, bool show,
                                       const char* name, const char* message) {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (!show || camera == nullptr || speaker == nullptr || !speaker->enabled() ||
        hud_ == nullptr) {
        HideBubble(bubble);
        return;
    }
    const engine::Bounds b = speaker->bounds();
    Vec2 screen;
    if (!ScreenOf({b.center.x, b.max().y + 0.18f, b.center.z}, screen)) {
        HideBubble(bubble);
        return;
    }
    if (bubble == nullptr) {
        engine::Text* label = nullptr;
        RectTransform& plate = Plate(name, *hud_, {370, 76}, 22, label, engine::Color::White());
        label->color = kBubbleInk;
        auto& shadow = plate.gameObject().AddComponent<engine::Shadow>();
        shadow.effectDistance = {2, -3};
        RectTransform& tail = PhoneScreen::Centered("Tail", plate, {0, -2}, {21, 21});
        tail.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        tail.transform().SetLocalEulerAngles({0, 0, 45});
        // Puts the tail before the label among the plate's children, so the words are drawn over
        // it.
        tail.transform().SetSiblingIndex(0);
        auto& tailImage = tail.gameObject().AddComponent<engine::Image>();
        tailImage.raycastTarget = false;
        plate.gameObject().SetActive(false);
        bubble = &plate;
    }
    // Half the height plus 12, that is 38 + 12 = 50, keeps the bubble's lower edge 12 units above
    // the point. It is placed before being switched on, so it does not flash up at its old spot.
    if (!PlaceOver(*bubble, screen, bubble->sizeDelta().y / 2 + 12, session_->TitleAnchor())) {
        HideBubble(bubble);
        return;
    }
    // The words and the sound belong to the moment of opening. A message that changes while the
    // bubble is up is not written until it has been hidden and shown again.
    if (!Shown(bubble)) {
        if (auto* text = bubble->gameObject().GetComponentInChildren<engine::Text>(true))
            text->text = message;
        bubble->gameObject().SetActive(true);
        SpeechBubbleSfx::Play();
    }
}

}  // namespace kv
