/*
 * Checks the kit's builders against values worked out by hand. Box and Label take x and y from the
 * parent's top-left corner going down, while ScreenRect reports from the bottom-left going up, so
 * several expected rectangles are conversions between the two. At the kit's default size one
 * layout unit is one screen pixel, which keeps those sums direct. The texture tests read pixels
 * back from a memory store that must be installed before the texture is made.
 */
#include "game/core/ui/PhoneScreen.h"

#include <gtest/gtest.h>

#include "engine/render/MemoryTextureStore.h"
#include "engine/ui/UiQueries.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

using engine::Rect;
using engine::Vec2;
using kv::PhoneScreen;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST(PhoneScreenTest, BuildersPlaceRectanglesOnTheParent) {
    kvtest::KitScene kit;
    // A 400 x 300 parent centred on the 1600 x 900 screen: its top-left corner is (600, 600).
    auto& parent = PhoneScreen::Centered("Panel", kit.safe(), {0, 0}, {400, 300});
    ExpectRect(engine::ScreenRect(parent), {600, 300, 400, 300});

    // Left is 600 + 10 = 610. The top is 600 - 20 = 580, and 50 less for the height gives the
    // bottom, 530.
    auto& box = PhoneScreen::Box("Box", parent, 10, 20, 100, 50);
    ExpectRect(engine::ScreenRect(box), {610, 530, 100, 50});
    EXPECT_EQ(box.pivot(), (Vec2{0, 1}));
    EXPECT_EQ(box.anchorMin(), (Vec2{0, 1}));
    EXPECT_EQ(box.anchorMax(), (Vec2{0, 1}));

    // Centered offsets run from the parent's centre, (800, 450), with y up: the centre moves to
    // (830, 410), and half the size less gives the corner (790, 380).
    auto& moved = PhoneScreen::Centered("Moved", parent, {30, -40}, {80, 60});
    ExpectRect(engine::ScreenRect(moved), {800 + 30 - 40, 450 - 40 - 30, 80, 60});

    // The parent here has its pivot in the top-left corner, and the stretched child must still
    // cover it exactly.
    auto& fill = PhoneScreen::Stretch("Fill", box);
    ExpectRect(engine::ScreenRect(fill), engine::ScreenRect(box));
    EXPECT_EQ(fill.gameObject().parent(), &box.gameObject());
}

TEST(PhoneScreenTest, LabelBestFitsBelowItsSize) {
    struct Case {
        int size, min, max;
    };
    // The expected minimum is eight below the size but not under 12: 30 gives 22, while 18 would
    // give 10 and is held at 12. At 12 the range shrinks to a single size.
    for (Case c : {Case{18, 12, 18}, Case{30, 22, 30}, Case{20, 12, 20}, Case{12, 12, 12}}) {
        kvtest::KitScene kit;
        engine::Text& t = PhoneScreen::Label("Caption", kit.safe(), "Lanjut", c.size,
                                             {1, 0.5f, 0, 1}, 5, 6, 200, 40);
        EXPECT_TRUE(t.resizeTextForBestFit) << c.size;
        EXPECT_EQ(t.resizeTextMinSize, c.min) << c.size;
        EXPECT_EQ(t.resizeTextMaxSize, c.max) << c.size;
        EXPECT_EQ(t.fontSize, c.size);
    }
}

