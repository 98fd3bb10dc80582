/*
 * Holds the phone's icons as data: each is a recipe of line strokes and filled shapes, found by
 * name. Coordinates are fractions of the icon's square, with x to the right and y downwards, so
 * one recipe serves any size. Find and All hand out views of the fixed table and copy nothing.
 */
#include "game/phone/ui/PhoneIcons.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

// Stroke thickness shared by the outlined icons, as a fraction of the icon's size. The cross, the
// back arrow and the bolt use heavier strokes of their own.
constexpr float Line = 0.09f;

// The lobes span 0.12 to 0.54 and 0.46 to 0.88, overlapping around 0.5. The diamond's centre is
// there too: 0.27 + 0.46 / 2 = 0.5.
constexpr std::array<IconShape, 3> HeartShapes{{
    {0.12f, 0.18f, 0.42f, 0.42f, true},
    {0.46f, 0.18f, 0.42f, 0.42f, true},
    // The point under the two lobes: a diamond on the icon's middle line, so the heart is
    // symmetric.
    {0.27f, 0.34f, 0.46f, 0.46f, false, 45.0f},
}};

constexpr std::array<IconStroke, 2> CloseStrokes{{
    {{0.22f, 0.22f}, {0.78f, 0.78f}, 0.13f},
    {{0.78f, 0.22f}, {0.22f, 0.78f}, 0.13f},
}};

// Both strokes meet at (0.3, 0.5), the arrow's tip; moving one end alone would open a gap.
constexpr std::array<IconStroke, 2> BackStrokes{{
    {{0.65f, 0.14f}, {0.3f, 0.5f}, 0.12f},
    {{0.3f, 0.5f}, {0.65f, 0.86f}, 0.12f},
}};

constexpr std::array<IconStroke, 4> PhoneStrokes{{
    {{0.23f, 0.07f}, {0.77f, 0.07f}, Line},
    {{0.23f, 0.92f}, {0.77f, 0.92f}, Line},
    {{0.23f, 0.07f}, {0.23f, 0.92f}, Line},
    {{0.77f, 0.07f}, {0.77f, 0.92f}, Line},
}};
// A dot centred near the lower edge: 0.43 + 0.14 / 2 = 0.5.
constexpr std::array<IconShape, 1> PhoneShapes{{{0.43f, 0.73f, 0.14f, 0.08f, true}}};

constexpr std::array<IconStroke, 5> WalletStrokes{{
    {{0.1f, 0.23f}, {0.79f, 0.23f}, Line},
    {{0.1f, 0.23f}, {0.1f, 0.8f}, Line},
    {{0.1f, 0.8f}, {0.91f, 0.8f}, Line},
    {{0.91f, 0.8f}, {0.91f, 0.36f}, Line},
    {{0.91f, 0.36f}, {0.1f, 0.36f}, Line},
}};
constexpr std::array<IconShape, 1> WalletShapes{{{0.68f, 0.51f, 0.14f, 0.13f, true}}};

constexpr std::array<IconShape, 2> PeopleShapes{{
    {0.31f, 0.1f, 0.38f, 0.38f, true},
    {0.16f, 0.56f, 0.68f, 0.32f, true},
}};

// The right side stops at 0.71 while the left runs down to 0.87, and the slanted last stroke joins
// the two levels as the bubble's tail.
constexpr std::array<IconStroke, 5> ChatStrokes{{
    {{0.1f, 0.15f}, {0.9f, 0.15f}, Line},
    {{0.1f, 0.15f}, {0.1f, 0.87f}, Line},
    {{0.9f, 0.15f}, {0.9f, 0.71f}, Line},
    {{0.9f, 0.71f}, {0.32f, 0.71f}, Line},
    {{0.32f, 0.71f}, {0.1f, 0.87f}, Line},
}};
constexpr std::array<IconShape, 3> ChatShapes{{
    {0.27f, 0.38f, 0.1f, 0.1f, true},
    {0.44f, 0.38f, 0.1f, 0.1f, true},
    {0.61f, 0.38f, 0.1f, 0.1f, true},
}};

