#pragma once
// RoomSocket: the wall socket of the rented room. A tap plugs the best phone he owns in, or takes
// it back; a phone charging elsewhere must be fetched from there first, and a full battery is
// not plugged in at all. A change is saved at once and rolled back when the save fails.

#include <string>

#include "game/core/life/RentalGameState.h"

namespace kv {

struct PhoneBattery;

class RoomSocket {
public:
    static constexpr const char* Name = "colokan kamar kontrakan";
    static constexpr const char* NoPhone = "Kamu belum punya HP.";
    static constexpr const char* Full = "Baterai HP sudah penuh.";
    static constexpr const char* Taken = "HP sudah diambil.";
    static constexpr const char* Charging = "HP sedang dicas.";
    static constexpr const char* SaveFailed = "Perubahan gagal disimpan. Coba lagi.";

    static bool PhoneAtSocket(const PhoneBattery& battery);
    // "Cas HP", or "Ambil HP {0}%" while this socket holds the phone.
    static std::string Caption(const PhoneBattery& battery);
    // Plugs in or unplugs; the notice to show.
    static std::string Toggle(RentalGameState& life, const RentalGameState::SaveCallback& save);
};

}  // namespace kv
