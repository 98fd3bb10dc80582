/*
 * Lets the player leave his motorbike on the road and take a bike up again, and keeps the pictures
 * of standing bikes in step with the showroom account. The queries combine the account in the
 * session's live state with the player's scene, position and road. Park and Mount change a copy of
 * that account and hand it to Apply, which moves the player and stores the copy through the
 * session. Visibility and road warnings are written straight to the live account instead.
 * LateUpdate places the sprites first and then reports which are in view, since the report reads
 * the renderers just placed.
 */
#include "game/player/parking/PlayerMotorParking.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"

namespace kv {
namespace {

using engine::Vec2;
using RoadsideMotor = ShowroomAccount::RoadsideMotor;

// PlayerScene returns a reference, so the case without a player or scene needs a string that
// outlives the call.
const std::string kNoScene;

}  // namespace

// ---- binding and plain queries -------------------------------------------------------------

void PlayerMotorParking::Bind(LifeGameSession* owner, PlayerLocomotion2D* actor) {
    session_ = owner;
    player_ = actor;
}

// The pointer leads into the live session state, not to a snapshot. It is null while there is no
// session.
const ShowroomAccount* PlayerMotorParking::Account() const {
    const LifeGameSession* session = session_.get();
    return session != nullptr ? &session->State().showroom : nullptr;
}

const std::string& PlayerMotorParking::PlayerScene() const {
    const PlayerLocomotion2D* player = player_.get();
    const engine::Scene* scene = player != nullptr ? player->gameObject().scene() : nullptr;
    return scene != nullptr ? scene->name() : kNoScene;
}

RoadBounds2D* PlayerMotorParking::Road() const {
    const PlayerLocomotion2D* player = player_.get();
    return player != nullptr ? player->Road() : nullptr;
}

// Asks for the undamaged picture only; the refresh methods below check the picture for the bike's
// actual condition.
bool PlayerMotorParking::HasParkedSprite(ShowroomMotor model) const {
    const PlayerLocomotion2D* player = player_.get();
    return player != nullptr && player->ParkedMotorSprite(model, false) != nullptr;
}

// A time scale of zero, as in a paused game, also blocks parking and mounting.
bool PlayerMotorParking::CanUse() const {
    const PlayerLocomotion2D* player = player_.get();
    return player != nullptr && !player->IsDead() && !player->IsTakingHit() &&
           !player->InteractionLocked() && engine::Time::timeScale() > 0.0f;
}

bool PlayerMotorParking::CanPark() const {
    const PlayerLocomotion2D* player = player_.get();
    // CanUse goes first because it also establishes that the player exists, which the calls after
    // it rely on.
    if (!CanUse() || player->HasOjolPassenger())
        return false;
    if (!player->IsRidingMotor() && !player->IsPushingMotor())
        return false;
    const std::optional<ShowroomMotor> motor = player->ActiveMotor();
    return motor.has_value() && HasParkedSprite(*motor);
}

bool PlayerMotorParking::IsParkedHere() const {
    const ShowroomAccount* account = Account();
    return account != nullptr && account->IsMotorParked() &&
           account->ParkedMotorScene() == PlayerScene();
}

bool PlayerMotorParking::RoadsideHere(const RoadsideMotor& record) const {
    if (record.scene != PlayerScene())
        return false;
    // A negative slot means the record carries its own position. A slot of zero or more is placed
    // from the rental door and the road bounds, so the bike counts as here only when both are
    // known.
    return record.rentalSlot < 0 || (rentalDoorX_.has_value() && Road() != nullptr);
}

Vec2 PlayerMotorParking::Clamp(Vec2 point) const {
    const RoadBounds2D* road = Road();
    return road != nullptr ? road->Clamp(point) : point;
}

float PlayerMotorParking::ScaleAt(Vec2 point) const {
    // With a road, the size follows the depth of the point, not of the player. Without one, the
    // player's current scale stands in, or 1 when there is no player.
    if (const RoadBounds2D* road = Road())
        return road->CharacterScaleAt(point.y);
    const PlayerLocomotion2D* player = player_.get();
    return player != nullptr ? player->transform().localScale().x : 1.0f;
}

Vec2 PlayerMotorParking::PlayerPosition() const {
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return {};
    // The physics body is preferred to the transform when there is one; PlacePlayer sets both so
    // that they agree.
    if (const engine::Rigidbody2D* body = player->Body())
        return body->position();
    const engine::Vec3 p = player->transform().position();
    return {p.x, p.y};
}

bool PlayerMotorParking::PlayerFacesLeft() const {
    const PlayerLocomotion2D* player = player_.get();
    return player != nullptr && player->Visual() != nullptr && player->Visual()->flipX();
}

// ---- which bike is in reach ----------------------------------------------------------------

Vec2 PlayerMotorParking::RentalSlotPosition(const engine::Rect& road, float doorX, int slot) {
    // Fills rows outwards from the door, alternating right and left while both sides have room,
    // then along the longer side. With the door 1 spacing from the left edge and 3 from the right,
    // left = 1, right = 3, perRow = 5 and m = 1. Slots 0 to 4 then stand at 0, +1, -1, +2 and +3
    // spacings, and slot 5 starts the next row at the door. The slot must not be negative.
    const float xMax = road.x + road.width;
    // Keeping the door within the road makes left and right non-negative, so perRow is at least 1
    // and the division below cannot be by zero.
    const float door = std::fmin(std::fmax(doorX, road.x), xMax);
    const int left = static_cast<int>(std::floor((door - road.x) / RentalRowSpacing));
    const int right = static_cast<int>(std::floor((xMax - door) / RentalRowSpacing));
    const int perRow = left + right + 1;
    const int m = std::min(left, right);
    const int column = slot % perRow;
    const int row = slot / perRow;
    int k = 0;
    if (column <= 2 * m)
        k = column % 2 == 1 ? (column + 1) / 2 : -column / 2;
    else
        k = right > left ? column - m : m - column;
    // Rows beyond the road's far edge are held at that edge, so with very many bikes several rows
    // share one y.
    return {door + static_cast<float>(k) * RentalRowSpacing,
            std::fmin(road.y + static_cast<float>(row) * RentalRowDepth, road.y + road.height)};
}

// Slot positions are worked out anew on each call, so rental bikes follow the current door and
// road. If either is unknown, the stored position is used.
Vec2 PlayerMotorParking::RoadsidePosition(const RoadsideMotor& record) const {
    const RoadBounds2D* road = Road();
    if (record.rentalSlot < 0 || road == nullptr || !rentalDoorX_.has_value())
        return record.position;
    return RentalSlotPosition(road->Bounds(), *rentalDoorX_, record.rentalSlot);
}

// Returns PrimaryMotor, an index into roadsideMotors, or NoMotor. All distances are compared
// squared, and limit shrinks to the best bike so far, so one pass finds the nearest.
int PlayerMotorParking::NearestMountableMotor() const {
    const ShowroomAccount* account = Account();
    if (account == nullptr || player_.get() == nullptr)
        return NoMotor;
    if (account->HasPurchased() && !account->IsMotorParked())
        return NoMotor;  // he has his bike with him
    const Vec2 p = PlayerPosition();
    int best = NoMotor;
    float limit = MountDistance * MountDistance;
    if (IsParkedHere() && account->HasPurchased() && HasParkedSprite(account->LastMotor())) {
        const float d = (account->ParkedMotorPosition() - p).SqrMagnitude();
        // A bike exactly at MountDistance is still in reach.
        if (d <= limit) {
            best = PrimaryMotor;
            limit = d;
        }
    }
    for (int i = 0; i < account->RoadsideMotorCount(); ++i) {
        const RoadsideMotor& record = account->roadsideMotors[static_cast<std::size_t>(i)];
        if (!RoadsideHere(record) || !HasParkedSprite(record.model))
            continue;
        const float d = (RoadsidePosition(record) - p).SqrMagnitude();
        // The second condition admits a roadside bike exactly at MountDistance while nothing has
        // been found. Once there is a candidate, only a strictly nearer bike replaces it, so a tie
        // goes to the player's own bike, or else to the lower index.
        if (d < limit || (d == limit && best == NoMotor)) {
            best = i;
            limit = d;
        }
    }
    return best;
}

std::string PlayerMotorParking::NearbyMotorAction() const {
    if (!CanUse())
        return "";
    const int index = NearestMountableMotor();
    if (index == NoMotor)
        return "";
    // An index other than NoMotor proves that the account exists, so it can be dereferenced.
    const ShowroomAccount& account = *Account();
    // A damaged bike is offered for pushing, a sound one for riding.
    const bool damaged = index == PrimaryMotor
                             ? account.MotorDamaged()
                             : account.roadsideMotors[static_cast<std::size_t>(index)].IsDamaged();
    return damaged ? "Dorong Motor" : "Naik Motor";
}

// Works out what the account would be after mounting the nearest bike, without touching the live
// one. The output is overwritten as soon as a live account exists, so after a false result it may
// hold a plain copy.
bool PlayerMotorParking::TryGetNearbyTravelMotor(ShowroomAccount& account) const {
    const ShowroomAccount* live = Account();
    if (live == nullptr)
        return false;
    account = *live;
    const int index = NearestMountableMotor();
    if (index == NoMotor)
        return false;
    if (index == PrimaryMotor) {
        account.MountMotor();
        return true;
    }
    return account.TryMountRoadsideMotor(index);
}

// Looks for a free place for a delivered bike near the showroom point, trying places to both sides
// in growing steps. The player's current facing is used for the bike.
PlayerMotorParking::Delivery PlayerMotorParking::ShowroomParking(const std::string& showroomScene,
                                                                 Vec2 showroomPoint) const {
    const Vec2 base = Clamp(showroomPoint);
    const ShowroomAccount* account = Account();
    const int n = account != nullptr ? account->RoadsideMotorCount() : 0;
    Delivery delivery{showroomScene, base, PlayerFacesLeft()};
    // Bikes block a candidate only when strictly closer than one spacing, so one bike can block at
    // most two neighbouring places. With 2 bikes at most 4 places are taken and the fifth is free,
    // unless clamping at the road's edge folds candidates together.
    for (int i = 0; i < 2 * n + 1; ++i) {
        // 0, -1, +1, -2, +2, ...
        const int offset = i % 2 == 1 ? -(i + 1) / 2 : i / 2;
        const Vec2 candidate = Clamp(base + Vec2{static_cast<float>(offset) * DeliverySpacing, 0});
        bool taken = false;
        for (const RoadsideMotor& record : account->roadsideMotors) {
            // Bikes that are not in the player's present scene, or whose slot cannot be placed,
            // take no room.
            if (!RoadsideHere(record))
                continue;
            const Vec2 at = RoadsidePosition(record);
            if (std::fabs(at.x - candidate.x) < DeliverySpacing &&
                std::fabs(at.y - candidate.y) < DeliveryDepth) {
                taken = true;
                break;
            }
        }
        if (!taken) {
            delivery.spot = candidate;
            return delivery;
        }
    }
    // Reached when every candidate was taken; the spot is then still the clamped showroom point.
    return delivery;
}

// ---- parking and mounting ------------------------------------------------------------------

void PlayerMotorParking::Park() {
    if (!CanPark())
        return;
    PlayerLocomotion2D& player = *player_;
    const Vec2 p = PlayerPosition();
    const bool facingLeft = PlayerFacesLeft();
    const ShowroomMotor model = *player.ActiveMotor();
    const engine::SpritePtr sprite = player.ParkedMotorSprite(model, false);
    const float half = 0.5f * sprite->WorldSize().x;
    // Half the bike's drawn width plus a gap, both scaled for the depth at which he stands, puts
    // him just clear of the bike.
    const float d = ScaleAt(p) * (half * player.motorScale + StepOffGap);
    // He steps off behind the bike, or to its front when the road's edge is behind him.
    const Vec2 behind = facingLeft ? Vec2{d, 0} : Vec2{-d, 0};
    Vec2 candidate = Clamp(p + behind);
    // The comparison is squared, so he changes sides when clamping leaves less than about 0.71 of
    // the step. With d = 2 the limit is 2: a move of 1 gives 1 and he goes to the front, while a
    // move of 1.5 gives 2.25 and he stays behind.
    if ((candidate - p).SqrMagnitude() < 0.5f * d * d)
        candidate = Clamp(p - behind);
    // The change is made on a copy, so the live account stays as it was until Apply stores it. The
    // bike is left at p, where he stood, and he himself goes to the candidate.
    ShowroomAccount copy = *Account();
    copy.ParkMotor(PlayerScene(), p, facingLeft, false);
    Apply(copy, candidate, facingLeft);
}

void PlayerMotorParking::Mount() {
    if (!CanUse())
        return;
    const int index = NearestMountableMotor();
    if (index == NoMotor)
        return;
    // The bike is looked up in the live account, and the same index is valid in the copy because
    // nothing changes in between.
    ShowroomAccount copy = *Account();
    Vec2 target;
    bool facingLeft = false;
    if (index == PrimaryMotor) {
        target = copy.ParkedMotorPosition();
        facingLeft = copy.ParkedMotorFacingLeft();
        copy.MountMotor();
    } else {
        // Taken by value before mounting, because its place and facing are still needed after the
        // copy's list may have changed.
        const RoadsideMotor record = copy.RoadsideMotorAt(index);
        if (!copy.TryMountRoadsideMotor(index))
            return;
        target = RoadsidePosition(record);
        facingLeft = record.facingLeft;
    }
    Apply(copy, target, facingLeft);
}

// Moves the body and the transform together, so that physics and picture agree at once. The z is
// kept, since only the place on the road changes.
void PlayerMotorParking::PlacePlayer(Vec2 position, bool facingLeft) {
    PlayerLocomotion2D& player = *player_;
    if (engine::Rigidbody2D* body = player.Body())
        body->SetPosition(position);
    const engine::Vec3 now = player.transform().position();
    player.transform().SetPosition({position.x, position.y, now.z});
    if (engine::SpriteRenderer* visual = player.Visual())
        visual->SetFlipX(facingLeft);
}

// Stores the updated account and the player's new place as one step. The old position and facing
// are noted before anything moves, because they are needed again if the session's action does not
// go through.
void PlayerMotorParking::Apply(const ShowroomAccount& updated, Vec2 target, bool facingLeft) {
    const Vec2 keptPosition = PlayerPosition();
    const bool keptPlayerFacing = PlayerFacesLeft();

    player_->ResetInput();
    // The save takes the player where the bike leaves him; a failed one puts both back.
    PlacePlayer(target, facingLeft);
    const LifeActionResult result =
        session_->Run(LifeAction::RollBack([&updated](RentalGameState& s) {
            s.showroom = updated;
            return true;
        }));
    // Pushing ends only after success; after a failure he is still pushing the bike he had.
    if (result.Done())
        player_->StopPushingMotor();
    else
        PlacePlayer(keptPosition, keptPlayerFacing);
    // Runs after either outcome, so the parked picture matches the account without waiting for the
    // next LateUpdate.
    RefreshParkedSprite();
}

// ---- the road warning ----------------------------------------------------------------------

bool PlayerMotorParking::LeftOnRoad(Vec2 bike) const {
    // A point that clamping moves by less than 0.00001 units counts as lying on the road; the
    // small tolerance absorbs rounding. The player must also be at least WarningDistance away, so
    // the warning waits until he has walked off.
    return (Clamp(bike) - bike).SqrMagnitude() < 1e-10f &&
           (PlayerPosition() - bike).SqrMagnitude() >= WarningDistance * WarningDistance;
}

// Returns true when at least one bike has newly been left on the road. All such bikes are marked
// in the same call, so two bikes left together lead to one warning, and a marked bike gives none
// on later calls.
bool PlayerMotorParking::TryTakeRoadWarning() {
    if (!CanUse() || Road() == nullptr)
        return false;
    ShowroomAccount& account = session_->State().showroom;
    bool granted = false;
    if (IsParkedHere() && !account.ParkedMotorWarningShown() &&
        LeftOnRoad(account.ParkedMotorPosition())) {
        account.MarkParkedMotorWarningShown();
        granted = true;
    }
    for (int i = 0; i < account.RoadsideMotorCount(); ++i) {
        const RoadsideMotor& record = account.roadsideMotors[static_cast<std::size_t>(i)];
        if (!RoadsideHere(record) || record.warningShown || !LeftOnRoad(RoadsidePosition(record)))
            continue;
        account.MarkRoadsideWarningShown(i);
        granted = true;
    }
    return granted;
}

// ---- the parked bikes on screen ------------------------------------------------------------

engine::SpriteRenderer* PlayerMotorParking::RoadsideVisual(int index) const {
    // The list may be shorter than the account's until the next refresh, so an index beyond it
    // means no picture yet.
    if (index < 0 || static_cast<std::size_t>(index) >= roadsideVisuals_.size())
        return nullptr;
    return roadsideVisuals_[static_cast<std::size_t>(index)].get();
}

// Makes a separate object that borrows the layer, material and sorting layer of the player's
// visual, so the bike is drawn by the same cameras and in the same sorting group as he is. The
// player must exist.
engine::SpriteRenderer& PlayerMotorParking::NewBikeSprite(const std::string& name) {
    const PlayerLocomotion2D& player = *player_;
    engine::GameObject& object = engine::GameObject::Create(name);
    object.SetLayer(player.gameObject().layer());
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    if (const engine::SpriteRenderer* visual = player.Visual()) {
        renderer.SetSharedMaterial(visual->sharedMaterial());
        renderer.SetSortingLayer(visual->sortingLayer());
    }
    return renderer;
}

void PlayerMotorParking::SetBikeSprite(engine::SpriteRenderer& renderer, ShowroomMotor model,
                                       bool damaged, Vec2 at, bool facingLeft, bool overturned) {
    // Needs a player and a picture for this model and condition; both refresh methods check this
    // before calling.
    const PlayerLocomotion2D& player = *player_;
    const engine::SpritePtr sprite = player.ParkedMotorSprite(model, damaged);
    const float scale = ScaleAt(at) * player.motorScale;
    engine::Transform& t = renderer.transform();
    t.SetLocalScale({scale, scale, scale});
    float raise = 0.0f;
    if (overturned) {
        t.SetLocalEulerAngles({0, 0, 180});
        // Turning by 180 degrees about the pivot swings the picture below the bike's point, and
        // twice the centre's height brings it back. At scale 1, a picture from 0 to 1.2 has its
        // centre at 0.6; turned, it covers -1.2 to 0, and the raise of 1.2 returns it to 0 to 1.2.
        raise = scale * 2.0f * sprite->LocalBounds().center().y;
    } else {
        t.SetLocalRotation(engine::Quat::Identity());
    }
    t.SetPosition({at.x, at.y + raise, player.transform().position().z});
    // The order comes from the bike's own y, not the raised one, so overturning does not change
    // its depth. One less puts it just behind whatever uses the plain order for that y.
    renderer.SetSortingOrder(RoadBounds2D::SortingOrderAt(at.y) - 1);
    if (renderer.sprite() != sprite)
        renderer.SetSprite(sprite);
    if (renderer.flipX() != facingLeft)
        renderer.SetFlipX(facingLeft);
    renderer.SetEnabled(true);
}

void PlayerMotorParking::RefreshParkedSprite() {
    const PlayerLocomotion2D* player = player_.get();
    const ShowroomAccount* account = Account();
    // IsParkedHere stands before the account is used because it is false without an account. The
    // picture is also held back while the player's motor is overturned.
    const bool shown =
        player != nullptr && !player->IsMotorOverturned() && IsParkedHere() &&
        account->HasPurchased() &&
        player->ParkedMotorSprite(account->LastMotor(), account->MotorDamaged()) != nullptr;
    if (!shown) {
        if (engine::SpriteRenderer* visual = parkedVisual_.get())
            visual->SetEnabled(false);
        return;
    }
    // Created the first time a parked bike is shown, then reused and only switched on or off.
    if (parkedVisual_.get() == nullptr)
        parkedVisual_ = &NewBikeSprite("Parked Motor");
    SetBikeSprite(*parkedVisual_, account->LastMotor(), account->MotorDamaged(),
                  account->ParkedMotorPosition(), account->ParkedMotorFacingLeft(),
                  account->ParkedMotorOverturned());
}

void PlayerMotorParking::RefreshRoadsideSprites() {
    const ShowroomAccount* account = Account();
    const std::size_t count = account != nullptr ? account->roadsideMotors.size() : 0;
    // The list grows but is not shortened here. Surplus renderers are hidden below and taken up
    // again when more bikes stand about.
    if (roadsideVisuals_.size() < count)
        roadsideVisuals_.resize(count);
    for (std::size_t i = 0; i < roadsideVisuals_.size(); ++i) {
        engine::SpriteRenderer* visual = roadsideVisuals_[i].get();
        // The test i < count comes first: it guards the index and also the account, since count is
        // 0 when there is none.
        const bool shown =
            i < count && player_.get() != nullptr && RoadsideHere(account->roadsideMotors[i]) &&
            player_->ParkedMotorSprite(account->roadsideMotors[i].model,
                                       account->roadsideMotors[i].IsDamaged()) != nullptr;
        if (!shown) {
            if (visual != nullptr)
                visual->SetEnabled(false);
            continue;
        }
        const RoadsideMotor& record = account->roadsideMotors[i];
        if (visual == nullptr) {
            visual = &NewBikeSprite("Rental Roadside Motor " + std::to_string(i));
            roadsideVisuals_[i] = visual;
        }
        // A renderer belongs to a list position, not to a certain bike, so everything about it is
        // set anew on each refresh. When a record is removed, the renderers take on the bikes that
        // moved up.
        SetBikeSprite(*visual, record.model, record.IsDamaged(), RoadsidePosition(record),
                      record.facingLeft, record.overturned);
    }
}

bool PlayerMotorParking::InView(const engine::SpriteRenderer* renderer) const {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (renderer == nullptr || camera == nullptr || !renderer->isActiveAndEnabled() ||
        renderer->sprite() == nullptr)
        return false;
    const int layer = renderer->gameObject().layer();
    // The range is checked before the shift, because shifting a 32-bit value by a negative amount
    // or by 32 and more is undefined.
    if (layer < 0 || layer > 31 || (camera->cullingMask & (1u << layer)) == 0)
        return false;
    return camera->Sees(renderer->bounds());
}

bool PlayerMotorParking::HasMotorInView() const {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    const PlayerLocomotion2D* player = player_.get();
    // A camera in another scene cannot show these bikes, whatever its bounds say.
    if (camera == nullptr || player == nullptr ||
        camera->gameObject().scene() != player->gameObject().scene())
        return false;
    if (IsParkedHere() && InView(parkedVisual_.get()))
        return true;
    const ShowroomAccount* account = Account();
    for (std::size_t i = 0; i < account->roadsideMotors.size(); ++i)
        if (RoadsideHere(account->roadsideMotors[i]) && InView(RoadsideVisual(static_cast<int>(i))))
            return true;
    return false;
}

// Tells the account at the current game time which bikes are on screen, and lets it drop those
// whose time has run out. Nothing is reported while the player's motor is overturned or the main
// camera belongs to another scene.
void PlayerMotorParking::ObserveVisibility() {
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr || player->IsMotorOverturned() || session_.get() == nullptr)
        return;
    ShowroomAccount& account = session_->State().showroom;
    if (!IsParkedHere() && account.roadsideMotors.empty())
        return;
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr || camera->gameObject().scene() != player->gameObject().scene())
        return;
    const double now = session_->State().gameSeconds;
    if (IsParkedHere()) {
        account.ObserveParkedMotorVisibility(now, InView(parkedVisual_.get()));
        // The report may itself end the parking, hence the second check; the picture then goes at
        // once, not on the next refresh.
        if (!IsParkedHere() && parkedVisual_.get() != nullptr)
            parkedVisual_->SetEnabled(false);
    }
    const int count = account.RoadsideMotorCount();
    // Bounded by the starting count and by the live count, so the index stays inside the list even
    // if a report shortens it.
    for (int i = 0; i < count && i < account.RoadsideMotorCount(); ++i)
        if (RoadsideHere(account.roadsideMotors[static_cast<std::size_t>(i)]))
            account.ObserveRoadsideMotor(i, now, InView(RoadsideVisual(i)));
    account.ExpireParkedMotor(now);
    // A changed count shifts bikes to other list positions, so the renderers are matched again
    // within this frame.
    if (account.RoadsideMotorCount() != count)
        RefreshRoadsideSprites();
}

void PlayerMotorParking::LateUpdate() {
    RefreshParkedSprite();
    RefreshRoadsideSprites();
    ObserveVisibility();
}

// The objects are kept, so a later LateUpdate can show them again without building new ones.
void PlayerMotorParking::OnDisable() {
    if (engine::SpriteRenderer* visual = parkedVisual_.get())
        visual->SetEnabled(false);
    for (auto& visual : roadsideVisuals_)
        if (visual.get() != nullptr)
            visual->SetEnabled(false);
}

// The bike pictures are objects of their own, not attached to this component's object here, so
// they have to be destroyed explicitly.
void PlayerMotorParking::OnDestroy() {
    if (engine::SpriteRenderer* visual = parkedVisual_.get())
        engine::Destroy(&visual->gameObject());
    for (auto& visual : roadsideVisuals_)
        if (visual.get() != nullptr)
            engine::Destroy(&visual->gameObject());
    roadsideVisuals_.clear();
}

}  // namespace kv
