#pragma once
// The ten floor plans of the burgled houses. Coordinates lie on the house floor: x from the west
// wall (-8) to the east wall (8), the second coordinate the world z from the south wall (-6) to
// the north wall with the entrance (6). A plan may be replaced per level by a JSON asset; one that
// fails the checks is ignored in favour of the built-in plan.

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FieldTable.h"
#include "engine/base/Math.h"

namespace kv {

class StealthLevels {
public:
    enum class Item : std::int32_t { Phone = 0, Laptop = 1, Cash = 2, Jewelry = 3, Console = 4 };
    static constexpr int ItemCount = 5;
    static constexpr int LevelCount = 10;
    static constexpr float WallHeight = 1.64f;
    static constexpr float WallThickness = 0.28f;

    // An interior partition as a box standing on the floor.
    struct Wall {
        engine::Vec3 Center;
        engine::Vec3 Size;
        engine::Vec2 From;
        engine::Vec2 To;

        static Wall Between(engine::Vec2 from, engine::Vec2 to);
    };

    struct Layout {
        engine::Vec3 Entrance;
        std::vector<Wall> Walls;
        std::vector<std::vector<engine::Vec3>> Patrols;
        std::vector<engine::Vec3> LootSpots;
    };

    // The editable form, which is also the asset's JSON. Points are {x, y}, y meaning the world
    // z. A point or number the text leaves out reads as NaN, so the checks refuse it.
    static constexpr float Unset = std::numeric_limits<float>::quiet_NaN();
    struct WallEdit {
        engine::Vec2 from{Unset, Unset};
        engine::Vec2 to{Unset, Unset};
    };
    struct PatrolEdit {
        std::vector<engine::Vec2> points;
    };
    struct LayoutEdit {
        engine::Vec2 start{Unset, Unset};
        engine::Vec2 bed{Unset, Unset};
        float tvX = Unset;
        std::vector<WallEdit> walls;
        std::vector<PatrolEdit> patrols;
        std::vector<engine::Vec2> loot;
        // False when the text had no walls, patrols or loot at all (or was null): not saved.
        bool complete = true;
    };

    // The plan for a level (1 to 10): the asset StealthLayouts/LevelNN when there is a valid
    // one, else the built-in plan (with a warning when the asset was there but unusable).
    static LayoutEdit Load(int level);
    // The plan in an asset's text: nullopt when the text is not JSON of the plan's shape.
    static std::optional<LayoutEdit> Parse(std::string_view text);
    static std::string ToJson(const LayoutEdit& edit);
    static Layout Get(const LayoutEdit& edit);
    // The first problem of the plan, in the order the game checks them; nullopt when usable.
    static std::optional<std::string> Validate(const LayoutEdit& edit);
    // The built-in plan of level 1 to 10.
    static LayoutEdit Defaults(int level);
    static const std::array<Layout, LevelCount>& Maps();

    // Throws std::out_of_range naming "item" for a kind outside 0 to 4.
    static std::string_view ItemName(Item item);
    // Loot spot `index` of a plan holds item `index`.
    static Item ItemAt(int index) { return static_cast<Item>(index); }
};

constexpr auto Fields(engine::RecordOf<StealthLevels::WallEdit>) {
    using W = StealthLevels::WallEdit;
    return engine::FieldList(engine::Field{"from", &W::from}, engine::Field{"to", &W::to});
}

constexpr auto Fields(engine::RecordOf<StealthLevels::PatrolEdit>) {
    return engine::FieldList(engine::Field{"points", &StealthLevels::PatrolEdit::points});
}

constexpr auto Fields(engine::RecordOf<StealthLevels::LayoutEdit>) {
    using L = StealthLevels::LayoutEdit;
    return engine::FieldList(engine::Field{"start", &L::start}, engine::Field{"bed", &L::bed},
                             engine::Field{"tvX", &L::tvX}, engine::Field{"walls", &L::walls},
                             engine::Field{"patrols", &L::patrols},
                             engine::Field{"loot", &L::loot});
}

}  // namespace kv
