/*
 * Checks the contrast rules from the bottom up: first the colour arithmetic, then the recolouring
 * of one text, the background found behind a text, the average colour of a sprite, and at last
 * Apply, which joins them over a canvas. The scene tests share one layout, a white card with a
 * translucent strip, whose backgrounds can be worked out by hand. The texture store and texture
 * reader are global, so the sprite test that replaces them must put them back before it ends.
 */
#include "game/core/ui/UITextContrast.h"

#include <gtest/gtest.h>

#include "engine/render/MemoryTextureStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/core/ui/ThemeFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Image;
using kv::PhoneScreen;
using kv::UITextContrast;

void ExpectColor(Color got, Color want, const std::string& what) {
    EXPECT_NEAR(got.r, want.r, 1e-4) << what;
    EXPECT_NEAR(got.g, want.g, 1e-4) << what;
    EXPECT_NEAR(got.b, want.b, 1e-4) << what;
    EXPECT_NEAR(got.a, want.a, 1e-4) << what;
}

TEST(UITextContrastTest, LuminanceAndRatioFollowWcag) {
    // White has luminance 1 and black 0, so the ratio is (1 + 0.05) / (0 + 0.05) = 21. The swapped
    // call shows that the order of the arguments does not matter.
    EXPECT_NEAR(UITextContrast::Ratio(Color::White(), Color::Black()), 21.0f, 1e-4);
    EXPECT_NEAR(UITextContrast::Ratio(Color::Black(), Color::White()), 21.0f, 1e-4);
    // Equal colours give 1 although their alphas differ, so Ratio looks at the colour channels
    // alone; translucent ink has to go through Over first.
    EXPECT_NEAR(UITextContrast::Ratio({0.3f, 0.6f, 0.2f, 1}, {0.3f, 0.6f, 0.2f, 0}), 1.0f, 1e-6);
    EXPECT_NEAR(UITextContrast::Luminance({1, 0, 0, 0.2f}), 0.2126f, 1e-5);
    // sRGB 0.5 is about 21.4 % linear; below 0.04045 the curve is linear.
    EXPECT_NEAR(UITextContrast::Luminance({0.5f, 0.5f, 0.5f, 1}), 0.21404f, 1e-4);
    EXPECT_NEAR(UITextContrast::Luminance({0.03f, 0.03f, 0.03f, 1}), 0.03f / 12.92f, 1e-6);
    // Red is 1 * 0.25 and blue 1 * 0.75. The lower colour's alpha of 0.5 plays no part, and the
    // result is opaque.
    ExpectColor(UITextContrast::Over({1, 0, 0, 0.25f}, {0, 0, 1, 0.5f}), {0.25f, 0, 0.75f, 1},
                "over");
}

TEST(UITextContrastTest, FixRecoloursOnlyTextsThatAreHardToRead) {
    struct Case {
        const char* what;
        Color text, background;
        bool changed;
        Color result;
    };
    const Color white = Color::White();
    const Color dark = UITextContrast::Base;
    // The replacement keeps the meaning of the colour: reds stay red and greens stay green, darker
    // on white and lighter on dark, while greys go to Ink or Paper. Grey 0.5 on white has
    // luminance 0.214, so 1.05 / 0.264 is about 4.0, short of 4.5. Black at alpha 0.3 is judged as
    // the light grey it makes on white, and fails too.
    const Case cases[] = {
        {"grey on white", {0.5f, 0.5f, 0.5f, 1}, white, true, UITextContrast::Ink},
        {"red on white", {1, 0, 0, 1}, white, true, {0.58f, 0.025f, 0.025f, 1}},
        {"green on white", {0, 1, 0, 1}, white, true, {0.04f, 0.29f, 0.10f, 1}},
        {"red on dark", {0.6f, 0.05f, 0.05f, 1}, dark, true, {1, 0.5f, 0.46f, 1}},
        {"green on dark", {0.1f, 0.35f, 0.1f, 1}, dark, true, {0.62f, 1, 0.62f, 1}},
        {"dark grey on dark", {0.2f, 0.2f, 0.2f, 1}, dark, true, UITextContrast::Paper},
        {"faint black on white", {0, 0, 0, 0.3f}, white, true, UITextContrast::Ink},
        {"white on dark", white, dark, false, white},
        {"black on white", {0, 0, 0, 1}, white, false, {0, 0, 0, 1}},
        {"almost invisible", {1, 1, 1, 0.005f}, white, false, {1, 1, 1, 0.005f}},
    };
    kvtest::KitScene kit;
    for (const Case& c : cases) {
        // The background is handed to Fix directly, so it does not matter that the labels pile up
        // in one place.
        engine::Text& t = PhoneScreen::Label("T", kit.safe(), "Halo", 20, c.text, 0, 0, 50, 20);
        EXPECT_EQ(UITextContrast::Fix(&t, c.background), c.changed) << c.what;
        ExpectColor(t.color, c.result, c.what);
    }
    engine::Text& off =
        PhoneScreen::Label("Off", kit.safe(), "Halo", 20, {0.5f, 0.5f, 0.5f, 1}, 0, 0, 50, 20);
    // This grey would be changed on white, so being disabled is what makes Fix return false.
    off.SetEnabled(false);
    EXPECT_FALSE(UITextContrast::Fix(&off, white));
    EXPECT_FALSE(UITextContrast::Fix(nullptr, white));
}

