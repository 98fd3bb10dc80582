/*
 * Sends each phone page to the code that draws it, and passes on the clock's minutes, the regular
 * refresh and the moves in and out of a page to those that need them. Draw builds a page whole,
 * while Refresh normally updates it in place and asks the host to show it again when the number of
 * loan messages has changed. What must last between these calls, such as the message count last
 * shown, lives in the host's app state.
 */
#include "game/phone/ui/PhonePages.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneContacts.h"
#include "game/phone/ui/PhoneOjolPage.h"
#include "game/phone/ui/PhonePageKit.h"

#include "game/phone/ui/PhoneAccountPages.h"
#include "game/phone/ui/PhoneConversationPage.h"
#include "game/phone/ui/PhoneDatingPage.h"
#include "game/phone/ui/PhoneInboxPages.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePeoplePage.h"
#include "game/phone/ui/PhonePinjolPage.h"
#include "game/phone/ui/PhonePlnPage.h"

namespace kv {

using Kit = PhonePageKit;

namespace {

// The Dating tile's badge follows the invitation while Home shows.
void RefreshDatingBadge(PhonePageHost& host, engine::RectTransform& content) {
    // The tile and its badge are looked up by name each time, so these names must match the ones
    // they were built with. If either is absent, nothing happens.
    engine::GameObject* tile = content.gameObject().FindChild("App Dating");
    engine::GameObject* badge = tile != nullptr ? tile->FindChild("Unread Messages") : nullptr;
    const bool unread = host.State().dating.unread;
    // Acts just when the badge and the flag disagree. SetBadge then brings them into line, so
    // later refreshes leave the label alone until the flag changes again.
    if (badge != nullptr && badge->activeSelf() != unread) {
        if (engine::GameObject* count = badge->FindChild("Count"))
            Kit::SetBadge(*count->GetComponent<engine::Text>(), unread ? 1 : 0);
    }
}

// Whether `page` lists or shows the loan's messages: a new one redraws it.
bool ShowsLoanMessages(PhonePage page, const PhonePageHost& host) {
    switch (page) {
        case PhonePage::Home:
        case PhonePage::Chats:
        case PhonePage::Contacts:
            return true;
        case PhonePage::Conversation: {
            // The index is checked at both ends before it is used, since -1 stands for no open
            // conversation. Only the conversation whose contact has the loan's id counts; the
            // others do not redraw for its messages.
            const int contact = host.ActiveContact();
            return contact >= 0 && contact < PhoneContacts::Count &&
                   std::string_view(
                       PhoneContacts::People()[static_cast<std::size_t>(contact)].locationId) ==
                       PinjolAccount::ContactId;
        }
        default:
            return false;
    }
}

}  // namespace

// True when the page was drawn here. The conversation and motorbike-taxi pages pass on their own
// result, as either may have nothing to show.
bool PhonePages::Draw(PhonePage page, PhonePageHost& host, engine::RectTransform& content) {
    switch (page) {
        case PhonePage::Chats:
            // Chats and contacts share one drawing routine; the flag picks the chats.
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
        case PhonePage::Ojol:
            return PhoneOjolPage::Draw(host, content);
        case PhonePage::Pinjol:
            PhonePinjolPage::Draw(host, content);
            return true;
        case PhonePage::Dating:
            PhoneDatingPage::Draw(host, content);
            return true;
        case PhonePage::Pln:
            PhonePlnPage::Draw(host, content);
            return true;
        // Home ends here as well, so drawing it is left to the caller.
        default:
            return false;
    }
}

void PhonePages::MinuteChanged(PhonePage page, PhonePageHost& host,
                               engine::RectTransform& content) {
    if (page == PhonePage::MobileData)
        PhoneAccountPages::UpdateQuotaExpiry(host, content);
}

void PhonePages::Refresh(PhonePage page, PhonePageHost& host, engine::RectTransform& content) {
    PhoneAppState& apps = host.Apps();
    const std::size_t messages = host.State().pinjol.messages.size();
    // A change is recognised by the number of messages. With 3 recorded and 4 present, 4 is stored
    // before the page is shown, so the next refresh finds them equal and does not show it again.
    if (ShowsLoanMessages(page, host) && messages != apps.displayedPinjolMessages) {
        apps.displayedPinjolMessages = messages;
        // The contact goes along so that an open conversation comes back on the same person. The
        // return skips the in-place update, since the page has just been shown anew.
        host.Show(page, host.ActiveContact());
        return;
    }
    // Pages not named here change only through a new drawing or, for mobile data, with the minute.
    switch (page) {
        case PhonePage::Pinjol:
            PhonePinjolPage::Refresh(host, content);
            break;
        case PhonePage::Dating:
            PhoneDatingPage::Refresh(host, content);
            break;
        case PhonePage::Home:
            RefreshDatingBadge(host, content);
            break;
        default:
            break;
    }
}

void PhonePages::Enter(PhonePage page, PhonePageHost& host) {
    if (page == PhonePage::Dating)
        PhoneDatingPage::Enter(host);
}

// Takes the page being left, not the one coming next, so that the dating page can close its own
// business.
void PhonePages::Leave(PhonePage page, PhonePageHost& host) {
    if (page == PhonePage::Dating)
        PhoneDatingPage::Close(host);
    // Whatever page it was, a switch abandons a loan photo and its processing pause.
    host.Apps().LeavePinjol();
}

}  // namespace kv
