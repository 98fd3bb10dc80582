#pragma once
// The names the player reads for the game's scenes, and the rewrite of the old internal names
// that texts stored by older saves (bag descriptions, travel destinations) may still carry.

#include <string>
#include <string_view>

namespace kv {

class SceneDisplayNames {
public:
    static constexpr const char* Outskirts = "Pinggiran Kota";
    static constexpr const char* CityCenter = "Pusat Kota";
    static constexpr const char* Residential = "Perumahan Kota";
    static constexpr const char* Metropolitan = "Metropolitan";
    static constexpr const char* MainMenu = "Main Menu";
    static constexpr const char* Room = "Kamar Kontrakan";

    // The shown name of a scene; a scene without one keeps its own name ("Derode").
    static std::string ForScene(std::string_view scene);
    // Old scene and place names inside a stored text replaced by the shown ones.
    static std::string ReplaceLegacyNames(std::string_view text);
};

}  // namespace kv
