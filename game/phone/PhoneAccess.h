#pragma once
// Whether the phone can be used where the player stands, apart from the phone's window: what
// opening it shows instead of the device (no phone, left charging at a place, lying on the
// motorbike, flat), the Wi-Fi of the counter and the taxi base, the motorbike within reach,
// which place may take the phone to charge, and what the charge button offers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace kv {

struct PhoneBattery;
struct ShowroomAccount;

class PhoneAccess {
public:
    // Places can take a phone to charge only on this street.
    static constexpr std::string_view ChargerScene = "GamePlay";
    static constexpr std::string_view BathingPlace = "TempatMandi";
    static constexpr float WifiReach = 5.0f;
    // A motorbike is within reach at 2.7 units; compared squared, with the float's own slack.
    static constexpr float MotorReachSquared = 7.2900004f;

    struct Notice {
        std::string title;
        std::string message;
    };
    // What opening shows instead of the device; nothing when the device itself opens.
    static std::optional<Notice> OpeningNotice(const PhoneBattery& battery, int ownedRam,
                                               bool nearMotor);

    // The player's motorbike is near: ridden, pushed, or parked in this scene within reach.
    static bool NearMotor(const ShowroomAccount& showroom, std::string_view scene,
                          bool ridingOrPushing, engine::Vec2 at);

    // A place as the phone's searches see it.
    struct Place {
        std::string id;
        std::string displayName;
        std::string scene;
        engine::Vec2 keeper;  // the keeper's position, else the place's own
        bool active = true;
        bool hasKeeper = true;
        bool canReachCharger = true;  // close enough to hand over a phone
        bool inRange = true;          // open, with its keeper there
        std::int64_t block = 0;
    };

    // The network the walker at `at` picks up in `scene`, or "": only on the city-edge street,
    // within 5 units of the phone counter's or the taxi base's keeper, the nearer winning and
    // on a tie the later place.
    static std::string WifiAt(std::string_view scene, const std::vector<Place>& places,
                              engine::Vec2 at);

    // The place that may take the phone (or holds it), nearest first, an earlier place keeping
    // a tie; -1 when none.
    static int FindCharger(const PhoneBattery& battery, std::string_view scene,
                           const std::vector<Place>& places, engine::Vec2 at);

    // The charge button's caption, or nothing when it does not show.
    static std::optional<std::string> ChargeButton(const PhoneBattery& battery, bool chargerNear,
                                                   bool nearMotor);
};

}  // namespace kv
