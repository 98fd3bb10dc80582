#pragma once
// The eateries' food and drink pictures, painted in code in the game's flat style: each dish on
// a white enamel plate, each drink in a glass.

#include <string_view>

#include "engine/render/Sprite.h"
#include "game/shops/ShopIconCanvas.h"

namespace kv {

class WartegFoodIcon {
public:
    // Paints the picture of a menu id ("nasi", "ayam_bakar", "teh_manis", ...); an unknown id
    // gets an empty plate.
    static void Paint(std::string_view menuId, ShopIconCanvas& canvas);
    static bool IsDrink(std::string_view menuId);
    static engine::SpritePtr Sprite(std::string_view menuId);
};

}  // namespace kv
