/*
 * Turns a shop row number into a small stack of rectangles and feeds them to the UI mesh. ShapeOf
 * and TintOf classify the product from its index, category and lowercased name, Pieces lays out
 * the quads in fractions of the icon, and OnPopulateMesh scales them to the real rectangle.
 * SetProduct stores the index and, for the gas exchange, the texture, then marks the mesh dirty;
 * OnPopulateMesh later reads from that texture which drawing to ask for. Quads are painted back to
 * front, so their order in Pieces matters.
 */
#include "game/shops/kelontong/KelontongProductIcon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UiNameRules.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/kelontong/KelontongCounter.h"

namespace kv {
namespace {

using engine::Color;
using ui_names::Contains;
using ui_names::StartsWith;

constexpr Color Outline{0.08f, 0.13f, 0.11f, 1.0f};
constexpr Color PaintTint{0.66f, 0.72f, 0.75f, 1.0f};

bool AnyOf(const std::string& name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return Contains(name, w); });
}

// Standard HSV to RGB, with h as a fraction of a full turn, wrapped so that 1.25 acts as 0.25. For
// h 0.618, s 0.65 and v 0.9, c is 0.585, the sector is 3, x is about 0.171 and m is 0.315, giving
// roughly (0.315, 0.486, 0.9), a blue.
Color Hsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float c = v * s;
    const float x = c * (1 - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1));
    const float m = v - c;
    // The remainder keeps the table row in range if rounding leaves h at exactly 1, where h * 6
    // would give 6.
    const int sector = static_cast<int>(h * 6.0f) % 6;
    const float rgb[6][3] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return {rgb[sector][0] + m, rgb[sector][1] + m, rgb[sector][2] + m, 1.0f};
}

// The word lists below are in lower case, so names are lowered before they are compared.
std::string LowerName(std::int32_t index) {
    return ui_names::Lower(KelontongCounter::Name(index));
}

// The main block of the package, in the same fractions as Piece; outline, shading, label and
// stripes are placed relative to it.
struct Body {
    float x, y, w, h;
};

}  // namespace

// The first match wins, so moving a test can change the picture of a product that fits several.
// AtShopIndex can give null, and such a row is judged by its name alone.
KelontongProductIcon::Shape KelontongProductIcon::ShapeOf(std::int32_t index) {
    if (index < 0 || index >= KelontongCounter::RowCount)
        return Shape::None;
    if (index == KelontongCatalog::SilverPaintIndex())
        return Shape::Tin;
    const std::string name = LowerName(index);
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    if (grocery && grocery->Id() == KelontongGroceries::GasExchangeId)
        return Shape::Cylinder;
    const bool cup = AnyOf(name, {"gelas", "cup", "pop mie", "inaco", "okky"});
    // A carton word only stops a packaged drink from becoming a Bottle; unless a later name test
    // matches, it ends as a Box.
    const bool carton = AnyOf(name, {"uht", "ultra"});
    if (grocery && grocery->Category() == "Minuman kemasan" && !cup && !carton)
        return Shape::Bottle;
    if (cup)
        return Shape::Cup;
    if (Contains(name, "satuan") && Contains(name, "permen"))
        return Shape::Sweet;
    // The trailing space limits this to names whose first word is "es", not longer words that
    // begin with those letters.
    if (StartsWith(name, "es "))
        return Shape::Lolly;
    if (grocery &&
        (grocery->Category() == "Biskuit, wafer dan cokelat" ||
         grocery->Category() == "Makanan instan") &&
        !Contains(name, "roti")) {
        return Shape::FlatPack;
    }
    return Shape::Box;
}

