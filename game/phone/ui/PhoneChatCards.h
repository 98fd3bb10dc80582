#pragma once
// The pieces the chat pages share: a contact's avatar, the read line under a message, and the
// landlady's notices and the collector's warnings, which show both in their chats and in the
// SMS inbox.

#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ui/UiParent.h"
#include "game/phone/PhoneContacts.h"

namespace kv {

class RentalGameState;

class PhoneChatCards {
public:
    static constexpr float NoticeStep = 198.0f;
    static constexpr float WarningStep = 212.0f;

    static engine::Color Colour(const PhoneContacts::Contact& contact);
    static void Avatar(UiParent parent, const PhoneContacts::Contact& contact, float x, float y,
                       float size);
    static void ReadStatus(UiParent parent, bool unread, float x, float y, float width);
    // Newest first, from `top` of the list.
    static void RentNotices(UiParent list, const RentalGameState& state, float top);
    static void ShowroomWarnings(UiParent list, const RentalGameState& state);
    // A white rounded message card.
    static engine::RectTransform& Card(std::string name, UiParent parent, float x, float y, float w,
                                       float h);
};

}  // namespace kv
