/*
 * Adjusts a built window in three stages: scroll indicators and panel frames, then texts, then
 * close buttons. Apply runs them in one call and returns a count; ApplyInSteps does the frames at
 * once and queues the texts in shares, with the close buttons after them. Most changes are guarded
 * by a check of the current state, so a window that has been through it once gains no second
 * scroll bar or fit component. A null theme skips the fonts and the close buttons.
 */
#include "game/core/ui/UIContentFit.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/core/ui/KulinerButtonTypography.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "game/core/ui/UiNameRules.h"
#include "game/core/ui/WartegReferenceTheme.h"

namespace kv {

namespace {

using namespace ui_names;

// Holds the speech-bubble test in a function-local static, empty until one is set, so it can be
// registered during static initialisation too.
std::function<bool(const engine::GameObject&)>& Probe() {
    static std::function<bool(const engine::GameObject&)> probe;
    return probe;
}

// Adds a thin vertical scroll bar and returns whether it did. A view that already has one is left
// alone, which keeps repeated passes from stacking bars.
bool AddIndicator(engine::ScrollRect& scroll, const WartegReferenceTheme* theme) {
    engine::RectTransform* content = scroll.content.get();
    engine::RectTransform* viewport = scroll.viewport.get();
    if (!scroll.vertical || scroll.verticalScrollbar() != nullptr || content == nullptr ||
        viewport == nullptr) {
        return false;
    }
    const engine::Rect view = viewport->rect();
    // Views under 300 wide or 100 high get no bar.
    if (view.width < 300 || view.height < 100)
        return false;

    engine::RectTransform& bar =
        PhoneScreen::Centered("Scroll Indicator", scroll.gameObject(), {}, {});
    bar.SetAnchors({1, 0}, {1, 1});
    bar.SetPivot({1, 0.5f});
    // The anchors span the full height, so -16 leaves 8 units free at the top and at the bottom: a
    // view 400 high gets a bar of 384.
    bar.SetSizeDelta({UIContentFit::IndicatorWidth, -16});
    bar.SetAnchoredPosition({-UIContentFit::IndicatorInset, 0});
    bar.gameObject().AddComponent<engine::Image>().color = {0.05f, 0.12f, 0.08f, 0.3f};
    engine::RectTransform& handle = PhoneScreen::Stretch("Handle", bar);
    engine::Image& handleImage = handle.gameObject().AddComponent<engine::Image>();
    if (theme != nullptr && theme->button) {
        theme->button->Apply(handleImage, false);
    } else {
        handleImage.color = {1, 0.8f, 0.25f, 1};
    }
    engine::Scrollbar& scrollbar = bar.gameObject().AddComponent<engine::Scrollbar>();
    scrollbar.direction = engine::ScrollbarDirection::BottomToTop;
    scrollbar.handleRect = &handle;
    scrollbar.targetGraphic = &handleImage;
    // Keeps the bar out of keyboard and gamepad navigation.
    scrollbar.navigation = engine::NavigationMode::None;
    scroll.SetVerticalScrollbar(&scrollbar);
    scroll.verticalScrollbarVisibility = engine::ScrollRect::ScrollbarVisibility::AutoHide;
    // Only for content stretched across its parent is offsetMax.x an inset from the right edge.
    // The bar takes 4 + 10 = 14 units there, so the content keeps at least 20 clear: an inset of 0
    // becomes -20, while -30 stays.
    if (content->anchorMin().x != content->anchorMax().x) {
        const engine::Vec2 high = content->offsetMax();
        content->SetOffsetMax({std::min(high.x, -20.0f), high.y});
    }
    return true;
}

// Picks large fixed-size images by structure first and name last. The parent has to be stretched
// while the image itself isn't, so a 700 x 400 "Shop Panel" in a full-screen root counts and a 640
// x 400 one doesn't.
bool IsPanel(const engine::Image& image) {
    const engine::RectTransform* rect = image.rectTransform();
    const engine::RectTransform* parent = rect != nullptr ? rect->parentRect() : nullptr;
    if (parent == nullptr || parent->anchorMin() == parent->anchorMax())
        return false;
    if (rect->anchorMin() != rect->anchorMax())
        return false;
    const engine::Rect r = rect->rect();
    if (r.width < 650 || r.height < 300)
        return false;
    const engine::GameObject& object = image.gameObject();
    if (object.GetComponent<engine::Button>() != nullptr)
        return false;
    // Anything inside a scroll view is scrolled content, not a window frame.
    if (object.GetComponentInParent<engine::ScrollRect>(true) != nullptr)
        return false;
    return Contains(object.name(), "Panel") || object.name() == "Card";
}

void FitPanel(engine::Image& image, const WartegReferenceTheme* theme) {
    engine::GameObject& object = image.gameObject();
    if (object.GetComponent<UIPanelSafeFit>() == nullptr)
        object.AddComponent<UIPanelSafeFit>();
    // Only an image without a sprite takes the theme's panel look; one the builder gave a sprite
    // keeps it.
    if (!image.sprite && theme != nullptr && theme->panel)
        theme->panel->Apply(image, false);
}

// Sets font and line spacing first, for disabled and empty texts as well, then turns on best fit
// if the text is too big for its rectangle. The result counts spacing and best-fit changes, not
// font changes.
int FitText(engine::Text& text, const WartegReferenceTheme* theme,
            const KulinerButtonTypography::Faces& faces) {
    int count = 0;
    if (theme != nullptr && !UIContentFit::ApplySpeechFont(text)) {
        // The button match is tested first, so a button's text takes the button font even when its
        // name starts with "Label ". Other texts with that prefix get an empty ThemeFont, and the
        // rest get the theme's font.
        const ThemeFont& wanted = KulinerButtonTypography::Matches(&text, theme, &faces)
                                      ? theme->buttonFont
                                  : StartsWith(text.gameObject().name(), "Label ") ? ThemeFont{}
                                                                                   : theme->font;
        if (wanted.set && text.font != wanted.face())
            text.font = wanted.face();
    }
    if (text.lineSpacing != 1.0f) {
        text.lineSpacing = 1.0f;
        ++count;
    }
    const engine::RectTransform* rect = text.rectTransform();
    if (!text.enabled() || text.text.empty() || rect == nullptr)
        return count;
    const engine::Rect r = rect->rect();
    // A rectangle this small has no usable size to measure against.
    if (r.width <= 1 || r.height <= 1)
        return count;
    const engine::GameObject& object = text.gameObject();
    const auto* fitter = object.GetComponent<engine::ContentSizeFitter>();
    // The fitter sizes the height to the text, so shrinking the text to the rectangle would work
    // against it.
    if (fitter != nullptr &&
        fitter->verticalFit != engine::ContentSizeFitter::FitMode::Unconstrained) {
        return count;
    }
    if (object.GetComponentInParent<engine::InputField>(true) != nullptr)
        return count;
    // One unit of slack absorbs rounding: in a rectangle 200 wide a preferred width of 201 still
    // fits, 202 doesn't.
    if (text.preferredWidth() <= r.width + 1 && text.preferredHeight() <= r.height + 1) {
        return count;
    }
    if (!text.resizeTextForBestFit) {
        text.resizeTextMaxSize = text.fontSize;
        // The lower limit never exceeds the font size: size 24 may shrink to 14, while size 12
        // gets the range 12 to 12.
        text.resizeTextMinSize = std::min(text.fontSize, 14);
        text.resizeTextForBestFit = true;
        ++count;
    }
    // Also applied to texts that already had best fit, since it needs wrapping and truncation to
    // shrink text into the rectangle.
    text.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
    text.verticalOverflow = engine::VerticalWrapMode::Truncate;
    return count;
}

// Compares in lower case and on whole words: "Close", "Shop Close" and "Close Button" match,
// "Closet" doesn't.
bool IsCloseName(const std::string& name) {
    const std::string n = Lower(name);
    return n == "close" || EndsWith(n, " close") || StartsWith(n, "close ") || n == "tutup" ||
           n == "exit";
}

// Gives the button the theme's close picture and a fixed place, and hides its texts. Sprite and
// text changes are counted; placement is reapplied on each run without counting.
int FitClose(engine::Button& button, const WartegReferenceTheme::Style& style) {
    auto* image = button.gameObject().GetComponent<engine::Image>();
    if (image == nullptr)
        return 0;
    int count = 0;
    if (image->activeSprite() != style.sprite) {
        image->sprite = style.sprite;
        // An override would be drawn instead of the sprite set above, so it is cleared.
        image->overrideSprite = nullptr;
        image->type = engine::ImageType::Simple;
        image->preserveAspect = true;
        image->pixelsPerUnitMultiplier = style.ppu;
        image->color = engine::Color::White();
        button.targetGraphic = image;
        ++count;
    }
    image->type = engine::ImageType::Simple;
    image->preserveAspect = true;
    image->SetVerticesDirty();
    engine::RectTransform& rect = *image->rectTransform();
    // With pivot and anchors all at the top right, this is a 64-unit square whose corner sits 20
    // units in from the parent's top-right corner.
    rect.SetSizeDelta({64, 64});
    rect.SetPivot({1, 1});
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetAnchoredPosition({-20, -20});
    std::vector<engine::Text*> texts;
    button.gameObject().GetComponentsInChildren(texts, true);
    for (engine::Text* t : texts) {
        // Skipping texts already hidden keeps a second run from counting them again.
        if (!t->enabled())
            continue;
        t->SetEnabled(false);
        ++count;
    }
    return count;
}

// The scroll bars' indicators and the panels' fit: what comes before the texts.
int FitFrames(engine::GameObject& root, bool includeInactive, const WartegReferenceTheme* theme) {
    int count = 0;
    std::vector<engine::ScrollRect*> scrolls;
    root.GetComponentsInChildren(scrolls, includeInactive);
    for (engine::ScrollRect* scroll : scrolls)
        count += AddIndicator(*scroll, theme) ? 1 : 0;
    std::vector<engine::Image*> images;
    root.GetComponentsInChildren(images, includeInactive);
    for (engine::Image* image : images) {
        if (IsPanel(*image))
            FitPanel(*image, theme);
    }
    return count;
}

int FitCloses(engine::GameObject& root, bool includeInactive, const WartegReferenceTheme* theme) {
    // Without a close sprite the buttons keep their own look and texts, so none loses its caption
    // with no picture to replace it.
    if (theme == nullptr || !theme->close || !theme->close->sprite)
        return 0;
    int count = 0;
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, includeInactive);
    for (engine::Button* button : buttons) {
        if (IsCloseName(button->gameObject().name()))
            count += FitClose(*button, *theme->close);
    }
    return count;
}

}  // namespace

