#pragma once
// The battery of the phone in use: which phone it is, how full, and where it charges.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/FieldTable.h"

namespace kv {

enum class ShowroomMotor : std::int32_t;
struct ShowroomAccount;

struct PhoneBattery {
    enum class Charger : std::int32_t { None = 0, Location = 1, Motor = 2 };

    std::int32_t ram = 0;  // GB of the phone in use; 0 = no phone
    double level = 0.0;    // 0..1
    Charger charger = Charger::None;
    std::string scene;
    std::string locationId;
    std::string locationName;
    std::int64_t residentialBlock = 0;
    ShowroomMotor motor{};

    static double RuntimeHours(int ram);
    static double ChargeMinutes(int ram);

    double Level() const;
    int Percent() const;
    bool AtLocation() const { return charger == Charger::Location; }
    bool OnMotor() const { return charger == Charger::Motor; }
    bool IsCharging() const { return charger != Charger::None; }
    const std::string& LocationName() const { return locationName; }

    void SelectPhone(int ownedRam);
    void PlugAtLocation(const std::string& sceneName, const std::string& id,
                        const std::string& name, std::int64_t block);
    bool IsAtCharger(std::string_view sceneName, std::string_view id, std::int64_t block) const;
    void PlugOnMotor(ShowroomMotor model);
    void Unplug();

    // Ends motorbike charging when that motorbike is no longer the one the player has.
    bool RecoverFromMissingMotor(const ShowroomAccount& showroom);
    // Drains or charges for `seconds` of game time.
    void Advance(double seconds, const ShowroomAccount& showroom);
    // Drain or charge alone, without looking at the motorbike record.
    void AdvanceCharge(double seconds);

    bool IsValid() const;

    friend bool operator==(const PhoneBattery&, const PhoneBattery&) = default;
};

constexpr auto Fields(engine::RecordOf<PhoneBattery>) {
    using B = PhoneBattery;
    return engine::FieldList(
        engine::Field{"ram", &B::ram}, engine::Field{"level", &B::level},
        engine::Field{"charger", &B::charger}, engine::Field{"scene", &B::scene},
        engine::Field{"locationId", &B::locationId},
        engine::Field{"locationName", &B::locationName},
        engine::Field{"residentialBlock", &B::residentialBlock}, engine::Field{"motor", &B::motor});
}

}  // namespace kv
