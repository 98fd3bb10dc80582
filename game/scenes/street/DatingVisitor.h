#pragma once
// DatingVisitor: the match the dating app arranged, waiting beside the showroom of the
// outskirts street on the afternoon of her meeting. She is a place of her own ("DatingMeeting")
// whose window is the meeting talk in the conversation panel; after the talk, or when she gives
// up at 21:00, a car drives in, she walks to its door and it drives off with her.
//
// The session's main loop drives her: it refreshes her every frame after the appointment's
// advance and, when that advance found her stood up, starts the pick-up first.

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/player/places/PlaceWindow.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class LifeGameSession;
class LocationPoint2D;
class RentalDialogueUI;

class DatingVisitor final : public engine::Component, public PlaceWindow {
public:
    static constexpr const char* PlaceId = "DatingMeeting";
    static constexpr const char* PlaceTitle = "Janji Dating";
    static constexpr const char* ShowroomId = "ShowroomMotor";
    static constexpr const char* CarObject = "Mobil Jemput Dating";
    static constexpr const char* PictureFolder = "world/dating/";
    static constexpr const char* CarPicture = "world/dating/PickupCar";

    // Joins the session, the dispatcher and the conversation panel of its scene.
    void Start() override;
    // Reads the car's picture while the street builds and holds it, so that Start finds it in
    // the cache instead of decoding it in the frame the street wakes in.
    void LoadCarAhead();

    void Refresh();
    void StartPickup();

    engine::GameObject* Visitor() const { return visitor_.get(); }
    engine::GameObject* Car() const { return car_.get(); }
    bool PickupRunning() const { return pickup_ != Pickup::None; }

    PlaceWindowRow Row() const override { return PlaceWindowRow::DatingMeeting; }
    bool Serves(const std::string& locationId) const override { return locationId == PlaceId; }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override;
    void Hide() override;

    void Update() override;
    void OnDestroy() override;

private:
    void Configure(LifeGameSession* session, RentalDialogueUI* panel);

    enum class Pickup { None, Waiting, Arriving, Boarding, Boarded, Leaving };

    bool Wanted() const;
    bool FindShowroom();
    engine::SpritePtr Picture(int sender);
    void CreateVisitor(int sender);
    void RemoveVisitor();
    void RefreshPlaces();
    void StepPickup(float dt);
    bool CreateCar();
    void EndPickup();
    float ViewEdge(float viewportX, float depth) const;

    engine::Ref<LifeGameSession> session_;
    engine::Ref<RentalDialogueUI> panel_;
    engine::Ref<engine::GameObject> visitor_;
    engine::Ref<engine::Component> label_;
    engine::Ref<engine::GameObject> car_;
    engine::Ref<LocationPoint2D> place_;
    std::function<void()> close_;
    bool shown_ = false;

    bool showroomSearched_ = false;
    bool hasShowroom_ = false;
    engine::Vec3 showroom_{};
    int sortingLayer_ = 0;
    engine::SpritePtr carPicture_;
    engine::SpritePtr carAhead_;  // the cache lets go of a picture only it holds

    Pickup pickup_ = Pickup::None;
    float timer_ = 0.0f;
    engine::Vec2 stop_{};
    float clearance_ = 0.0f;
};

}  // namespace kv