void UIContentFit::SetSpeechBubbleProbe(std::function<bool(const engine::GameObject&)> probe) {
    Probe() = std::move(probe);
}

bool UIContentFit::ApplySpeechFont(const engine::Text& text) {
    const auto& probe = Probe();
    // Starts at the text's own object and climbs to the top, so a bubble at any depth above the
    // text is found.
    for (const engine::GameObject* o = &text.gameObject(); o != nullptr; o = o->parent()) {
        if (o->name() == "Pedestrian Speech" || o->name() == "NPC Speech Bubbles")
            return true;
        if (probe && probe(*o))
            return true;
    }
    return false;
}

int UIContentFit::Apply(engine::GameObject& root, bool includeInactive) {
    return Apply(root, includeInactive, WartegReferenceTheme::Shared());
}

int UIContentFit::Apply(engine::GameObject& root, bool includeInactive,
                        const WartegReferenceTheme* theme) {
    int count = FitFrames(root, includeInactive, theme);
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, includeInactive);
    const KulinerButtonTypography::Faces faces(root, theme);
    for (engine::Text* text : texts)
        count += FitText(*text, theme, faces);
    // Close buttons come last; their texts have been through FitText by then and are now hidden.
    return count + FitCloses(root, includeInactive, theme);
}

// The queued steps keep `theme` as a plain pointer, so it has to outlive them.
void UIContentFit::ApplyInSteps(engine::GameObject& root, bool includeInactive,
                                const WartegReferenceTheme* theme) {
    constexpr std::size_t kTextsPerStep = 128;
    FitFrames(root, includeInactive, theme);
    // Gathered once, as Apply does, so that every share sees the faces as they were before
    // the first text was fitted.
    struct Texts {
        // Refs, because a text can be destroyed before its share runs; the index stays valid and
        // the entry gives null.
        std::vector<engine::Ref<engine::Text>> texts;
        KulinerButtonTypography::Faces faces;
    };
    std::vector<engine::Text*> found;
    root.GetComponentsInChildren(found, includeInactive);
    // Shared ownership keeps the list and faces alive after this call returns, until the last
    // share is released.
    auto shared = std::make_shared<Texts>(
        Texts{{found.begin(), found.end()}, KulinerButtonTypography::Faces(root, theme)});
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // 300 texts make three shares, starting at 0, 128 and 256; the last handles 44. No texts, no
    // shares.
    for (std::size_t first = 0; first < found.size(); first += kTextsPerStep) {
        scenes.BuildLater([shared, theme, first](engine::Scene&) {
            const std::size_t last = std::min(shared->texts.size(), first + kTextsPerStep);
            for (std::size_t i = first; i < last; ++i) {
                if (engine::Text* text = shared->texts[i].get())
                    FitText(*text, theme, shared->faces);
            }
        });
    }
    const engine::Ref<engine::GameObject> window(&root);
    // Queued after the text shares to keep Apply's order. The buttons are gathered when the step
    // runs, so those added meanwhile are included.
    scenes.BuildLater([window, includeInactive, theme](engine::Scene&) {
        if (engine::GameObject* g = window.get())
            FitCloses(*g, includeInactive, theme);
    });
}

}  // namespace kv