Color KelontongProductIcon::TintOf(std::int32_t index) {
    if (index == KelontongCatalog::SilverPaintIndex())
        return PaintTint;
    // Stepping the hue by the golden ratio's fraction keeps neighbouring rows apart: index 1 gets
    // 0.618, index 2 gets 0.236 and index 3 gets 0.854.
    const float golden = static_cast<float>(index) * 0.618034f;
    Color tint = Hsv(golden - std::floor(golden), 0.65f, 0.9f);
    const std::string name = LowerName(index);
    // These tests are not exclusive: a match overwrites the tint, so a name that fits two lists
    // takes the later colour.
    if (AnyOf(name, {"aqua", "pocari", "oreo"}))
        tint = {0.12f, 0.45f, 0.88f, 1};
    if (AnyOf(name, {"milo", "sprite", "pucuk"}))
        tint = {0.16f, 0.65f, 0.28f, 1};
    if (AnyOf(name, {"coca", "kapal", "beng"}))
        tint = {0.88f, 0.15f, 0.12f, 1};
    if (AnyOf(name, {"floridina", "fanta", "nutrisari"}))
        tint = {1.0f, 0.52f, 0.08f, 1};
    return tint;
}

std::vector<KelontongProductIcon::Piece> KelontongProductIcon::Pieces(std::int32_t index,
                                                                      bool hasGasPicture) {
    std::vector<Piece> out;
    const Shape shape = ShapeOf(index);
    if (shape == Shape::None)
        return out;
    // Without the picture a Cylinder carries on below and is drawn with the default box body.
    if (shape == Shape::Cylinder && hasGasPicture) {
        out.push_back({0, 0, 1, 1, Color::White(), true});
        return out;
    }
    const Color tint = TintOf(index);
    out.push_back({0.12f, 0.03f, 0.78f, 0.05f, Color{0, 0, 0, 0.23f}});
    Body b{0.16f, 0.10f, 0.68f, 0.78f};
    // Parts pushed inside the switch lie behind the body, which is added afterwards. The bottle's
    // neck starts at 0.69 while its body reaches 0.72, so the overlap hides the seam.
    switch (shape) {
        case Shape::Bottle:
            out.push_back({0.39f, 0.69f, 0.22f, 0.18f, Cream});
            out.push_back({0.36f, 0.86f, 0.28f, 0.08f, tint});
            b = {0.29f, 0.10f, 0.42f, 0.62f};
            break;
        case Shape::Cup:
            out.push_back({0.18f, 0.64f, 0.64f, 0.09f, Cream});
            b = {0.24f, 0.10f, 0.52f, 0.53f};
            break;
        case Shape::Sweet:
            out.push_back({0.10f, 0.32f, 0.18f, 0.31f, tint});
            out.push_back({0.72f, 0.32f, 0.18f, 0.31f, tint});
            b = {0.28f, 0.29f, 0.44f, 0.37f};
            break;
        case Shape::Lolly:
            out.push_back({0.45f, 0.07f, 0.10f, 0.27f, Color{0.79f, 0.57f, 0.32f, 1}});
            b = {0.31f, 0.30f, 0.38f, 0.58f};
            break;
        case Shape::FlatPack:
            b = {0.10f, 0.23f, 0.80f, 0.52f};
            break;
        case Shape::Tin:
            out.push_back({0.18f, 0.71f, 0.64f, 0.08f, Cream});
            b = {0.23f, 0.10f, 0.54f, 0.61f};
            break;
        default:
            break;
    }
    // A slightly larger dark quad under the body leaves a rim of 0.025 on its four sides.
    out.push_back({b.x - 0.025f, b.y - 0.025f, b.w + 0.05f, b.h + 0.05f, Outline});
    out.push_back({b.x, b.y, b.w, b.h, tint});
    out.push_back({b.x + 0.025f, b.y + 0.04f, b.w * 0.11f, b.h - 0.08f, Color{1, 1, 1, 0.22f}});
    out.push_back({b.x + b.w - 0.06f, b.y, 0.06f, b.h, Color{0, 0, 0, 0.17f}});
    out.push_back({b.x + 0.04f, b.y + b.h * 0.39f, b.w - 0.08f, b.h * 0.34f, Cream});
    // Gives 2 to 5 stripes, so index 7 makes 7 % 4 + 2 = 5. They sit at 0.51 of the body's height,
    // inside the label band that runs from 0.39 to 0.73. A negative index has already left as
    // Shape::None.
    const int n = index % 4 + 2;
    for (int i = 0; i < n; ++i) {
        out.push_back({b.x + 0.08f + (b.w - 0.15f) * static_cast<float>(i) / n, b.y + b.h * 0.51f,
                       (b.w - 0.18f) / n * 0.7f, 0.025f, tint});
    }
    out.push_back({b.x + 0.08f, b.y + 0.08f, b.w - 0.16f, 0.025f, Cream});
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    if (grocery && grocery->Category() == "Minuman sachet") {
        out.push_back({b.x, b.y + b.h - 0.05f, b.w, 0.035f, Cream});
        out.push_back({b.x, b.y + 0.01f, b.w, 0.035f, Cream});
    }
    return out;
}

