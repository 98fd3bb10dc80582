#pragma once
// Who keeps each place of the town: the one name a player meets on the place's marker, in its
// window, on the phone and on the profile card's debt list. A place kept by different people in
// different areas (the motorbike-taxi bases) has a row per area.

#include <span>
#include <string_view>

#include "game/core/life/AreaTable.h"

namespace kv {

struct PlaceKeeper {
    std::string_view placeId;
    std::string_view area;  // the scene the row holds for; empty: every area
    const char* name;
};

class PlaceKeepers {
public:
    static constexpr PlaceKeeper kAll[] = {
        {"Kontrakan", "", "Bu Ratna"},
        {"Warteg", "", "Bu Sri"},
        {"WarungKelontong", "", "Pak Joko"},
        {"NasiPadang", "", "Pak Rahman"},
        {"KonterHP", "", "Mbak Rani"},
        {"ShowroomMotor", "", "Vina"},
        {"BengkelMotor", "", "Pak Ujang"},
        {"BensinEceran", "", "Siskae"},
        {"WartegPerumahan", "", "Bu Rini"},
        {"WartegHighway", "", "Bu Tini"},
        {"KelontongHighway", "", "Koh Ahong"},
        {"WartegDerode", "", "Mak Ijah"},
        {"PengepulBarangBekas", "", "Pak Darto"},
        {"PangkalanOjek", areas::Outskirts, "Bang Jali"},
        {"PangkalanOjek", areas::Residential, "Bang Udin"},
    };

    static constexpr std::span<const PlaceKeeper> All() { return kAll; }

    // The keeper of a place in an area; empty for a place nobody keeps.
    static constexpr const char* Name(std::string_view placeId, std::string_view area = {}) {
        for (const PlaceKeeper& keeper : kAll) {
            if (keeper.placeId == placeId && (keeper.area.empty() || keeper.area == area))
                return keeper.name;
        }
        return "";
    }
};

}  // namespace kv
