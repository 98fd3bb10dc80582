/*
 * Runs a long street out of a fixed set of segments that are reused as the player moves, and works
 * the shops along it. Build creates the objects and loads the art; Start finds the player, session
 * and camera and makes the systems that need them. LateUpdate restores the saved position once,
 * then recentres the world and repaints where needed before the shops, workshop, fuel station,
 * traffic and driver get their turn. World x counts from an origin block kept in the game state,
 * while pictures, shop kinds and obstacles follow absolute block numbers, so a recentring does not
 * change what stands where.
 */
#include "game/scenes/derode/DerodeScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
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
#include "game/motorbike_work/OjolOrder.h"
#include "game/motorbike_work/derode/DerodeObstaclePattern.h"
#include "game/motorbike_work/derode/DerodeRecentring.h"
#include "game/motorbike_work/derode/DerodeStreetLayout.h"
#include "game/phone/ui/PlayerPhoneUI.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/poses/PlayerDeathAnimation.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/road/RoadCameraFollow2D.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/scenes/derode/DerodeFuelStation.h"
#include "game/scenes/derode/DerodeTraffic.h"
#include "game/scenes/derode/DerodeWorkshop.h"
#include "game/scenes/derode/MotorSuspension2D.h"
#include "game/scenes/derode/OjolDriver.h"
#include "game/scenes/street/OutskirtsStreet.h"
#include "game/shops/kelontong/KelontongUI.h"
#include "game/shops/warteg/WartegUI.h"

namespace kv {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;
using engine::Vec2;
using Layout = DerodeStreetLayout;

constexpr float kGroundBottom = -5.6f;  // the segment picture's foot, below the screen's edge
constexpr float kPavementTop = -1.52f;  // where the storefronts stand
// The road strip of the street: as wide as a re-centring ever needs, the same depth as the
// outskirts'.
constexpr engine::Rect kRoad{-1000.0f, -3.85f, 2000.0f, 1.7f};
constexpr const char* kSafeArea = "Gameplay HUD/Safe Area";
constexpr engine::Color kButtonColour{0.12f, 0.2f, 0.16f, 0.95f};

struct ChainStore {
    std::int32_t kind;
    const char* title;
    int pricePercent;
};
// These kinds share the one grocery window, which is given the title and percentage at each
// opening. WarungMakan is not here because it has a window of its own.
constexpr ChainStore kStores[] = {
    {Layout::Indomart, "INDOMARET", 125},
    {Layout::Alfamart, "ALFAMART", 125},
    {Layout::WarungKelontong, "WARUNG KELONTONG", 150},
};

const ChainStore* StoreOf(std::int32_t kind) {
    for (const ChainStore& store : kStores) {
        if (store.kind == kind)
            return &store;
    }
    return nullptr;
}

// FindNearbyShop filters by this, so a kind it returns is either WarungMakan or has an entry in
// kStores. OpenNearbyShop relies on that when it uses the result of StoreOf.
bool OpensAWindow(std::int32_t kind) {
    return kind == Layout::WarungMakan || StoreOf(kind) != nullptr;
}

// The default pivot is the middle of the bottom edge, so a picture's position is where its foot
// stands. Obstacles pass a centred pivot instead, as they are placed by their middle.
engine::SpritePtr Art(const std::string& name, Vec2 pivot = {0.5f, 0.0f}) {
    return OutskirtsStreet::Picture("world/derode/" + name, pivot, 100.0f);
}

// The same strip as kRoad in the type the layout helpers take. It runs from y -3.85 up to -2.15,
// and that top edge is the line from which nearness to shops and kiosks is measured.
DerodeRoadRect RoadRect() {
    return {kRoad.x, kRoad.y, kRoad.width, kRoad.height};
}

// The outskirts' ground, houses and furniture stop at its ends; the segments take their place.
void HideFixedStreet(engine::Scene& scene) {
    for (const char* fixed : {"Road", "Gutter", "Kerb", "Pavement", "Street Furniture"}) {
        if (GameObject* found = scene.Find(fixed))
            found->SetActive(false);
    }
    // The bounds were set for the fixed street and would stop the player at its ends, so they are
    // replaced with the long strip.
    if (GameObject* road = scene.Find(OutskirtsStreet::RoadObject)) {
        if (auto* bounds = road->GetComponent<RoadBounds2D>())
            bounds->Configure(kRoad, {-1.0e6f, 1.0e6f});
    }
}

}  // namespace

