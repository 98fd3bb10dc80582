#include "game/phone/ui/PhonePages.h"

#include "game/phone/ui/PhoneAccountPages.h"
#include "game/phone/ui/PhoneConversationPage.h"
#include "game/phone/ui/PhoneInboxPages.h"
#include "game/phone/ui/PhonePeoplePage.h"

namespace kv {

bool PhonePages::Draw(PhonePage page, PhonePageHost& host, engine::RectTransform& content) {
    switch (page) {
        case PhonePage::Chats:
            PhonePeoplePage::Draw(host, content, true);
            return true;
        case PhonePage::Contacts:
            PhonePeoplePage::Draw(host, content, false);
            return true;
        case PhonePage::Conversation:
            return PhoneConversationPage::Draw(host, content);
        case PhonePage::Sms:
            PhoneInboxPages::DrawSms(host, content);
            return true;
        case PhonePage::Calls:
            PhoneInboxPages::DrawCalls(host, content);
            return true;
        case PhonePage::Wallet:
            PhoneAccountPages::DrawWallet(host, content);
            return true;
        case PhonePage::Calendar:
            PhoneAccountPages::DrawCalendar(host, content);
            return true;
        case PhonePage::MobileData:
            PhoneAccountPages::DrawMobileData(host, content);
            return true;
        default:
            return false;
    }
}

void PhonePages::MinuteChanged(PhonePage page, PhonePageHost& host,
                               engine::RectTransform& content) {
    if (page == PhonePage::MobileData)
        PhoneAccountPages::UpdateQuotaExpiry(host, content);
}

}  // namespace kv
