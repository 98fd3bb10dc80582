/*
 * Apply collects the texts below a root, indexes the faces of the whole hierarchy once, and
 * changes the font of each text that Matches accepts. Matches climbs from the text towards its
 * canvas and checks at each step the ancestor's own image, then the faces among its children that
 * lie under the text's centre. If the theme lacks a button font, a button or its sprite, no text
 * matches and the index stays empty.
 */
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
    // Either sprite is enough, so an image whose sprite is overridden is still recognised by the
    // one beneath.
    return image.sprite == sprite || image.overrideSprite == sprite;
}

// The sprite the pass looks for; null when the theme gives buttons no font of their own.
engine::SpritePtr ButtonSprite(const WartegReferenceTheme* reference) {
    if (reference == nullptr || !reference->buttonFont.set || !reference->button)
        return nullptr;
    return reference->button->sprite;
}

// An image drawn with the sprite on an object that is no button.
const engine::Image* FaceOf(const engine::GameObject& object, const engine::SpritePtr& sprite) {
    const auto* image = object.GetComponent<engine::Image>();
    if (image == nullptr || object.GetComponent<engine::Button>() != nullptr ||
        !Shows(*image, sprite)) {
        return nullptr;
    }
    return image;
}

bool Covers(const engine::Image& image, engine::Vec2 point) {
    const engine::RectTransform* area = image.rectTransform();
    return area != nullptr && area->rect().ContainsHalfOpen(area->InverseTransformPoint(point));
}

}  // namespace

KulinerButtonTypography::Faces::Faces(const engine::GameObject& within,
                                      const WartegReferenceTheme* reference)
    : sprite_(ButtonSprite(reference)) {
    if (!sprite_)
        return;
    // Matches climbs above the window too, so an index of the window alone would miss faces beside
    // its ancestors.
    const engine::GameObject* top = &within;
    while (top->parent() != nullptr)
        top = top->parent();
    Gather(*top);
}

void KulinerButtonTypography::Faces::Gather(const engine::GameObject& object) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const engine::GameObject& child = *object.GetChild(i);
        const engine::Image* face = FaceOf(child, sprite_);
        const engine::RectTransform* area = face != nullptr ? face->rectTransform() : nullptr;
        if (area != nullptr) {
            Face found{area->rect(), {}};
            area->LocalToWorld().Invert(found.fromWorld);
            // Keyed by the parent, because Matches asks for the children of the ancestor it has
            // reached.
            byParent_[&object].push_back(found);
        }
        Gather(child);
    }
}

bool KulinerButtonTypography::Faces::Face::Covers(engine::Vec2 world) const {
    return rect.ContainsHalfOpen(fromWorld.Apply(world));
}

const std::vector<KulinerButtonTypography::Faces::Face>& KulinerButtonTypography::Faces::Under(
    const engine::GameObject& parent) const {
    // One shared empty list lets the function return a reference for a parent without faces too.
    static const std::vector<Face> none;
    const auto it = byParent_.find(&parent);
    return it != byParent_.end() ? it->second : none;
}

bool KulinerButtonTypography::Matches(const engine::Text* text,
                                      const WartegReferenceTheme* reference, const Faces* faces) {
    const engine::SpritePtr sprite = ButtonSprite(reference);
    if (text == nullptr || !sprite)
        return false;
    // An index built for another sprite would give wrong answers, so it is dropped and the slower
    // search of the children takes over.
    if (faces != nullptr && faces->sprite() != sprite.get())
        faces = nullptr;
    const engine::RectTransform* rect = text->rectTransform();
    const engine::Vec2 centre =
        rect != nullptr ? rect->TransformPoint(rect->rect().center()) : engine::Vec2{};
    for (const engine::GameObject* o = &text->gameObject(); o != nullptr; o = o->parent()) {
        if (const auto* image = o->GetComponent<engine::Image>(); image && Shows(*image, sprite)) {
            return true;
        }
        // The canvas's own image has just been tested, but its children are not searched, so a
        // face directly below the canvas object does not count.
        if (o->GetComponent<engine::Canvas>() != nullptr)
            return false;
        // Without a rectangle the text has no centre to test, so only images on the text's object
        // and its ancestors can match.
        if (rect == nullptr)
            continue;
        if (faces != nullptr) {
            for (const Faces::Face& face : faces->Under(*o)) {
                if (face.Covers(centre))
                    return true;
            }
            continue;
        }
        for (std::size_t i = 0; i < o->childCount(); ++i) {
            const engine::Image* face = FaceOf(*o->GetChild(i), sprite);
            if (face != nullptr && Covers(*face, centre))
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
    // The loop below changes fonts but moves no image, so one index serves all the texts.
    const Faces faces(root, theme);
    int changed = 0;
    for (engine::Text* text : texts) {
        // The speech font is tried on every text first, and a text that takes it is neither given
        // the button font nor counted.
        if (UIContentFit::ApplySpeechFont(*text) || !Matches(text, theme, &faces))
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
