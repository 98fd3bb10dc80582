#pragma once
// What the room door says: its heading and its description, opened or locked and why. Pure
// functions of the life record, shared by the door pop-up and its tests.

#include <string>

#include "game/core/life/RentalGameState.h"

namespace kv {

class RentalDoorTexts {
public:
    static constexpr const char* OpenHeading = "KONTRAKAN TERBUKA";
    static constexpr const char* LockedHeading = "KONTRAKAN TERKUNCI";
    static constexpr const char* InsideHeading = "DI DALAM KONTRAKAN";
    static constexpr const char* SleepHeading = "ISTIRAHAT / TIDUR";
    static constexpr const char* OpenDescription =
        "Kontrakan Blok C No. 12\n\nMasuk untuk tidur, memasak, atau mengecas HP.";
    static constexpr const char* InsideDescription =
        "Kamar sederhana, tempat pulang setelah seharian mencari uang.\n\nPilih Istirahat / "
        "Tidur untuk menentukan waktu bangun.";
    static constexpr const char* SleepDescription =
        "Pilih Jam atau Hari, lalu isi lama tidur.\n\nTagihan dan tenggat sewa tetap berjalan "
        "selama kamu tidur.";
    static constexpr const char* RoomLoadFailed = "Kamar gagal dimuat. Coba masuk lagi.";
    static constexpr const char* EvictedInSleep =
        "Tenggat lewat. Kamu telah diusir dari kontrakan.";
    static constexpr const char* LockedAgainInSleep =
        "Tagihan jatuh tempo. Pintu kontrakan dikunci kembali.";

    static std::string Heading(const RentalGameState& state);
    // The open description, or the first reason of the locked ladder that applies.
    static std::string Description(const RentalGameState& state);
    static std::string LockedText(const RentalGameState& state);
    // The wake toast: "Bangun • " and the date, and why the door is shut when it is.
    static std::string WakeToast(const RentalGameState& state);
};

}  // namespace kv
