/*
 * Stores a text's style in a marker component on its object and reads it back. Mark reuses an
 * existing component, so the last style given wins, and Of adds nothing to unmarked texts.
 */
#include "game/core/ui/StyledText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace kv {

StyledText& StyledText::Mark(engine::Text& text, TextStyle style) {
    engine::GameObject& object = text.gameObject();
    StyledText* mark = object.GetComponent<StyledText>();
    if (mark == nullptr)
        mark = &object.AddComponent<StyledText>();
    mark->style = style;
    return *mark;
}

TextStyle StyledText::Of(const engine::Text& text) {
    const StyledText* mark = text.gameObject().GetComponent<StyledText>();
    return mark != nullptr ? mark->style : TextStyle::Body;
}

}  // namespace kv