TEST(PhoneScreenTest, LabelCarriesItsTextAndStyle) {
    kvtest::KitScene kit;
    // Alignment and weight are left out here, so this label shows the defaults: centred and
    // normal.
    engine::Text& plain = PhoneScreen::Label("Plain", kit.safe(), "Ketuk untuk lanjut", 20,
                                             {1, 0.5f, 0, 1}, 8, 21, 278, 31);
    engine::Text& bold = PhoneScreen::Label("Bold", kit.safe(), "Tutup", 20, {1, 1, 1, 1}, 0, 0, 50,
                                            30, engine::TextAnchor::UpperLeft, true);
    EXPECT_EQ(plain.text, "Ketuk untuk lanjut");
    EXPECT_EQ(plain.color, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(plain.alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(plain.fontStyle, engine::FontStyleKind::Normal);
    EXPECT_EQ(bold.fontStyle, engine::FontStyleKind::Bold);
    EXPECT_EQ(bold.alignment, engine::TextAnchor::UpperLeft);
    for (engine::Text* t : {&plain, &bold}) {
        // A caption must not catch the pointer, or it would take taps meant for the button beneath
        // it.
        EXPECT_FALSE(t->raycastTarget);
        EXPECT_FALSE(t->supportRichText);
        EXPECT_EQ(&t->activeFont(), &engine::BuiltinFont());
    }
    // The top edge is 21 below the screen's top and the height is 31, so the bottom lies at 900 -
    // 21 - 31 = 848.
    ExpectRect(engine::ScreenRect(*plain.rectTransform()), {8, 900 - 21 - 31, 278, 31});
}

TEST(PhoneScreenTest, RoundedTextureAlphaFollowsTheCornerCurve) {
    // The listed values agree with a circle centred on index 16.5 and an alpha of 17.5 minus the
    // distance, held between 0 and 1. Row 4, column 5 is 12.5 and 11.5 away, a distance of 16.985,
    // which leaves 0.515, or 131 of 255. Rows 58 and 59 mirror rows 5 and 4.
    struct Case {
        int row, column;
        std::uint8_t alpha;
    };
    // Opaque inside, transparent outside the quarter circles, one soft pixel on the curve.
    const Case cases[] = {
        {32, 32, 255}, {0, 32, 255},  {32, 63, 255}, {10, 10, 255}, {0, 0, 0},
        {63, 63, 0},   {0, 63, 0},    {0, 16, 253},  {3, 7, 253},   {4, 5, 131},
        {5, 4, 131},   {59, 58, 131}, {58, 59, 131}, {6, 6, 255},
    };
    engine::MemoryTextureStore store;
    // The store has to be in place before the texture is created, since the pixels are looked up
    // in it by texture id.
    engine::SetTextureStore(&store);
    {
        // The inner block releases the texture before the store is taken away below.
        engine::TexturePtr texture = PhoneScreen::CreateRoundedTexture();
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Name(), "Phone UI Corners");
        EXPECT_EQ(texture->Width(), 64);
        EXPECT_EQ(texture->Height(), 64);
        EXPECT_EQ(texture->Wrap(), engine::WrapMode::Clamp);
        const engine::PixelImage* image = store.Find(texture->Id());
        ASSERT_NE(image, nullptr);
        for (const Case& c : cases) {
            // At takes the column first, while the table and CornerAlpha take the row first. The
            // shape is symmetric, so swapping them would hardly show.
            const engine::Color32 p = image->At(c.column, c.row);
            EXPECT_EQ(p.a, c.alpha) << c.row << "," << c.column;
            EXPECT_EQ(PhoneScreen::CornerAlpha(c.row, c.column), c.alpha);
            // The colour stays white even where alpha is 0, so filtering along the curve cannot
            // mix in a dark fringe.
            EXPECT_EQ(p.r, 255);
            EXPECT_EQ(p.g, 255);
            EXPECT_EQ(p.b, 255);
        }
    }
    engine::SetTextureStore(nullptr);
}

TEST(PhoneScreenTest, RoundedSpriteIsNineSlicedOverAFreshTexture) {
    engine::TexturePtr first, second;
    engine::SpritePtr a = PhoneScreen::CreateRoundedSprite(first);
    engine::SpritePtr b = PhoneScreen::CreateRoundedSprite(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(first, nullptr);
    // Two calls must not share a texture or a sprite, so each caller can drop its own.
    EXPECT_NE(first, second);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetTexture(), first);
    EXPECT_EQ(a->TextureRect(), (Rect{0, 0, 64, 64}));
    EXPECT_EQ(a->Pivot(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(a->PixelsPerUnit(), 100.0f);
    // Borders of 18 leave 64 - 36 = 28 pixels in the middle to stretch, and the curved pixels stay
    // inside the unstretched corners.
    EXPECT_EQ(a->Border(), (engine::SpriteBorder{18, 18, 18, 18}));
}

TEST(PhoneScreenTest, UploadRefusesPixelsThatDoNotMatchTheSize) {
    // Six pixels fill 3 x 2 but not 4 x 2, which needs eight. The 0 x 0 case matches its empty
    // list in number and must still be refused; refusal is a null result.
    std::vector<engine::Color32> pixels(6, {1, 2, 3, 4});
    EXPECT_NE(PhoneScreen::Upload("ok", 3, 2, pixels), nullptr);
    EXPECT_EQ(PhoneScreen::Upload("short", 4, 2, pixels), nullptr);
    EXPECT_EQ(PhoneScreen::Upload("empty", 0, 0, {}), nullptr);
}

}  // namespace
