#pragma once
// RentalStateView: Bu Ratna's figure at her house and the boarded-up room door, both following
// the rent record. She walks in from the right when a booked visit is on its way or a bill
// brings her back, and walks off when she is no longer there; the boards hang on the room door
// exactly while it is locked. Her walk ends her booked visit's arrival, which is saved.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace kv {

class LifeGameSession;
class LocationPoint2D;
class RentalDialogueUI;
class RentalGameState;

class RentalStateView final : public engine::Component {
public:
    static constexpr float WalkSpeed = 1.3f;     // world units a second
    static constexpr float WalkDistance = 7.5f;  // from where she enters to her door
    static constexpr float StepBob = 0.035f;     // the rise of each step

    void Configure(engine::GameObject* mother, engine::GameObject* lockedDoor,
                   LocationPoint2D* place, RentalDialogueUI* panel);

    void Refresh(RentalGameState& state, bool dialogueOpen, bool visitConversationOpen);
    bool DoorIsOpen() const;
    bool MotherIsVisible() const;
    bool Walking() const { return walk_ != Walk::None; }
    bool Departing() const { return walk_ == Walk::Out; }

    void Start() override;
    void Update() override;

private:
    enum class Walk { None, In, Out };
    void Arrive();
    void Depart();
    void Step(float dt);
    void Place(float x, float bob);
    void ArrivalDone();

    engine::Ref<engine::GameObject> mother_;
    engine::Ref<engine::GameObject> lockedDoor_;
    engine::Ref<LocationPoint2D> place_;
    engine::Ref<RentalDialogueUI> panel_;
    engine::Ref<LifeGameSession> life_;
    engine::Vec3 rest_;
    bool initialized_ = false;
    Walk walk_ = Walk::None;
    float x_ = 0.0f;
    float walked_ = 0.0f;
};

}  // namespace kv
