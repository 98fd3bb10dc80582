#pragma once
// The game's areas as the life, the save and the travel rules know them: each scene's name, the
// name the player reads, the region a death there is written under, how the area is seen, what
// a trip there offers and where it sets the player down. The scenes' own catalogue
// (game/scenes/Areas) adds each area's builder on top of these rows.

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "engine/base/Math.h"

namespace kv {

// The scene names, which saves store: name an area by these, never by a literal.
namespace areas {
inline constexpr const char* MainMenu = "MainMenu";
inline constexpr const char* Outskirts = "GamePlay";
inline constexpr const char* Room = "KontrakanInterior";
inline constexpr const char* CityCentre = "HighwaySilver";
inline constexpr const char* Residential = "Perumahan";
inline constexpr const char* Metropolitan = "HighwayUTurnTopDown";
inline constexpr const char* Derode = "Derode";
inline constexpr const char* Burglary = "IsometricStealth";
}  // namespace areas

enum class AreaView { Menu, SideView, TopDown, Isometric };

struct AreaFact {
    std::string_view id;
    std::string_view shown;   // empty: the player reads the scene's own name
    std::string_view region;  // the death history's place; empty: unknown
    AreaView view;
    // A life is played here on the street with the whole HUD (not the room, not a burglary).
    bool gameplay;
    // An ojek picks the player up here, and he may walk out of the area.
    bool ojekHere;
    // Where a trip sets the player down; none: the scene places him itself.
    std::optional<engine::Vec2> arrival;
    // What the travel map says of the area on a paid ride and on a free one; empty: the map
    // has no pin for it. The city centre's paid ride asks for the silver paint.
    std::string_view ojekCaption;
    std::string_view freeRideCaption;
    bool ojekNeedsPaint;
    // Where its pin sits on the city map picture (its pixels, top-left origin).
    engine::Vec2 mapPin;
};

class AreaTable {
public:
    // The player's feet on the pavement of the side-view streets.
    static constexpr float Feet = -2.92f;

    // The map's destinations first, in the order of its pins.
    static constexpr AreaFact kAll[] = {
        {areas::CityCentre,
         "Pusat Kota",
         "Pusat Kota",
         AreaView::SideView,
         true,
         false,
         engine::Vec2{0.6f, Feet},
         "Jalan raya dan lampu merah.\nCari uang sebagai manusia silver.",
         "Jalan raya dan lampu merah. Cari uang sebagai manusia silver.",
         true,
         {372, 150}},
        {areas::Residential,
         "Perumahan Kota",
         "Perumahan Kota",
         AreaView::SideView,
         true,
         true,
         engine::Vec2{21.0f, Feet},
         "Jelajahi jalan perumahan dan kumpulkan barang bekas. Toko dan rumah makan tunai "
         "tersedia.",
         "Jalan kaki atau naik ojek",
         false,
         {150, 252}},
        {areas::Outskirts,
         "Pinggiran Kota",
         "Pinggiran Kota",
         AreaView::SideView,
         true,
         true,
         engine::Vec2{39.4f, Feet},
         "Kawasan tempat tinggal, pertokoan, dan pangkalan ojek.",
         "Pulang ke Pinggiran Kota dengan menumpang kendaraan. Gratis.",
         false,
         {118, 96}},
        {areas::Metropolitan,
         "Metropolitan",
         "Metropolitan",
         AreaView::TopDown,
         true,
         true,
         engine::Vec2{3.6f, Feet},
         "Kawasan metropolitan dengan lalu lintas dan putaran balik.",
         "Numpang ke Metropolitan. Gratis.",
         false,
         {520, 70}},
        {areas::Derode,
         "",
         "Kawasan Ojek",
         AreaView::SideView,
         true,
         false,
         engine::Vec2{-12.0f, Feet},
         "",
         "",
         false,
         {}},
        {areas::Room,
         "Kamar Kontrakan",
         "Pinggiran Kota",
         AreaView::SideView,
         false,
         false,
         engine::Vec2{-13.6f, -3.3f},
         "",
         "",
         false,
         {}},
        {areas::Burglary,
         "",
         "Perumahan Kota",
         AreaView::Isometric,
         false,
         false,
         std::nullopt,
         "",
         "",
         false,
         {}},
        {areas::MainMenu,
         "Main Menu",
         "",
         AreaView::Menu,
         false,
         false,
         std::nullopt,
         "",
         "",
         false,
         {}},
    };

    // The travel map's destinations.
    static constexpr std::size_t DestinationCount() {
        std::size_t n = 0;
        for (const AreaFact& area : kAll)
            n += area.ojekCaption.empty() ? 0 : 1;
        return n;
    }

    static constexpr std::span<const AreaFact> All() { return kAll; }

    // The row of a scene; null for a name that is no area.
    static constexpr const AreaFact* Find(std::string_view scene) {
        for (const AreaFact& area : kAll) {
            if (area.id == scene)
                return &area;
        }
        return nullptr;
    }

    static constexpr bool IsGameplay(std::string_view scene) {
        const AreaFact* area = Find(scene);
        return area != nullptr && area->gameplay;
    }
};

}  // namespace kv