// Constructor and destructor are defined here, where the types behind the unique_ptr members are
// complete; destroying those members needs that.
DerodeScene::DerodeScene() = default;
DerodeScene::~DerodeScene() = default;

// Covers the same four kinds as OpensAWindow. A new kind with a window needs an entry in both, or
// its button would be blank.
const char* DerodeScene::ShopLabel(std::int32_t kind) {
    switch (kind) {
        case Layout::Indomart:
            return "Belanja Indomaret";
        case Layout::Alfamart:
            return "Belanja Alfamart";
        case Layout::WarungMakan:
            return "Warung Makan";
        case Layout::WarungKelontong:
            return "Belanja Kelontong";
        default:
            return "";
    }
}

// Makes one root with a child per segment, each holding an obstacle, a ground picture and its
// storefronts. Ground and storefront sprites are left empty here; PaintStreet fills them once the
// centre block is known.
void DerodeScene::Build(engine::Scene& scene) {
    HideFixedStreet(scene);
    GameObject& root = GameObject::Create(StreetObject);
    auto& street = root.AddComponent<DerodeScene>();
    for (int i = 0; i < Blocks; ++i)
        street.segmentPictures[static_cast<std::size_t>(i)] = Art("Segment" + std::to_string(i));
    // The number in the picture's name is the storefront kind: PaintStorefront indexes both arrays
    // by kind, so the two must stay in step.
    for (int k = 0; k < 6; ++k) {
        street.shops[static_cast<std::size_t>(k)] = Art("Front" + std::to_string(k) + "Open");
        street.closedShops[static_cast<std::size_t>(k)] =
            Art("Front" + std::to_string(k) + "Closed");
    }
    street.pothole = Art("Pothole", {0.5f, 0.5f});
    street.speedBump = Art("SpeedBump", {0.5f, 0.5f});
    for (int i = 0; i < 5; ++i)
        street.trafficPictures.push_back(Art("Traffic" + std::to_string(i)));
    for (int slot = 0; slot < Blocks; ++slot) {
        GameObject& segment = GameObject::Create("Segment " + std::to_string(slot), &root);
        GameObject& obstacle = GameObject::Create("Road Obstacle", &segment);
        auto& obstacleSprite = obstacle.AddComponent<SpriteRenderer>();
        obstacleSprite.SetSortingLayer(OutskirtsStreet::Ground);
        obstacleSprite.SetSortingOrder(1);
        // Stays off until PaintObstacle or RefreshObstacles finds both a picture and a reason to
        // show it.
        obstacleSprite.SetEnabled(false);
        street.obstacles[static_cast<std::size_t>(slot)] = &obstacleSprite;
        GameObject& ground = GameObject::Create("Ground", &segment);
        ground.transform().SetLocalPosition({0, kGroundBottom, 0});
        auto& groundSprite = ground.AddComponent<SpriteRenderer>();
        groundSprite.SetSortingLayer(OutskirtsStreet::Ground);
        street.segments[static_cast<std::size_t>(slot)] = &groundSprite;
        for (int i = 0; i < ShopsPerBlock; ++i) {
            GameObject& front = GameObject::Create("Storefront " + std::to_string(i), &segment);
            // Subtracting 1 centres the row on the segment: the fronts stand one spacing to the
            // left, in the middle and one spacing to the right.
            front.transform().SetLocalPosition(
                {StorefrontSpacing * static_cast<float>(i - 1), kPavementTop, 0});
            auto& sprite = front.AddComponent<SpriteRenderer>();
            sprite.SetSortingLayer(OutskirtsStreet::Buildings);
            // One flat index serves storefronts, kinds_, the workshop and the fuel station. With
            // three shops to a block, front 1 of slot 2 is 2 * 3 + 1 = 7.
            street.storefronts[static_cast<std::size_t>(slot * ShopsPerBlock + i)] = &sprite;
        }
    }
    // The street's own windows: its grocery kiosk form serves all three chain stores.
    // The street's conversation panel: Pak Bowo talks through it.
    if (RentalDialogueUI::FindInScene(&scene) == nullptr)
        RentalDialogueUI::Install(GameObject::Create("Rental Dialogue"));
    auto& grocery = KelontongUI::Install(true);
    auto& meal = WartegUI::Install("WartegDerode", true);
    street.grocery_ = &grocery;
    street.meal_ = &meal;
}

