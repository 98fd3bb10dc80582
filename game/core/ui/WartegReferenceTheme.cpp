/*
 * Reads image styles, fonts and text colours from JSON and puts them on the objects of a window.
 * Shared supplies the theme in use: one given to SetShared wins, otherwise the resource is loaded
 * on demand while the application plays and is held by an object that outlives scene changes.
 * Apply restyles the marked images first and the texts after them, because the text colours depend
 * on sprites set in the first step. A style absent from the JSON leaves its images as they were.
 */
#include "game/core/ui/WartegReferenceTheme.h"

#include <vector>

#include "engine/base/Json.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/core/ui/KulinerButtonTypography.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/StyledImage.h"
#include "game/core/ui/StyledText.h"
#include "game/core/ui/UIContentFit.h"

namespace kv {

namespace {

// ResolveSprite serves this name from code before it turns to the resources, so a resource of the
// same name would not be reached.
constexpr const char* kPaperSpriteName = "Phone UI Paper";

// Holds the run's theme in the persistent scene, so that its textures go with the engine,
// before the backend's texture store does.
class ThemeHolder : public engine::Component {
public:
    // Empty until Shared has read the resource, and again after SetShared.
    std::shared_ptr<const WartegReferenceTheme> theme;
};

struct SharedTheme {
    engine::Ref<ThemeHolder> holder;
    std::shared_ptr<const WartegReferenceTheme> fixed;  // set by SetShared: never reloaded
};

SharedTheme& Theme() {
    static SharedTheme shared;
    return shared;
}

// The rounded sprite is made a second time over the same texture, now with a slice border on all
// four sides, so the corners keep their shape when the image is stretched.
engine::SpritePtr NewRoundedSprite(const char* name) {
    engine::TexturePtr texture;
    engine::SpritePtr rounded = PhoneScreen::CreateRoundedSprite(texture);
    const float b = PhoneScreen::CornerSliceBorder;
    return engine::Sprite::Create(texture, rounded->TextureRect(), rounded->Pivot(),
                                  rounded->PixelsPerUnit(), {b, b, b, b}, name);
}

// Kept only while someone uses the sprite, so no texture outlives the store that made it.
engine::SpritePtr CachedRounded(std::weak_ptr<engine::Sprite>& cache, const char* name) {
    // Empty on the first call and after the last user let go; the sprite is then built again. The
    // caller has to hold the result, since the cache does not.
    engine::SpritePtr sprite = cache.lock();
    if (!sprite) {
        sprite = NewRoundedSprite(name);
        cache = sprite;
    }
    return sprite;
}

// Same shape as RoundedSprite but a separate object. InsideReceipt compares sprites by pointer, so
// a receipt with this sprite is told apart from a panel with the other.
engine::SpritePtr PaperSprite() {
    static std::weak_ptr<engine::Sprite> cache;
    return CachedRounded(cache, kPaperSpriteName);
}

// An empty name means no sprite and gives no warning. An unknown name is logged and also gives
// null, and the style that asked for it still applies its colour and other settings.
engine::SpritePtr ResolveSprite(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (name == WartegReferenceTheme::RoundedSpriteName)
        return WartegReferenceTheme::RoundedSprite();
    if (name == kPaperSpriteName)
        return PaperSprite();
    engine::SpritePtr sprite = engine::Resources::Load<engine::Sprite>(name);
    if (!sprite)
        engine::Log::Warning("Theme sprite '" + name + "' was not found");
    return sprite;
}

// Has three outcomes: no name leaves `set` false, so texts keep their font; "builtin" sets it with
// `owned` empty; another name sets it only if the font loads. ApplyText tests `set` before it
// touches a text.
ThemeFont ResolveFont(const engine::Json& json, std::string_view key) {
    std::string name;
    engine::ReadKey(json, key, name);
    ThemeFont font;
    if (name.empty())
        return font;
    if (name == "builtin") {
        font.set = true;
        return font;
    }
    font.owned = engine::Resources::Load<engine::FontProvider>(name);
    font.set = font.owned != nullptr;
    if (!font.set)
        engine::Log::Warning("Theme font '" + name + "' was not found");
    return font;
}

// A missing key keeps the value already in `out`, which is how defaults survive. A key that holds
// something other than an object, null included, throws and ends the reading of the whole theme.
void ReadColor(const engine::Json& json, std::string_view key, engine::Color& out) {
    if (!json.is_object() || !json.contains(key))
        return;
    const engine::Json& c = json.at(std::string(key));
    if (!c.is_object())
        throw engine::JsonShapeError(std::string(key) + ": expected a colour");
    engine::ReadKey(c, "r", out.r);
    engine::ReadKey(c, "g", out.g);
    engine::ReadKey(c, "b", out.b);
    engine::ReadKey(c, "a", out.a);
}

std::optional<WartegReferenceTheme::Style> ReadStyle(const engine::Json& json,
                                                     std::string_view key) {
    // Null counts as absent here, unlike in ReadColor, so a style can be switched off in the JSON
    // without removing its key.
    if (!json.contains(key) || json.at(std::string(key)).is_null())
        return std::nullopt;
    const engine::Json& j = json.at(std::string(key));
    WartegReferenceTheme::Style style;
    std::string sprite;
    engine::ReadKey(j, "sprite", sprite);
    style.sprite = ResolveSprite(sprite);
    ReadColor(j, "color", style.color);
    engine::ReadKey(j, "type", style.type);
    engine::ReadKey(j, "ppu", style.ppu);
    engine::ReadKey(j, "preserveAspect", style.preserveAspect);
    engine::ReadKey(j, "fillCenter", style.fillCenter);
    // Takes effect only when Style::Apply is called with `resize`, which the theme pass does not
    // do.
    engine::ReadKey(j, "size", style.size);
    return style;
}

// Colours missing from the JSON keep the defaults of a new ColorBlock.
engine::ColorBlock ReadColorBlock(const engine::Json& json) {
    engine::ColorBlock block;
    ReadColor(json, "normalColor", block.normalColor);
    ReadColor(json, "highlightedColor", block.highlightedColor);
    ReadColor(json, "pressedColor", block.pressedColor);
    ReadColor(json, "selectedColor", block.selectedColor);
    ReadColor(json, "disabledColor", block.disabledColor);
    engine::ReadKey(json, "colorMultiplier", block.colorMultiplier);
    engine::ReadKey(json, "fadeDuration", block.fadeDuration);
    return block;
}

bool CarriesMaskOrScroll(const engine::GameObject& object) {
    return object.GetComponent<engine::Mask>() != nullptr ||
           object.GetComponent<engine::RectMask>() != nullptr ||
           object.GetComponent<engine::ScrollRect>() != nullptr;
}

}  // namespace

// --- styles -------------------------------------------------------------------------------------

void WartegReferenceTheme::Style::Apply(engine::Image& image, bool resize) const {
    // The whole look is replaced, not merged: a style without a sprite also removes the one the
    // image had.
    image.sprite = sprite;
    image.color = color;
    image.type = type;
    image.pixelsPerUnitMultiplier = ppu;
    image.preserveAspect = preserveAspect;
    image.fillCenter = fillCenter;
    image.SetVerticesDirty();
    if (!resize)
        return;
    // With stretched anchors the size delta is added to the parent's span instead of being the
    // size. In a parent 800 wide, a delta of 200 would make the image 1000 wide, so such an image
    // keeps its size.
    engine::RectTransform* rect = image.rectTransform();
    if (rect != nullptr && rect->anchorMin() == rect->anchorMax())
        rect->SetSizeDelta(size);
}

// The reverse of Apply, except that the size is the resolved rectangle and not the size delta, so
// it is also meaningful for a stretched image. It is zero without a rectangle.
void WartegReferenceTheme::Style::Capture(const engine::Image& image) {
    sprite = image.sprite;
    color = image.color;
    type = image.type;
    ppu = image.pixelsPerUnitMultiplier;
    preserveAspect = image.preserveAspect;
    fillCenter = image.fillCenter;
    const engine::RectTransform* rect = image.rectTransform();
    size = rect != nullptr ? rect->rect().size() : engine::Vec2{};
}

// --- the record ---------------------------------------------------------------------------------

engine::SpritePtr WartegReferenceTheme::RoundedSprite() {
    static std::weak_ptr<engine::Sprite> cache;
    return CachedRounded(cache, RoundedSpriteName);
}

// Fills a fresh theme and lets exceptions through, so the caller gets a complete theme or none,
// and the theme in use is not touched by a failed read.
std::shared_ptr<WartegReferenceTheme> WartegReferenceTheme::FromJson(
    const engine::JsonValue& value) {
    const engine::Json& json = engine::JsonOf(value);
    auto theme = std::make_shared<WartegReferenceTheme>();
    theme->panel = ReadStyle(json, "panel");
    theme->receipt = ReadStyle(json, "receipt");
    theme->button = ReadStyle(json, "button");
    theme->close = ReadStyle(json, "close");
    theme->plus = ReadStyle(json, "plus");
    theme->minus = ReadStyle(json, "minus");
    theme->row = ReadStyle(json, "row");
    theme->bill = ReadStyle(json, "bill");
    theme->tab = ReadStyle(json, "tab");
    theme->font = ResolveFont(json, "font");
    theme->buttonFont = ResolveFont(json, "buttonFont");
    ReadColor(json, "bodyColor", theme->bodyColor);
    ReadColor(json, "titleColor", theme->titleColor);
    ReadColor(json, "buttonText", theme->buttonText);
    engine::ReadKey(json, "titleSize", theme->titleSize);
    engine::ReadKey(json, "bodySize", theme->bodySize);
    engine::ReadKey(json, "buttonSize", theme->buttonSize);
    // Without this key the buttons get the theme's initial colour block; Apply still writes it to
    // them.
    if (json.contains("buttonColors"))
        theme->buttonColors = ReadColorBlock(json.at("buttonColors"));
    return theme;
}

// The pointer is borrowed: SetShared or the end of the holder can free the theme behind it, so
// fetch it again instead of storing it. Null means no theme, either because the application is not
// playing or because the resource is missing or unreadable.
const WartegReferenceTheme* WartegReferenceTheme::Shared() {
    SharedTheme& s = Theme();
    if (s.fixed)
        return s.fixed.get();
    if (!engine::Application::isPlaying())
        return nullptr;
    // Made on the first call, and again if the holder has gone since.
    if (!s.holder) {
        engine::GameObject& object = engine::GameObject::Create("Window Theme");
        engine::DontDestroyOnLoad(object);
        s.holder = &object.AddComponent<ThemeHolder>();
    }
    ThemeHolder& holder = *s.holder;
    // A failed load leaves this empty, so the next call tries again.
    if (!holder.theme) {
        if (auto asset = engine::Resources::Load<engine::JsonAsset>(ResourcePath)) {
            try {
                holder.theme = FromJson(asset->json);
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("The window theme cannot be read: ") + e.what());
            }
        }
    }
    return holder.theme.get();
}

