#pragma once
// OjolDriver: the motorbike-taxi job on the street "Derode". The phone's OJOL page asks it for a
// passenger, accepts or drops the offer, opens the pickup map and cancels; on the street it
// carries the saved order through its steps: the passenger waits on the side walk once the map
// is solved, the talk at the stop boards him, the trip plate leads the way and pays the fare at
// the drop-off. It draws the plate, the marker, the arrow and the passenger, seated on the
// tilting bike or walking off with a word when the trip ends. Every change of the order is saved
// at once, and a failed save puts order and wallet back.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/motorbike_work/OjolOrder.h"
#include "game/motorbike_work/ojol/OjolCrashLatch.h"
#include "game/motorbike_work/ojol/OjolPassengerDeparture.h"
#include "game/motorbike_work/ojol/OjolPickupPassenger.h"
#include "game/phone/OjolDriverPort.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class MotorSuspension2D;
class OjolPickupMap;
class PlayerLocomotion2D;
class RentalDialogueUI;

class OjolDriver final : public OjolDriverPort {
public:
    static constexpr const char* PlateName = "OJOL Trip";
    static constexpr const char* MarkerName = "OJOL Location";
    static constexpr const char* ArrowName = "Passenger Direction Arrow";
    static constexpr const char* WaitingFigure = "Penumpang OJOL";
    static constexpr const char* ComplaintBubble = "OJOL Complaint";
    static constexpr const char* ArrivalBubble = "OJOL Arrival Speech";
    static constexpr float PassengerVisualScale = 1.056f;

    OjolDriver(LifeGameSession& session, PlayerLocomotion2D* player, engine::RectTransform* hud,
               RentalDialogueUI* dialogue, MotorSuspension2D* suspension);
    ~OjolDriver() override;
    OjolDriver(const OjolDriver&) = delete;
    OjolDriver& operator=(const OjolDriver&) = delete;

    // ---- what the phone's page asks
    bool InDerode() const override;
    std::string BlockReason() override;
    OjolOrder Order() const override;
    OjolOrder Offer() const override { return offer_; }
    std::string OfferPickupDetails() const override;
    std::string FindPassenger() override;
    std::string AcceptOffer() override;
    void ClearOffer() override { offer_ = {}; }
    std::string CancelOrder() override;
    std::string OpenPickupMap(std::function<void()> closePhone) override;
    std::string TravelToDerodeArea() override;

    // ---- the callbacks of the map, the talk and the plate
    bool CompleteMap();
    void CloseMap();
    bool BoardPassenger();
    void AdvanceOrder();
    void BeginFuelDeparture(int passengerIndex);

    // Once a frame after the frame's updates; `visible` is false while the phone is open.
    void RefreshHud(bool visible);
    // Closes the map and the talk and hides every figure and widget.
    void Suspend();

    // ---- what the street shows (tests and scenarios read these)
    bool MapOpen() const { return mapOpen_; }
    OjolPickupMap* PickupMap() const { return pickupMap_.get(); }
    bool PlateShown() const;
    // Whether the passenger says he has arrived (drawn where the camera sees him).
    bool ArrivalSpeechShown() const;
    std::string PlateText() const;
    int DepartingVariant() const { return departingVariant_; }
    DepartureReason Departure() const { return departureReason_; }
    const OjolPickupPassenger* Passengers();

private:
    struct PlateKey {
        bool outOfFuel = false, canDrive = false, carrying = false, inReach = false;
        int side = 0;
        long distance = -1;
        friend bool operator==(const PlateKey&, const PlateKey&) = default;
    };

    bool ResolvePassengers();
    std::string GameHourBlock() const;
    int GameHour() const;
    bool SaveOrder(const OjolOrder& order, std::int32_t payment);
    engine::Vec2 PlayerPosition() const;
    engine::Vec2 PickupStop() const;
    bool BeginPassengerDialogue();
    engine::SpritePtr Pose(const std::string& path, bool seated);
    void Preload(const OjolPickupPassenger::Variant& look);
    engine::SpritePtr Portrait(const engine::SpritePtr& waiting);

    void BuildHud();
    void HidePlate();
    void FitPlate();
    void ShowPlate(bool carrying, bool canDrive, bool inReach, engine::Vec2 delta);
    void PlaceMarker(bool carrying, engine::Vec2 target);
    void KeepMarkerOnScreen(engine::Vec2 screen);

    engine::SpriteRenderer& CreatePassengerRenderer(const char* name);
    void RefreshPassenger();
    void BeginDeparture(int passengerIndex, DepartureReason reason);
    void RefreshDepartingPassenger();
    void RenderFallenPassenger(const OjolPickupPassenger::Variant& look, float recovery,
                               float progress, engine::Vec2 position, int order);
    void SetDepartingPassengerName(const char* name);
    void EndDeparture();
    void UpdatePassengerSpeech(engine::RectTransform*& bubble, engine::SpriteRenderer* speaker,
                               bool show, const char* name, const char* message);
    void HideBubble(engine::RectTransform* bubble);

    LifeGameSession* session_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::RectTransform* hud_;
    engine::Ref<RentalDialogueUI> dialogue_;
    MotorSuspension2D* suspension_;
    std::uint64_t fuelSubscription_ = 0;

    engine::Ref<OjolPickupMap> pickupMap_;
    bool passengersLoaded_ = false;
    OjolPickupPassenger passengers_;
    std::map<std::string, engine::SpritePtr, std::less<>> standingPoses_;
    std::map<std::string, engine::SpritePtr, std::less<>> seatedPoses_;
    const OjolPickupPassenger::Variant* preloaded_ = nullptr;
    engine::SpritePtr portrait_, portraitSource_;

    engine::RectTransform* plate_ = nullptr;
    engine::Button* plateButton_ = nullptr;
    engine::Text* plateLabel_ = nullptr;
    PlateKey plateKey_;
    engine::RectTransform* arrow_ = nullptr;
    engine::RectTransform* marker_ = nullptr;
    engine::Text* markerLabel_ = nullptr;
    engine::RectTransform* markerArrow_ = nullptr;
    engine::Vec2 markerArrowRest_;
    engine::RectTransform* arrivalBubble_ = nullptr;
    engine::RectTransform* complaintBubble_ = nullptr;
    engine::SpriteRenderer* passenger_ = nullptr;
    engine::SpriteRenderer* departing_ = nullptr;

    OjolOrder offer_;
    bool mapOpen_ = false;
    bool nearbyPrompted_ = false;
    float resumeTimeScale_ = 1.0f;
    float arrivalSpeechUntil_ = 0.0f;
    bool arrivalSpeech_ = false;
    int departingVariant_ = -1;
    OjolCrashLatch crashLatch_;
    DepartureReason departureReason_ = DepartureReason::Arrival;
    float departureStandTime_ = 0.0f;
    float departureDirection_ = -1.0f;
    engine::Vec2 departureSaddle_;
    engine::Vec3 departurePoint_;
    engine::Vec3 dismountSeat_;
    std::int64_t departureOrigin_ = 0;
};

}  // namespace kv
