#pragma once
// The window style an image's builder handed it: the theme pass styles it by this, never by
// the object's name.

#include "engine/core/Component.h"
#include "game/core/ui/WindowStyle.h"

namespace engine {
class Image;
}

namespace kv {

class StyledImage : public engine::Component {
public:
    WindowStyle style = WindowStyle::Panel;

    // Gives `image` the style (again, when it had one).
    static StyledImage& Mark(engine::Image& image, WindowStyle style);
};

}  // namespace kv