// Dropping the loaded theme as well means that SetShared(nullptr) returns to the resource and
// reads it afresh at the next Shared call.
void WartegReferenceTheme::SetShared(std::shared_ptr<const WartegReferenceTheme> theme) {
    SharedTheme& s = Theme();
    s.fixed = std::move(theme);
    if (ThemeHolder* holder = s.holder.get())
        holder->theme.reset();
}

// --- the theme pass -----------------------------------------------------------------------------

const std::optional<WartegReferenceTheme::Style>& WartegReferenceTheme::Slot(
    WindowStyle style) const {
    switch (style) {
        case WindowStyle::Panel:
            return panel;
        case WindowStyle::Receipt:
            return receipt;
        case WindowStyle::Bill:
            return bill;
        case WindowStyle::Row:
            return row;
        case WindowStyle::Button:
            return button;
        case WindowStyle::Close:
            return close;
        case WindowStyle::Plus:
            return plus;
        case WindowStyle::Minus:
            return minus;
        case WindowStyle::Tab:
            return tab;
    }
    // Reached for a value outside the cases above, which is treated as a panel.
    return panel;
}

// The result points into this theme's own slots. Apply relies on that when it compares addresses
// to learn which slot was picked.
const WartegReferenceTheme::Style* WartegReferenceTheme::StyleFor(
    const engine::Image& image) const {
    const engine::GameObject& object = image.gameObject();
    const StyledImage* mark = object.GetComponent<StyledImage>();
    // A mask or a scroll view keeps its own look, and so does an image drawn invisible.
    if (mark == nullptr || CarriesMaskOrScroll(object) || image.color.a == 0)
        return nullptr;
    const std::optional<Style>& pick = Slot(mark->style);
    return pick.has_value() ? &*pick : nullptr;
}

