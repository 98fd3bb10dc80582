/*
 * Keeps one figure on the street in step with the session's dating state and plays her departure
 * by car. Refresh creates or removes her as Wanted changes, and does nothing while a pick-up runs.
 * Open hands her talk to the conversation panel, and the panel's callback or a missed meeting
 * leads to StartPickup. From there Update steps a small state machine through Waiting, Arriving,
 * Boarding, Boarded and Leaving, with one timer shared by the two pauses. The objects in the
 * street are held through Refs that are looked up again at each use, since they can vanish between
 * frames.
 */
#include "game/scenes/street/DatingVisitor.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/DatingProfiles.h"
#include "game/phone/DatingVisitorLayout.h"
#include "game/player/effects/PlayerNicknameLabel.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {
namespace {

using Layout = DatingVisitorLayout;

// The talk point hangs at the sum of these two, 0.6 world units, above the top of her picture.
constexpr float kLabelGap = 0.15f;
constexpr float kTalkAboveLabel = 0.45f;

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

// Street pictures stand on their feet: the pivot at the bottom centre.
engine::SpritePtr Standing(engine::SpritePtr picture) {
    if (!picture)
        return picture;
    return engine::Sprite::Create(picture->GetTexture(), picture->TextureRect(), {0.5f, 0.0f},
                                  100.0f);
}

// Local width, without the transform's scale; that suits the car, which is not scaled here. Zero
// when the renderer has no bounds.
float Width(const engine::SpriteRenderer& renderer) {
    engine::Bounds own;
    return renderer.LocalBounds(own) ? own.extents.x * 2.0f : 0.0f;
}

}  // namespace

void DatingVisitor::Start() {
    const engine::Scene* scene = gameObject().scene();
    Configure(LifeGameSession::FindInScene(scene), RentalDialogueUI::FindInScene(scene));
}

void DatingVisitor::LoadCarAhead() {
    carAhead_ = engine::Resources::Load<engine::Sprite>(CarPicture);
}

void DatingVisitor::Configure(LifeGameSession* session, RentalDialogueUI* panel) {
    session_ = session;
    panel_ = panel;
    // Loaded before the session is checked. If it stays null, StartPickup runs no car scene.
    carPicture_ = Standing(engine::Resources::Load<engine::Sprite>(CarPicture));
    if (session == nullptr)
        return;
    // The session keeps these callbacks, so they capture a Ref and test it at the call instead of
    // holding a bare this.
    engine::Ref<DatingVisitor> self = this;
    session->refreshDatingVisitor = [self] {
        if (DatingVisitor* visitor = self.get())
            visitor->Refresh();
    };
    session->datingMeetingMissed = [self] {
        if (DatingVisitor* visitor = self.get())
            visitor->StartPickup();
    };
    if (LocationInteraction2D* places = LocationInteraction2D::FindInScene(gameObject().scene()))
        places->AddWindow(this, this);
}

// A dead player has no visitor: dying makes the next Refresh take her away, unless the pick-up has
// already begun.
bool DatingVisitor::Wanted() const {
    const LifeGameSession* session = session_.get();
    if (session == nullptr)
        return false;
    const RentalGameState& state = session->State();
    return !state.vitals.IsDead() && state.dating.IsWaitingAtShowroom(state.gameSeconds);
}

void DatingVisitor::Refresh() {
    // While the pick-up runs, StepPickup owns her. Without this return she would vanish as soon as
    // the state no longer has her waiting, before the car reached her.
    if (PickupRunning())
        return;
    const bool wanted = Wanted();
    if (!visitor_ && wanted) {
        // CreateVisitor uses the sender as an index into DatingProfiles::All, so Known has to pass
        // first. FindShowroom must succeed too, as it supplies the position she is placed by.
        const int sender = session_->State().dating.sender;
        if (DatingProfiles::Known(sender) && FindShowroom())
            CreateVisitor(sender);
    } else if (visitor_ && !wanted) {
        RemoveVisitor();
    }
}

