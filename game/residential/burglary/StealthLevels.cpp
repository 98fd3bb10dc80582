/*
 * Supplies the floor plan for a level, either from an edited JSON asset or from the built-in
 * table. Load tries the asset through Parse and Validate and falls back to Defaults, so its caller
 * gets a plan either way. Plans are edited as flat 2D points in LayoutEdit; Get turns one into a
 * Layout with floor positions and wall boxes. The built-in rows take the same step through Build
 * and are cached by Maps.
 */
#include "game/residential/burglary/StealthLevels.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>

#include "engine/base/JsonRecord.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace kv {
namespace {

using engine::Vec2;
using engine::Vec3;

// The two ends of a partition's centre line, on the floor plan.
struct WallRow {
    Vec2 from;
    Vec2 to;
};

// One built-in plan as the level designer wrote it.
struct PlanRow {
    // Points are x and z on the floor, with the house centred on the origin and the entrance wall
    // at z = 6.
    Vec2 start;
    float tvX;
    Vec2 bed;
    std::initializer_list<WallRow> walls;
    std::initializer_list<std::initializer_list<Vec2>> patrols;
    std::initializer_list<Vec2> loot;
};

// Levels count from 1 and index the table directly, so the caller must pass a value from 1 to
// LevelCount. The table is static, so the returned reference stays valid.
const PlanRow& Plan(int level) {
    static const PlanRow plans[StealthLevels::LevelCount] = {
        {{-6, 4},
         -0.1f,
         {-3.9f, -5.05f},
         {{{-7.4f, 3}, {-4.6f, 3}},
          {{-3.4f, 2.6f}, {-3.4f, 6}},
          {{3.2f, 2.6f}, {3.2f, 6}},
          {{-8, -1.25f}, {3, -1.25f}},
          {{3, -3.75f}, {3, -1.25f}}},
         {{{-0.8f, 3.8f}, {1.7f, 3.8f}, {1.7f, 0.1f}, {-0.8f, 0.1f}}},
         {{-6, -4}}},
        {{-6, 4},
         0,
         {-0.6f, -5.05f},
         {{{-7.4f, 3}, {-4.6f, 3}}, {{-2, 1}, {-2, 6}}, {{-2, 1}, {4, 1}}, {{4, -6}, {4, -2}}},
         {{{0, 3}, {2.5f, 3}, {2.5f, 4.5f}}},
         {{-5, -3}, {6, -4}}},
        {{0, 4.6f},
         -4.5f,
         {-0.7f, -5.05f},
         {{{-1.4f, 3.6f}, {1.4f, 3.6f}},
          {{-2, -3}, {-2, 6}},
          {{2, -6}, {2, 2}},
          {{-8, 0}, {-4, 0}},
          {{4, 0}, {8, 0}}},
         {{{-6, 3}, {-4, 3}}, {{4, -3}, {6, -3}}},
         {{-6, -4.5f}, {6, 4.5f}}},
        {{-6, 4},
         0,
         {-0.7f, -5.05f},
         {{{-7.4f, 3}, {-4.6f, 3}},
          {{-3, -2}, {3, -2}},
          {{-3, 2}, {3, 2}},
          {{-3, -2}, {-3, 0}},
          {{3, 0}, {3, 2}}},
         {{{0, -0.9f}, {0, 0.9f}}, {{5, 3}, {6, 3}, {6, 1}}},
         {{-6, -4}, {0.3f, 0.5f}, {6, -4.5f}}},
        {{0, 4.6f},
         -5.3f,
         {0.1f, -5.05f},
         {{{-1.4f, 3.6f}, {1.4f, 3.6f}},
          {{-3, -6}, {-3, -2}},
          {{-3, 0}, {-3, 6}},
          {{3, -6}, {3, 1}},
          {{3, 3}, {3, 6}},
          {{-1, -3}, {1, -3}}},
         {{{-5, 3}, {-5, 0.5f}}, {{0.5f, -1}, {1.5f, 1}}},
         {{-6, -4.5f}, {5, -3.5f}, {6, 4.5f}}},
        {{-6, 4},
         0,
         {0.5f, -5.05f},
         {{{-7.4f, 3}, {-4.6f, 3}},
          {{-3, -2.2f}, {-3, 1}},
          {{-3, 2.2f}, {3, 2.2f}},
          {{3, -1}, {3, 2.2f}},
          {{-3, -2.2f}, {3, -2.2f}}},
         {{{-4.8f, -3.7f}, {-1, -3.7f}}, {{4.8f, 3.8f}, {4.8f, 0.5f}}},
         {{-0.5f, 0}, {6, -4.5f}, {-6, -4.5f}}},
        {{0, 4.6f},
         -5.5f,
         {-0.2f, -5.05f},
         {{{-1.7f, 3.6f}, {1.7f, 3.6f}},
          {{1.7f, 3.6f}, {1.7f, 5.88f}},
          {{-3, -4}, {-3, 1}},
          {{-3, 3}, {-3, 6}},
          {{3, -6}, {3, -3}},
          {{3, -1}, {3, 3}},
          {{-1, 0}, {1, 0}}},
         {{{-5, 3}, {-5, 0.5f}}, {{0, -3}, {1, -3}}, {{5, 3}, {5, 0.5f}}},
         {{0, 1.6f}, {-6, -4.5f}, {6, 4.5f}, {6, -4.5f}}},
        {{-6, 4},
         -2.2f,
         {2.7f, -5.05f},
         {{{-7, 2}, {-5, 2}},
          {{-5, 2}, {-5, 5.87f}},
          {{-5, 1}, {0, 1}},
          {{0, 1}, {0, 4}},
          {{0, -4}, {0, -1}},
          {{3, -1}, {8, -1}},
          {{4, 3}, {4, 6}}},
         {{{-3, 3}, {-1.5f, 3}}, {{2, 2}, {3, 2}}, {{3, -3.2f}, {5.5f, -3.2f}}},
         {{-6, -4.5f}, {-2.5f, -2}, {6, 4.5f}, {6, -4.5f}}},
        {{0, 4.6f},
         -4.3f,
         {5.1f, -2.45f},
         {{{-1.4f, 3.6f}, {1.4f, 3.6f}},
          {{-1.4f, 3.6f}, {-1.4f, 5.88f}},
          {{-8, -1}, {-4, -1}},
          {{-2, -1}, {2, -1}},
          {{4, -1}, {8, -1}},
          {{-3, -6}, {-3, -3}},
          {{3, 1}, {3, 6}}},
         {{{-5, 3}, {-3, 3}}, {{5, 3}, {6, 1}}, {{1, -3}, {1, -4.5f}}},
         {{-6, -4.5f}, {-1.5f, -4.5f}, {5, -4.5f}, {6, 4.5f}}},
        {{-6, 5.15f},
         2,
         {-2.28f, -3.25f},
         {{{-7.6f, 2}, {-5, 2}},
          {{-4, -4}, {-4, 1}},
          {{-4, 3}, {-4, 6}},
          {{0, -1}, {0, 4}},
          {{0, -6}, {0, -3}},
          {{4, -4}, {4, 1}},
          {{4, 3}, {4, 6}},
          {{-2, -2}, {2, -2}}},
         {{{-2, 3}, {-2, 1}}, {{2, 0.5f}, {2, 3.5f}}, {{6, -3}, {6, 1}}},
         {{-6, -4.5f}, {-2, -4.5f}, {2, -4.5f}, {6, 4.5f}, {6, -4.5f}}},
    };
    return plans[level - 1];
}

// A plan's y becomes the world's z, at height zero; Flat is the way back and drops the height.
Vec3 OnFloor(Vec2 p) {
    return {p.x, 0.0f, p.y};
}

Vec2 Flat(Vec3 p) {
    return {p.x, p.z};
}

StealthLevels::Layout Build(const PlanRow& row) {
    StealthLevels::Layout layout;
    layout.Entrance = OnFloor(row.start);
    for (const WallRow& w : row.walls)
        layout.Walls.push_back(StealthLevels::Wall::Between(w.from, w.to));
    for (const auto& route : row.patrols) {
        auto& points = layout.Patrols.emplace_back();
        for (Vec2 p : route)
            points.push_back(OnFloor(p));
    }
    for (Vec2 p : row.loot)
        layout.LootSpots.push_back(OnFloor(p));
    return layout;
}

// Every bound of the checks is an open "at most" test; a NaN fails "|v| <= limit" as it should.
bool Within(float v, float limit) {
    // The limit itself passes and the range is symmetric: with 7.15, both -7.15 and 7.15 are
    // accepted and 7.2 isn't.
    return std::isfinite(v) && std::fabs(v) <= limit;
}

bool Within(Vec2 p, float limitX, float limitY) {
    return Within(p.x, limitX) && Within(p.y, limitY);
}

// An empty list passes. That suits partitions, which a plan may lack; loot and patrols are tested
// for emptiness separately.
template <class T, class Pred>
bool All(const std::vector<T>& items, Pred pred) {
    for (const T& item : items) {
        if (!pred(item))
            return false;
    }
    return true;
}

std::string LevelWarning(int level) {
    char text[96];
    std::snprintf(text, sizeof text,
                  "Denah IsometricStealth Level %02d tidak valid. Memakai denah bawaan.", level);
    return text;
}

}  // namespace

