/*
 * Finds the colour behind each text of a canvas and replaces text colours that stand out too
 * little from it. Apply numbers the objects in tree order, reduces the images to layers, blends
 * those under a text's centre from the bottom up, and passes the result to Fix. Average sprite
 * colours are kept in one static cache shared by all calls, which ClearSurfaces and
 * SetTextureReader empty.
 */
#include "game/core/ui/UITextContrast.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MemoryTextureStore.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kv {

namespace {

using engine::Color;

// The weak keys do not keep sprites alive. They are ordered by owner, not by address, so a new
// sprite at a freed address is never taken for the old one.
struct SurfaceCache {
    std::map<std::weak_ptr<const engine::Sprite>, Color, std::owner_less<>> surfaces;
    UITextContrast::TextureReader reader;
};

SurfaceCache& Cache() {
    static SurfaceCache cache;
    return cache;
}

// False when another kind of store is in use or the texture has no copy there; Surface then
// settles for white.
bool ReadFromMemoryStore(const engine::Texture& texture, engine::PixelImage& out) {
    auto* store = dynamic_cast<engine::MemoryTextureStore*>(&engine::Textures());
    if (store == nullptr)
        return false;
    const engine::PixelImage* image = store->Find(texture.Id());
    if (image == nullptr)
        return false;
    out = *image;
    return true;
}

// Undoes the sRGB curve, since luminance has to be summed in linear light: 0.5 becomes about
// 0.214.
float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// Pixel centres lie at halves, so x = 3.0 mixes columns 2 and 3 equally. Neighbours outside the
// image are clamped to its edge. The image must not be empty, or the clamp bounds would cross.
Color Bilinear(const engine::PixelImage& image, float x, float y) {
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int px, int py) {
        px = std::clamp(px, 0, image.Width() - 1);
        py = std::clamp(py, 0, image.Height() - 1);
        return engine::ToColor(image.At(px, py));
    };
    const Color low = engine::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    const Color high = engine::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return engine::Lerp(low, high, ty);
}

Color Average(const engine::Sprite& sprite, const engine::PixelImage& image) {
    // A 5 by 5 grid over the middle of the sprite, so borders and rounded corners do not tint the
    // average. On a rectangle 100 wide that starts at 0, the columns are 35, 42.5, 50, 57.5 and
    // 65.
    static constexpr float kSteps[5] = {0.35f, 0.425f, 0.5f, 0.575f, 0.65f};
    const engine::Rect r = sprite.TextureRect();
    Color sum = Color::Clear();
    for (float fy : kSteps) {
        for (float fx : kSteps)
            sum = sum + Bilinear(image, r.x + fx * r.width, r.y + fy * r.height);
    }
    return sum * (1.0f / 25.0f);
}

float WorldArea(const engine::RectTransform& rect) {
    const engine::Rect r = rect.rect();
    // The determinant is the factor by which the transform scales areas; it is negative for a
    // mirrored element, hence the absolute value.
    return std::fabs(rect.LocalToWorld().Determinant()) * r.width * r.height;
}

// The image counts for the text although it is hidden: the text is inside it, or inside the
// hidden object that hides it (a closed window's own background).
bool CountsWhileHidden(const engine::GameObject& image, const engine::GameObject& text) {
    if (text.IsChildOf(image))
        return true;
    // Climbs to the nearest object that is itself switched off. A text outside that object can be
    // visible while the image is not, so the image must not count for it.
    for (const engine::GameObject* o = &image; o != nullptr; o = o->parent()) {
        if (!o->activeSelf())
            return text.IsChildOf(*o);
    }
    return false;
}

}  // namespace

