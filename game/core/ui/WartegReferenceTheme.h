#pragma once
// The shared look of the game's windows: the image styles a window's builder hands its images
// (StyledImage), the body and button fonts, text colours and button tints. Kept as the record
// "ui/WartegReferenceTheme" (JSON); sprite names resolve through the resource store, and the
// name "Phone UI Corners" means the kit's own rounded-corner sprite.
//
// Apply(root) styles every image and text of a window built in code; run it where the window
// is built (see SharedPanelTheme::Prepare).

#include <memory>
#include <optional>
#include <string>

#include "engine/base/JsonValue.h"
#include "engine/base/Math.h"
#include "engine/render/Color.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/core/ui/KulinerButtonTypography.h"
#include "game/core/ui/WindowStyle.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace kv {

// A font of the theme: set or not, and which face (none: the built-in UI font).
struct ThemeFont {
    bool set = false;
    std::shared_ptr<const engine::FontProvider> owned;  // a face loaded for the theme

    const engine::FontProvider* face() const { return owned.get(); }
};

class WartegReferenceTheme {
public:
    static constexpr const char* ResourcePath = "ui/WartegReferenceTheme";
    static constexpr const char* RoundedSpriteName = "Phone UI Corners";

    struct Style {
        engine::SpritePtr sprite;
        engine::Color color = engine::Color::White();
        engine::ImageType type = engine::ImageType::Simple;
        float ppu = 1.0f;  // the image's pixels-per-unit multiplier
        bool preserveAspect = false;
        bool fillCenter = true;
        engine::Vec2 size;

        // Copies the look onto the image; with `resize`, an image whose anchors coincide also
        // takes the size.
        void Apply(engine::Image& image, bool resize) const;
        void Capture(const engine::Image& image);
    };

    std::optional<Style> panel, receipt, button, close, plus, minus, row, bill, tab;
    ThemeFont font;
    ThemeFont buttonFont;
    engine::Color bodyColor = engine::Color::Black();
    engine::Color titleColor = engine::Color::Black();
    engine::Color buttonText = engine::Color::Black();
    int titleSize = 0, bodySize = 0, buttonSize = 0;
    engine::ColorBlock buttonColors;

    // Styles every image below `root` (inactive ones included) by the style its builder handed
    // it, then every text; returns the number of images styled.
    int Apply(engine::GameObject& root) const;
    static bool Protected(const engine::Transform&) { return false; }

    // The running engine's theme, loaded from the resource store on first use and kept on a
    // persistent object (null when missing or without a running engine).
    static const WartegReferenceTheme* Shared();
    // Puts a theme in place of the stored one (tools and tests; the caller lets go of it
    // before its texture store goes). nullptr: load the stored one again on the next use.
    static void SetShared(std::shared_ptr<const WartegReferenceTheme> theme);
    // A theme from its JSON record; sprites and fonts are resolved by name.
    static std::shared_ptr<WartegReferenceTheme> FromJson(const engine::JsonValue& value);
    // The kit's rounded sprite, shared by every theme while one holds it.
    static engine::SpritePtr RoundedSprite();

    // The style handed to an image (null: the image keeps its look: none was handed, the theme
    // has no such style, the image is invisible or carries a mask or a scroll view).
    const Style* StyleFor(const engine::Image& image) const;
    const std::optional<Style>& Slot(WindowStyle style) const;

private:
    void ApplyText(engine::Text& text, const KulinerButtonTypography::Faces& faces) const;
    bool InsideReceipt(const engine::Text& text) const;
};

}  // namespace kv
