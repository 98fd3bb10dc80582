/*
 * Builds small windows out of boxes, images and labels, runs the theme passes over them and checks
 * which sprites, fonts and colours come out. ImageNamed makes the images and hands them a style
 * through StyledImage::Mark, and a later Apply on a root turns those marks into looks. KitScene
 * supplies the scene, while ThemeFixture supplies the theme and StyleOf, which names the style a
 * sprite belongs to. The shared theme is global state, so the tests that set or load it put it
 * back to null when they finish.
 */
#include "game/core/ui/WartegReferenceTheme.h"

#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "game/core/ui/KulinerButtonTypography.h"
#include "game/core/ui/SharedPanelTheme.h"
#include "game/core/ui/StyledImage.h"
#include "game/core/ui/StyledText.h"
#include "game/core/ui/UIContentFit.h"
#include "game/core/ui/UITextContrast.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/core/ui/ThemeFixture.h"

namespace {

using engine::GameObject;
using engine::Image;
using kv::PhoneScreen;

// An image as a window's builder makes it: boxed, perhaps a button, perhaps handed a style.
Image& ImageNamed(const std::string& name, kv::UiParent parent, bool button = false,
                  std::optional<kv::WindowStyle> style = std::nullopt) {
    // The size is relied on elsewhere: the captured style is expected to be 200 by 80, and the
    // typography test places its labels against a face covering (10, 10) to (210, 90).
    auto& rect = PhoneScreen::Box(name, parent, 10, 10, 200, 80);
    Image& image = rect.gameObject().AddComponent<Image>();
    if (button)
        rect.gameObject().AddComponent<engine::Button>();
    // Without a style no mark is made at all, which is how the tables get an image the theme must
    // leave alone.
    if (style)
        kv::StyledImage::Mark(image, *style);
    return image;
}

// Marks alone choose the sprite. Row is tried both with and without a Button, so the component
// must not change the answer, and names that sound like a style are tried with a different mark or
// with none.
TEST(WartegReferenceThemeTest, ImagesTakeTheStyleTheirBuilderHandedThem) {
    using kv::WindowStyle;
    struct Case {
        const char* name;
        bool button;
        std::optional<WindowStyle> style;
        const char* want;  // "" = left alone
    };
    const Case cases[] = {
        {"Tutup", true, WindowStyle::Close, "close"},
        {"Kurangi", true, WindowStyle::Minus, "minus"},
        {"Tambah", true, WindowStyle::Plus, "plus"},
        {"Nasi Telur", true, WindowStyle::Row, "row"},
        {"Minuman", true, WindowStyle::Tab, "tab"},
        {"Beli", true, WindowStyle::Button, "button"},
        {"Peta", false, WindowStyle::Panel, "panel"},
        {"Struk", false, WindowStyle::Receipt, "receipt"},
        {"Tagihan", false, WindowStyle::Bill, "bill"},
        {"Sewa", false, WindowStyle::Row, "row"},
        // The name no longer decides anything: only the handed style does.
        {"Close", true, WindowStyle::Panel, "panel"},
        {"Close", true, std::nullopt, ""},
        {"Bill Panel", false, std::nullopt, ""},
        {"Row - Rent", false, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // A fresh scene and theme for each case keep Apply from meeting the images of earlier
        // cases under the same root.
        kvtest::KitScene kit;
        kvtest::ThemeFixture f;
        Image& image = ImageNamed(c.name, kit.safe(), c.button, c.style);
        f.theme.Apply(kit.root());
        // StyleOf gives the empty string for an image that got no theme sprite, so one comparison
        // covers both the styled cases and those left alone.
        EXPECT_EQ(f.StyleOf(image.sprite), c.want) << c.name;
    }
    // Handed again, the image takes the later style.
    kvtest::KitScene kit;
    kvtest::ThemeFixture f;
    Image& image = ImageNamed("Panel", kit.safe(), false, WindowStyle::Panel);
    // The image already carries the Panel mark from ImageNamed, so this second Mark has to replace
    // the first one and not add a rival to it.
    kv::StyledImage::Mark(image, WindowStyle::Bill);
    f.theme.Apply(kit.root());
    EXPECT_EQ(f.StyleOf(image.sprite), "bill");
}

// Checks the values besides the sprite that a style sets, and the images that are passed over
// although they carry a mark.
TEST(WartegReferenceThemeTest, StyledImageTakesEveryValueOfTheStyle) {
    kvtest::KitScene kit;
    kvtest::ThemeFixture f;
    Image& close = ImageNamed("Close", kit.safe(), true, kv::WindowStyle::Close);
    engine::Text& caption =
        PhoneScreen::Label("Caption", close.gameObject(), "X", 20, {1, 1, 1, 1}, 0, 0, 10, 10);
    // An inactive caption must still be reached: the pass is expected to disable the text
    // component itself, so that it stays hidden if its object is switched on later.
    caption.gameObject().SetActive(false);
    Image& panel = ImageNamed("Map Panel", kit.safe(), false, kv::WindowStyle::Panel);
    Image& masked = ImageNamed("Inner Panel", kit.safe(), false, kv::WindowStyle::Panel);
    // A Mask on the same object keeps a marked panel from being styled.
    masked.gameObject().AddComponent<engine::Mask>();
    Image& clear = ImageNamed("Clear Panel", kit.safe(), false, kv::WindowStyle::Panel);
    // Zero alpha means the image draws nothing; giving it a panel sprite and colour would make an
    // invisible area appear.
    clear.color = {1, 1, 1, 0};

    // The count covers the images that were styled: four are marked, but the masked and the clear
    // one are skipped, leaving the close button and the map panel.
    EXPECT_EQ(f.theme.Apply(kit.root()), 2);
    const auto& style = *f.theme.close;
    EXPECT_EQ(close.color, style.color);
    EXPECT_EQ(close.type, engine::ImageType::Sliced);
    EXPECT_EQ(close.pixelsPerUnitMultiplier, style.ppu);
    auto* button = close.gameObject().GetComponent<engine::Button>();
    // The button tints its target graphic, so it has to point at the image that has just been
    // styled for the theme's button colours to show.
    EXPECT_EQ(button->targetGraphic.get(), &close);
    EXPECT_EQ(button->colors, f.theme.buttonColors);
    EXPECT_FALSE(caption.enabled());
    EXPECT_EQ(f.StyleOf(panel.sprite), "panel");
    EXPECT_EQ(masked.sprite, nullptr);
    EXPECT_EQ(clear.sprite, nullptr);

    f.theme.close.reset();  // a style missing from the record leaves the image alone
    Image& other = ImageNamed("Close", kit.safe(), true, kv::WindowStyle::Close);
    // Apply starts at the object it is given, so only the new image is in question here and the
    // images styled above cannot add to the count.
    EXPECT_EQ(f.theme.Apply(other.gameObject()), 0);
    EXPECT_EQ(other.sprite, nullptr);
}

// Capture reads a look from an image and Apply writes it to others. The source gets unusual values
// in each field so that a field left uncopied shows up as a mismatch.
TEST(WartegReferenceThemeTest, CapturedStyleResizesOnlyImagesWithCoincidingAnchors) {
    kvtest::KitScene kit;
    Image& source = ImageNamed("Source", kit.safe());
    source.sprite = kvtest::FlatSprite("source", {9, 9, 9, 255});
    source.color = {0.3f, 0.2f, 0.1f, 0.9f};
    source.type = engine::ImageType::Filled;
    source.pixelsPerUnitMultiplier = 3;
    source.preserveAspect = true;
    source.fillCenter = false;
    kv::WartegReferenceTheme::Style style;
    style.Capture(source);
    // The size comes from the rectangle ImageNamed made, not from the sprite.
    EXPECT_EQ(style.size, (engine::Vec2{200, 80}));

    Image& placed = PhoneScreen::Centered("Placed", kit.safe(), {}, {10, 10})
                        .gameObject()
                        .AddComponent<Image>();
    // With the anchors spread apart, sizeDelta is measured against the parent's size, so (0, 0)
    // means filling it exactly. Writing the captured 200 by 80 there would make the image overhang
    // its parent by that much.
    Image& stretched =
        PhoneScreen::Stretch("Stretched", kit.safe()).gameObject().AddComponent<Image>();
    Image& kept =
        PhoneScreen::Centered("Kept", kit.safe(), {}, {10, 10}).gameObject().AddComponent<Image>();
    style.Apply(placed, true);
    style.Apply(stretched, true);
    // The second argument permits resizing. With false, even an image whose anchors coincide keeps
    // its own 10 by 10.
    style.Apply(kept, false);
    // The look is copied in full in all three cases; the flag and the anchors affect the size
    // alone.
    for (Image* i : {&placed, &stretched, &kept}) {
        EXPECT_EQ(i->sprite, source.sprite);
        EXPECT_EQ(i->color, source.color);
        EXPECT_EQ(i->type, engine::ImageType::Filled);
        EXPECT_EQ(i->pixelsPerUnitMultiplier, 3.0f);
        EXPECT_TRUE(i->preserveAspect);
        EXPECT_FALSE(i->fillCenter);
    }
    EXPECT_EQ(placed.rectTransform()->sizeDelta(), (engine::Vec2{200, 80}));
    EXPECT_EQ(stretched.rectTransform()->sizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_EQ(kept.rectTransform()->sizeDelta(), (engine::Vec2{10, 10}));
}

// Font and ink are decided separately. The surface under a text can overrule the style it was
// marked with, as the heading on the receipt and the own-font label on the button show.
TEST(WartegReferenceThemeTest, TextsTakeFontAndColourByWhereTheySitAndTheirStyle) {
    kvtest::KitScene kit;
    kvtest::ThemeFixture f;
    GameObject& panel =
        ImageNamed("Shop Panel", kit.safe(), false, kv::WindowStyle::Panel).gameObject();
    Image& buy = ImageNamed("Beli", panel, true, kv::WindowStyle::Button);
    Image& receipt = ImageNamed("Receipt", panel, false, kv::WindowStyle::Receipt);
    // The labels start with a colour and a line spacing that the theme must replace, so a text the
    // pass missed cannot meet the expectations by chance.
    auto label = [&](const std::string& name, GameObject& parent) -> engine::Text& {
        engine::Text& t = PhoneScreen::Label(name, parent, "Nasi", 20, {1, 0, 1, 1}, 0, 0, 50, 20,
                                             engine::TextAnchor::MiddleCenter, true);
        t.lineSpacing = 1.4f;
        return t;
    };
    engine::Text& body = label("Body", panel);
    engine::Text& title = label("Shop Title", panel);
    engine::Text& caption = label("Caption", buy.gameObject());
    engine::Text& line = label("Line", receipt.gameObject());
    engine::Text& heading = label("Receipt Heading", receipt.gameObject());
    engine::Text& own = label("Label Harga", panel);
    engine::Text& ownOnButton = label("Label Beli", buy.gameObject());
    // The bubble's text carries no mark, yet it is expected to keep its font while still taking
    // the body colour.
    GameObject& bubble = PhoneScreen::Box("Pedestrian Speech", panel, 0, 0, 10, 10).gameObject();
    engine::Text& speech = label("Bubble Text", bubble);
    // Two texts get the same Title style on different surfaces: on the panel it gives the title
    // colour, on the receipt the button text colour wins.
    kv::StyledText::Mark(title, kv::TextStyle::Title);
    kv::StyledText::Mark(heading, kv::TextStyle::Title);
    kv::StyledText::Mark(own, kv::TextStyle::OwnFont);
    kv::StyledText::Mark(ownOnButton, kv::TextStyle::OwnFont);
    f.theme.Apply(kit.root());

    // A null font means that the theme assigned none, which is what the own-font label on the
    // panel and the speech text expect.
    struct Want {
        engine::Text* text;
        const engine::FontProvider* font;
        engine::Color color;
    };
    const Want wants[] = {
        {&body, f.bodyFont.get(), f.theme.bodyColor},
        {&title, f.bodyFont.get(), f.theme.titleColor},
        {&caption, f.buttonFont.get(), f.theme.buttonText},
        {&line, f.bodyFont.get(), f.theme.buttonText},
        {&heading, f.bodyFont.get(), f.theme.buttonText},
        {&own, nullptr, f.theme.bodyColor},
        {&ownOnButton, f.buttonFont.get(), f.theme.buttonText},
        {&speech, nullptr, f.theme.bodyColor},
    };
    for (const Want& w : wants) {
        const std::string& name = w.text->gameObject().name();
        EXPECT_EQ(w.text->font, w.font) << name;
        EXPECT_EQ(w.text->color, w.color) << name;
        EXPECT_EQ(w.text->fontStyle, engine::FontStyleKind::Normal) << name;
        EXPECT_EQ(w.text->lineSpacing, 1.0f) << name;
    }
}

// A text matches when it lies over an image drawn with the button sprite, whether that image is
// its parent or a sibling. Over spans (20, 20) to (120, 60), inside the face, while Beside starts
// at x 300, past the face's right edge at 210.
TEST(KulinerButtonTypographyTest, MatchesTextsOverAnImageDrawnWithTheButtonSprite) {
    kvtest::KitScene kit;
    kvtest::ThemeFixture f;
    // A row whose button face is a sibling image, with a caption over it and one beside it.
    GameObject& row = PhoneScreen::Box("Row", kit.safe(), 100, 100, 600, 100).gameObject();
    Image& face = ImageNamed("Face", row);  // (10, 10) to (210, 90) in the row
    face.sprite = f.theme.button->sprite;
    engine::Text& over = PhoneScreen::Label("Over", row, "Beli", 20, {0, 0, 0, 1}, 20, 20, 100, 40);
    engine::Text& beside =
        PhoneScreen::Label("Beside", row, "Harga", 20, {0, 0, 0, 1}, 300, 20, 100, 40);
    Image& shown = ImageNamed("Shown", row);
    // The override is what gets drawn, so it has to count as the button sprite even though the
    // image's own sprite is unset.
    shown.overrideSprite = f.theme.button->sprite;
    // Both images start in the same box. Left there, this one would lie under Over as well, and
    // Over would go on matching after the face below it is ruled out.
    shown.rectTransform()->SetAnchoredPosition({400, -500});
    engine::Text& onOverride =
        PhoneScreen::Label("On", shown.gameObject(), "Ok", 20, {0, 0, 0, 1}, 0, 0, 10, 10);
    engine::Text& outsideCanvas =
        PhoneScreen::Label("Far", kit.safe(), "Far", 20, {0, 0, 0, 1}, 1200, 700, 50, 20);

    // The faces found once for a pass answer as the walk over every ancestor's children does.
    const struct {
        engine::Text* text;
        bool matches;
    } cases[] = {{&over, true}, {&beside, false}, {&onOverride, true}, {&outsideCanvas, false}};
    {
        // Matches is asked with and without the prepared faces, since the shortcut may save time
        // but must not change an answer.
        const kv::KulinerButtonTypography::Faces faces(kit.root(), &f.theme);
        for (const auto& c : cases) {
            EXPECT_EQ(kv::KulinerButtonTypography::Matches(c.text, &f.theme), c.matches)
                << c.text->gameObject().name();
            EXPECT_EQ(kv::KulinerButtonTypography::Matches(c.text, &f.theme, &faces), c.matches)
                << c.text->gameObject().name() << " with the faces";
        }
        // Faces found for another theme are not taken for this one's.
        kvtest::ThemeFixture other;
        const kv::KulinerButtonTypography::Faces foreign(kit.root(), &other.theme);
        // Faces belonging to another theme must not turn a true match into a miss, so Matches has
        // to reach its answer without them.
        EXPECT_TRUE(kv::KulinerButtonTypography::Matches(&over, &f.theme, &foreign));
    }
    EXPECT_FALSE(kv::KulinerButtonTypography::Matches(nullptr, &f.theme));
    EXPECT_FALSE(kv::KulinerButtonTypography::Matches(&over, nullptr));
    face.gameObject().AddComponent<engine::Button>();  // a button face of its own does not count
    EXPECT_FALSE(kv::KulinerButtonTypography::Matches(&over, &f.theme));
    // The faces are gathered again because the face has gained a Button since the first set was
    // made; a set describes the tree as it stood when it was built.
    const kv::KulinerButtonTypography::Faces refound(kit.root(), &f.theme);
    EXPECT_FALSE(kv::KulinerButtonTypography::Matches(&over, &f.theme, &refound));

    // Just the label on the override image is left to change: Over no longer matches, and the
    // other two never did. The second call returns 0 because the count is of texts changed, not of
    // texts matched.
    EXPECT_EQ(kv::KulinerButtonTypography::Apply(kit.root(), true, &f.theme), 1);
    EXPECT_EQ(onOverride.font, f.buttonFont.get());
    EXPECT_EQ(kv::KulinerButtonTypography::Apply(kit.root(), true, &f.theme), 0);

    // Without a button font there is nothing to apply, so even a text on a button face stops
    // matching.
    f.theme.buttonFont = {};
    EXPECT_FALSE(kv::KulinerButtonTypography::Matches(&onOverride, &f.theme));
}

// A window takes the theme because its builder marked it: a name that once passed (or failed)
// a name test decides nothing.
// Handed to the steps of a scene built over frames, the passes leave a window as they do run
// at once, and what the window does after them sees them done.
TEST(SharedPanelThemeTest, PassesInStepsLeaveTheWindowAsPassesAtOnce) {
    // What one build leaves behind: fonts, inks and sprites in tree order for comparing the two
    // runs, whether the follow-up saw themed colours, and how many frames passed before the scene
    // became active.
    struct Look {
        std::vector<const engine::FontProvider*> fonts;
        std::vector<engine::Color> inks;
        std::vector<const engine::Sprite*> sprites;
        bool thenSawTheTheme = false;
        int frames = 0;
    };
    kvtest::ThemeFixture f;  // one theme, so both windows draw with the same fonts and sprites
    auto build = [&f](bool spread) {
        kvtest::KitScene kit;
        // Neither Mark nor PrepareInSteps is given a theme, so it is published as the shared one
        // before the scene is built.
        kv::WartegReferenceTheme::SetShared(std::make_shared<kv::WartegReferenceTheme>(f.theme));
        Look look;
        // Declared outside the scene builder because the follow-up callback reads it by reference,
        // possibly frames after the builder has returned.
        engine::Text* caption = nullptr;
        kit.eng().scenes().RegisterScene("Window", [&](engine::Scene&) {
            GameObject& root = kvtest::KitScene::MakeScreen("Window", 5).gameObject();
            Image& panel = ImageNamed("Card Panel", root, false, kv::WindowStyle::Panel);
            Image& face = ImageNamed("Beli", panel.gameObject(), true, kv::WindowStyle::Button);
            caption = &PhoneScreen::Label("Label", face.gameObject(), "Beli", 20, {1, 1, 1, 1}, 0,
                                          0, 200, 80);
            PhoneScreen::Label("Body", panel.gameObject(), "Harga", 20, {1, 1, 1, 1}, 0, 0, 100,
                               40);
            kv::SharedPanelTheme::Mark(root);
            kv::SharedPanelTheme::PrepareInSteps(root, [&look, &caption] {
                // The caption was made white, so any other colour shows that the theme had already
                // reached it when the callback ran.
                look.thenSawTheTheme = caption->color != engine::Color{1, 1, 1, 1};
            });
        });
        kit.eng().scenes().SetSpreadsBuilds(spread);
        kit.eng().scenes().LoadScene("Window");
        // The limit of 20 frames ends the loop if the window never becomes active. A build that is
        // not spread finishes inside LoadScene, so the loop body does not run and frames stays 0.
        while (kit.eng().scenes().activeScene()->name() != "Window" && look.frames < 20) {
            kit.eng().Step(1.0 / 60);
            ++look.frames;
        }
        GameObject* window = kit.eng().scenes().Find("Window");
        EXPECT_NE(window, nullptr);
        // A plain check is needed because fatal assertions work only in functions returning void,
        // and this lambda returns a Look.
        if (window != nullptr) {
            for (engine::Text* t : window->GetComponentsInChildren<engine::Text>(true)) {
                look.fonts.push_back(t->font);
                look.inks.push_back(t->color);
            }
            for (Image* i : window->GetComponentsInChildren<Image>(true))
                look.sprites.push_back(i->sprite.get());
        }
        kv::WartegReferenceTheme::SetShared(nullptr);
        return look;
    };
    const Look whole = build(false);
    const Look spread = build(true);
    EXPECT_EQ(whole.frames, 0);
    EXPECT_GT(spread.frames, 4) << "a pass a frame";
    EXPECT_TRUE(whole.thenSawTheTheme);
    EXPECT_TRUE(spread.thenSawTheTheme);
    EXPECT_EQ(spread.fonts, whole.fonts);
    EXPECT_EQ(spread.inks, whole.inks);
    EXPECT_EQ(spread.sprites, whole.sprites);
}

// The same name appears both marked and unmarked with opposite answers, so eligibility can rest on
// nothing but the mark.
TEST(SharedPanelThemeTest, EligibleRootsAreTheMarkedOnes) {
    struct Case {
        const char* name;
        bool marked;
    };
    const Case cases[] = {
        {"Kelontong UI", true},  {"Warteg Window", true}, {"Speech UI", true},
        {"Gameplay HUD", true},  {"Kelontong UI", false}, {"Main Canvas", false},
        {"Death Screen", false},
    };
    kvtest::KitScene kit;
    for (const Case& c : cases) {
        GameObject& g = GameObject::Create(c.name);
        if (c.marked) {
            kv::SharedPanelTheme& mark = kv::SharedPanelTheme::Mark(g);
            // Marking again returns the existing component, so code that marks a root twice does
            // not stack up duplicates.
            EXPECT_EQ(&kv::SharedPanelTheme::Mark(g), &mark) << "one mark per root";
        }
        EXPECT_EQ(kv::SharedPanelTheme::Eligible(g), c.marked) << c.name;
    }
}

TEST(WartegReferenceThemeTest, ShippedThemeReadsAndKeepsItsOwnTextsLegible) {
    kvtest::KitScene kit;
    engine::Resources::ResetRoot();
    // Clearing the shared theme makes the next Shared call load it anew instead of returning one
    // set by an earlier test.
    kv::WartegReferenceTheme::SetShared(nullptr);
    const kv::WartegReferenceTheme* theme = kv::WartegReferenceTheme::Shared();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(kv::WartegReferenceTheme::Shared(), theme);  // loaded once
    // Fatal, because the lines below dereference these optional styles.
    ASSERT_TRUE(theme->panel && theme->button && theme->receipt && theme->row);
    EXPECT_EQ(theme->panel->sprite, kv::WartegReferenceTheme::RoundedSprite());
    EXPECT_EQ(theme->panel->type, engine::ImageType::Sliced);
    EXPECT_NE(theme->receipt->sprite, theme->panel->sprite);
    EXPECT_TRUE(theme->font.set);
    EXPECT_TRUE(theme->buttonFont.set);
    // Each text colour against the styles it is drawn on.
    struct Pair {
        const char* what;
        engine::Color text;
        // A reference into the loaded theme, so the pairs may be used only while that theme is
        // still shared.
        const std::optional<kv::WartegReferenceTheme::Style>& on;
    };
    const Pair pairs[] = {
        {"body on panel", theme->bodyColor, theme->panel},
        {"title on panel", theme->titleColor, theme->panel},
        {"body on row", theme->bodyColor, theme->row},
        {"body on bill", theme->bodyColor, theme->bill},
        {"title on bill", theme->titleColor, theme->bill},
        {"button text on button", theme->buttonText, theme->button},
        {"button text on receipt", theme->buttonText, theme->receipt},
        {"button text on tab", theme->buttonText, theme->tab},
        {"button text on plus", theme->buttonText, theme->plus},
        {"button text on minus", theme->buttonText, theme->minus},
        {"button text on row", theme->buttonText, theme->row},
    };
    for (const Pair& p : pairs) {
        // Bill, tab, plus and minus were not covered by the assertion above, so each style is
        // checked before its colour is read.
        ASSERT_TRUE(p.on.has_value()) << p.what;
        // A style's colour may be translucent, so it is first laid over the base colour; contrast
        // is then measured against what the eye would see.
        const engine::Color face = kv::UITextContrast::Over(p.on->color, kv::UITextContrast::Base);
        EXPECT_GE(kv::UITextContrast::Ratio(p.text, face), kv::UITextContrast::MinimumRatio)
            << p.what;
    }
    // Drops the loaded theme so that later tests do not inherit it. The theme pointer and the
    // pairs must not be used after this.
    kv::WartegReferenceTheme::SetShared(nullptr);
}

}  // namespace
