#pragma once
// DerodeWorkshop: Pak Bowo at every workshop bay of the taxi street. Near a bay the button
// "Bicara: Pak Bowo" shows over him; the talk runs in the shared conversation panel
// (RoadsideRepair words it), and a paid-for repair rolls the bike into the bay, has him work
// on it with his wrench for 3.5 seconds of game time, pays and saves, and rolls it back out.
// Anything that cuts it short (closing, death, a hit, the bay repainted) takes nothing.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/motorbike_work/derode/RoadsideRepair.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace engine {
class GameObject;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class PlayerLocomotion2D;

class DerodeWorkshop : public RoadsideMechanic {
public:
    static constexpr const char* ButtonName = "Derode Workshop Interaction";
    static constexpr const char* TalkCaption = "Bicara: Pak Bowo";
    static constexpr const char* WorkingCaption = "Sedang diperbaiki\u2026";
    static constexpr float MechanicScale = 0.96f;
    static constexpr float BayMotorScale = 0.68f;

    struct Bay {
        engine::SpriteRenderer* storefront = nullptr;
        engine::SpriteRenderer* mechanic = nullptr;
        bool open = false;
    };
    enum class Phase { Idle, Talking, RollIn, Wrench, RollOut };

    DerodeWorkshop(LifeGameSession& session, PlayerLocomotion2D& player, RentalDialogueUI* panel,
                   engine::RectTransform* safeArea, int storefronts, float streetY);
    ~DerodeWorkshop() override;

    bool Enabled() const { return enabled_; }
    void SetStorefront(int index, engine::SpriteRenderer* storefront, bool isWorkshop);
    // After the frame's updates, with the frame's scaled time.
    void Update(float seconds);
    void Open();
    void Advance() override;
    void Choose(int index) override;
    void Close() override;

    Phase CurrentPhase() const { return phase_; }
    int Selected() const { return selected_; }
    int Nearby() const { return nearby_; }
    const Bay& BayAt(int index) const { return bays_.at(static_cast<std::size_t>(index)); }

private:
    bool MayTalk() const;
    int FindNearby() const;
    void Say(const RoadsideRepair::Line& line);
    void ShowButton(int bay, float anchorY, const char* caption, bool clickable);
    void HideButton();
    void PlaceMechanic(Bay& bay, const engine::SpritePtr& pose, engine::Vec2 offset);
    void StartRepair();
    void StepRepair(float seconds);
    void PlaceBike(float s, bool repaired);
    void ClearRepairVisuals();
    engine::Vec2 BayPoint(const Bay& bay) const;

    LifeGameSession* session_;
    PlayerLocomotion2D* player_;
    RentalDialogueUI* panel_;
    float streetY_;
    bool enabled_ = false;
    std::vector<Bay> bays_;
    RoadsideRepair talk_;
    Phase phase_ = Phase::Idle;
    int selected_ = -1;
    int nearby_ = -1;
    bool buttonShown_ = false;
    bool paid_ = false;
    float elapsed_ = 0.0f;
    std::uint64_t repairRecord_ = 0;
    engine::Vec2 rollFrom_;
    engine::SpritePtr idle_, portrait_;
    std::array<engine::SpritePtr, 3> wrench_{};
    engine::SpritePtr damagedBike_, repairedBike_;
    engine::RectTransform* button_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::SpriteRenderer* bike_ = nullptr;
};

}  // namespace kv
