#pragma once
// The player's phone on a street: the launcher over the HUD's bag button, the decision of what
// opening shows (the device, or a notice when the phone is missing, charging elsewhere, on the
// motorbike or flat), the conditions that close it, the Wi-Fi of the phone counter and the taxi
// base, the places that take the phone to charge, the charge button beside the action button,
// and the call to the landlady. It lives on the life controller's object; nothing of it is saved
// but the battery's charger, changed through the session.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "game/phone/PhoneAccess.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
struct LifeAction;
class LocationPoint2D;
class OjolDriverPort;
class OjolStandInDriver;
class PhoneShell;
class PlayerLocomotion2D;
class RentalDialogueUI;

class PlayerPhoneUI final : public engine::Component {
public:
    static constexpr const char* ChargeButtonName = "Charge Phone";
    // The street HUD's action buttons, which hold the bag button the launcher stands on.
    static constexpr const char* ActionButtonsPath = "Gameplay HUD/Safe Area/Action Buttons";

    PlayerPhoneUI();
    ~PlayerPhoneUI() override;

    // Adds the phone to the controller's object when the scene has a walker.
    static PlayerPhoneUI* Install(LifeGameSession& session);
    void Bind(LifeGameSession& game, PlayerLocomotion2D* walker);

    bool Blocked() const;
    bool IsOpen() const { return open_; }
    void Open();
    void Close();
    void CallRatna();
    void UseChargeButton();

    // The Wi-Fi where the walker stands, "" when none.
    std::string FindWifi();
    LocationPoint2D* NearbyCharger() const { return nearbyCharger_.get(); }
    bool NearMotor() const { return nearMotor_; }
    PhoneShell* Shell() const { return shell_.get(); }
    // The motorbike-taxi driver behind the OJOL page (not owned); null goes back to the
    // stand-in, which knows the motorbike and the ride to the street but has no passengers.
    void SetOjolDriver(OjolDriverPort* driver);
    OjolDriverPort* OjolDriver() const;
    engine::GameObject* ChargeControl() const;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FindChargers();
    void CollectPlaces();
    engine::Vec2 Position() const;
    bool TryBuild();
    bool ShouldClose(int ownedRam) const;
    void PrepareChargeButton(engine::RectTransform& actions);
    void RefreshChargeButton(bool available);
    void PositionChargeButton();
    void RefreshLauncher(int ownedRam);
    void BeginOverlay();
    void SetInputLocked(bool locked);
    void AskToCharge();
    void ApplyCharging(bool motor, bool unplug, LocationPoint2D* requested);
    // The plug or unplug, decided from where the player stands now, made on the life the
    // session runs it on.
    LifeAction ChargingChange(bool motor, bool unplug, LocationPoint2D* requested);
    int OwnedRam() const;
    int UnreadMessages() const;
    bool Dead() const;

    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    std::vector<engine::Ref<LocationPoint2D>> locations_;
    std::vector<PhoneAccess::Place> places_;
    std::vector<engine::Rect> siblingBounds_;
    std::unique_ptr<PhoneShell> shell_;
    std::unique_ptr<OjolStandInDriver> standInDriver_;
    OjolDriverPort* ojolDriver_ = nullptr;
    engine::Ref<RentalDialogueUI> ratnaConversation_;
    engine::Ref<engine::RectTransform> chargeControl_;
    engine::Ref<engine::Text> chargeLabel_;
    engine::Ref<engine::RectTransform> chargeAnchor_;
    engine::Ref<LocationPoint2D> nearbyCharger_;
    bool nearMotor_ = false;
    bool open_ = false;
};

}  // namespace kv
