#pragma once
// The texts of the trip confirmation: what the dialog says before an own trip or an ojek ride
// leaves, or why it cannot leave. Kept apart from the window so the wording can be checked
// without a scene.

#include <cstdint>
#include <string>

#include "game/player/travel/TravelLoadingKind.h"

namespace kv {

class TravelConfirmation {
public:
    static constexpr const char* NothingSelected = "Pilih tujuan di peta dulu.";
    static constexpr const char* AlreadyThere = "Kamu sudah berada di tujuan ini.";
    static constexpr const char* NotAvailable = "Tujuan belum tersedia.";
    static constexpr const char* NoBikeToResidential =
        "Motor tidak bisa dibawa ke Perumahan Kota.\nBanyak Begal dan razia Polisi\nMulung "
        "Harus Jalan Kaki";
    static constexpr const char* NeedsPaint = "Kamu perlu cat silver untuk pergi ke tujuan ini.";
    static constexpr const char* OjekBaseClosed =
        "Naik ojek hanya bisa dari pangkalan yang sedang buka.";
    static constexpr const char* OjekFromBase = "Untuk naik ojek, buka peta dari pangkalan ojek.";
    static constexpr const char* NoBike = "Motor tidak tersedia.";
    static constexpr const char* BikeDamaged = "Motor rusak. Pilih Dorong Motor.";

    static constexpr float DismissClearX = -145.0f;
    static constexpr float DepartX = 145.0f;

    struct Trip {
        TravelLoadingKind way = TravelLoadingKind::Walking;
        std::string destination;    // empty: nothing chosen yet
        std::string blockedReason;  // empty: the trip can leave
        std::string bikeName;       // the model he travels with; empty without one
        std::string cost;           // the own trip's cost text
        std::string here;           // the display name of where he stands
        bool bikeHere = false;      // a motorbike of his is in this area
        std::int32_t fare = 0;      // of an ojek ride
    };

    struct Dialog {
        std::string title;
        std::string details;
        std::string dismiss;
        bool departShown = false;
        float dismissX = 0.0f;
    };

    static std::string OjekShort(std::int32_t fare);
    static Dialog Compose(const Trip& trip);
};

}  // namespace kv