constexpr std::array<IconStroke, 5> CalendarStrokes{{
    {{0.1f, 0.24f}, {0.9f, 0.24f}, Line},
    {{0.1f, 0.44f}, {0.9f, 0.44f}, Line},
    {{0.1f, 0.88f}, {0.9f, 0.88f}, Line},
    {{0.1f, 0.24f}, {0.1f, 0.88f}, Line},
    {{0.9f, 0.24f}, {0.9f, 0.88f}, Line},
}};
constexpr std::array<IconShape, 3> CalendarShapes{{
    {0.25f, 0.1f, 0.09f, 0.23f, false},
    {0.66f, 0.1f, 0.09f, 0.23f, false},
    {0.45f, 0.59f, 0.12f, 0.12f, true},
}};

// Each stroke starts where the one before it ended, which keeps the bolt in one piece.
constexpr std::array<IconStroke, 3> ElectricityStrokes{{
    {{0.62f, 0.08f}, {0.29f, 0.53f}, 0.13f},
    {{0.29f, 0.53f}, {0.66f, 0.53f}, 0.13f},
    {{0.66f, 0.53f}, {0.36f, 0.92f}, 0.13f},
}};

constexpr std::array<IconStroke, 7> MotorStrokes{{
    {{0.22f, 0.7f}, {0.42f, 0.43f}, Line},
    {{0.42f, 0.43f}, {0.54f, 0.69f}, Line},
    {{0.54f, 0.69f}, {0.78f, 0.38f}, Line},
    {{0.78f, 0.38f}, {0.83f, 0.72f}, Line},
    {{0.78f, 0.38f}, {0.67f, 0.19f}, Line},
    {{0.61f, 0.19f}, {0.78f, 0.19f}, Line},
    {{0.3f, 0.43f}, {0.53f, 0.43f}, Line},
}};
// Two equal wheels, centred at x 0.19 and 0.83 and both at y 0.75.
constexpr std::array<IconShape, 2> MotorShapes{{
    {0.04f, 0.6f, 0.3f, 0.3f, true},
    {0.68f, 0.6f, 0.3f, 0.3f, true},
}};

// Signal bars rising to the right, bottoms aligned.
constexpr std::array<IconShape, 4> DataShapes{{
    {0.1f, 0.84f, 0.13f, 0.14f, true},
    {0.32f, 0.66f, 0.13f, 0.32f, true},
    {0.54f, 0.48f, 0.13f, 0.5f, true},
    {0.76f, 0.3f, 0.13f, 0.68f, true},
}};

// The names are the keys that callers such as the Home tiles pass, so renaming one means changing
// its users. Empty braces mean an icon has no strokes or no shapes.
const std::array<IconRecipe, 11> Recipes{{
    {"heart", {}, HeartShapes},
    {"close", CloseStrokes, {}},
    {"back", BackStrokes, {}},
    {"phone", PhoneStrokes, PhoneShapes},
    {"wallet", WalletStrokes, WalletShapes},
    {"people", {}, PeopleShapes},
    {"chat", ChatStrokes, ChatShapes},
    {"calendar", CalendarStrokes, CalendarShapes},
    {"electricity", ElectricityStrokes, {}},
    {"motor", MotorStrokes, MotorShapes},
    {"data", {}, DataShapes},
}};

}  // namespace

// The match is exact, including case, and an unknown name gives null, which the caller has to
// expect. A recipe found stays valid for the whole run.
const IconRecipe* PhoneIcons::Find(std::string_view name) {
    const auto it = std::find_if(Recipes.begin(), Recipes.end(),
                                 [name](const IconRecipe& r) { return r.name == name; });
    return it == Recipes.end() ? nullptr : &*it;
}

std::span<const IconRecipe> PhoneIcons::All() {
    return Recipes;
}

}  // namespace kv
