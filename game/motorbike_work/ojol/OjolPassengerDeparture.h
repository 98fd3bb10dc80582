#pragma once
// How a taxi passenger leaves the bike: how long he stands first (a complaint after a crash, a
// step down at the drop-off, at once when the tank ran dry), where he walks at 2.5 units a
// second, what he says, and when he is gone. The street draws him; these are its numbers, in
// the street's own coordinates, so a re-centring of the world never makes him jump.

#include <cstdint>

#include "engine/base/Math.h"

namespace kv {

enum class DepartureReason : std::int32_t { Crash = 0, OutOfFuel = 1, Arrival = 2 };

class OjolPassengerDeparture {
public:
    static constexpr float ComplaintSeconds = 2.6f;
    static constexpr float DismountSeconds = 0.35f;
    static constexpr float Speed = 2.5f;
    static constexpr float WalkSeconds = 11.0f;
    static constexpr float OffViewAfter = 1.5f;
    static constexpr float SidewalkY = -2.05f;
    static constexpr float BlockWidth = 24.0f;

    static constexpr const char* CrashComplaint =
        "Aduh, Mas! Kok ngebut?\nSaya pergi saja. Saya nggak bayar.";
    static constexpr const char* FuelComplaint =
        "Aduh, bensinnya habis!\nSaya jalan. Nggak jadi bayar.";
    static constexpr const char* ArrivalSpeech = "Mas, sudah sampai.\nTurun di sini, ya.";

    static float WaitFor(DepartureReason reason);
    // Seconds of walking after `elapsed` seconds of the departure.
    static float Walked(DepartureReason reason, float elapsed);
    // Where he stands: from `start`, carried along when the world moved by whole blocks since
    // (origin blocks then and now), `walked` seconds in `direction` (+1 right, -1 left), and
    // drawn up to the side walk over his first 1.1 s of walking.
    static engine::Vec2 Ground(engine::Vec2 start, std::int64_t startOrigin,
                               std::int64_t currentOrigin, float walked, float direction);
    // His complaint while he stands or starts to walk; null when he says nothing.
    static const char* Complaint(DepartureReason reason, float elapsed);
    // How opaque he is: a passenger who got where he wanted fades over his 11th second.
    static float Alpha(DepartureReason reason, float walked);
    // Gone after 11 s of walking, or off the view (viewport x) once he walked 1.5 s.
    static bool Ended(float walked, float viewportX);
};

}  // namespace kv
