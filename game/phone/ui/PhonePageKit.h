#pragma once
// What every page of the phone's screen is built from: the palette, the data charges, filled
// boxes, the app header, the scrolling list, the icon buttons and the icons. The phone's device
// (PhoneDevice) and every app page draw with these, so the phone looks like one product.
//
// The UI kit's builders (game/core/ui/PhoneScreen) already carry the name PhoneScreen, so the
// phone screen's own constants live here: PhonePageKit::AppCost and the rest.

#include <functional>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UiParent.h"

namespace engine {
class Button;
class Text;
class GameObject;
}  // namespace engine

namespace kv {

// A colour from 0..255 channels, the way the phone's designs give them.
constexpr engine::Color PhoneRgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

class PhonePageKit {
public:
    // Megabytes an online app or a conversation costs to open off Wi-Fi.
    static constexpr int AppCost = 1;
    // The motorbike-taxi app: opening it, searching for a driver, opening the map.
    static constexpr int OjolAppCost = 2;
    static constexpr int OjolSearchCost = 5;
    static constexpr int OjolMapCost = 8;
    // Above the HUD and every street window, below nothing the player must reach first.
    static constexpr int ModalSortingOrder = 290;

    // The page area every page draws into, in overlay units.
    static constexpr float PageWidth = 388;
    static constexpr float PageHeight = 634;

    static constexpr engine::Color Ink = PhoneRgb(22, 33, 48);
    static constexpr engine::Color Muted = PhoneRgb(86, 104, 120);
    static constexpr engine::Color Paper = PhoneRgb(247, 249, 252);
    static constexpr engine::Color Teal = PhoneRgb(13, 111, 82);
    static constexpr engine::Color ModalBackdrop = PhoneRgb(3, 9, 17, 188);
    static constexpr engine::Color Chrome = PhoneRgb(12, 22, 32);
    static constexpr engine::Color DatingAccent = PhoneRgb(172, 48, 92);

    // The rounded-corner sprite every rounded box of the phone shares; made when no box holds
    // it any more.
    static engine::SpritePtr Corners();

    // A box in `colour` that lets touches through; rounded ones take the shared corners.
    static engine::RectTransform& Fill(std::string name, UiParent parent, float x, float y, float w,
                                       float h, engine::Color colour, bool rounded = false);
    // An app page's paper background, its coloured header and its title. Returns the header.
    static engine::RectTransform& DrawHeader(UiParent content, std::string title,
                                             engine::Color colour);
    // A vertical list below `top` of the page, clamped at its ends; returns its content, at
    // least as tall as the view.
    static engine::RectTransform& MessageList(std::string name, UiParent content, float top,
                                              float contentHeight);
    // A faint white rounded button with a white icon centred in it.
    static engine::Button& SymbolButton(std::string name, UiParent parent, std::string_view icon,
                                        float x, float y, float w, float h,
                                        std::function<void()> action);
    // A rounded button in `colour` with a white bold caption centred on it ("Text").
    static engine::Button& CaptionButton(std::string name, UiParent parent, float x, float y,
                                         float w, float h, engine::Color colour,
                                         std::string caption, int size,
                                         std::function<void()> action);
    // The red unread badge "Unread Messages" at (x, y) of the parent, showing only above 0;
    // returns its count label.
    static engine::Text& AddMessageBadge(UiParent parent, float x, float y, int count);
    // Sets a badge made by AddMessageBadge to `count`.
    static void SetBadge(engine::Text& label, int count);
    // The icon `icon` in a `size` square at (x, y) of the parent, in `colour`. An unknown icon
    // leaves the square empty.
    static engine::RectTransform& DrawIcon(UiParent parent, std::string_view icon, float x, float y,
                                           float size, engine::Color colour);
};

}  // namespace kv
