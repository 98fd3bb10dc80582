#pragma once
// The button font pass: texts that sit on an image drawn with the theme's button sprite take
// the theme's button font.

#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Affine2.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kv {

class WartegReferenceTheme;

class KulinerButtonTypography {
public:
    // The images of one hierarchy drawn with the theme's button sprite that are no buttons
    // themselves, by parent. A pass over a window finds them once, so that each text asks
    // only its ancestors' faces instead of every child of every ancestor: a shop list has
    // hundreds of rows and the walk per text made the window's build quadratic. Each face's
    // rectangle and its way back from the world are worked out once too. Valid while no image
    // of the hierarchy changes its sprite, moves or is added.
    class Faces {
    public:
        struct Face {
            engine::Rect rect;
            engine::Affine2 fromWorld;
            bool Covers(engine::Vec2 world) const;
        };

        Faces(const engine::GameObject& within, const WartegReferenceTheme* reference);
        const std::vector<Face>& Under(const engine::GameObject& parent) const;
        const engine::Sprite* sprite() const { return sprite_.get(); }

    private:
        void Gather(const engine::GameObject& object);

        engine::SpritePtr sprite_;
        std::unordered_map<const engine::GameObject*, std::vector<Face>> byParent_;
    };

    // Whether the text sits on a button drawn with the theme's button sprite: on its own object
    // or an ancestor, or over a sibling-level image of one (searching up to its canvas).
    // `faces`, found for the same theme over the text's hierarchy, spares the search of every
    // ancestor's children.
    static bool Matches(const engine::Text* text, const WartegReferenceTheme* reference,
                        const Faces* faces = nullptr);
    // Gives every matching text outside speech bubbles the button font; returns the number of
    // texts changed.
    static int Apply(engine::GameObject& root, bool includeInactive = true);
    static int Apply(engine::GameObject& root, bool includeInactive,
                     const WartegReferenceTheme* theme);
};

}  // namespace kv
