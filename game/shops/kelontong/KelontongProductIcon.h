#pragma once
// The small picture of a kiosk product, drawn in code as flat quads: a bottle, cup, wrapped
// sweet, ice lolly, flat pack, tin or box in a tint picked from the product's name, with an
// outline, a label band and stripes. The gas exchange shows the kitchen's cylinder picture when
// it is loaded. The bag and the kitchen panels reuse it.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/MeshGraphic.h"
#include "game/core/ui/UiParent.h"

namespace kv {

class KelontongProductIcon : public engine::MeshGraphic {
public:
    enum class Shape { None, Cylinder, Bottle, Cup, Sweet, Lolly, FlatPack, Tin, Box };
    static constexpr const char* GasPicture = "KitchenProps/GasCylinderIcon";
    static constexpr engine::Color Cream{1.0f, 0.97f, 0.85f, 1.0f};

    // One flat quad in fractions of the icon's rectangle (y up).
    struct Piece {
        float x, y, w, h;
        engine::Color color;
        bool textured = false;
    };

    static Shape ShapeOf(std::int32_t index);
    static engine::Color TintOf(std::int32_t index);
    // The quads of a product, in drawing order; `hasGasPicture` says whether the cylinder
    // picture is loaded.
    static std::vector<Piece> Pieces(std::int32_t index, bool hasGasPicture);

    void SetProduct(std::int32_t index);
    std::int32_t productIndex() const { return productIndex_; }
    // The parent's "Product Icon" child (made when missing), placed and set to the product.
    static KelontongProductIcon& Attach(UiParent parent, std::int32_t index, engine::Vec2 position,
                                        engine::Vec2 size);

    void OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                        float referencePixelsPerUnit) const override;

private:
    static engine::TexturePtr GasTexture();
    std::int32_t productIndex_ = -1;
};

}  // namespace kv