void DerodeScene::Start() {
    const engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    session_ = LifeGameSession::FindInScene(scene);
    player_ = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
    cameraFollow_ = scene->FindFirstObjectOfType<RoadCameraFollow2D>(true);
    // The raw pointer cannot tell when the player is gone; this reference can, and OnDestroy goes
    // by it.
    playerRef_ = player_;
    // The order matters: BuildStreetSystems makes the suspension that the driver is given, and
    // InitializeShops finds the two control groups that the fuel station copies. Built earlier,
    // either would receive null.
    BuildStreetSystems();
    InitializeShops();
    // Without a player or session the workshop, driver and fuel station stay null, which is why
    // their users test for it.
    if (player_ != nullptr && session_ != nullptr) {
        GameObject* safe = scene->Find(kSafeArea);
        auto* safeRect = safe != nullptr ? safe->GetComponent<engine::RectTransform>() : nullptr;
        workshop_ = std::make_unique<DerodeWorkshop>(*session_, *player_,
                                                     RentalDialogueUI::FindInScene(scene), safeRect,
                                                     Storefronts, kRoad.y + kRoad.height);
        driver_ = std::make_unique<OjolDriver>(
            *session_, player_, safeRect, RentalDialogueUI::FindInScene(scene), suspension_.get());
        phone_ = scene->FindFirstObjectOfType<PlayerPhoneUI>(true);
        // The phone's OJOL page works the street's job through this driver.
        phoneRef_ = phone_;
        if (phone_ != nullptr)
            phone_->SetOjolDriver(driver_.get());
        fuelStation_ = std::make_unique<DerodeFuelStation>(
            *session_, *player_, safeRect,
            DerodeFuelStation::Controls{joystickGroup_, actionGroup_}, Storefronts,
            kRoad.y + kRoad.height, Art("Pertamini/Kios"),
            OutskirtsStreet::Picture("world/derode/Pertamini/Penjual", {0.5f, 0.0f}, 240.0f));
    }
}

void DerodeScene::BuildStreetSystems() {
    // Made even without a player, since painting a block's obstacle needs only the pattern.
    pattern_ = std::make_unique<DerodeObstaclePattern>(RoadRect());
    if (player_ == nullptr || session_ == nullptr || player_->Visual() == nullptr)
        return;
    suspension_ = std::make_unique<MotorSuspension2D>(
        *pattern_, RoadRect(), *player_->Visual(), player_->GetComponent<PlayerDeathAnimation>());
    // The player keeps plain pointers to the suspension and, below, the traffic, both owned here.
    // OnDestroy takes them back before the owners go.
    player_->ConfigureMotorSuspension(suspension_.get());
    traffic_ = std::make_unique<DerodeTraffic>(gameObject(), *player_, *session_, *pattern_,
                                               trafficPictures);
    player_->ConfigureConstraint(traffic_.get());
}

