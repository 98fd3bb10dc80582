#pragma once
// Where the way buttons of the travel-choice map stand, and what Escape closes first. The row
// under the map holds ride, push, walk and (where an ojek is possible) ojek; a limited row
// (the residential map, or no motorbike of his in this area) offers only walking and the ojek.

#include <array>

#include "game/player/travel/TravelLoadingKind.h"

namespace kv {

class TravelChoiceLayout {
public:
    static constexpr std::array<TravelLoadingKind, 4> Ways = {
        TravelLoadingKind::PersonalMotor, TravelLoadingKind::PushingMotor,
        TravelLoadingKind::Walking, TravelLoadingKind::Ojek};
    static constexpr float Y = -264.0f;

    struct Placement {
        float x = 0.0f;
        float width = 260.0f;
        bool shown = true;
    };

    // `ojekChoice`: the map offers an ojek; `limited`: only walking and the ojek are offered.
    static std::array<Placement, 4> Layout(bool ojekChoice, bool limited) {
        std::array<Placement, 4> row{};
        for (int i = 0; i < 4; ++i) {
            Placement& p = row[static_cast<std::size_t>(i)];
            const TravelLoadingKind way = Ways[static_cast<std::size_t>(i)];
            const auto f = static_cast<float>(i);
            p.x = 278.0f * f - 278.0f;  // as built
            if (!ojekChoice) {
                p.shown = way != TravelLoadingKind::Ojek;
                continue;
            }
            if (limited) {
                p.x = (-2.5f + f) * 278.0f;
                p.shown = way == TravelLoadingKind::Walking || way == TravelLoadingKind::Ojek;
            } else {
                p.x = (-1.5f + f) * 218.0f;
                p.width = 204.0f;
            }
        }
        return row;
    }

    enum class EscapeCloses { Confirmation, PaintPopup, ParkingWarning, Window };
    // The first open of the trip confirmation, the paint popup and the parking warning, else
    // the window itself.
    static EscapeCloses OnEscape(bool confirmation, bool paintPopup, bool parkingWarning) {
        if (confirmation)
            return EscapeCloses::Confirmation;
        if (paintPopup)
            return EscapeCloses::PaintPopup;
        if (parkingWarning)
            return EscapeCloses::ParkingWarning;
        return EscapeCloses::Window;
    }
};

}  // namespace kv
