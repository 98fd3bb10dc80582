#pragma once
// The WA chat list and the Kontak list: everyone who has something for the player, in the
// phone's order. A row opens the person's chat, paying the data for it off Wi-Fi.

#include "engine/ui/RectTransform.h"

namespace kv {

class PhonePageHost;

class PhonePeoplePage {
public:
    static constexpr float RowHeight = 66.0f;
    static constexpr float ListTop = 104.0f;

    // `chats`: the WA list; otherwise Kontak.
    static void Draw(PhonePageHost& host, engine::RectTransform& content, bool chats);
};

}  // namespace kv