bool DatingVisitor::FindShowroom() {
    // The flag is set before the loop, so a street without a showroom is searched once and not
    // again at each Refresh. A showroom added after that search is not noticed.
    if (!showroomSearched_) {
        showroomSearched_ = true;
        for (const LocationPoint2D* point :
             gameObject().scene()->FindObjectsOfType<LocationPoint2D>(true)) {
            if (point->Id() != ShowroomId)
                continue;
            // The keeper's position is preferred to the place's own, because she is to stand
            // beside him. His sprite also gives the sorting layer for her and the car; without a
            // sprite there it stays 0.
            const engine::Transform* keeper = point->Keeper();
            const engine::Transform& at = keeper != nullptr ? *keeper : point->transform();
            showroom_ = at.position();
            if (const auto* figure = at.gameObject().GetComponent<engine::SpriteRenderer>())
                sortingLayer_ = figure->sortingLayer();
            hasShowroom_ = true;
            break;
        }
    }
    return hasShowroom_;
}

engine::SpritePtr DatingVisitor::Picture(int sender) {
    return Standing(engine::Resources::Load<engine::Sprite>(std::string(PictureFolder) +
                                                            Layout::PictureName(sender)));
}

// Needs a session, a known sender and a found showroom; Refresh checks all three before calling.
void DatingVisitor::CreateVisitor(int sender) {
    const std::string name(DatingProfiles::All[static_cast<std::size_t>(sender)].name);
    // The first road found is enough. With no road in the scene the value stays empty and
    // VisitorSpot is told so.
    std::optional<Layout::Road> road;
    for (const RoadBounds2D* bounds : gameObject().scene()->FindObjectsOfType<RoadBounds2D>()) {
        const engine::Rect& r = bounds->Bounds();
        road = Layout::Road{{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
        break;
    }
    const engine::Vec2 spot = Layout::VisitorSpot(Flat(showroom_), road);

    engine::GameObject& visitor = engine::GameObject::Create(name + " - Janji Dating");
    visitor.transform().SetPosition({spot.x, spot.y, showroom_.z});
    visitor.transform().SetLocalScale({Layout::VisitorScale, Layout::VisitorScale, 1.0f});
    auto& renderer = visitor.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(Picture(sender));
    renderer.SetSortingLayer(sortingLayer_);
    renderer.SetSortingOrder(RoadBounds2D::SortingOrderAt(spot.y));

    // Her top edge above her feet: the local top times her scale, or 2 world units when the
    // picture is missing and there are no bounds to measure.
    engine::Bounds own;
    const float top =
        renderer.LocalBounds(own) ? (own.center.y + own.extents.y) * Layout::VisitorScale : 2.0f;
    engine::GameObject& talk = engine::GameObject::Create("Tombol Bicara", &visitor);
    talk.transform().SetPosition({spot.x, spot.y + top + kLabelGap + kTalkAboveLabel, 0.0f});

    auto& place = visitor.AddComponent<LocationPoint2D>();
    place.Configure(PlaceId, PlaceTitle, name, "", "", &visitor.transform(), &talk.transform());
    // She waits up on the pavement as the keepers do: reached from across the road as theirs.
    place.verticalInteractionRadius = 2.2f;
    visitor_ = &visitor;
    place_ = &place;

    // Her name floats over her the way the player's does, on the HUD's canvas.
    if (const engine::Component* player = session_->NicknameLabel())
        if (engine::GameObject* canvasObject = player->gameObject().parent())
            if (auto* canvas = canvasObject->GetComponent<engine::Canvas>())
                label_ = PlayerNicknameLabel::Create(session_.get(), &renderer, canvas, name);
    // Done last, when the place is configured, so that the dispatcher's refreshed list is taken
    // from a finished place.
    RefreshPlaces();
}

// Her name label sits on the HUD's canvas and not under her, so it has to be destroyed separately.
void DatingVisitor::RemoveVisitor() {
    if (engine::Component* label = label_.get())
        engine::Destroy(&label->gameObject());
    if (engine::GameObject* visitor = visitor_.get())
        engine::Destroy(visitor);
    // Clearing the Refs makes Visitor() null at once, whenever the engine carries out the
    // destruction, and lets a later Refresh create her again.
    label_ = nullptr;
    visitor_ = nullptr;
    place_ = nullptr;
    RefreshPlaces();
}

void DatingVisitor::RefreshPlaces() {
    if (LocationInteraction2D* places = LocationInteraction2D::FindInScene(gameObject().scene()))
        places->RefreshLocations();
}

// ---- the meeting

void DatingVisitor::Open(LocationPoint2D& place, std::function<void()> close) {
    RentalDialogueUI* panel = panel_.get();
    // Kept as a member because the talk may end long after this call; Update then closes the place
    // through it.
    close_ = std::move(close);
    // With no panel, or one busy with another talk, the place is closed straight away so that it
    // does not stay open with nothing to show.
    if (panel == nullptr || panel->IsOpen()) {
        if (close_)
            close_();
        return;
    }
    // The dispatcher holds the player for its windows; the panel holds him itself.
    if (LocationInteraction2D* places = LocationInteraction2D::FindInScene(gameObject().scene()))
        places->LetPlayerGo();
    engine::Ref<DatingVisitor> self = this;
    panel->BeginDatingMeeting(place, close_, [self] {
        if (DatingVisitor* visitor = self.get())
            visitor->StartPickup();
    });
    // BeginDatingMeeting's result is not used; the panel itself is asked whether the talk opened.
    // If it did not, the place is closed here.
    shown_ = panel->DatingMeetingOpen();
    if (!shown_ && close_)
        close_();
}

// Both halves matter: the flag says this place opened the talk, the panel says it is still
// running.
bool DatingVisitor::IsShown() const {
    const RentalDialogueUI* panel = panel_.get();
    return shown_ && panel != nullptr && panel->DatingMeetingOpen();
}

void DatingVisitor::Hide() {
    // Read before the flag is cleared, since IsShown depends on it. Clearing it before
    // EndDatingMeeting also keeps Update from taking this for a talk that ended by itself and
    // calling close_.
    const bool wasShown = IsShown();
    shown_ = false;
    if (wasShown)
        panel_->EndDatingMeeting();
}

// ---- the pick-up

void DatingVisitor::StartPickup() {
    // The end of the talk and a missed meeting both lead here, so a second call during a running
    // pick-up must change nothing.
    if (!visitor_ || PickupRunning())
        return;
    // Switched off before the refresh below, so that she cannot be spoken to while she waits for
    // the car.
    if (LocationPoint2D* place = place_.get())
        place->SetEnabled(false);
    RefreshPlaces();
    // Without the picture or a camera no state is entered; Refresh then removes her once she is no
    // longer wanted.
    if (carPicture_ && engine::WorldCamera::Main() != nullptr) {
        pickup_ = Pickup::Waiting;
        timer_ = 0.0f;
    }
}

// World x of a vertical line of the view: 0 is the left edge, 1 the right. The distance is
// measured from the camera, so a camera at z -10 and a depth of 0 give 10. Callers check first
// that a main camera exists.
float DatingVisitor::ViewEdge(float viewportX, float depth) const {
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    const float distance = depth - camera->transform().position().z;
    return camera->ViewportToWorldPoint({viewportX, 0.5f, distance}).x;
}

// StepPickup checks the visitor and the camera before calling. The stop is fixed here from where
// she stands, and the door she later walks to is counted from that stop.
bool DatingVisitor::CreateCar() {
    engine::GameObject* visitor = visitor_.get();
    const engine::Vec3 at = visitor->transform().position();
    stop_ = {at.x + Layout::CarStopOffset.x, at.y + Layout::CarStopOffset.y};
    engine::GameObject& car = engine::GameObject::Create(CarObject);
    auto& renderer = car.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(carPicture_);
    renderer.SetSortingLayer(sortingLayer_);
    renderer.SetSortingOrder(RoadBounds2D::SortingOrderAt(stop_.y));
    // Taken from the car's width and kept, because it serves twice: to start the car beyond the
    // right edge and to tell when it has passed the left one.
    clearance_ = Layout::CarClearance(Width(renderer));
    const engine::Vec2 start = Layout::CarStart(stop_, ViewEdge(1.0f, at.z), clearance_);
    car.transform().SetPosition({start.x, start.y, at.z});
    car_ = &car;
    return true;
}

// Handles one state a call, so a new state starts its work in the next frame. A lost car ends the
// scene from Arriving or Leaving.
void DatingVisitor::StepPickup(float dt) {
    engine::GameObject* visitor = visitor_.get();
    engine::GameObject* car = car_.get();
    switch (pickup_) {
        case Pickup::None:
            return;
        case Pickup::Waiting:
            timer_ += dt;
            if (timer_ < Layout::PickupDelay)
                return;
            if (engine::WorldCamera::Main() == nullptr || visitor == nullptr) {
                EndPickup();
                return;
            }
            CreateCar();
            pickup_ = Pickup::Arriving;
            return;
        case Pickup::Arriving: {
            if (car == nullptr) {
                EndPickup();
                return;
            }
            const engine::Vec3 at = car->transform().position();
            const engine::Vec2 next =
                Layout::Towards(Flat(at), stop_, Layout::CarArrivalSpeed * dt);
            car->transform().SetPosition({next.x, next.y, at.z});
            // The exact comparison relies on Towards returning the target itself once the step
            // reaches it. If she is gone already, the car goes straight to Boarding, which then
            // has nobody to walk.
            if ((next.x == stop_.x && next.y == stop_.y) || visitor == nullptr)
                pickup_ = Pickup::Boarding;
            return;
        }
        case Pickup::Boarding: {
            if (visitor != nullptr) {
                const engine::Vec2 door{stop_.x + Layout::CarDoorOffset.x,
                                        stop_.y + Layout::CarDoorOffset.y};
                const engine::Vec3 at = visitor->transform().position();
                const engine::Vec2 next =
                    Layout::Towards(Flat(at), door, Layout::WalkToCarSpeed * dt);
                visitor->transform().SetPosition({next.x, next.y, at.z});
                if (next.x != door.x || next.y != door.y)
                    return;
            }
            // The state is still running here, so Refresh cannot bring her back while the car
            // stands at the kerb.
            RemoveVisitor();
            // The timer still holds the time of the first wait and would cut this pause short.
            timer_ = 0.0f;
            pickup_ = Pickup::Boarded;
            return;
        }
        case Pickup::Boarded:
            timer_ += dt;
            if (timer_ >= Layout::BoardedPause)
                pickup_ = Pickup::Leaving;
            return;
        case Pickup::Leaving: {
            if (car == nullptr || engine::WorldCamera::Main() == nullptr) {
                EndPickup();
                return;
            }
            engine::Vec3 at = car->transform().position();
            at.x -= Layout::CarLeavingSpeed * dt;
            car->transform().SetPosition(at);
            // The edge is worked out afresh each frame, so the car is followed out of view even
            // while the camera moves.
            if (Layout::CarGone(at.x, ViewEdge(0.0f, at.z), clearance_))
                EndPickup();
            return;
        }
    }
}

// Also the way out when the camera or the car is lost midway, so the car may be null. Going back
// to None lets Refresh work again.
void DatingVisitor::EndPickup() {
    if (engine::GameObject* car = car_.get())
        engine::Destroy(car);
    car_ = nullptr;
    pickup_ = Pickup::None;
}

void DatingVisitor::Update() {
    // Her talk ended on its own (the last line): the place closes with it.
    if (shown_ && !IsShown()) {
        // Cleared before the callback runs, so that the close happens once and a Hide called from
        // within it finds nothing to end.
        shown_ = false;
        // A copy is called, because the callback could lead to another Open that replaces close_
        // while it is still running.
        if (std::function<void()> close = close_)
            close();
    }
    StepPickup(engine::Time::deltaTime());
}

// The session's callbacks belong to this visitor, so they are taken out when she goes.
void DatingVisitor::OnDestroy() {
    if (LifeGameSession* session = session_.get()) {
        session->refreshDatingVisitor = nullptr;
        session->datingMeetingMissed = nullptr;
    }
}

}  // namespace kv