// Makes a box square to the axes around the two ends, in whichever order they come. From {-7.4, 3}
// to {-4.6, 3} the centre is x -6, z 3, the length 2.8 along x, and the depth WallThickness. A
// slanted pair would give the whole rectangle between its ends, so partitions should run along one
// axis.
StealthLevels::Wall StealthLevels::Wall::Between(Vec2 from, Vec2 to) {
    Wall wall;
    // The ends are kept beside the box so that Defaults can give them back for editing.
    wall.From = from;
    wall.To = to;
    wall.Center = {(from.x + to.x) / 2.0f, WallHeight / 2.0f, (from.y + to.y) / 2.0f};
    wall.Size = {std::max(std::fabs(to.x - from.x), WallThickness), WallHeight,
                 std::max(std::fabs(to.y - from.y), WallThickness)};
    return wall;
}

// Built on the first call and shared afterwards. Level n is at index n - 1.
const std::array<StealthLevels::Layout, StealthLevels::LevelCount>& StealthLevels::Maps() {
    static const std::array<Layout, LevelCount> maps = [] {
        std::array<Layout, LevelCount> built;
        for (int level = 1; level <= LevelCount; ++level)
            built[static_cast<std::size_t>(level - 1)] = Build(Plan(level));
        return built;
    }();
    return maps;
}

