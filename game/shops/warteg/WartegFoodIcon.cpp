/*
 * Paints the dishes and drinks of the eateries from simple shapes and hands them out as sprites.
 * Paint chooses by menu id: a drink draws its glass and returns, while the rest begin with a plate
 * and lay the dish on it. Later shapes cover earlier ones, so the order of the calls is the depth
 * of the picture. Positions are fractions of the canvas, with y growing upwards.
 */
#include "game/shops/warteg/WartegFoodIcon.h"

#include <string>

namespace kv {
namespace {

using C = engine::Color;

constexpr C Plate{0.96f, 0.95f, 0.91f, 1};
constexpr C PlateRim{0.78f, 0.80f, 0.80f, 1};
constexpr C Rice{1.0f, 0.99f, 0.95f, 1};
constexpr C RiceShade{0.90f, 0.88f, 0.82f, 1};
constexpr C Fried{0.80f, 0.55f, 0.24f, 1};
constexpr C FriedDark{0.62f, 0.38f, 0.14f, 1};
constexpr C Tofu{0.96f, 0.82f, 0.50f, 1};
constexpr C Sauce{0.45f, 0.20f, 0.10f, 1};
constexpr C Chili{0.86f, 0.20f, 0.14f, 1};
constexpr C Egg{0.98f, 0.80f, 0.25f, 1};
constexpr C Glass{0.86f, 0.93f, 0.96f, 1};
constexpr C Leaf{0.33f, 0.62f, 0.30f, 1};

void DrawPlate(ShopIconCanvas& c) {
    c.Ellipse(0.5f, 0.44f, 0.47f, 0.40f, PlateRim);
    // Slightly smaller than the rim and 0.02 higher, which shows more rim at the near edge: 0.05
    // of it below (0.04 to 0.09) against 0.01 above (0.83 to 0.84).
    c.Ellipse(0.5f, 0.46f, 0.44f, 0.37f, Plate);
    c.Ellipse(0.5f, 0.46f, 0.33f, 0.27f, C{0.92f, 0.91f, 0.87f, 1});
}

// The bone goes first so that the meat hides its inner end. The lighter ellipse is smaller and
// shifted up and to the left, leaving the dark one visible as a shaded lower edge.
void Drumstick(ShopIconCanvas& c, C meat, C dark) {
    c.Box(0.58f, 0.30f, 0.80f, 0.38f, 0.04f, C{0.96f, 0.93f, 0.86f, 1});
    c.Disc(0.82f, 0.30f, 0.05f, C{0.96f, 0.93f, 0.86f, 1});
    c.Disc(0.82f, 0.38f, 0.05f, C{0.96f, 0.93f, 0.86f, 1});
    c.Ellipse(0.44f, 0.46f, 0.22f, 0.17f, dark);
    c.Ellipse(0.43f, 0.48f, 0.19f, 0.14f, meat);
}

void DrawGlass(ShopIconCanvas& c, C drink, bool ice) {
    c.Ellipse(0.5f, 0.10f, 0.30f, 0.06f, C{0, 0, 0, 0.18f});
    c.Box(0.26f, 0.10f, 0.74f, 0.88f, 0.06f, Glass);
    // Filled to 0.66 of a glass that reaches 0.88, so an empty band stays under the brim. The ice
    // is half transparent to let the drink's colour through, and the highlight comes last to lie
    // over both.
    c.Box(0.30f, 0.14f, 0.70f, 0.66f, 0.04f, drink);
    if (ice) {
        c.Box(0.34f, 0.50f, 0.48f, 0.62f, 0.02f, C{1, 1, 1, 0.55f});
        c.Box(0.52f, 0.42f, 0.65f, 0.54f, 0.02f, C{1, 1, 1, 0.55f});
    }
    c.Box(0.31f, 0.18f, 0.36f, 0.82f, 0.02f, C{1, 1, 1, 0.45f});
}

}  // namespace

// These ids must match the ones Paint draws as a glass. A drink missing here would be taken for a
// dish by the dining scene and put on the plate's spot.
bool WartegFoodIcon::IsDrink(std::string_view id) {
    return id == "teh_manis" || id == "teh_tawar" || id == "air";
}

void WartegFoodIcon::Paint(std::string_view id, ShopIconCanvas& c) {
    if (id == "teh_manis")
        return DrawGlass(c, C{0.78f, 0.42f, 0.10f, 1}, true);
    if (id == "teh_tawar")
        return DrawGlass(c, C{0.86f, 0.62f, 0.30f, 1}, true);
    if (id == "air")
        return DrawGlass(c, C{0.62f, 0.84f, 0.96f, 1}, false);
    DrawPlate(c);
    if (id == "nasi") {
        c.Ellipse(0.5f, 0.46f, 0.28f, 0.20f, RiceShade);
        c.Ellipse(0.5f, 0.50f, 0.25f, 0.19f, Rice);
        c.Disc(0.62f, 0.60f, 0.04f, Leaf);
    } else if (id == "orek") {
        // Seven strips 0.08 wide at steps of 0.06, so neighbours overlap by 0.02. The remainder by
        // 3 staggers their height: strips 0, 1 and 2 start at 0.36, 0.39 and 0.42, and strip 3 is
        // back at 0.36.
        for (int i = 0; i < 7; ++i)
            c.Box(0.28f + 0.06f * i, 0.36f + 0.03f * (i % 3), 0.36f + 0.06f * i,
                  0.44f + 0.03f * (i % 3), 0.02f, i % 2 ? FriedDark : Sauce);
        c.Disc(0.40f, 0.56f, 0.03f, Chili);
        c.Disc(0.62f, 0.54f, 0.03f, Chili);
    } else if (id == "tempe") {
        c.Box(0.24f, 0.34f, 0.56f, 0.54f, 0.03f, FriedDark);
        c.Box(0.44f, 0.42f, 0.76f, 0.62f, 0.03f, Fried);
        c.Disc(0.55f, 0.52f, 0.015f, Tofu);
        c.Disc(0.65f, 0.50f, 0.015f, Tofu);
    } else if (id == "tahu") {
        c.Box(0.26f, 0.34f, 0.50f, 0.56f, 0.05f, Fried);
        c.Box(0.48f, 0.38f, 0.74f, 0.62f, 0.05f, Tofu);
    } else if (id == "gorengan") {
        c.Ellipse(0.38f, 0.44f, 0.16f, 0.10f, FriedDark);
        c.Ellipse(0.58f, 0.52f, 0.17f, 0.11f, Fried);
        c.Disc(0.72f, 0.40f, 0.04f, C{0.30f, 0.60f, 0.25f, 1});
    } else if (id == "kikil") {
        // Here the step of 0.11 is wider than the 0.08 strips, leaving gaps of 0.03 where the
        // plate shows through.
        for (int i = 0; i < 4; ++i)
            c.Box(0.28f + 0.11f * i, 0.34f, 0.36f + 0.11f * i, 0.60f, 0.04f,
                  C{0.90f, 0.80f, 0.60f, 1});
        c.Ellipse(0.5f, 0.40f, 0.26f, 0.06f, C{0.78f, 0.30f, 0.12f, 0.8f});
    } else if (id == "ampela") {
        c.Disc(0.38f, 0.44f, 0.09f, Sauce);
        c.Disc(0.56f, 0.52f, 0.09f, C{0.55f, 0.26f, 0.14f, 1});
        c.Disc(0.60f, 0.38f, 0.08f, Sauce);
    } else if (id == "ayam" || id == "ayam_bakar") {
        Drumstick(c, id == "ayam" ? Fried : C{0.62f, 0.30f, 0.12f, 1}, FriedDark);
    } else if (id == "ayam_balado") {
        Drumstick(c, C{0.80f, 0.26f, 0.14f, 1}, C{0.60f, 0.16f, 0.10f, 1});
        c.Disc(0.40f, 0.52f, 0.03f, C{0.98f, 0.45f, 0.30f, 1});
    } else if (id == "rendang") {
        c.Ellipse(0.5f, 0.44f, 0.26f, 0.14f, C{0.55f, 0.28f, 0.10f, 0.6f});
        c.Box(0.30f, 0.40f, 0.48f, 0.56f, 0.05f, C{0.33f, 0.16f, 0.08f, 1});
        c.Box(0.50f, 0.36f, 0.70f, 0.52f, 0.05f, C{0.40f, 0.20f, 0.09f, 1});
    } else if (id == "telor") {
        c.Ellipse(0.5f, 0.47f, 0.26f, 0.18f, Egg);
        c.Ellipse(0.46f, 0.50f, 0.12f, 0.07f, C{1.0f, 0.88f, 0.45f, 1});
        c.Disc(0.60f, 0.44f, 0.025f, Leaf);
    }
}

engine::SpritePtr WartegFoodIcon::Sprite(std::string_view id) {
    ShopIconCanvas canvas;
    Paint(id, canvas);
    // The id is part of the sprite's name, and WartegUI::SetPicture compares these names to tell
    // whether a picture is already shown.
    return canvas.ToSprite("Warteg Food " + std::string(id));
}

}  // namespace kv