// A white card with a half-transparent red strip over its lower half, and texts on it.
struct ContrastScene {
    ContrastScene() {
        cardRect = &PhoneScreen::Box("Card", kit.safe(), 100, 100, 600, 400);
        card = &cardRect->gameObject().AddComponent<Image>();
        // A child of the card, so it is drawn after it and blends over the card's white.
        auto& strip = PhoneScreen::Box("Strip", *cardRect, 0, 200, 600, 200);
        stripImage = &strip.gameObject().AddComponent<Image>();
        stripImage->color = {1, 0, 0, 0.5f};
    }
    // The default colour is the mid grey that fails on white and on the base colour alike, which
    // makes each text a candidate for Apply unless a test recolours it.
    engine::Text& TextAt(kv::UiParent parent, float x, float y, float w = 100, float h = 40) {
        return PhoneScreen::Label("Line", parent, "Rp12.000", 20, {0.5f, 0.5f, 0.5f, 1}, x, y, w,
                                  h);
    }
    Color BackgroundOf(const engine::Text& t) {
        std::vector<Image*> images;
        // Inactive images are collected as well, because a closed window still forms the
        // background of its own texts. Images and order are gathered anew on each call, so changes
        // made between two checks are seen.
        kit.root().GetComponentsInChildren(images, true);
        return UITextContrast::Background(t, images, UITextContrast::OrderOf(kit.root()));
    }

    // Declared first, so it exists before the constructor body builds into it. The pointers below
    // refer to objects in its tree and own nothing.
    kvtest::KitScene kit;
    engine::RectTransform* cardRect = nullptr;
    Image* card = nullptr;
    Image* stripImage = nullptr;
};

TEST(UITextContrastTest, BackgroundBlendsWhatIsDrawnBeforeTheTextUnderItsCentre) {
    ContrastScene s;
    const Color base = UITextContrast::Base;
    const Color pink{1, 0.5f, 0.5f, 1};
    ExpectColor(s.BackgroundOf(s.TextAt(*s.cardRect, 20, 20)), Color::White(), "on the card");
    // The text's centre is at y 320 in the card, within the strip's 200 to 400. Half red over
    // white gives 1, 0.5, 0.5.
    ExpectColor(s.BackgroundOf(s.TextAt(*s.cardRect, 20, 300)), pink, "on the strip");
    ExpectColor(s.BackgroundOf(s.TextAt(s.kit.safe(), 1000, 600)), base, "beside the card");

    engine::Text& before = s.TextAt(s.kit.safe(), 120, 120);  // drawn before the card
    // Its centre still lies over the card, so the sibling order alone takes the card out of its
    // background.
    before.rectTransform()->SetAsFirstSibling();
    ExpectColor(s.BackgroundOf(before), base, "drawn before");

    // A small badge counts only for the texts inside it.
    auto& badge = PhoneScreen::Box("Badge", *s.cardRect, 300, 20, 40, 20);
    badge.gameObject().AddComponent<Image>().color = {0, 0, 0, 1};
    // The text spans 270 to 370 and its centre (320, 30) falls inside the badge, yet the badge is
    // only 40 wide and covers a small part of it. White is expected, so the centre test is not
    // enough by itself.
    ExpectColor(s.BackgroundOf(s.TextAt(*s.cardRect, 270, 10, 100, 40)), Color::White(),
                "over a small badge");
    ExpectColor(s.BackgroundOf(s.TextAt(badge, 0, 0, 40, 20)), Color::Black(), "in the badge");
}

