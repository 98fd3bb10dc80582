#pragma once
// What a page of the phone's screen may ask of the phone that shows it: the life it draws, the
// session that changes and saves it, the connection and its data charge, and the page switch.
// The phone's device implements it; a test implements it with a fake to draw a page alone.
//
// A page draws itself into the content box the device hands it (388 x 634 overlay units,
// anchored at its top-left, y growing downwards) and keeps no pointer to the host beyond the
// call that drew it, except in the buttons it builds, which live no longer than the content.

#include <string>

#include "game/phone/PhonePage.h"
#include "game/phone/ui/PhoneAppState.h"

namespace kv {

class LifeGameSession;
class OjolDriverPort;
class RentalGameState;
struct LifeAction;
struct LifeActionResult;

class PhonePageHost {
public:
    virtual ~PhonePageHost() = default;

    // The life the phone was opened on.
    virtual RentalGameState& State() = 0;
    // The scene's session, through which a page changes and saves the life; null on a test
    // screen without one.
    virtual LifeGameSession* Session() = 0;
    // The RAM of the phone in use.
    virtual int Ram() const = 0;
    // The game's clock in seconds, as the phone's records count it.
    virtual double Now() const = 0;

    virtual bool HasInternet() const = 0;
    // The current Wi-Fi's name, empty when none.
    virtual const std::string& AvailableWifi() const = 0;
    // Pays `megabytes` for an online step; on a refusal the phone goes Home with the reason.
    virtual bool TryUseInternet(int megabytes) = 0;
    // The last data refusal, shown on Home and on the data page.
    virtual const std::string& ConnectionFeedback() const = 0;

    // Switches to `page`; `contact` indexes the contact table for a conversation.
    virtual void Show(PhonePage page, int contact = 0) = 0;
    // The list an open conversation was entered from (Chats or Contacts).
    virtual PhonePage ConversationFrom() const = 0;
    // The contact of the open conversation (its index in the contact table); -1 when none.
    virtual int ActiveContact() const { return -1; }
    // The Telepon page's call to the landlady: the device puts itself away and hands the
    // player to her conversation.
    virtual void CallRatna() {}

    // What the app pages remember between redraws.
    virtual PhoneAppState& Apps() = 0;
    // Real seconds for the pages' animations and pauses, which run whatever the game's speed.
    virtual double UnscaledNow() const { return 0; }
    // Runs one change on the life and saves it: the session's Run, else on the bare record.
    virtual LifeActionResult Run(const LifeAction& action);
    // The motorbike-taxi driver behind the OJOL page; null where the phone has none.
    virtual OjolDriverPort* Ojol() { return nullptr; }
    // Puts the phone away, and opens it again on Home (the OJOL page's trip and its refusal).
    virtual void ClosePhone() {}
    virtual void ReopenPhone() {}
};

}  // namespace kv