// Returns the number of images restyled; texts are not counted. Inactive objects are included, so
// a window can be themed before it is shown.
int WartegReferenceTheme::Apply(engine::GameObject& root) const {
    int count = 0;
    std::vector<engine::Image*> images;
    root.GetComponentsInChildren(images, true);
    std::vector<engine::Text*> captions;
    for (engine::Image* image : images) {
        const Style* style = StyleFor(*image);
        if (style == nullptr)
            continue;
        // No resize, so the layout of the window stays as built.
        style->Apply(*image, false);
        ++count;
        auto* b = image->gameObject().GetComponent<engine::Button>();
        if (b == nullptr)
            continue;
        // The button's state colours must tint the image that was just restyled, not a graphic
        // chosen earlier.
        b->targetGraphic = image;
        b->colors = buttonColors;
        // Compares which slot was used, not what it holds: a plus button styled exactly like a
        // minus keeps its captions. Captions are disabled, not destroyed.
        if ((close && style == &*close) || (minus && style == &*minus)) {
            captions.clear();
            b->gameObject().GetComponentsInChildren(captions, true);
            for (engine::Text* t : captions)
                t->SetEnabled(false);
        }
    }
    // Has to follow the image loop: InsideReceipt recognises a receipt by the sprite that loop has
    // put on it.
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, true);
    const KulinerButtonTypography::Faces faces(root, this);
    for (engine::Text* text : texts)
        ApplyText(*text, faces);
    return count;
}

