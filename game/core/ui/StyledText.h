#pragma once
// The text style a text's builder handed it; a text without one is body text.

#include "engine/core/Component.h"
#include "game/core/ui/WindowStyle.h"

namespace engine {
class Text;
}

namespace kv {

class StyledText : public engine::Component {
public:
    TextStyle style = TextStyle::Body;

    static StyledText& Mark(engine::Text& text, TextStyle style);
    // The style handed to `text`, Body when none was.
    static TextStyle Of(const engine::Text& text);
};

}  // namespace kv
