#pragma once
// The contrast pass: every text of a canvas is compared with the colour drawn behind its
// centre, and a text that reads below a contrast ratio of 4.5 (WCAG 2) is recoloured dark ink
// or light paper (reddish and greenish texts keep their hue when a strong enough red or green
// exists).

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
class Canvas;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kv {

class UITextContrast {
public:
    static constexpr float MinimumRatio = 4.5f;
    static constexpr engine::Color Ink{0.055f, 0.075f, 0.065f, 1};
    static constexpr engine::Color Paper{1, 0.98f, 0.91f, 1};
    // What lies behind a canvas with nothing drawn under a text.
    static constexpr engine::Color Base{0.08f, 0.10f, 0.09f, 1};

    // Drawing order of the objects below a canvas (parents before children).
    using Order = std::unordered_map<const engine::GameObject*, int>;

    // Number of texts recoloured; 0 for a missing canvas.
    static int Apply(engine::Canvas* canvas, bool includeInactive);

    static float Luminance(engine::Color c);
    static float Ratio(engine::Color a, engine::Color b);
    static engine::Color Over(engine::Color top, engine::Color bottom);
    static engine::Color Background(const engine::Text& text,
                                    const std::vector<engine::Image*>& images, const Order& order);
    static bool Fix(engine::Text* text, engine::Color background);

    // The average colour of the middle of a sprite (white without one), kept per sprite.
    static engine::Color Surface(const engine::SpritePtr& sprite);
    // How a texture's pixels are read back (default: the copies of a MemoryTextureStore);
    // nullptr restores the default. Clears the kept averages.
    using TextureReader = std::function<bool(const engine::Texture&, engine::PixelImage&)>;
    static void SetTextureReader(TextureReader reader);
    static void ClearSurfaces();

    // The order and images of a canvas as the pass sees them.
    static Order OrderOf(engine::GameObject& canvasObject);
};

}  // namespace kv