void DerodeScene::OnDestroy() {
    // The player may outlive the street for a moment while the scene goes.
    if (PlayerLocomotion2D* player = playerRef_.get()) {
        player->ConfigureMotorSuspension(nullptr);
        player->ConfigureConstraint(nullptr);
    }
    if (traffic_ != nullptr)
        traffic_->Clear();
    // The phone may outlive the street too: it must not keep asking a driver that is gone.
    if (PlayerPhoneUI* phone = phoneRef_.get())
        phone->SetOjolDriver(nullptr);
    // The driver was given the suspension's pointer, so it is released here while suspension_
    // still exists. Releasing the fuel station also hides its card and drops the card's callbacks.
    driver_.reset();
    workshop_.reset();
    fuelStation_.reset();
}

void DerodeScene::InitializeShops() {
    if (grocery_ == nullptr || meal_ == nullptr)
        return;
    // The windows and the button may outlive the street, so their callbacks hold a reference that
    // turns null instead of this, and a late call then does nothing.
    engine::Ref<DerodeScene> self(this);
    auto close = [self] {
        if (DerodeScene* street = self.get())
            street->CloseShop();
    };
    grocery_->InitializeDerodeShop(close);
    meal_->ConfigureDerodeShop(close);
    GameObject* safe = gameObject().scene()->Find(kSafeArea);
    auto* safeRect = safe != nullptr ? safe->GetComponent<engine::RectTransform>() : nullptr;
    // Without the HUD there is no shop button, and UpdateShopInteraction returns at once when it
    // is missing.
    if (safeRect == nullptr)
        return;
    engine::TexturePtr corners;
    const engine::SpritePtr rounded = PhoneScreen::CreateRoundedSprite(corners);
    engine::RectTransform& button = PhoneScreen::Centered(ShopButtonName, *safeRect, {}, {250, 54});
    PhoneScreen::MakeButton(button, rounded, kButtonColour, [self] {
        if (DerodeScene* street = self.get())
            street->OpenNearbyShop();
    });
    shopButtonLabel_ = &PhoneScreen::Label("Nama Toko", button, "", 22, {1, 1, 1, 1}, 0, 0, 250, 54,
                                           engine::TextAnchor::MiddleCenter, true);
    shopButton_ = &button;
    button.gameObject().SetActive(false);
    // Either group may be absent; it then stays null and ShowControls skips it.
    if (GameObject* controls = safe->FindChild("Touch Controls"))
        joystickGroup_ = controls->GetComponent<engine::CanvasGroup>();
    if (GameObject* actions = safe->FindChild("Action Buttons"))
        actionGroup_ = actions->GetComponent<engine::CanvasGroup>();
}

int DerodeScene::GameHour() const {
    // Without a session the street is painted as it looks at noon.
    return session_ != nullptr ? session_->State().Now().Hour() : 12;
}

void DerodeScene::RestorePosition() {
    // Set before any early return, so there is one attempt only. A later one would pull the player
    // back to the saved place in the middle of play.
    restored_ = true;
    if (session_ == nullptr || player_ == nullptr)
        return;
    const RentalGameState& state = session_->State();
    const std::optional<Vec2> at =
        Layout::RestoredPosition(state.hasDerodePosition, state.derodePosition, RoadRect());
    if (!at.has_value())
        return;
    // The body is moved when there is one; otherwise the transform is, keeping its z.
    if (engine::Rigidbody2D* body = player_->Body()) {
        body->SetPosition(*at);
    } else {
        const engine::Vec3 p = player_->transform().position();
        player_->transform().SetPosition({at->x, at->y, p.z});
    }
    if (SpriteRenderer* visual = player_->Visual())
        visual->SetFlipX(state.derodeFacingLeft);
    // Jumps the camera along, so that it does not glide over from the place the player held
    // before.
    if (cameraFollow_ != nullptr)
        cameraFollow_->SnapToTarget();
}

void DerodeScene::LateUpdate() {
    // The life controller puts the player where the save says on its first frame; the
    // street's own position, kept by block, wins over it.
    if (!restored_)
        RestorePosition();
    // Comes before the interactions, so that they measure against storefronts and kinds already
    // painted for this frame.
    RefreshStreet();
    UpdateShopInteraction();
    if (workshop_ != nullptr)
        workshop_->Update(engine::Time::deltaTime());
    if (fuelStation_ != nullptr)
        fuelStation_->Update();
    if (traffic_ != nullptr)
        traffic_->Tick(engine::Time::deltaTime());
    // The driver's HUD gives way to an open phone; a missing phone counts as closed.
    if (driver_ != nullptr)
        driver_->RefreshHud(phone_ == nullptr || !phone_->IsOpen());
}

