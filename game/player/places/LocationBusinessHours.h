#pragma once
// LocationBusinessHours: the opening hours of a single place. Besides answering whether the
// place is open, it swaps the building between its open and closed look and takes the keeper
// and the props away while closed. The visuals are applied only when the open state changes,
// so what other code shows or hides in between is left alone.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class LifeGameSession;
class LocationInteraction2D;
class LocationPoint2D;

class LocationBusinessHours : public engine::Component {
public:
    static constexpr int StoreOpensAt = 420;    // 07:00
    static constexpr int StoreClosesAt = 1290;  // 21:30
    static constexpr int OjekClosesAt = 1380;   // 23:00
    static constexpr int FuelOpensAt = 360;     // 06:00
    static constexpr int FuelClosesAt = 1380;   // 23:00

    // The window of a place: the taxi base keeps longer hours, the fuel kiosk its own.
    static void WindowFor(bool ojek, bool fuelKiosk, int& opens, int& closes);

    bool IsOpen() const;
    bool IsOjek() const { return ojek_; }
    engine::SpriteRenderer* ClosedBuilding() const { return closedBuilding_.get(); }
    LocationPoint2D* Location() const { return location_.get(); }
    std::optional<bool> DisplayedOpen() const { return displayedOpen_; }

    void Configure(LocationPoint2D* point, bool taxi, engine::SpriteRenderer* opened,
                   engine::SpriteRenderer* closed, std::vector<engine::GameObject*> presence);
    void Refresh();

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override { Refresh(); }

    // Game minutes before a change of look in which the look to come is asked for ahead: the
    // window brings a picture it let go back in a few frames.
    static constexpr double kAheadMinutes = 15;
    // The minutes from `minute` of the day to the next `at` (a minute of the day), in [0, 1440).
    static double MinutesUntil(double minute, int at);

private:
    LifeGameSession* Session() const;
    // The minute of the day and today's window; false without a life to read the clock of.
    bool Today(double& minute, int& opens, int& closes) const;
    void AskAheadForChange(double minute, int opens, int closes) const;

    engine::Ref<LocationPoint2D> location_;
    bool ojek_ = false;
    engine::Ref<engine::SpriteRenderer> openBuilding_;
    engine::Ref<engine::SpriteRenderer> closedBuilding_;
    std::vector<engine::Ref<engine::GameObject>> peopleAndProps_;
    std::vector<bool> originalPresence_;
    bool originalBuildingVisible_ = true;
    std::optional<bool> displayedOpen_;
    mutable engine::Ref<LifeGameSession> session_;
    engine::Ref<LocationInteraction2D> dispatcher_;
};

}  // namespace kv
