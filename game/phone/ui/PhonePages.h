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
    // Once a frame while `page` shows: the animations and pauses that run on real time.
    static void Refresh(PhonePage page, PhonePageHost& host, engine::RectTransform& content);
    // The switch to `page` from another one, before it is drawn.
    static void Enter(PhonePage page, PhonePageHost& host);
    // The switch away from `page`, or the phone put away while it shows.
    static void Leave(PhonePage page, PhonePageHost& host);
};

}  // namespace kv
