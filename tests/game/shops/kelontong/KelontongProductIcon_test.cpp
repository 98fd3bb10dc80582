/*
 * Checks how a shop row becomes a small drawing. ShapeOf and TintOf choose an outline and a colour
 * for the row, and Pieces returns the parts of the picture in the order they are painted, so later
 * parts cover earlier ones. The functions are static and take a row index, which the tests look up
 * from grocery ids.
 */
#include "game/shops/kelontong/KelontongProductIcon.h"

#include <gtest/gtest.h>

#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"

namespace {

using Icon = kv::KelontongProductIcon;

// Returns -1 for an unknown id without reporting it. ShapeOf gives None for -1, so a wrong id
// still fails the shape comparisons below.
std::int32_t IconRowOf(const std::string& groceryId) {
    for (std::int32_t i = 0; i < 132; ++i) {
        const kv::GroceryProduct* g = kv::KelontongGroceries::AtShopIndex(i);
        if (g && g->Id() == "kelontong/" + groceryId)
            return i;
    }
    return -1;
}

TEST(KelontongProductIconTest, ShapeFollowsTheCategoryAndTheName) {
    struct Case {
        const char* id;
        Icon::Shape shape;
    };
    const Case cases[] = {
        {"aqua-600", Icon::Shape::Bottle},
        {"air-gelas", Icon::Shape::Cup},
        {"okky", Icon::Shape::Cup},
        {"ultra", Icon::Shape::Box},
        {"milo-uht", Icon::Shape::Box},
        {"pop-mie-mini", Icon::Shape::Cup},
        {"kopiko-permen", Icon::Shape::Sweet},
        {"es-lilin", Icon::Shape::Lolly},
        {"indomie-goreng", Icon::Shape::FlatPack},
        {"roti-sobek", Icon::Shape::Box},
        {"oreo-mini", Icon::Shape::FlatPack},
        {"energen", Icon::Shape::Box},
        {"tukar-gas-3kg", Icon::Shape::Cylinder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Icon::ShapeOf(IconRowOf(c.id)), c.shape);
    }
    EXPECT_EQ(Icon::ShapeOf(0), Icon::Shape::Box) << "a cigarette pack";
    EXPECT_EQ(Icon::ShapeOf(kv::KelontongCatalog::SilverPaintIndex()), Icon::Shape::Tin);
    // Valid rows run from 0 to 131. One step outside at either end gives None, and past the end
    // there are no pieces, so drawing such a row paints nothing.
    EXPECT_EQ(Icon::ShapeOf(-1), Icon::Shape::None);
    EXPECT_EQ(Icon::ShapeOf(132), Icon::Shape::None);
    EXPECT_TRUE(Icon::Pieces(132, false).empty());
}

TEST(KelontongProductIconTest, BrandNamesPickTheirTintAndTheLaterWordWins) {
    const engine::Color blue{0.12f, 0.45f, 0.88f, 1}, green{0.16f, 0.65f, 0.28f, 1},
        red{0.88f, 0.15f, 0.12f, 1}, orange{1.0f, 0.52f, 0.08f, 1};
    EXPECT_EQ(Icon::TintOf(IconRowOf("aqua-600")), blue);
    EXPECT_EQ(Icon::TintOf(IconRowOf("teh-pucuk")), green);
    EXPECT_EQ(Icon::TintOf(IconRowOf("kapal-api")), red);
    EXPECT_EQ(Icon::TintOf(IconRowOf("fanta")), orange);
    EXPECT_EQ(Icon::TintOf(IconRowOf("beng-beng")), red);
    // Neighbouring rows without a brand colour still differ (golden-ratio hues).
    EXPECT_NE(Icon::TintOf(IconRowOf("chiki")), Icon::TintOf(IconRowOf("taro")));
}

TEST(KelontongProductIconTest, BodyIsOutlinedLabelledAndStriped) {
    const std::int32_t bottle = IconRowOf("aqua-600");
    const auto pieces = Icon::Pieces(bottle, false);
    // shadow, neck, cap, outline, body, highlight, shade, label, stripes, base line
    const std::size_t stripes = static_cast<std::size_t>(bottle % 4 + 2);
    // The stripe count varies from 2 to 5 with the row number. Row 6, for example, would give 6 %
    // 4 + 2 = 4 stripes and 8 + 4 + 1 = 13 pieces. The size is fatal because fixed positions are
    // read next.
    ASSERT_EQ(pieces.size(), 8 + stripes + 1);
    EXPECT_FLOAT_EQ(pieces[4].x, 0.29f);
    EXPECT_FLOAT_EQ(pieces[4].h, 0.62f);
    // The outline at index 3 is painted before the body at index 4 and starts 0.025 further left,
    // so a rim stays visible.
    EXPECT_FLOAT_EQ(pieces[3].x, 0.29f - 0.025f) << "the outline frames the body";
    const auto sachet = Icon::Pieces(IconRowOf("energen"), false);
    EXPECT_EQ(sachet.back().color, Icon::Cream) << "sachets end with their crimps";
    const auto gas = Icon::Pieces(IconRowOf("tukar-gas-3kg"), true);
    // With the flag set, the cylinder is one textured piece in place of drawn parts.
    ASSERT_EQ(gas.size(), 1u);
    EXPECT_TRUE(gas[0].textured);
}

}  // namespace