// The load runs once, on the first call, and its result is kept from then on, even an empty one
// when the picture is not found.
engine::TexturePtr KelontongProductIcon::GasTexture() {
    static const engine::TexturePtr texture = [] {
        auto sprite = engine::Resources::Load<engine::Sprite>(GasPicture);
        return sprite ? sprite->GetTexture() : engine::TexturePtr();
    }();
    return texture;
}

// An unchanged index returns early, so repeating a call does not rebuild the mesh. Raycasts are
// off so that a tap on the icon reaches the button beneath it.
void KelontongProductIcon::SetProduct(std::int32_t index) {
    if (index == productIndex_)
        return;
    productIndex_ = index;
    raycastTarget = false;
    const GroceryProduct* grocery = KelontongGroceries::AtShopIndex(index);
    texture = grocery && grocery->Id() == KelontongGroceries::GasExchangeId ? GasTexture()
                                                                            : engine::TexturePtr();
    SetVerticesDirty();
}

// An icon made earlier is found by its child name and reused, so a second call moves and repaints
// it instead of stacking another.
KelontongProductIcon& KelontongProductIcon::Attach(UiParent parent, std::int32_t index,
                                                   engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject* child = parent.object->FindChild("Product Icon");
    KelontongProductIcon* icon = child ? child->GetComponent<KelontongProductIcon>() : nullptr;
    if (!icon) {
        engine::GameObject& made = engine::GameObject::Create("Product Icon");
        made.AddComponent<engine::RectTransform>();
        made.SetParent(parent.object, false);
        icon = &made.AddComponent<KelontongProductIcon>();
    }
    auto* rect = icon->gameObject().GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    icon->SetProduct(index);
    return *icon;
}

void KelontongProductIcon::OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                                          float /*referencePixelsPerUnit*/) const {
    mesh.Clear();
    const bool gas = texture != nullptr;
    for (const Piece& p : Pieces(productIndex_, gas)) {
        float x = rect.x + p.x * rect.width, y = rect.y + p.y * rect.height;
        float w = p.w * rect.width, h = p.h * rect.height;
        if (p.textured) {
            // The picture is fitted as a centred square so that it is not stretched: in a 64 by 76
            // rectangle the side is 64 and y moves up by 6.
            const float side = std::min(rect.width, rect.height);
            x = rect.x + (rect.width - side) / 2;
            y = rect.y + (rect.height - side) / 2;
            w = h = side;
        }
        const Color c = p.textured ? color : p.color * color;
        const auto a = mesh.AddVert({x, y}, c, {0, 0});
        const auto b =
            mesh.AddVert({x, y + h}, c, p.textured ? engine::Vec2{0, 1} : engine::Vec2{});
        const auto d =
            mesh.AddVert({x + w, y + h}, c, p.textured ? engine::Vec2{1, 1} : engine::Vec2{});
        const auto e =
            mesh.AddVert({x + w, y}, c, p.textured ? engine::Vec2{1, 0} : engine::Vec2{});
        mesh.AddQuad(a, b, d, e);
    }
}

}  // namespace kv
