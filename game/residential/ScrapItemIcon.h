#pragma once
// The picture of a scrap product, wherever scrap is shown: the bag, the dealer and the bin
// games. Pictures are loaded once and shared; one that is missing is looked for again on the
// next request, so an asset added later still turns up.

#include <array>
#include <cstdint>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace kv {

class ScrapItemIcon : public engine::Image {
public:
    static constexpr const char* Folder = "ScrapIcons/";

    ScrapItemIcon() = default;
    ScrapItemIcon(const ScrapItemIcon&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<ScrapItemIcon>(*this);
    }

    // The product's picture, or none for an index outside the catalogue or a missing asset.
    static engine::SpritePtr ForProduct(std::int32_t product);
    // Forgets every loaded picture (tests, and a change of asset root).
    static void ClearCache();

    // Shows the product's picture; without one the image draws nothing.
    void SetProduct(std::int32_t product);
    std::int32_t Product() const { return product_; }

private:
    static std::array<engine::SpritePtr, 6>& Sprites();
    std::int32_t product_ = -1;
};

}  // namespace kv