// Ignores alpha, so a translucent colour has to go through Over first, as Fix does.
float UITextContrast::Luminance(Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float UITextContrast::Ratio(Color a, Color b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The bottom is taken as opaque whatever its alpha, and so is the result.
Color UITextContrast::Over(Color top, Color bottom) {
    const float a = top.a;
    return {top.r * a + bottom.r * (1 - a), top.g * a + bottom.g * (1 - a),
            top.b * a + bottom.b * (1 - a), 1};
}

void UITextContrast::SetTextureReader(TextureReader reader) {
    Cache().reader = std::move(reader);
    ClearSurfaces();
}

void UITextContrast::ClearSurfaces() {
    Cache().surfaces.clear();
}

Color UITextContrast::Surface(const engine::SpritePtr& sprite) {
    if (!sprite)
        return Color::White();
    SurfaceCache& cache = Cache();
    if (auto it = cache.surfaces.find(sprite); it != cache.surfaces.end())
        return it->second;
    Color average = Color::White();
    engine::PixelImage pixels;
    const engine::TexturePtr& texture = sprite->GetTexture();
    const bool read = texture && (cache.reader ? cache.reader(*texture, pixels)
                                               : ReadFromMemoryStore(*texture, pixels));
    if (read && !pixels.Empty())
        average = Average(*sprite, pixels);
    // A failed read is kept as white too, so that sprite stays white until the surfaces are
    // cleared.
    cache.surfaces.emplace(sprite, average);
    return average;
}

// The keys are plain pointers and the numbers describe the tree as it is now; build a new order
// after objects are added, moved or destroyed.
UITextContrast::Order UITextContrast::OrderOf(engine::GameObject& canvasObject) {
    Order order;
    int next = 0;
    canvasObject.ForEachInTree([&](engine::GameObject& o) { order.emplace(&o, next++); });
    return order;
}

namespace {

// What the background test needs of one image, worked out once per pass.
struct Layer {
    const engine::Image* image;
    const engine::Canvas* canvas;
    // Takes a world point into the image's own space, where the rectangle test also holds for
    // rotated or scaled images.
    engine::Affine2 toLocal;
    engine::Rect rect;
    float area;
    int index;
};

std::vector<Layer> LayersOf(const std::vector<engine::Image*>& images,
                            const UITextContrast::Order& order) {
    std::vector<Layer> layers;
    layers.reserve(images.size());
    for (const engine::Image* image : images) {
        if (image == nullptr)
            continue;
        const engine::RectTransform* rect = image->rectTransform();
        const auto at = order.find(&image->gameObject());
        if (rect == nullptr || at == order.end())
            continue;
        Layer layer{image,
                    image->gameObject().GetComponentInParent<engine::Canvas>(true),
                    {},
                    rect->rect(),
                    WorldArea(*rect),
                    at->second};
        // A transform without an inverse, such as a scale of zero, flattens the image, so it can
        // cover no point.
        if (!rect->LocalToWorld().Invert(layer.toLocal))
            continue;
        layers.push_back(layer);
    }
    return layers;
}

// `inTreeOrder`: the layers come in the order of the tree, so none after the first one drawn
// above the text can lie under it.
Color BackgroundOver(const engine::Text& text, const std::vector<Layer>& layers,
                     const UITextContrast::Order& order, bool inTreeOrder) {
    Color colour = UITextContrast::Base;
    const engine::GameObject& textObject = text.gameObject();
    const auto self = order.find(&textObject);
    const engine::RectTransform* textRect = text.rectTransform();
    if (self == order.end() || textRect == nullptr)
        return colour;
    // This one point stands for the whole text: an image that covers only its edges is not seen.
    const engine::Vec2 c = textRect->TransformPoint(textRect->rect().center());
    const float textArea = WorldArea(*textRect);
    const engine::Canvas* canvas = textObject.GetComponentInParent<engine::Canvas>(true);
    for (const Layer& layer : layers) {
        if (layer.index > self->second) {
            if (inTreeOrder)
                break;
            continue;
        }
        const engine::Image& image = *layer.image;
        if (!image.enabled() || image.color.a < 0.01f)
            continue;
        // An image under a different nearest canvas is left out, even where it overlaps the text.
        if (layer.canvas != canvas || !layer.rect.ContainsHalfOpen(layer.toLocal.Apply(c)))
            continue;
        const engine::GameObject& object = image.gameObject();
        if (!object.activeInHierarchy() && !CountsWhileHidden(object, textObject))
            continue;
        // A small image is no backdrop for the whole text unless the text sits inside it. For a
        // text of 200x40 (area 8000), a 48x48 icon (2304) is below half and is skipped.
        if (layer.area < 0.5f * textArea && !textObject.IsChildOf(object))
            continue;
        const Color s = UITextContrast::Surface(image.sprite);
        // Sprite and tint both thin the layer: alphas of 0.5 and 0.8 cover 0.4, leaving 0.6 of the
        // colour gathered so far.
        const float v = s.a * image.color.a;
        if (v <= 0.01f)
            continue;
        const Color top = s * image.color;
        colour = {top.r * v + colour.r * (1 - v), top.g * v + colour.g * (1 - v),
                  top.b * v + colour.b * (1 - v), 1};
    }
    colour.a = 1;
    return colour;
}

}  // namespace

Color UITextContrast::Background(const engine::Text& text,
                                 const std::vector<engine::Image*>& images, const Order& order) {
    // The caller's images may come in any order, so a later one can still lie under the text and
    // the search must not stop early. Blending follows the list, so lower images should come
    // first.
    return BackgroundOver(text, LayersOf(images, order), order, false);
}

bool UITextContrast::Fix(engine::Text* text, Color background) {
    if (text == nullptr || !text->enabled() || text->color.a <= 0.01f)
        return false;
    const Color own = text->color;
    // The text is judged as it appears, blended over its background, so a strong colour with a low
    // alpha can fail.
    if (Ratio(Over(own, background), background) >= MinimumRatio)
        return false;
    // The better of the two is the fallback, which stays if no hue below is strong enough.
    Color chosen = Ratio(Ink, background) > Ratio(Paper, background) ? Ink : Paper;
    const bool light = Luminance(background) > 0.35f;
    auto tryHue = [&](Color onLight, Color onDark) {
        const Color hue = light ? onLight : onDark;
        if (Ratio(hue, background) >= MinimumRatio)
            chosen = hue;
    };
    // Red has to lead both other channels: (0.8, 0.2, 0.2) passes, while a yellow such as (1, 0.8,
    // 0.1) fails here and in the green test, and gets ink or paper.
    if (own.r > 1.5f * own.b && own.r > 1.7f * own.g) {
        tryHue({0.58f, 0.025f, 0.025f, 1}, {1, 0.5f, 0.46f, 1});
    } else if (own.g > 1.2f * own.b && own.g > 1.3f * own.r) {
        tryHue({0.04f, 0.29f, 0.10f, 1}, {0.62f, 1, 0.62f, 1});
    }
    // The ratios above were worked out for opaque colours, so the old alpha cannot be kept.
    text->color = chosen.WithAlpha(1);
    text->SetVerticesDirty();
    return true;
}

int UITextContrast::Apply(engine::Canvas* canvas, bool includeInactive) {
    if (canvas == nullptr)
        return 0;
    engine::GameObject& root = canvas->gameObject();
    const Order order = OrderOf(root);
    std::vector<engine::Image*> images;
    // Hidden images are gathered even when hidden texts are not; BackgroundOver decides which of
    // them count.
    root.GetComponentsInChildren(images, true);
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, includeInactive);
    const std::vector<Layer> layers = LayersOf(images, order);
    int recoloured = 0;
    for (engine::Text* text : texts) {
        if (text->gameObject().GetComponentInParent<engine::Canvas>(true) != canvas)
            continue;
        // The early stop relies on the images being listed in the same tree order that OrderOf
        // numbered.
        if (Fix(text, BackgroundOver(*text, layers, order, true)))
            ++recoloured;
    }
    return recoloured;
}

}  // namespace kv