// Turns a built-in plan back into its editable form. The television and the bed come from the row
// itself, because Build doesn't put them in the Layout. The level must be in range, as for Plan.
StealthLevels::LayoutEdit StealthLevels::Defaults(int level) {
    const Layout& map = Maps()[static_cast<std::size_t>(level - 1)];
    const PlanRow& row = Plan(level);
    LayoutEdit edit;
    edit.start = Flat(map.Entrance);
    edit.tvX = row.tvX;
    edit.bed = row.bed;
    for (const Wall& wall : map.Walls)
        edit.walls.push_back({wall.From, wall.To});
    for (const auto& route : map.Patrols) {
        PatrolEdit& patrol = edit.patrols.emplace_back();
        for (Vec3 p : route)
            patrol.points.push_back(Flat(p));
    }
    for (Vec3 p : map.LootSpots)
        edit.loot.push_back(Flat(p));
    return edit;
}

// Does no checking, so an edit from outside should pass Validate first. The television and bed
// positions are not carried over; StealthHouse reads them from the edit.
StealthLevels::Layout StealthLevels::Get(const LayoutEdit& edit) {
    Layout layout;
    layout.Entrance = OnFloor(edit.start);
    for (const WallEdit& wall : edit.walls)
        layout.Walls.push_back(Wall::Between(wall.from, wall.to));
    for (const PatrolEdit& patrol : edit.patrols) {
        auto& points = layout.Patrols.emplace_back();
        for (Vec2 p : patrol.points)
            points.push_back(OnFloor(p));
    }
    for (Vec2 p : edit.loot)
        layout.LootSpots.push_back(OnFloor(p));
    return layout;
}