// Brings the player back near x 0 by whole blocks, so that coordinates stay small on a long ride.
// Body, motor state, camera and traffic must all shift by the same delta, or they would jump apart
// on the screen. The segments follow through the repaint that a true result forces in
// RefreshStreet.
bool DerodeScene::Recentre() {
    if (session_ == nullptr || player_ == nullptr || player_->Body() == nullptr)
        return false;
    engine::Rigidbody2D& body = *player_->Body();
    // The fallen bike's impact point moves with the player's own motorbike state below.
    const Layout::Recentre shift =
        DerodeRecentring::Apply(session_->State(), body.position().x,
                                traffic_ != nullptr ? &traffic_->Model() : nullptr, nullptr);
    if (shift.blocks == 0)
        return false;
    // The body carries its drawn position with it.
    body.SetPosition(body.position() + Vec2{shift.delta, 0.0f});
    player_->ShiftMotorWorld(shift.delta);
    if (cameraFollow_ != nullptr)
        cameraFollow_->ShiftWorld(shift.delta);
    return true;
}

void DerodeScene::RefreshStreet() {
    // Runs before the origin is read, so that the segments are placed by the new one. Its result
    // is kept because the absolute centre does not change: origin 0 with local block 40 and origin
    // 40 with local block 0 are both block 40, and the comparison below would miss the move.
    const bool recentred = Recentre();
    const std::int64_t origin = session_ != nullptr ? session_->State().derodeOriginBlock : 0;
    // Brings the pattern and obstaclesShown_ up to date before PaintObstacle reads them.
    RefreshObstacles();
    const float x = player_ != nullptr && player_->Body() != nullptr ? player_->Body()->position().x
                                                                     : transform().position().x;
    const std::int64_t center = Layout::AbsoluteBlock(origin, Layout::BlockAt(x));
    const bool closed = Layout::ShopsAreClosed(GameHour());
    // Repainting is needed only when the player enters another block, the world was shifted, or
    // the shops opened or closed.
    if (center == centerBlock_ && !recentred && closed == shopsClosed_)
        return;
    // Stored before painting because PaintStorefront reads it.
    shopsClosed_ = closed;
    PaintStreet(center, origin);
}

void DerodeScene::PaintStreet(std::int64_t center, std::int64_t origin) {
    centerBlock_ = center;
    // Paints the centre block and three on either side. The slot comes from the block's number, so
    // a segment is taken over by a new block as the player moves on.
    for (std::int64_t d = -3; d <= 3; ++d) {
        const std::int64_t block = Layout::AbsoluteBlock(center, d);
        const int slot = Layout::SlotOf(block);
        SpriteRenderer* ground = segments[static_cast<std::size_t>(slot)];
        if (ground == nullptr)
            continue;
        // Wrapping subtraction: a hand-edited origin far from the centre cannot overflow.
        const auto local = static_cast<std::int64_t>(static_cast<std::uint64_t>(block) -
                                                     static_cast<std::uint64_t>(origin));
        engine::Transform* segment = ground->transform().parent();
        // Position counts from the origin: with origin 10, block 12 stands two block widths to the
        // right of 0.
        segment->SetLocalPosition({static_cast<float>(local) * BlockWidth, 0, 0});
        ground->SetSprite(segmentPictures[static_cast<std::size_t>(slot)]);
        // Every odd block is mirrored, which makes the repeated pictures less plain to see. The
        // bit test also holds for negative blocks: -3 & 1 is 1.
        ground->SetFlipX((block & 1) != 0);
        PaintObstacle(slot, block);
        const std::array<std::int32_t, 3> blockKinds = Layout::StorefrontKinds(block);
        for (int i = 0; i < ShopsPerBlock; ++i) {
            const std::int32_t kind = blockKinds[static_cast<std::size_t>(i)];
            // The layout decides where kiosks go, but without a fuel station or its picture the
            // front is painted as an ordinary one.
            const bool kiosk = Layout::IsFuelKiosk(block, kind) && fuelStation_ != nullptr &&
                               fuelStation_->Kiosk() != nullptr;
            PaintStorefront(slot * ShopsPerBlock + i, kind, kiosk);
        }
    }
}

