#include "game/core/ui/KulinerButtonTypography.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/UIContentFit.h"
#include "game/core/ui/WartegReferenceTheme.h"

namespace kv {

namespace {

bool Shows(const engine::Image& image, const engine::SpritePtr& sprite) {
    return image.sprite == sprite || image.overrideSprite == sprite;
}

}  // namespace

bool KulinerButtonTypography::Matches(const engine::Text* text,
                                      const WartegReferenceTheme* reference) {
    if (text == nullptr || reference == nullptr || !reference->buttonFont.set ||
        !reference->button || !reference->button->sprite) {
        return false;
    }
    const engine::SpritePtr& sprite = reference->button->sprite;
    const engine::RectTransform* rect = text->rectTransform();
    const engine::Vec2 centre =
        rect != nullptr ? rect->TransformPoint(rect->rect().center()) : engine::Vec2{};
    for (const engine::GameObject* o = &text->gameObject(); o != nullptr; o = o->parent()) {
        if (const auto* image = o->GetComponent<engine::Image>(); image && Shows(*image, sprite)) {
            return true;
        }
        if (o->GetComponent<engine::Canvas>() != nullptr)
            return false;
        if (rect == nullptr)
            continue;
        for (std::size_t i = 0; i < o->childCount(); ++i) {
            const engine::GameObject* child = o->GetChild(i);
            const auto* image = child->GetComponent<engine::Image>();
            if (image == nullptr || child->GetComponent<engine::Button>() != nullptr ||
                !Shows(*image, sprite)) {
                continue;
            }
            const engine::RectTransform* area = image->rectTransform();
            if (area == nullptr)
                continue;
            if (area->rect().ContainsHalfOpen(area->InverseTransformPoint(centre)))
                return true;
        }
    }
    return false;
}

int KulinerButtonTypography::Apply(engine::GameObject& root, bool includeInactive) {
    return Apply(root, includeInactive, WartegReferenceTheme::Shared());
}

int KulinerButtonTypography::Apply(engine::GameObject& root, bool includeInactive,
                                   const WartegReferenceTheme* theme) {
    if (theme == nullptr)
        return 0;
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts, includeInactive);
    int changed = 0;
    for (engine::Text* text : texts) {
        if (UIContentFit::ApplySpeechFont(*text) || !Matches(text, theme))
            continue;
        if (text->font == theme->buttonFont.face())
            continue;
        text->font = theme->buttonFont.face();
        text->SetVerticesDirty();
        ++changed;
    }
    return changed;
}

}  // namespace kv