// Returns the message for the first rule broken, or nothing when the plan is valid, so a result
// that holds a value means failure.
std::optional<std::string> StealthLevels::Validate(const LayoutEdit& edit) {
    if (!edit.complete)
        return "Data denah belum lengkap.";
    // These limits leave room for what is built around each point. The television table is 2.25
    // wide, so at 6.6 it ends at 7.725, short of the outer wall's inner face at 7.875. The bed is
    // 1.45 deep and at 5.15 just touches the face at 5.875.
    if (!Within(edit.start, 7.15f, 5.5f) || !Within(edit.bed, 5.8f, 5.15f) ||
        !Within(edit.tvX, 6.6f))
        return "Titik awal atau perabot berada di luar batas.";
    const auto lootInside = [](Vec2 p) { return Within(p, 7.4f, 5.4f); };
    if (edit.loot.empty() || edit.loot.size() > ItemCount || !All(edit.loot, lootInside))
        return "Sediakan 1 sampai 5 titik barang di dalam rumah.";
    // A route needs two points to have somewhere to walk to.
    const auto routeInside = [](const PatrolEdit& route) {
        return route.points.size() >= 2 &&
               All(route.points, [](Vec2 p) { return Within(p, 7.5f, 5.5f); });
    };
    if (edit.patrols.empty() || edit.patrols.size() > 3 || !All(edit.patrols, routeInside))
        return "Sediakan 1 sampai 3 NPC dengan minimal dua titik patroli di dalam rumah.";
    // Wider than the other limits, because a partition may run right to the centre line of an
    // outer wall and join it.
    const auto wallInside = [](const WallEdit& w) {
        return Within(w.from, 8.0f, 6.0f) && Within(w.to, 8.0f, 6.0f);
    };
    if (!All(edit.walls, wallInside))
        return "Ujung sekat harus berada di dalam batas denah.";
    return std::nullopt;
}

// Has three outcomes: nothing for text that isn't JSON or has the wrong shapes, an edit marked
// incomplete when parts are missing, and otherwise a full edit. The values themselves are left to
// Validate.
std::optional<StealthLevels::LayoutEdit> StealthLevels::Parse(std::string_view text) {
    engine::Json json;
    if (!engine::TryParseJson(text, json))
        return std::nullopt;
    LayoutEdit edit;
    // A bare null is well-formed JSON but holds no plan, so it is reported as incomplete, not as a
    // parse failure.
    if (json.is_null()) {
        edit.complete = false;
        return edit;
    }
    try {
        engine::ReadRecord(json, edit);
    } catch (const std::exception&) {  // wrong shapes, from our reader or the library
        return std::nullopt;
    }
    // Marks an edit whose lists are absent or null, which is different from an empty list:
    // "walls": [] is complete, "walls": null isn't. Once false, complete stays false for the
    // remaining parts.
    for (const char* part : {"walls", "patrols", "loot"}) {
        const auto it = json.find(part);
        edit.complete = edit.complete && it != json.end() && !it->is_null();
    }
    return edit;
}

std::string StealthLevels::ToJson(const LayoutEdit& edit) {
    return engine::Json(edit).dump(2);
}

// A level without an asset uses the built-in plan silently, while an asset that can't be used also
// logs a warning. Level 3 looks for StealthLayouts/Level03.
StealthLevels::LayoutEdit StealthLevels::Load(int level) {
    char path[40];
    std::snprintf(path, sizeof path, "StealthLayouts/Level%02d", level);
    const auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset)
        return Defaults(level);
    std::optional<LayoutEdit> edit = Parse(asset->text);
    // The test for a missing edit must come first, as Validate dereferences it.
    if (!edit || Validate(*edit)) {
        engine::Log::Warning(LevelWarning(level));
        return Defaults(level);
    }
    return *std::move(edit);
}

// There is no default case, so compilers can warn when a new item has no name; a value outside the
// enum reaches the throw.
std::string_view StealthLevels::ItemName(Item item) {
    switch (item) {
        case Item::Phone:
            return "HP";
        case Item::Laptop:
            return "Laptop";
        case Item::Cash:
            return "Uang Tunai";
        case Item::Jewelry:
            return "Perhiasan";
        case Item::Console:
            return "PS5";
    }
    throw std::out_of_range("item");
}

}  // namespace kv