void DerodeScene::RefreshObstacles() {
    if (pattern_ == nullptr || session_ == nullptr)
        return;
    const RentalGameState& life = session_->State();
    pattern_->SetOriginBlock(life.derodeOriginBlock);
    // Obstacles count only during a ride in this street with the passenger aboard.
    pattern_->SetActive(life.ojolOrder.Scene() == OjolOrder::DerodeScene &&
                        life.ojolOrder.HasPassenger());
    // They stay visible while the bike lies overturned, even if the pattern has gone inactive, so
    // the obstacle does not vanish beside the fall.
    const bool shown = pattern_->Active() || (player_ != nullptr && player_->IsMotorOverturned());
    if (shown == obstaclesShown_)
        return;
    obstaclesShown_ = shown;
    for (SpriteRenderer* obstacle : obstacles) {
        // A block without an obstacle has no sprite and stays off.
        if (obstacle != nullptr)
            obstacle->SetEnabled(shown && obstacle->sprite() != nullptr);
    }
}

void DerodeScene::PaintObstacle(int slot, std::int64_t block) {
    SpriteRenderer* obstacle = obstacles[static_cast<std::size_t>(slot)];
    if (obstacle == nullptr || pattern_ == nullptr)
        return;
    const DerodeObstaclePattern::Surface s = pattern_->SurfaceFor(block);
    // The sign of the height picks the picture: above zero a bump, below zero a hole, zero
    // nothing. The empty case makes the whole expression a temporary, which the const reference
    // keeps alive to the end of the function.
    const engine::SpritePtr& picture =
        s.Height > 0.0f ? speedBump : (s.Height < 0.0f ? pothole : engine::SpritePtr{});
    obstacle->SetSprite(picture);
    obstacle->SetEnabled(obstaclesShown_ && picture != nullptr);
    if (picture == nullptr)
        return;
    const char* name = s.Height > 0.0f ? "Polisi Tidur" : "Lubang";
    if (obstacle->gameObject().name() != name)
        obstacle->gameObject().SetName(name);
    // Measured from the segment, its parent, so the obstacle moves along when the segment is
    // placed anew.
    obstacle->transform().SetLocalPosition({s.Center.x, s.Center.y, 0});
    const Vec2 size = picture->WorldSize();
    // Stretches each axis on its own until the picture covers the surface: a picture 2 wide on a
    // surface 1.5 wide gets 0.75. The floors avoid dividing by zero.
    obstacle->transform().SetLocalScale(
        {s.Size.x / std::max(0.01f, size.x), s.Size.y / std::max(0.01f, size.y), 1});
}

