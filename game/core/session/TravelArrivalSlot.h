#pragma once
// The hand-over slot of a trip: the live life record and the scene that may take it. The
// arriving scene's life controller takes the record from here instead of loading the save.
// It holds one trip; a new trip overwrites it.

#include <optional>
#include <string>
#include <string_view>

#include "game/core/life/RentalGameState.h"

namespace kv {

class TravelArrivalSlot {
public:
    static void Fill(const RentalGameState& state, std::string scene) {
        Slot().state = state;
        Slot().scene = std::move(scene);
    }
    // The record when it was meant for `scene` (exact name); the slot is then empty.
    static std::optional<RentalGameState> Take(std::string_view scene) {
        if (!Slot().state || Slot().scene != scene)
            return std::nullopt;
        std::optional<RentalGameState> taken = std::move(Slot().state);
        Reset();
        return taken;
    }
    static void Reset() {
        Slot().state.reset();
        Slot().scene.clear();
    }
    static bool Pending() { return Slot().state.has_value(); }
    static const std::string& Scene() { return Slot().scene; }

private:
    struct Contents {
        std::optional<RentalGameState> state;
        std::string scene;
    };
    static Contents& Slot() {
        static Contents contents;
        return contents;
    }
};

}  // namespace kv