TEST(UITextContrastTest, HiddenAndDisabledImagesCountOnlyForTheirOwnTexts) {
    ContrastScene s;
    engine::Text& inside = s.TextAt(*s.cardRect, 20, 20);
    engine::Text& outside = s.TextAt(s.kit.safe(), 120, 120);  // over the card, not in it
    s.card->gameObject().SetActive(false);
    ExpectColor(s.BackgroundOf(inside), Color::White(), "a closed window's own text");
    ExpectColor(s.BackgroundOf(outside), UITextContrast::Base, "another text over it");

    // Hidden through its parent: the parent also holds the text.
    s.card->gameObject().SetActive(true);
    GameObject& window = PhoneScreen::Stretch("Window", s.kit.safe()).gameObject();
    // The panel is a sibling of the caption, not its parent. What makes it count is that both are
    // hidden by the same window.
    auto& panel = PhoneScreen::Box("Panel", window, 800, 100, 400, 300);
    panel.gameObject().AddComponent<Image>().color = {0, 0, 1, 1};
    engine::Text& caption = s.TextAt(window, 850, 150);
    window.SetActive(false);
    ExpectColor(s.BackgroundOf(caption), {0, 0, 1, 1}, "hidden window");

    // A disabled image is treated differently from an inactive object: it does not count even for
    // the card's own text.
    s.card->SetEnabled(false);
    ExpectColor(s.BackgroundOf(inside), UITextContrast::Base, "disabled card");
    // Enabled again so that the next check depends on the alpha alone.
    s.card->SetEnabled(true);
    s.card->color = {1, 1, 1, 0.005f};
    ExpectColor(s.BackgroundOf(inside), UITextContrast::Base, "invisible card");
}

TEST(UITextContrastTest, SurfaceAveragesTheMiddleOfTheSprite) {
    engine::MemoryTextureStore store;
    // The store is a local object behind a global pointer. The inner block makes the texture and
    // sprites go away before the pointer is cleared and the store ends.
    engine::SetTextureStore(&store);
    UITextContrast::ClearSurfaces();
    {
        // Black on the left half, white on the right.
        std::vector<engine::Color32> pixels(64 * 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const std::uint8_t v = x < 32 ? 0 : 255;
                pixels[static_cast<std::size_t>(y * 64 + x)] = {v, v, v, 255};
            }
        }
        engine::TextureDesc desc;
        desc.width = desc.height = 64;
        engine::TexturePtr texture = engine::CreateTexture(desc, pixels.data());
        auto whole = engine::Sprite::Create(texture, {0, 0, 64, 64});
        auto right = engine::Sprite::Create(texture, {32, 0, 32, 64});
        // Columns 0.35 .. 0.65 across: three black-or-white samples each side of the seam, which
        // falls exactly between two texels at the middle sample.
        ExpectColor(UITextContrast::Surface(whole), {0.5f, 0.5f, 0.5f, 1}, "whole");
        // Columns 32 to 64 are all white, so the samples must be placed within the sprite's own
        // rect. Placed across the whole texture they would give grey again.
        ExpectColor(UITextContrast::Surface(right), Color::White(), "right half");
        ExpectColor(UITextContrast::Surface(nullptr), Color::White(), "none");

        // The same sprite gave 0.5 a moment ago, so the new reader must take effect even for a
        // surface that was already worked out. A failed read falls back to white.
        UITextContrast::SetTextureReader(
            [](const engine::Texture&, engine::PixelImage&) { return false; });
        ExpectColor(UITextContrast::Surface(whole), Color::White(), "unreadable");
        UITextContrast::SetTextureReader(nullptr);
    }
    engine::SetTextureStore(nullptr);
}

TEST(UITextContrastTest, ApplyRecoloursTheCanvasTextsThatNeedIt) {
    ContrastScene s;
    engine::Text& grey = s.TextAt(*s.cardRect, 20, 20);
    engine::Text& fine = s.TextAt(*s.cardRect, 200, 20);
    fine.color = {0, 0, 0, 1};
    engine::Text& hidden = s.TextAt(*s.cardRect, 20, 100);
    hidden.gameObject().SetActive(false);
    engine::Canvas& nested = s.cardRect->gameObject().AddComponent<engine::Canvas>();
    GameObject& other =
        PhoneScreen::Box("Elsewhere", s.kit.safe(), 900, 100, 400, 400).gameObject();
    engine::Text& apart = s.TextAt(other, 0, 0);
    (void)nested;

    // The card's texts now belong to its own canvas.
    EXPECT_EQ(UITextContrast::Apply(s.kit.canvas, false), 1);
    ExpectColor(apart.color, UITextContrast::Paper, "on the screen's canvas");
    ExpectColor(grey.color, {0.5f, 0.5f, 0.5f, 1}, "on the nested canvas");

    EXPECT_EQ(UITextContrast::Apply(&nested, false), 1);
    ExpectColor(grey.color, UITextContrast::Ink, "grey on white");
    EXPECT_EQ(fine.color, (Color{0, 0, 0, 1}));
    ExpectColor(hidden.color, {0.5f, 0.5f, 0.5f, 1}, "inactive, not asked for");
    // Grey was repaired by the previous call and now passes, so the one change left is the hidden
    // text.
    EXPECT_EQ(UITextContrast::Apply(&nested, true), 1);
    ExpectColor(hidden.color, UITextContrast::Ink, "inactive, asked for");
    EXPECT_EQ(UITextContrast::Apply(nullptr, true), 0);
}

}  // namespace
