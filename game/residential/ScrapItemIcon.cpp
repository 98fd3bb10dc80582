/*
 * Turns a product index into a shared sprite through one table that fills on demand, and hides the
 * image whenever that lookup finds nothing.
 */
#include "game/residential/ScrapItemIcon.h"

#include <string>

#include "engine/resources/Resources.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {

std::array<engine::SpritePtr, 6>& ScrapItemIcon::Sprites() {
    static std::array<engine::SpritePtr, 6> sprites;
    return sprites;
}

engine::SpritePtr ScrapItemIcon::ForProduct(std::int32_t product) {
    const auto& names = ScrapCatalog::IconNames();
    if (product < 0 || product >= static_cast<std::int32_t>(names.size()))
        return nullptr;
    // Held by reference so the load below fills the shared slot. The table has six slots, so the
    // catalogue must list no more than six icon names.
    engine::SpritePtr& cached = Sprites()[static_cast<std::size_t>(product)];
    if (!cached)
        cached = engine::Resources::Load<engine::Sprite>(
            std::string(Folder) + std::string(names[static_cast<std::size_t>(product)]));
    return cached;
}

void ScrapItemIcon::ClearCache() {
    Sprites().fill(nullptr);
}

void ScrapItemIcon::SetProduct(std::int32_t product) {
    product_ = product;
    sprite = ForProduct(product);
    SetEnabled(sprite != nullptr);
    preserveAspect = true;
    raycastTarget = false;
    color = engine::Color::White();
}

}  // namespace kv
