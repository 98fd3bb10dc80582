/*
 * Runs the rented room from one per-frame pass. LateUpdate fits the camera, redraws the stored
 * bikes when their number changes, serves the stove and kitchen, and only then lets the eviction
 * or the station button have the frame. The button's click and the F key both end in Interact,
 * which picks the nearest station again before acting on it. The eviction object decides which
 * step is due; the methods here carry it out and report dialogue answers and duel results back to
 * it. Start must run with the button already bound, because it attaches the click there.
 */
#include "game/room/interior/KontrakanInterior.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/AreaTable.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/room/interior/RentalDuel.h"
#include "game/room/interior/RentalSon.h"
#include "game/room/interior/RoomSocket.h"
#include "game/room/kitchen/KitchenPanel.h"

namespace kv {
namespace {

// Wider screens show the room's whole height and cut its sides; narrower ones keep its width.
constexpr float kViewWidth = 12.8f;
constexpr float kMinSize = 3.6f;

engine::Vec2 Flat(const engine::Transform& t) {
    const engine::Vec3 p = t.position();
    return {p.x, p.y};
}

// Left squared to spare a root, so results are compared with ReachSquared (1.35 * 1.35 = 1.8225),
// not with Reach.
float SquaredDistance(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

// Keeps the smallest squared distance seen so far, starting from the reach limit itself. With the
// body at x 0, a bed at 1.3 gives 1.69 and is taken, then a door at -1.0 gives 1.0 and replaces
// it. A point exactly at the limit still counts.
bool KontrakanInterior::Nearest(engine::Vec2 body, std::span<const Candidate> candidates,
                                Station& station, engine::Vec2& point) {
    // Both outputs are written even when nothing is in reach, so a caller that passes a kept
    // field, as LateUpdate does with station_, sees it go back to Door.
    station = Station::Door;
    point = candidates.empty() ? engine::Vec2{} : candidates.back().point;
    bool found = false;
    float best = ReachSquared;
    for (const Candidate& c : candidates) {
        const float d = SquaredDistance(body, c.point);
        if (d > ReachSquared || d > best)
            continue;
        best = d;
        station = c.station;
        point = c.point;
        found = true;
    }
    return found;
}

// The fixed captions. LateUpdate replaces the socket's with one that depends on the phone's state
// whenever there is a session.
std::string KontrakanInterior::Caption(Station station) {
    switch (station) {
        case Station::Bed:
            return "Tidur";
        case Station::Stove:
            return "Masak";
        case Station::Socket:
            return "Cas HP";
        case Station::Door:
            return "Keluar";
    }
    return {};
}

// With the door at x 5, the road's centre at 0 and the player at 5.5, the gap of 0.5 is under 1.2,
// so he stands at 5.5 - 1.6 = 3.9. A player exactly on the centre gets him on the right. The
// result is not limited to the road here; SpawnRatnaSon does that.
engine::Vec2 KontrakanInterior::SonSpawn(engine::Vec2 doorPoint, float playerX, float roadCentreX) {
    float x = doorPoint.x;
    if (std::fabs(playerX - doorPoint.x) < SonBesideDoor)
        x = playerX + (playerX > roadCentreX ? -SonStepAside : SonStepAside);
    return {x, doorPoint.y};
}

// Four bikes give a slot of 8.8 / 4 = 2.2 and a spacing of min(4.4, 12.4 / 4) = 3.1, so the first
// centre is at -4.65 and the last at 4.65. A count of 0 is divided as 1, which avoids a division
// by zero.
KontrakanInterior::ParkingLayout KontrakanInterior::Parking(int count) {
    const int m = std::max(count, 1);
    ParkingLayout layout;
    layout.slot = std::min(ParkingWidth / static_cast<float>(m), ParkingSlotWidth);
    layout.spacing =
        std::min(layout.slot * ParkingScale, ParkingForegroundWidth / static_cast<float>(m));
    // A lone bike stands to the right, clear of the mattress in the middle of the floor.
    layout.firstX =
        (count == 1 ? 2.3f : 0.0f) - layout.spacing * static_cast<float>(count - 1) * 0.5f;
    return layout;
}

// Leaves the stove, socket, notice card, kitchen area and duel alone; those public fields are set
// separately. Call it before Start, which hooks the click to the button and hides it.
void KontrakanInterior::Configure(engine::WorldCamera* camera, LifeGameSession* life,
                                  PlayerLocomotion2D* walker, PlayerSleepUI* sleepPopup,
                                  engine::GameObject* bedPoint, engine::GameObject* doorPoint,
                                  engine::RectTransform* actionButton, engine::Text* caption,
                                  engine::Text* noticeText) {
    roomCamera = camera;
    session = life;
    player = walker;
    sleep = sleepPopup;
    bed = bedPoint;
    door = doorPoint;
    action = actionButton;
    actionLabel = caption;
    notice = noticeText;
}

// ---- the stations

engine::Vec2 KontrakanInterior::BodyPosition() const {
    const PlayerLocomotion2D* walker = player.get();
    if (walker == nullptr)
        return {};
    // The physics body's position is preferred, and the transform serves when there is no body.
    // Without a player the result is the origin, which InReach and CanCook would then measure
    // from, as they make no check for a player.
    if (const engine::Rigidbody2D* body = walker->Body())
        return body->position();
    return Flat(walker->transform());
}

// The gate for the button, the F key and the eviction alike. A pause (time scale 0), a travel
// load, an open sleep popup or a player who is dead, locked or being hit closes it. A missing
// popup does not.
bool KontrakanInterior::CanInteract() const {
    const PlayerLocomotion2D* walker = player.get();
    if (walker == nullptr || walker->IsDead() || walker->InteractionLocked() ||
        walker->IsTakingHit())
        return false;
    if (const PlayerSleepUI* popup = sleep.get(); popup && (popup->IsOpen() || popup->IsSleeping()))
        return false;
    return !TravelLoadingPanel::IsBusy() && engine::Time::timeScale() > 0.0f;
}

bool KontrakanInterior::InReach(engine::Vec2 point) const {
    return SquaredDistance(point, BodyPosition()) <= ReachSquared;
}

// Also asked every frame the kitchen is shown: walking out of the stove's reach or losing the room
// makes RunKitchen close it.
bool KontrakanInterior::CanCook() const {
    const LifeGameSession* life = session.get();
    return life != nullptr && life->State().DoorOpen() && stove &&
           InReach(Flat(stove->transform()));
}

// Unset points are left out, and without a session the room counts as closed.
bool KontrakanInterior::TryNearest(Station& chosen, engine::Vec2& point) const {
    std::array<Candidate, 4> candidates;
    std::size_t n = 0;
    const LifeGameSession* life = session.get();
    // A room closed to him offers nothing but the way out.
    if (life != nullptr && life->State().DoorOpen()) {
        if (bed)
            candidates[n++] = {Station::Bed, Flat(bed->transform())};
        if (stove)
            candidates[n++] = {Station::Stove, Flat(stove->transform())};
        if (socket)
            candidates[n++] = {Station::Socket, Flat(socket->transform())};
    }
    // The door goes in last on purpose: Nearest falls back to the last candidate's point and lets
    // the later one win a tie, so a door as near as the bed is the one chosen.
    if (door)
        candidates[n++] = {Station::Door, Flat(door->transform())};
    return Nearest(BodyPosition(), std::span<const Candidate>(candidates.data(), n), chosen, point);
}

void KontrakanInterior::Interact() {
    Station chosen = Station::Door;
    engine::Vec2 point;
    // Checked again here because a click can arrive outside LateUpdate, after the player has moved
    // or become locked since the button was placed.
    if (!CanInteract() || !TryNearest(chosen, point))
        return;
    switch (chosen) {
        case Station::Bed:
            if (PlayerSleepUI* popup = sleep.get())
                popup->Open(true);
            break;
        case Station::Door:
            Leave();
            break;
        case Station::Socket:
            ToggleCharging();
            break;
        case Station::Stove:
            if (KitchenPanel* kitchen = kitchen_.get())
                kitchen->OpenKitchen(true);
            break;
    }
}

bool KontrakanInterior::HasPhoneAtSocket() const {
    const LifeGameSession* life = session.get();
    return life != nullptr && RoomSocket::PhoneAtSocket(life->State().phoneBattery);
}

// A toggle may or may not need storing. RoomSocket::Toggle calls the inner function when it does,
// which sets `stores`; the outer one returns that flag to the rollback action. Both hold
// references to locals, so they must finish before Run returns.
void KontrakanInterior::ToggleCharging() {
    LifeGameSession* life = session.get();
    if (life == nullptr)
        return;
    std::string notice;
    bool stores = false;
    const LifeActionResult toggled = life->Run(LifeAction::RollBack(
        [&notice, &stores](RentalGameState& s) {
            notice = RoomSocket::Toggle(s, [&stores] { return stores = true; });
            return stores;
        },
        RoomSocket::SaveFailed));
    // Nothing was to be stored, so this path updates the live state directly where needed and
    // refreshes by itself.
    if (!stores) {
        // A full battery still keeps the phone he picked, a choice that needs no save.
        if (notice == RoomSocket::Full)
            RoomSocket::Toggle(life->State(), {});
        life->Refresh();
    }
    // The toggle's own message is shown if the change was applied or needed no saving. Only a
    // change that needed storing and was not applied shows the action's text instead.
    ShowNotice(toggled.applied || !stores ? notice : toggled.text);
}

// Failure can be reported in two ways, by a false return at once or through the callback later.
// The callback holds a Ref and tests it, since the room may be gone by then.
void KontrakanInterior::Leave() {
    const engine::Ref<KontrakanInterior> self(this);
    auto failed = [self] {
        if (KontrakanInterior* room = self.get())
            room->ShowNotice(LeaveFailed);
    };
    if (!OjekTravelUI::TryLoadRentalRoom(session.get(), areas::Outskirts, failed))
        ShowNotice(LeaveFailed);
}

engine::GameObject* KontrakanInterior::NoticeObject() const {
    if (engine::GameObject* box = noticeBox.get())
        return box;
    return notice ? &notice->gameObject() : nullptr;
}

// Does nothing without a text to write in. Each call restarts the 4 seconds, so a newer notice
// gets its full time.
void KontrakanInterior::ShowNotice(const std::string& text) {
    engine::Text* shown = notice.get();
    if (shown == nullptr)
        return;
    shown->text = text;
    if (engine::GameObject* o = NoticeObject())
        o->SetActive(true);
    // Unscaled time lets the notice expire even while the game is paused.
    noticeUntil_ = engine::Time::unscaledTime() + NoticeSeconds;
}

bool KontrakanInterior::ActionShown() const {
    return action && action->gameObject().activeInHierarchy();
}

std::string KontrakanInterior::ActionCaption() const {
    return ActionShown() && actionLabel ? actionLabel->text : std::string();
}

// Reads what is on screen, so a hidden notice gives an empty string although its text is still
// stored.
std::string KontrakanInterior::Notice() const {
    const engine::GameObject* o = NoticeObject();
    return o != nullptr && o->activeInHierarchy() ? notice->text : std::string();
}

// ---- the frame

void KontrakanInterior::Start() {
    // What the scene did not bind is the scene's one of each.
    if (engine::Scene* scene = gameObject().scene()) {
        if (!session)
            session = scene->FindFirstObjectOfType<LifeGameSession>(true);
        if (!player)
            player = scene->FindFirstObjectOfType<PlayerLocomotion2D>(true);
        if (!sleep)
            sleep = scene->FindFirstObjectOfType<PlayerSleepUI>(true);
        if (!roomCamera)
            roomCamera = scene->FindFirstObjectOfType<engine::WorldCamera>(true);
    }
    // Kept for its material and sorting layer, which the stored bikes copy; the son is also
    // spawned with it.
    if (PlayerLocomotion2D* walker = player.get())
        playerVisual_ = walker->GetComponent<engine::SpriteRenderer>();
    if (engine::RectTransform* button = action.get()) {
        if (auto* b = button->gameObject().GetComponent<engine::Button>())
            b->onClick.AddListener([this] { Interact(); });
        // Hidden until LateUpdate finds a station in reach.
        button->gameObject().SetActive(false);
    }
    if (engine::GameObject* o = NoticeObject())
        o->SetActive(false);
    BuildKitchen();
}

// Builds at most one kitchen. Without a kitchen area kitchen_ stays null, so code that uses it has
// to test it first.
void KontrakanInterior::BuildKitchen() {
    engine::RectTransform* area = kitchenArea.get();
    if (area == nullptr || kitchen_)
        return;
    KitchenPanel& kitchen = gameObject().AddComponent<KitchenPanel>();
    kitchen.roomFireEffects = roomFireEffects;
    kitchen.openBagCooking = cookFromBag;
    for (auto& fire : roomFireEffects)
        if (engine::GameObject* o = fire.get())
            o->SetActive(false);
    kitchen.Build(*this, *area, action.get());
    kitchen_ = &kitchen;
}

// Closing the kitchen when it may not stay open, and the water's heat.
void KontrakanInterior::RunKitchen() {
    KitchenPanel* kitchen = kitchen_.get();
    if (kitchen == nullptr)
        return;
    // Runs before LateUpdate's CanInteract gate, so the kitchen still closes when the player dies
    // or is locked. A missing session counts as dead.
    const LifeGameSession* life = session.get();
    const bool dead = life == nullptr || life->State().vitals.hp <= 0.0;
    if (kitchen->IsShown() &&
        (!CanCook() || dead || engine::Input::Main().GetKeyDown(engine::Key::Escape)))
        kitchen->CloseKitchen();
    // Asked after the possible close above, so the water is judged by the kitchen's state after
    // it.
    if (kitchen->CookingShown())
        kitchen->UpdateWaterHeating();
}

void KontrakanInterior::LateUpdate() {
    FitCamera();
    RefreshStoredMotorVisuals();
    KitchenPanel* kitchen = kitchen_.get();
    // Placed ahead of every early return, so the stove is updated even when the player cannot act
    // or stands elsewhere.
    if (kitchen != nullptr)
        kitchen->UpdateDryStove();
    if (engine::GameObject* o = NoticeObject();
        o != nullptr && o->activeSelf() && engine::Time::unscaledTime() >= noticeUntil_)
        o->SetActive(false);
    RunKitchen();
    // The order matters: AdvanceEviction is not called while CanInteract is false, so no warning
    // or dialogue begins during sleep, travel or a pause. When the eviction takes the frame, the
    // action and pantry buttons are both hidden.
    if (!CanInteract() || AdvanceEviction()) {
        ShowAction(false);
        if (kitchen != nullptr)
            kitchen->ShowPantryButton(false);
        return;
    }
    engine::Vec2 point;
    if (!TryNearest(station_, point)) {
        ShowAction(false);
        if (kitchen != nullptr)
            kitchen->ShowPantryButton(false);
        return;
    }
    PlaceAction(point);
    if (actionLabel) {
        const LifeGameSession* life = session.get();
        actionLabel->text = station_ == Station::Socket && life != nullptr
                                ? RoomSocket::Caption(life->State().phoneBattery)
                                : Caption(station_);
    }
    // Shown only after its place and caption are set, so it does not appear with those of the
    // previous station.
    ShowAction(true);
    if (kitchen != nullptr)
        kitchen->ShowPantryButton(station_ == Station::Stove);
    // Read only after all the gates, so F works just in the frames where a station is offered.
    if (engine::Input::Main().GetKeyDown(engine::Key::F))
        Interact();
}

void KontrakanInterior::FitCamera() {
    engine::WorldCamera* camera = roomCamera.get();
    if (camera == nullptr)
        return;
    const float aspect = camera->aspect();
    if (aspect <= 0.0f)
        return;
    // The size is half the visible height. At 16:9, 6.4 / 1.778 gives 3.6, equal to the minimum;
    // at 4:3 it grows to 4.8 to keep the width; at 2.2 the 2.9 is raised to 3.6.
    camera->orthographicSize = std::max(kViewWidth * 0.5f / aspect, kMinSize);
}

// Takes the world point, raised by ActionHeight, to the screen and then into the parent's local
// space. If a conversion is not possible the button keeps its last position.
void KontrakanInterior::PlaceAction(engine::Vec2 point) {
    engine::RectTransform* button = action.get();
    const engine::WorldCamera* camera = roomCamera ? roomCamera.get() : engine::WorldCamera::Main();
    if (button == nullptr || camera == nullptr)
        return;
    engine::RectTransform* parent = button->parentRect();
    const engine::Vec3 screen = camera->WorldToScreenPoint({point.x, point.y + ActionHeight, 0});
    engine::Vec2 local;
    if (parent == nullptr ||
        !engine::ScreenPointToLocalPoint(*parent, {screen.x, screen.y}, nullptr, local))
        return;
    const engine::Rect area = parent->rect();
    // Turns a local position into an offset from the parent's centre, whatever its pivot. With a
    // width of 1000, local x 700 and xMin 0 give 200, and so do local x 200 and xMin -500. This
    // suits a button anchored at the centre.
    button->SetAnchoredPosition(
        {local.x - area.xMin() - area.width * 0.5f, local.y - area.yMin() - area.height * 0.5f});
}

void KontrakanInterior::ShowAction(bool shown) {
    // The own flag is compared first, so SetActive is called only on a real change although this
    // runs each frame.
    if (action && action->gameObject().activeSelf() != shown)
        action->gameObject().SetActive(shown);
}

// ---- the bikes kept in the room

void KontrakanInterior::RefreshStoredMotorVisuals() {
    const LifeGameSession* life = session.get();
    if (life == nullptr)
        return;
    const ShowroomAccount& showroom = life->State().showroom;
    bool changed = false;
    int n = 0;
    // Goes through the whole catalog even after a difference is found, because the total and every
    // stored count are needed for the layout and the drawing below. Negative counts become 0. The
    // stored counts begin at 0, so an empty room draws nothing.
    for (std::size_t i = 0; i < ShowroomAccount::Catalog.size(); ++i) {
        const std::int32_t count =
            std::max(showroom.StoredAtRental(ShowroomAccount::Catalog[i]), 0);
        changed = changed || count != displayedMotorStock_[i];
        displayedMotorStock_[i] = count;
        n += count;
    }
    if (!changed)
        return;
    const PlayerLocomotion2D* walker = player.get();
    const ParkingLayout layout = Parking(n);
    const RoadBounds2D* road = walker != nullptr ? walker->Road() : nullptr;
    const float depthScale = road != nullptr ? road->CharacterScaleAt(ParkingDepthY) : 1.0f;
    const float motorScale = walker != nullptr ? walker->motorScale : 1.0f;
    std::size_t k = 0;
    for (std::size_t i = 0; i < ShowroomAccount::Catalog.size(); ++i) {
        const ShowroomMotor model = ShowroomAccount::Catalog[i];
        const engine::SpritePtr sprite =
            walker != nullptr ? walker->ParkedMotorSprite(model, false) : nullptr;
        if (!sprite)
            continue;
        const engine::Rect bounds = sprite->LocalBounds();
        if (bounds.width <= 0.0f)
            continue;
        // The sprite is limited to 90% of its slot before enlargement and 90% of the spacing after
        // it. For a sprite 1.5 wide, four bikes and a walking scale of 1, the first limit gives 2
        // * min(1.32, 1) = 2 and the second 2.79 / 1.5 = 1.86, so 1.86 is used and neighbours do
        // not overlap.
        const float scale = std::min(
            ParkingScale * std::min(0.9f * layout.slot / bounds.width, motorScale * depthScale),
            0.9f * layout.spacing / bounds.width);
        // k runs on across the models, so all bikes form one row, and it doubles as the index of
        // the renderer to reuse.
        for (std::int32_t b = 0; b < displayedMotorStock_[i]; ++b, ++k) {
            // Existing renderers are kept and restyled. A new one is made past the end of the list
            // or where an entry's object no longer exists.
            if (k == storedMotorVisuals_.size() || !storedMotorVisuals_[k]) {
                engine::GameObject& bike =
                    engine::GameObject::Create("Stored Motor", &gameObject());
                engine::Ref<engine::SpriteRenderer> made =
                    &bike.AddComponent<engine::SpriteRenderer>();
                if (k == storedMotorVisuals_.size())
                    storedMotorVisuals_.push_back(made);
                else
                    storedMotorVisuals_[k] = made;
            }
            engine::SpriteRenderer& r = *storedMotorVisuals_[k];
            r.gameObject().SetName("Stored Motor - " + ShowroomAccount::Name(model));
            if (const engine::SpriteRenderer* look = playerVisual_.get()) {
                r.SetSharedMaterial(look->sharedMaterial());
                r.SetSortingLayer(look->sortingLayer());
            }
            r.SetSortingOrder(32767);
            r.SetSprite(sprite);
            engine::Transform& t = r.transform();
            t.SetLocalScale({scale, scale, 1});
            // Subtracting the scaled centre puts the picture's middle, not its pivot, on the slot.
            // Vertically, with scale 2 and a bottom edge at -0.5, y becomes -3.5 + 1 = -2.5, which
            // sets the wheels at -3.5.
            const float x =
                layout.firstX + layout.spacing * static_cast<float>(k) - scale * bounds.center().x;
            t.SetLocalPosition({x, ParkingFloorY - scale * bounds.y, 0});
            r.SetEnabled(true);
            r.gameObject().SetActive(true);
        }
    }
    // Drops the renderers left over after bikes were taken away. Entries whose object is already
    // gone are just removed from the list.
    while (storedMotorVisuals_.size() > k) {
        if (engine::SpriteRenderer* r = storedMotorVisuals_.back().get()) {
            r->SetEnabled(false);
            engine::Destroy(&r->gameObject());
        }
        storedMotorVisuals_.pop_back();
    }
}

}  // namespace kv

namespace kv {

// ---- the eviction

RentalDialogueUI* KontrakanInterior::GetRatnaDialogue() {
    // Searches again whenever the kept dialogue is gone or was never found. It can still return
    // null, which callers have to handle.
    if (RentalDialogueUI* kept = ratnaDialogue_.get())
        return kept;
    ratnaDialogue_ = RentalDialogueUI::FindInScene(gameObject().scene());
    return ratnaDialogue_.get();
}

RentalSon* KontrakanInterior::Son() const {
    return ratnaSon_.get();
}

// Asks RoomEviction for the due step and acts on it. Dialogues answer in later frames through
// callbacks, each of which checks that the room still exists.
bool KontrakanInterior::AdvanceEviction() {
    LifeGameSession* life = session.get();
    if (life == nullptr)
        return false;
    RentalGameState& s = life->State();
    const double now = s.gameSeconds;
    const bool duelActive = duel != nullptr && duel->Active();
    const RoomEviction::Due due = eviction_.Next(s.DoorOpen(), s.RentPaymentDue(), now, duelActive);
    RentalDialogueUI* talk = GetRatnaDialogue();
    const engine::Ref<KontrakanInterior> self(this);
    switch (due) {
        case RoomEviction::Due::Nothing:
        case RoomEviction::Due::DuelRunning:
            break;
        case RoomEviction::Due::WalkSonOut:
            // WalkTo returning true ends his walk. A missing son or door counts as arrived, so
            // this step cannot wait forever.
            if (RentalSon* son = Son();
                son == nullptr || !door ||
                son->WalkTo(Flat(door->transform()), engine::Time::deltaTime())) {
                DismissSon();
                eviction_.SonOut();
            }
            break;
        case RoomEviction::Due::Leave:
            Leave();
            break;
        case RoomEviction::Due::Farewell:
            if (talk != nullptr && Son() != nullptr)
                talk->BeginPedestrianFarewell(Son()->Walker(), SonWonFarewell, [self] {
                    if (KontrakanInterior* room = self.get())
                        room->eviction_.FarewellClosed();
                });
            else
                eviction_.FarewellClosed();
            // With no dialogue or no son there is nothing to close, so the farewell is reported
            // closed at once and the eviction can go on.
            break;
        case RoomEviction::Due::Warning:
        case RoomEviction::Due::FinalWarning:
            if (talk != nullptr)
                talk->BeginRatnaAtDoor(
                    [self] {
                        if (KontrakanInterior* room = self.get())
                            room->Leave();
                    },
                    [self] {
                        // The time is read when the player answers, not when the warning was
                        // opened, so the next step counts from the answer.
                        if (KontrakanInterior* room = self.get(); room && room->session)
                            room->eviction_.Stayed(room->session->State().gameSeconds);
                    },
                    due == RoomEviction::Due::FinalWarning);
            break;
        case RoomEviction::Due::Ultimatum:
            // Has no effect if he already stands there, so a repeated ultimatum keeps the same
            // son.
            SpawnRatnaSon();
            if (talk != nullptr && Son() != nullptr)
                talk->BeginRentalSonConversation(Son()->Walker(), [self](bool fight) {
                    if (KontrakanInterior* room = self.get())
                        room->ResolveSonChoice(fight);
                });
            break;
        case RoomEviction::Due::DuelAbandoned:
            if (RentalSon* son = Son())
                son->FacePlayer(BodyPosition().x);
            break;
    }
    return RoomEviction::TakesFrame(due);
}

void KontrakanInterior::SpawnRatnaSon() {
    if (Son() != nullptr || !door)
        return;
    const PlayerLocomotion2D* walker = player.get();
    const RoadBounds2D* road = walker != nullptr ? walker->Road() : nullptr;
    const engine::Vec2 body = BodyPosition();
    // Without a road the centre is the player's own x, so SonSpawn moves him to the player's right
    // if they stand close to the door.
    const float centre = road != nullptr ? road->Bounds().center().x : body.x;
    engine::Vec2 at = SonSpawn(Flat(door->transform()), body.x, centre);
    // The step aside can lead off the road, hence the limit after the position is chosen.
    if (road != nullptr)
        at = road->Clamp(at);
    engine::WorldCamera* view = roomCamera ? roomCamera.get() : engine::WorldCamera::Main();
    ratnaSon_ = &RentalSon::Spawn(nullptr, at, body.x, view, playerVisual_.get());
}

// Runs when the son's question is answered. RoomEviction weighs the choice and the current health,
// and the result is leaving, an eviction for low health, or an attempt at the duel.
void KontrakanInterior::ResolveSonChoice(bool fight) {
    LifeGameSession* life = session.get();
    if (life == nullptr)
        return;
    const engine::Ref<KontrakanInterior> self(this);
    switch (eviction_.Answered(fight, life->State().vitals.hp)) {
        case RoomEviction::Answer::Leave:
            Leave();
            return;
        case RoomEviction::Answer::LowHealthFarewell:
            // The eviction waits for the farewell to close. If any part of this chain fails, no
            // callback will come, so the player is evicted directly below.
            if (RentalDialogueUI* talk = GetRatnaDialogue();
                talk && Son() &&
                talk->BeginPedestrianFarewell(Son()->Walker(), SonLowHealthFarewell, [self] {
                    if (KontrakanInterior* room = self.get())
                        room->EvictPlayer();
                }))
                return;
            EvictPlayer();
            return;
        case RoomEviction::Answer::Duel:
            break;
    }
    RentalSon* son = Son();
    const auto finished = [self](bool won) {
        if (KontrakanInterior* room = self.get())
            room->ResolveSonDuel(won);
    };
    // The step is marked as started only once Start has accepted. A missing duel engine, a missing
    // son or a refusal all lead to the notice and DuelRefused, which receives the current game
    // time.
    if (duel != nullptr && son != nullptr && duel->Start(*son, finished, false)) {
        eviction_.DuelStarted();
        return;
    }
    ShowNotice(DuelRefused);
    eviction_.DuelRefused(life->State().gameSeconds);
}

// Losing evicts the player, and so does a session that has gone by the time the duel ends. After a
// win the rental is retained in the state before Run is called, so that action works on the
// changed state.
void KontrakanInterior::ResolveSonDuel(bool won) {
    LifeGameSession* life = session.get();
    if (!won || life == nullptr) {
        EvictPlayer();
        return;
    }
    life->State().RetainRentalAfterDuel();
    if (RentalSon* son = Son())
        son->FacePlayer(BodyPosition().x);
    eviction_.DuelOver(true);
    life->Run(LifeAction::Plain());
}

// Leave comes last because it starts the way out: the eviction is resolved, the kitchen reset, the
// payment refused and the son removed first. If leaving fails, those changes stand and only a
// notice appears. A missing session skips just the state changes.
void KontrakanInterior::EvictPlayer() {
    eviction_.Resolve();
    LifeGameSession* life = session.get();
    if (life != nullptr) {
        life->State().kitchen = KontrakanKitchen{};
        life->State().RefusePayment();
        life->Refresh();
    }
    DismissSon();
    Leave();
}

void KontrakanInterior::DismissSon() {
    if (RentalSon* son = Son())
        engine::Destroy(&son->gameObject());
    // Cleared at once, so Son() returns null from here on, whenever the object itself is
    // destroyed.
    ratnaSon_ = nullptr;
}

}  // namespace kv
