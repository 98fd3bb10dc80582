#pragma once
// The button font pass: texts that sit on an image drawn with the theme's button sprite take
// the theme's button font.

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kv {

class WartegReferenceTheme;

class KulinerButtonTypography {
public:
    // Whether the text sits on a button drawn with the theme's button sprite: on its own object
    // or an ancestor, or over a sibling-level image of one (searching up to its canvas).
    static bool Matches(const engine::Text* text, const WartegReferenceTheme* reference);
    // Gives every matching text outside speech bubbles the button font; returns the number of
    // texts changed.
    static int Apply(engine::GameObject& root, bool includeInactive = true);
    static int Apply(engine::GameObject& root, bool includeInactive,
                     const WartegReferenceTheme* theme);
};

}  // namespace kv
