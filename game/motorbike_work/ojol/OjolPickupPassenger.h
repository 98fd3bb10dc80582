#pragma once
// The passengers of the motorbike-taxi job: one look each (a name, the pictures of its poses by
// path, who may ride after midnight) read from the list "OjolPickup/Passenger", and the rule
// that picks a passenger for the hour of the game clock.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Random.h"

namespace kv {

class OjolPickupPassenger {
public:
    static constexpr const char* ResourcePath = "OjolPickup/Passenger";

    struct Variant {
        std::string displayName;
        std::string waiting, waitingAlternate;
        std::string seated, seatedAlternate;
        std::string fallen;  // may be empty: he then lies down as his turned waiting pose
        std::vector<std::string> walking;
        bool glides = false;
        bool male = false;
        bool afterMidnightOnly = false;
        float scaleOverride = 0.0f;

        bool IsReady() const { return !waiting.empty() && !seated.empty(); }
        // Between 00:00 and 05:59 only men and the night's own ride; after, all but those.
        bool AvailableAt(int hour) const;
        const std::string& Name() const { return displayName; }
        float SizeMultiplier() const { return scaleOverride > 0.0f ? scaleOverride : 1.0f; }
        const std::string& WaitingPose(bool alternate) const;
        const std::string& SeatedPose(bool alternate) const;
        // Seven frames a second; the waiting pose when there are none.
        const std::string& WalkingPose(float t) const;
        float HoverHeight(float t) const;
    };

    // Reads the list; a text that is not a list of looks gives an empty list.
    static OjolPickupPassenger Parse(std::string_view json);

    std::vector<Variant> passengers;

    int Count() const { return static_cast<int>(passengers.size()); }
    bool IsReady() const;
    const Variant& For(int index) const;
    // A look available at `hour`, other than `previous`, every candidate equally likely;
    // `previous` again when it is the only one; -1 when none rides at that hour.
    int ChooseForHour(int hour, int previous, engine::IRandom& random) const;
};

}  // namespace kv
