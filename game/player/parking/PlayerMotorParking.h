#pragma once
// PlayerMotorParking: getting off the own motorbike to leave it in the street, and getting on
// again, the own parked bike or one of the other owned bikes standing at the roadside (some of
// them lined up in numbered slots in front of the rented room's door). It draws every parked
// bike of the scene one sorting step below a player at the same depth, tells the motorbike
// record which of them the camera sees (a bike left out of sight too long is stolen), and grants
// the one warning per bike when the player walks away from a bike left on the road.
//
// Parking and mounting move the player and save at once; a failed save puts the record, the
// saved position and the player's place and facing back as they were. Sits on the life
// controller's object; the HUD's motorbike buttons add and bind it.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "game/shops/ShowroomAccount.h"

namespace engine {
class SpriteRenderer;
}

namespace kv {

class LifeGameSession;
class PlayerLocomotion2D;
class RoadBounds2D;

class PlayerMotorParking : public engine::Component {
public:
    static constexpr float MountDistance = 2.7f;
    static constexpr float WarningDistance = 5.0f;
    static constexpr float RentalRowSpacing = 4.1f;
    static constexpr float RentalRowDepth = 0.42f;
    static constexpr float DeliverySpacing = 3.5f;
    static constexpr float DeliveryDepth = 0.5f;
    // Kept between a bike and the player who steps off it.
    static constexpr float StepOffGap = 0.55f;
    static constexpr int PrimaryMotor = -1;
    static constexpr int NoMotor = -2;

    struct Delivery {
        std::string scene;
        engine::Vec2 spot;
        bool facingLeft = false;
    };

    void Bind(LifeGameSession* owner, PlayerLocomotion2D* actor);
    // The x of the rented room's door in this scene; none where the scene has no room door.
    void ConfigureRentalDoor(std::optional<float> doorX) { rentalDoorX_ = doorX; }

    bool CanUse() const;
    bool CanPark() const;
    bool IsParkedHere() const;
    int NearestMountableMotor() const;
    bool HasNearbyMotor() const { return CanUse() && NearestMountableMotor() != NoMotor; }
    // "Naik Motor", "Dorong Motor" for a damaged bike in reach, or "".
    std::string NearbyMotorAction() const;
    // A copy of the record as if he got on the bike in reach; the live record is untouched.
    bool TryGetNearbyTravelMotor(ShowroomAccount& account) const;
    bool HasMotorInView() const;
    Delivery ShowroomParking(const std::string& showroomScene, engine::Vec2 showroomPoint) const;
    engine::Vec2 RoadsidePosition(const ShowroomAccount::RoadsideMotor& record) const;
    // Slot `slot` of the row in front of a door at doorX on the road rectangle: alternating
    // right and left of the door, then the side with room alone, rows 0.42 deeper up to the top.
    static engine::Vec2 RentalSlotPosition(const engine::Rect& road, float doorX, int slot);

    void Park();
    void Mount();
    bool TryTakeRoadWarning();

    engine::SpriteRenderer* ParkedVisual() const { return parkedVisual_.get(); }
    engine::SpriteRenderer* RoadsideVisual(int index) const;

    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const ShowroomAccount* Account() const;
    const std::string& PlayerScene() const;
    bool HasParkedSprite(ShowroomMotor model) const;
    bool RoadsideHere(const ShowroomAccount::RoadsideMotor& record) const;
    RoadBounds2D* Road() const;
    engine::Vec2 Clamp(engine::Vec2 point) const;
    float ScaleAt(engine::Vec2 point) const;
    engine::Vec2 PlayerPosition() const;
    bool PlayerFacesLeft() const;
    bool LeftOnRoad(engine::Vec2 bike) const;
    bool InView(const engine::SpriteRenderer* renderer) const;
    void Apply(const ShowroomAccount& updated, engine::Vec2 target, bool facingLeft);
    void PlacePlayer(engine::Vec2 position, bool facingLeft);
    void RefreshParkedSprite();
    void RefreshRoadsideSprites();
    void ObserveVisibility();
    engine::SpriteRenderer& NewBikeSprite(const std::string& name);
    void SetBikeSprite(engine::SpriteRenderer& renderer, ShowroomMotor model, bool damaged,
                       engine::Vec2 at, bool facingLeft, bool overturned);

    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<engine::SpriteRenderer> parkedVisual_;
    std::vector<engine::Ref<engine::SpriteRenderer>> roadsideVisuals_;
    std::optional<float> rentalDoorX_;
};

}  // namespace kv