bool WartegReferenceTheme::InsideReceipt(const engine::Text& text) const {
    // Without a receipt sprite, null would equal null and an ancestor image with no sprite would
    // pass for a receipt.
    if (!receipt || !receipt->sprite)
        return false;
    // The climb goes on above the root given to Apply, so a part themed on its own still finds the
    // receipt around it.
    for (const engine::GameObject* o = text.gameObject().parent(); o != nullptr; o = o->parent()) {
        const auto* image = o->GetComponent<engine::Image>();
        if (image != nullptr && image->sprite == receipt->sprite)
            return true;
    }
    return false;
}

// The font is settled in order: the speech font, then the button font for texts that match the
// button typography, then the theme font. OwnFont opts out of the last step only.
void WartegReferenceTheme::ApplyText(engine::Text& text,
                                     const KulinerButtonTypography::Faces& faces) const {
    const TextStyle textStyle = StyledText::Of(text);
    if (!UIContentFit::ApplySpeechFont(text)) {
        if (KulinerButtonTypography::Matches(&text, this, &faces)) {
            if (buttonFont.set)
                text.font = buttonFont.face();
        } else if (textStyle != TextStyle::OwnFont) {
            if (font.set)
                text.font = font.face();
        }
    }
    // Style, spacing and colour are set for each text, including those that kept their own font or
    // got the speech font.
    text.fontStyle = engine::FontStyleKind::Normal;
    text.lineSpacing = 1.0f;
    const bool inReceipt = InsideReceipt(text);
    const bool inButton = text.gameObject().GetComponentInParent<engine::Button>(true) != nullptr;
    text.color = inButton || inReceipt ? buttonText : bodyColor;
    // Overrides the line above: a title inside a button but outside a receipt ends with
    // titleColor, while inside a receipt it keeps buttonText.
    if (textStyle == TextStyle::Title)
        text.color = inReceipt ? buttonText : titleColor;
    text.SetVerticesDirty();
}

}  // namespace kv
