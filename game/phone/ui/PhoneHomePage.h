#pragma once
// The phone's home screen: the wallpaper, the big clock and date, the connection card, the
// eleven app tiles with their badges, and the phone's model name.

#include <span>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/phone/PhonePage.h"

namespace engine {
class Text;
}

namespace kv {

class PhonePageHost;

class PhoneHomePage {
public:
    struct Tile {
        const char* title;
        const char* icon;
        engine::Color colour;
        float x, y;
        PhonePage page;
        // Megabytes to open off Wi-Fi; 0 for an app that works offline.
        int cost;
    };
    // The tiles in drawing order.
    static std::span<const Tile> Tiles();

    struct Badges {
        int chats = 0;
        int sms = 0;
        int dating = 0;
    };
    struct Drawn {
        engine::Text* time = nullptr;
        engine::Text* date = nullptr;
    };
    // Draws Home into `content`; `wallpaper` is made on first use and kept by the caller.
    static Drawn Draw(PhonePageHost& host, engine::RectTransform& content,
                      engine::TexturePtr& wallpaper, const Badges& badges, bool inDerode);
    // What a tile does when tapped: opens its page, after paying its data off Wi-Fi.
    static void Open(PhonePageHost& host, const Tile& tile);
};

}  // namespace kv
