#pragma once
// The app pages of the phone's screen, drawn by page: the device switches pages and asks this
// to draw each one but Home into the fresh content box.

#include "game/phone/PhonePage.h"

namespace engine {
class RectTransform;
}

namespace kv {

class PhonePageHost;

class PhonePages {
public:
    // Draws `page` into `content`; false when no page of that kind exists yet, for the device
    // to show its placeholder instead.
    static bool Draw(PhonePage page, PhonePageHost& host, engine::RectTransform& content);
    // What a drawn page rewrites in place as the game minute turns (the data page's expiry
    // line); the rest of the page waits for a redraw.
    static void MinuteChanged(PhonePage page, PhonePageHost& host, engine::RectTransform& content);
};

}  // namespace kv