void DerodeScene::PaintStorefront(int index, std::int32_t kind, bool kiosk) {
    // FindNearbyShop and the button's label go by this record, not by the picture, so it is kept
    // even for a kiosk or a closed front.
    kinds_[static_cast<std::size_t>(index)] = kind;
    SpriteRenderer* front = storefronts[static_cast<std::size_t>(index)];
    if (front == nullptr)
        return;
    engine::SpritePtr picture =
        kiosk ? fuelStation_->Kiosk() : shops[static_cast<std::size_t>(kind)];
    // At closing time the shut picture replaces the kiosk's too. A kind without one borrows the
    // first shut picture there is, and if none was loaded the open one stays.
    if (shopsClosed_) {
        if (const engine::SpritePtr& shut = closedShops[static_cast<std::size_t>(kind)])
            picture = shut;
        else if (auto any = std::find_if(closedShops.begin(), closedShops.end(),
                                         [](const engine::SpritePtr& p) { return p != nullptr; });
                 any != closedShops.end())
            picture = *any;
    }
    front->SetSprite(picture);
    if (picture != nullptr) {
        const float height = Layout::StorefrontHeight(kind, kiosk && !shopsClosed_);
        // One factor for both axes keeps the proportions: a picture 4 high that should stand 3
        // high gets 0.75.
        const float scale = height / std::max(0.01f, picture->WorldSize().y);
        front->transform().SetLocalScale({scale, scale, 1});
    }
    if (workshop_ != nullptr)
        workshop_->SetStorefront(index, front, !shopsClosed_ && kind == Layout::Workshop);
    // Called after the front has its position and scale, since the seller's place and size are
    // worked out from both. Closed hours pass false, which puts the seller away.
    if (fuelStation_ != nullptr)
        fuelStation_->SetStorefront(index, front, kiosk && !shopsClosed_);
}

// ---- the shops ------------------------------------------------------------------------------

bool DerodeScene::CanOpenShop() const {
    // The interaction lock also keeps a shop from opening while the fuel card is up, and the time
    // scale test keeps it shut while the game is paused.
    return player_ != nullptr && !player_->IsDead() && !player_->IsTakingHit() &&
           !player_->IsCaught() && !player_->InteractionLocked() && !player_->IsMotorOverturned() &&
           engine::Time::timeScale() > 0.0f && !TravelLoadingPanel::IsBusy();
}

