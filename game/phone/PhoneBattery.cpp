/*
 * Tracks one phone's charge as a fraction from 0 to 1, together with the place or motorbike it is
 * plugged into. The charger field decides which of the other charging fields count. Advance first
 * drops a motorbike charger that no longer applies, then moves the level at a rate set by the
 * phone's RAM. Zero RAM means no phone: the level then reads as full and time does not change it.
 */
#include "game/phone/PhoneBattery.h"

#include <algorithm>
#include <cmath>

#include "game/shops/ShowroomAccount.h"

namespace kv {

// Sizes between the steps take the next larger one, so 5 GB runs 7.5 hours like 6 GB.
double PhoneBattery::RuntimeHours(int ramGb) {
    if (ramGb < 2)
        return 3.0;
    if (ramGb == 2)
        return 4.0;
    if (ramGb == 3)
        return 5.0;
    if (ramGb == 4)
        return 6.0;
    if (ramGb <= 6)
        return 7.5;
    if (ramGb <= 8)
        return 9.0;
    if (ramGb <= 12)
        return 10.5;
    return 12.0;
}

double PhoneBattery::ChargeMinutes(int ramGb) {
    if (ramGb < 2)
        return 60.0;
    if (ramGb == 2)
        return 55.0;
    if (ramGb == 3)
        return 50.0;
    if (ramGb == 4)
        return 45.0;
    if (ramGb <= 6)
        return 35.0;
    if (ramGb <= 8)
        return 30.0;
    if (ramGb <= 12)
        return 20.0;
    return 15.0;
}

double PhoneBattery::Level() const {
    return ram == 0 ? 1.0 : level;
}

// The small addition offsets binary rounding: 0.29 * 100 comes out just under 29 and would
// otherwise be floored to 28.
int PhoneBattery::Percent() const {
    if (ram == 0)
        return 100;
    if (level <= 0.0)
        return 0;
    if (level >= 1.0)
        return 100;
    // A nearly empty battery still shows 1 % and a nearly full one 99 %.
    const int percent = static_cast<int>(std::floor(level * 100.0 + 0.00000001));
    return std::clamp(percent, 1, 99);
}

void PhoneBattery::SelectPhone(int ownedRam) {
    // While charging, the record stays with the plugged-in phone. Passing the same RAM again keeps
    // the level; a different RAM starts at full.
    if (IsCharging() || ownedRam == ram)
        return;
    ram = ownedRam;
    level = 1.0;
}

void PhoneBattery::PlugAtLocation(const std::string& sceneName, const std::string& id,
                                  const std::string& name, std::int64_t block) {
    charger = Charger::Location;
    scene = sceneName;
    locationId = id;
    locationName = name;
    residentialBlock = block;
}

bool PhoneBattery::IsAtCharger(std::string_view sceneName, std::string_view id,
                               std::int64_t block) const {
    return charger == Charger::Location && scene == sceneName && locationId == id &&
           residentialBlock == block;
}

void PhoneBattery::PlugOnMotor(ShowroomMotor model) {
    charger = Charger::Motor;
    motor = model;
}

void PhoneBattery::Unplug() {
    // motor keeps its value, because the charging checks read it only while the charger is Motor.
    charger = Charger::None;
    scene.clear();
    locationId.clear();
    locationName.clear();
    residentialBlock = 0;
}

void PhoneBattery::AdvanceCharge(double seconds) {
    if (ram <= 0)
        return;
    // With 2 GB a full battery lasts 14,400 s, so an hour unplugged takes 0.25; a full charge
    // needs 3300 s, so 1650 s adds 0.5.
    if (IsCharging()) {
        // A phone left at a wall socket keeps charging wherever the player is.
        level += seconds / (ChargeMinutes(ram) * 60.0);
    } else {
        level -= seconds / (RuntimeHours(ram) * 3600.0);
    }
    level = std::clamp(level, 0.0, 1.0);
    // Many small steps leave rounding residue near the ends; snapping it lets exact tests such as
    // a level of 0 succeed.
    if (level < 0.0000000001)
        level = 0.0;
    if (level > 0.9999999999)
        level = 1.0;
}

bool PhoneBattery::RecoverFromMissingMotor(const ShowroomAccount& showroom) {
    if (!OnMotor())
        return false;
    // Charging goes on only while the last motorbike is still the model the phone was plugged
    // into.
    if (showroom.HasPurchased() && showroom.LastMotor() == motor)
        return false;
    Unplug();
    return true;
}

void PhoneBattery::Advance(double seconds, const ShowroomAccount& showroom) {
    // Must come before the charge step, so that once the motorbike is gone the whole span drains
    // the battery instead of filling it.
    RecoverFromMissingMotor(showroom);
    AdvanceCharge(seconds);
}

bool PhoneBattery::IsValid() const {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (ram < 0 || !(level >= 0.0 && level <= 1.0))
        return false;
    switch (charger) {
        case Charger::None:
            return true;
        case Charger::Location:
            return ram > 0 && !scene.empty() && !locationId.empty();
        case Charger::Motor: {
            const auto model = static_cast<std::int32_t>(motor);
            return ram > 0 && model >= 0 && model <= 3;
        }
    }
    // Reached when charger holds a number outside the enum, which makes the record invalid.
    return false;
}

}  // namespace kv
