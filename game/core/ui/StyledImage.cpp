/*
 * Stores a style on an image's object through a marker component, reusing the one already there so
 * that a second call replaces the style instead of adding another component.
 */
#include "game/core/ui/StyledImage.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace kv {

StyledImage& StyledImage::Mark(engine::Image& image, WindowStyle style) {
    engine::GameObject& object = image.gameObject();
    StyledImage* mark = object.GetComponent<StyledImage>();
    if (mark == nullptr)
        mark = &object.AddComponent<StyledImage>();
    mark->style = style;
    return *mark;
}

}  // namespace kv