int DerodeScene::FindNearbyShop() const {
    if (player_ == nullptr || player_->Body() == nullptr)
        return -1;
    const Vec2 at = player_->Body()->position();
    // The player has to be close to the road's top edge, the side where the shops stand; the
    // search then compares x alone.
    if (std::fabs(at.y - (kRoad.y + kRoad.height)) > NearRoadTop)
        return -1;
    int best = -1;
    // Starting from the limit makes it part of the comparison: a front exactly at that distance is
    // refused, and of two equally near the lower index wins.
    float bestDistance = NearShopDistance;
    for (int i = 0; i < Storefronts; ++i) {
        const SpriteRenderer* front = storefronts[static_cast<std::size_t>(i)];
        if (front == nullptr || !OpensAWindow(kinds_[static_cast<std::size_t>(i)]))
            continue;
        const float distance = std::fabs(front->transform().position().x - at.x);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

void DerodeScene::UpdateShopInteraction() {
    if (shopButton_ == nullptr)
        return;
    if (shopOpen_) {
        // Death, a hit or a trip closes the shop at once. Escape is weaker and is ignored while
        // the meal window blocks closing.
        if (player_ == nullptr || player_->IsDead() || player_->IsTakingHit() ||
            TravelLoadingPanel::IsBusy())
            CloseShop();
        else if (engine::Input::Main().GetKeyDown(engine::Key::Escape) && !meal_->BlocksClose())
            CloseShop();
        return;
    }
    if (session_ != nullptr && session_->State().derodeWarteg.pending && CanOpenShop()) {
        // A meal under way when the game closed goes on where it was left.
        BeginShop();
        meal_->Open();
        return;
    }
    // Closed shops count as none nearby, and -1 makes PlaceShopButton hide the button.
    nearbyShop_ = shopsClosed_ || !CanOpenShop() ? -1 : FindNearbyShop();
    PlaceShopButton(nearbyShop_);
    // The button may have been hidden for being off the screen, and E must not open a shop the
    // player gets no button for.
    if (nearbyShop_ >= 0 && shopButton_->gameObject().activeSelf() &&
        engine::Input::Main().GetKeyDown(engine::Key::E))
        OpenNearbyShop();
}

void DerodeScene::PlaceShopButton(int index) {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    const SpriteRenderer* front =
        index >= 0 ? storefronts[static_cast<std::size_t>(index)] : nullptr;
    if (front == nullptr || camera == nullptr || front->sprite() == nullptr) {
        shopButton_->gameObject().SetActive(false);
        return;
    }
    const engine::Vec3 base = front->transform().position();
    const float drawnHeight = front->sprite()->WorldSize().y * front->transform().localScale().y;
    // Sits a little over a third of the way up the front: on one drawn 3 high, 1.08 above its
    // foot.
    const engine::Vec3 anchor{base.x, base.y + 0.36f * drawnHeight, base.z};
    const engine::Vec3 screen = camera->WorldToScreenPoint(anchor);
    const bool visible = screen.z > 0.0f && screen.x >= 0.0f &&
                         screen.x <= static_cast<float>(engine::Screen::width()) &&
                         screen.y >= 0.0f &&
                         screen.y <= static_cast<float>(engine::Screen::height());
    shopButton_->gameObject().SetActive(visible);
    if (!visible)
        return;
    engine::RectTransform* parent = shopButton_->parentRect();
    Vec2 local;
    if (parent == nullptr ||
        !engine::ScreenPointToLocalPoint(*parent, {screen.x, screen.y}, nullptr, local))
        return;
    const engine::Rect area = parent->rect();
    const Vec2 half = shopButton_->sizeDelta() * 0.5f;
    // Keeps the whole button inside the parent, as the fuel marker does: 250 wide in an area from
    // -400 to 400, it stays within -275 and 275.
    local.x = std::clamp(local.x, area.xMin() + half.x,
                         std::max(area.xMin() + half.x, area.xMax() - half.x));
    local.y = std::clamp(local.y, area.yMin() + half.y,
                         std::max(area.yMin() + half.y, area.yMax() - half.y));
    const Vec2 anchorPoint{area.xMin() + area.width * shopButton_->anchorMin().x,
                           area.yMin() + area.height * shopButton_->anchorMin().y};
    shopButton_->SetAnchoredPosition(local - anchorPoint);
    if (shopButtonLabel_ != nullptr)
        shopButtonLabel_->text = ShopLabel(kinds_[static_cast<std::size_t>(index)]);
}

void DerodeScene::OpenNearbyShop() {
    if (shopOpen_ || !CanOpenShop() || shopsClosed_)
        return;
    // Searched anew instead of using nearbyShop_, since a click can arrive after the player has
    // moved on from the last LateUpdate.
    const int index = FindNearbyShop();
    if (index < 0)
        return;
    const std::int32_t kind = kinds_[static_cast<std::size_t>(index)];
    BeginShop();
    if (kind == Layout::WarungMakan) {
        meal_->Open();
        return;
    }
    const ChainStore* store = StoreOf(kind);
    // Set at each opening because one window serves several stores and would otherwise keep the
    // last one's title and prices.
    grocery_->ConfigureDerodeShop(store->title, store->pricePercent);
    grocery_->Open();
}

// Needs a player and a shop button; both callers have made sure of them. It runs before the window
// opens, so a close coming from the window already finds shopOpen_ set.
void DerodeScene::BeginShop() {
    player_->SettleMotorFuel();
    player_->ResetInput();
    player_->SetInteractionLocked(true);
    shopButton_->gameObject().SetActive(false);
    ShowControls(false);
    shopOpen_ = true;
}

void DerodeScene::CloseShop() {
    if (!shopOpen_)
        return;
    // Cleared before the windows are hidden, so that if hiding one calls the close callback, the
    // second entry returns at once. The test above also keeps this from releasing a lock that the
    // fuel card holds.
    shopOpen_ = false;
    if (grocery_->IsOpen())
        grocery_->Hide();
    if (meal_->IsOpen())
        meal_->Hide();
    ShowControls(true);
    if (player_ != nullptr)
        player_->SetInteractionLocked(false);
}

// Raycasts are switched along with the alpha, since an invisible group that still blocked them
// would swallow touches meant for the window.
void DerodeScene::ShowControls(bool shown) {
    for (engine::CanvasGroup* group : {joystickGroup_, actionGroup_}) {
        if (group == nullptr)
            continue;
        group->alpha = shown ? 1.0f : 0.0f;
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

}  // namespace kv
