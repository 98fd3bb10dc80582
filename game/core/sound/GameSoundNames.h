#pragma once
// Every clip name the game plays through GameplaySfx, and the other clip paths it loads. The
// sound recipes (assets/audio/sounds.json) must make each of them; a test checks that.

#include <array>
#include <string_view>

namespace kv {

inline constexpr std::array<std::string_view, 33> GameplaySfxNames = {
    "Click",   "MoneyIn",       "MoneyOut", "Sleep",        "Wake",        "Warning",
    "Bubble",  "Pump",          "Death",    "Hit",          "Lighter",     "Exhale",
    "Ride",    "VehicleCrash",  "Whistle",  "CopetSuccess", "CopetFail",   "Empty",
    "Tool",    "RepairSuccess", "Burst",    "Sand",         "Patch",       "Gear",
    "GearJam", "Wire",          "Snag",     "SnakesHop",    "SnakesClimb", "Eat",
    "Drink",   "Prepare",       "GearLoop",
};

inline constexpr std::array<std::string_view, 5> SoundPaths = {
    "Sound/OpenHUD",         "Sound/CloseHUD", "Sound/BinSearchRustle",
    "Sound/FarmerDropWheat", "Sound/POK",
};

}  // namespace kv
