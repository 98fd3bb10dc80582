/*
 * Runs a whole PhoneDevice on a test screen and checks which page it lands on, what it draws and
 * what data it charges. Phone holds the life, opens the device over it and turns the device's
 * hooks into counters, so a test can change the life directly and watch the device react. Changes
 * reach the display through RefreshClock, which also carries the Wi-Fi name; cases that depend on
 * the connection therefore call it before Show. Results are read back by object path or through
 * the device's getters.
 */
#include "game/phone/ui/PhoneDevice.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/phone/PhoneConnection.h"
#include "game/phone/PhoneContacts.h"
#include "game/phone/ui/PhoneHomePage.h"
#include "game/phone/ui/PhonePageKit.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

using engine::GameObject;
using kv::PhoneDevice;
using kv::PhonePage;

constexpr const char* Wifi = "Wi-Fi Konter HP";

// A phone of 2 GB built on the kit's screen over a fresh life, counting closes and saves.
struct Phone {
    // With mb at zero no package is added at all, so the phone has no data. saveWorks is the
    // answer each save attempt gets; false lets a test follow a charge that could not be stored.
    explicit Phone(double mb = 0, bool saveWorks = true) : saves(saveWorks) {
        // Set before the package below, because its end is counted from this moment: one hour
        // later, which the expiry cases step past with 3601 seconds.
        state.gameSeconds = 3600.0 * 30;
        state.phoneBattery.ram = 2;
        state.phoneBattery.level = 0.8;
        if (mb > 0)
            state.phoneMobileData.quotas.push_back(
                {static_cast<int>(mb), state.gameSeconds + 3600});
        // The hooks capture this, so a Phone has to stay where it was built; the tests keep each
        // one as a local.
        PhoneDevice::Hooks hooks;
        hooks.close = [this] { ++closed; };
        // The action runs on the same life the tests inspect. A save is counted before it answers,
        // so saveCalls includes attempts that fail.
        hooks.run = [this](const kv::LifeAction& action) {
            return action.RunOn(state, [this] {
                ++saveCalls;
                return saves;
            });
        };
        device = std::make_unique<PhoneDevice>(nullptr, "GamePlay", std::move(hooks));
        device->BuildDevice(*kit.safeArea);
        device->Open(state, 2, "");
    }
    // The page's content object, found through its name.
    std::string ContentName() const { return device->Content()->gameObject().name(); }
    GameObject* Find(const std::string& path) const {
        return kit.safeArea->gameObject().Find("Phone Body/Display/" + path);
    }
    // A path that leads nowhere yields a marker text, so a comparison fails readably instead of
    // crashing. An object that is found has to carry a Text.
    std::string TextAt(const std::string& path) const {
        GameObject* g = Find(path);
        return g ? g->GetComponent<engine::Text>()->text : "<missing>";
    }

    // Members are destroyed in reverse order, so device goes before the state it was opened on and
    // the screen it was built under.
    kvtest::KitScene kit;
    kv::RentalGameState state;
    std::unique_ptr<PhoneDevice> device;
    bool saves;
    int closed = 0;
    int saveCalls = 0;
};

std::int64_t Quota(const Phone& p) {
    return p.state.phoneMobileData.RemainingMbAt(p.state.gameSeconds);
}

// Follows one charge from TryUseInternet to the balance, the feedback and the page. On data, 10 MB
// minus a cost of 2 leaves 8; with 1 MB the same cost is refused and the 1 MB stays. A failed save
// also ends at the starting 10, because the charge is undone.
TEST(PhoneDeviceTest, DataChargeFollowsTheConnection) {
    struct Case {
        const char* what;
        double mb;
        const char* wifi;
        bool saveWorks;
        int cost;
        bool allowed;
        std::int64_t quotaAfter;
        std::string feedback;
    };
    const Case cases[] = {
        {"Wi-Fi is free", 1, Wifi, true, 2, true, 1, ""},
        {"data pays", 10, "", true, 2, true, 8, ""},
        {"too little data", 1, "", true, 2, false, 1,
         "Aksi ini membutuhkan 2 MB. Sisa kuota " + kv::PhoneMobileData::FormatQuota(1) + "."},
        {"failed save gives the data back", 10, "", false, 1, false, 10,
         kv::PhoneConnection::UseNotSaved},
        {"no connection", 0, "", true, 1, false, 0, kv::PhoneConnection::InternetHelp(false)},
    };
    for (const Case& c : cases) {
        Phone p(c.mb, c.saveWorks);
        p.device->RefreshClock(c.wifi);
        p.device->Show(PhonePage::Wallet);
        EXPECT_EQ(p.device->TryUseInternet(c.cost), c.allowed) << c.what;
        EXPECT_EQ(Quota(p), c.quotaAfter) << c.what;
        EXPECT_EQ(p.device->ConnectionFeedback(), c.feedback) << c.what;
        // A refusal leaves the app for Home, where the card tells why.
        EXPECT_EQ(p.device->Page(), c.allowed ? PhonePage::Wallet : PhonePage::Home) << c.what;
        if (!c.allowed) {
            EXPECT_EQ(p.TextAt("Page Home/Internet Card/Help"), c.feedback) << c.what;
        }
    }
}

// A redraw is recognised through Content: drawing again yields a different object, so an unchanged
// pointer means the page was left alone. The row where data carries the list shows the contrast,
// as losing Wi-Fi there changes neither page nor pointer.
TEST(PhoneDeviceTest, ConnectionChangesRedrawStayOrGoHome) {
    struct Case {
        const char* what;
        PhonePage page;
        double mb;
        const char* before;
        const char* after;
        bool expire;
        PhonePage landsOn;
        bool redrawn;
    };
    const Case cases[] = {
        {"Wi-Fi comes to a shut chat list", PhonePage::Chats, 0, "", Wifi, false, PhonePage::Chats,
         true},
        {"Wi-Fi goes from a chat list without data", PhonePage::Chats, 0, Wifi, "", false,
         PhonePage::Home, true},
        {"Wi-Fi goes, data carries the list", PhonePage::Chats, 50, Wifi, "", false,
         PhonePage::Chats, false},
        {"the package runs out on the electricity page", PhonePage::Pln, 50, "", "", true,
         PhonePage::Home, true},
        {"the package runs out on the wallet", PhonePage::Wallet, 50, "", "", true, PhonePage::Home,
         true},
        {"calls redraw in place", PhonePage::Calls, 0, "", Wifi, false, PhonePage::Calls, true},
    };
    for (const Case& c : cases) {
        Phone p(c.mb);
        p.device->RefreshClock(c.before);
        p.device->Show(c.page);
        // Kept for comparison only, since the old content may be gone after the refresh.
        const engine::RectTransform* drawn = p.device->Content();
        if (c.expire)
            p.state.gameSeconds += 3601;
        p.device->RefreshClock(c.after);
        EXPECT_EQ(p.device->Page(), c.landsOn) << c.what;
        EXPECT_EQ(p.device->Content() != drawn, c.redrawn) << c.what;
    }
}

// A conversation returns to the list it was opened from only while there is a connection. In the
// third row the same route through the contacts ends on Home, as this phone has neither Wi-Fi nor
// data.
TEST(PhoneDeviceTest, BackReturnsToTheListAConversationCameFrom) {
    struct Case {
        PhonePage list;
        const char* wifi;
        PhonePage backTo;
    };
    for (Case c : {Case{PhonePage::Contacts, Wifi, PhonePage::Contacts},
                   Case{PhonePage::Chats, Wifi, PhonePage::Chats},
                   Case{PhonePage::Contacts, "", PhonePage::Home}}) {
        Phone p;
        p.state.kelontong.debt = 12'000;  // Pak Joko, contact 3, has a bill to show
        p.device->RefreshClock(c.wifi);
        p.device->Show(c.list);
        p.device->Show(PhonePage::Conversation, 3);
        EXPECT_EQ(p.device->ActiveContact(), 3);
        p.device->Back();
        EXPECT_EQ(p.device->Page(), c.backTo);
        EXPECT_EQ(p.closed, 0);
    }
}

// The calls are those of the test above without the debt, so contact 3 has nothing to show and the
// request leaves the current page in place.
TEST(PhoneDeviceTest, AnEmptyChatStaysOnTheListItWasAskedFrom) {
    Phone p;
    p.device->RefreshClock(Wifi);
    p.device->Show(PhonePage::Contacts);
    p.device->Show(PhonePage::Conversation, 3);
    EXPECT_EQ(p.device->Page(), PhonePage::Contacts);
}

TEST(PhoneDeviceTest, HomeBadgesCountUnreadChatsOnlyWithInternet) {
    struct Case {
        const char* wifi;
        bool badge;
    };
    for (Case c : {Case{Wifi, true}, Case{"", false}}) {
        Phone p;
        p.state.kelontong.debt = 12'000;
        p.device->RefreshClock(c.wifi);
        p.device->Show(PhonePage::Home);
        GameObject* badge = p.Find("Page Home/App WA/Unread Messages");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeSelf(), c.badge) << c.wifi;
        // The bill of Pak Joko is one of them.
        if (c.badge) {
            // The expected number comes from the same life instead of a constant, since other
            // contacts may have unread messages too.
            const int unread = kv::PhoneContacts::UnreadMessageCount(p.state);
            EXPECT_GE(unread, 1);
            EXPECT_EQ(p.TextAt("Page Home/App WA/Unread Messages/Count"), std::to_string(unread));
        }
    }
}

// A refresh with nothing changed has to keep the content, or an open page would be rebuilt again
// and again. A new warning is picked up by the next refresh, without a Show.
TEST(PhoneDeviceTest, ANewShowroomWarningRedrawsTheOpenPage) {
    Phone p;
    p.device->RefreshClock(Wifi);
    p.device->Show(PhonePage::Chats);
    const engine::RectTransform* drawn = p.device->Content();
    p.device->RefreshClock(Wifi);
    EXPECT_EQ(p.device->Content(), drawn) << "nothing new, nothing redrawn";
    p.state.phoneMessages.showroomWarnings.push_back({});
    p.device->RefreshClock(Wifi);
    EXPECT_NE(p.device->Content(), drawn);
    EXPECT_EQ(p.device->Page(), PhonePage::Chats);
}

// Back has two steps: from another page it goes to Home, and only from Home does it call the close
// hook.
TEST(PhoneDeviceTest, BackOnHomeClosesAndTheBackKeyShowsOnlyOffHome) {
    Phone p;
    EXPECT_FALSE(p.device->BackButton()->activeSelf());
    p.device->Show(PhonePage::Calendar);
    EXPECT_TRUE(p.device->BackButton()->activeSelf());
    p.device->Back();
    EXPECT_EQ(p.device->Page(), PhonePage::Home);
    EXPECT_EQ(p.closed, 0);
    p.device->Back();
    EXPECT_EQ(p.closed, 1);
}

// The levels 0.21 and 0.20 sit on either side of the colour change, so exactly 20 percent already
// counts as low. The bar is 21 units wide when full and shrinks with the level: 0.55 gives 11.55.
TEST(PhoneDeviceTest, BatteryShowsItsPercentColourAndMotorCharging) {
    struct Case {
        double level;
        bool onMotor;
        const char* text;
        bool red;
        float fill;
    };
    for (Case c :
         {Case{0.21, false, "21%", false, 21 * 0.21f}, Case{0.20, false, "20%", true, 21 * 0.20f},
          Case{0.55, true, "55% Cas", false, 21 * 0.55f}}) {
        Phone p;
        p.state.phoneBattery.level = c.level;
        if (c.onMotor)
            p.state.phoneBattery.charger = kv::PhoneBattery::Charger::Motor;
        p.device->RefreshClock("");
        EXPECT_EQ(p.TextAt("Status Bar/Battery Percent"), c.text);
        const auto* fill = p.Find("Status Bar/Battery Level")->GetComponent<engine::Image>();
        EXPECT_EQ(fill->color, c.red ? kv::PhoneRgb(238, 104, 89) : kv::PhoneRgb(58, 178, 133))
            << c.text;
        EXPECT_NEAR(fill->rectTransform()->sizeDelta().x, c.fill, 1e-3) << c.text;
    }
}

// From 59.5 seconds, adding 0.4 gives 59.9 and the text must hold; another 0.2 gives 60.1 and it
// must change. Rounding the seconds would turn the clock too early. The two clocks are also
// compared with each other.
TEST(PhoneDeviceTest, ClockTurnsExactlyWithTheGameMinute) {
    Phone p;
    p.state.gameSeconds = 3600.0 * 30 + 59.5;  // second day, 06:00:59.5
    p.device->RefreshClock("");
    const std::string before = p.TextAt("Status Bar/Status Time");
    EXPECT_EQ(p.TextAt("Page Home/Home Time"), before);
    p.state.gameSeconds += 0.4;
    p.device->RefreshClock("");
    EXPECT_EQ(p.TextAt("Status Bar/Status Time"), before);
    p.state.gameSeconds += 0.2;
    p.device->RefreshClock("");
    EXPECT_NE(p.TextAt("Status Bar/Status Time"), before);
    EXPECT_EQ(p.TextAt("Page Home/Home Time"), p.TextAt("Status Bar/Status Time"));
}

// The data page's countdown to the package's end turns with the game's minutes while it is open,
// not only when the page is drawn again.
TEST(PhoneDeviceTest, TheDataPagesExpiryCountsDownWithTheMinutes) {
    Phone p(500);
    p.device->Show(PhonePage::MobileData);
    p.device->RefreshClock("");
    const std::string line = "Page MobileData/Quota Card/Quota Expiry";
    const std::string before = p.TextAt(line);
    // Without this check, a line missing at first and drawn later would satisfy the last
    // comparison.
    ASSERT_NE(before, "<missing>");
    p.state.gameSeconds += 30 * 60;
    p.device->RefreshClock("");
    EXPECT_EQ(p.ContentName(), "Page MobileData");
    EXPECT_NE(p.TextAt(line), before);
}

TEST(PhoneDeviceTest, OfflineTilesOpenWithoutAConnectionAndOnlineOnesWait) {
    for (const kv::PhoneHomePage::Tile& tile : kv::PhoneHomePage::Tiles()) {
        Phone p;
        GameObject* box = p.Find(std::string("Page Home/App ") + tile.title);
        ASSERT_NE(box, nullptr) << tile.title;
        const auto* button = box->GetComponent<engine::Button>();
        EXPECT_EQ(button->interactable(), tile.cost == 0) << tile.title;
        if (tile.cost == 0) {
            p.kit.Frame();
            p.kit.Tap(*box->Find("App Tile"));
            EXPECT_EQ(p.device->Page(), tile.page) << tile.title;
        }
    }
}

// Each priced tile starts from its own 10 MB, so a tile of 2 leaves 8, and no tile may cost more
// than 10 here. The single save shows that opening the page does not charge again.
TEST(PhoneDeviceTest, OnlineTilePaysItsDataOnceAndOpens) {
    for (const kv::PhoneHomePage::Tile& tile : kv::PhoneHomePage::Tiles()) {
        if (tile.cost == 0)
            continue;
        Phone p(10);
        p.kit.Frame();
        p.kit.Tap(*p.Find(std::string("Page Home/App ") + tile.title + "/App Tile"));
        EXPECT_EQ(p.device->Page(), tile.page) << tile.title;
        EXPECT_EQ(Quota(p), 10 - tile.cost) << tile.title;
        EXPECT_EQ(p.saveCalls, 1) << tile.title;
    }
}

TEST(PhoneDeviceTest, SwitchesAndPuttingThePhoneAwayCloseWhatTheAppLeft) {
    Phone p;
    // Likes taken into the dating app choose the match when the phone is put away on it.
    p.device->Show(PhonePage::Dating);
    // likedProfiles is a bit set in which bit n stands for profile n. With bit 3 alone set there
    // is one candidate, so the match must be sender 3.
    p.state.dating.likedProfiles = 1 << 3;
    p.device->PutAway();
    EXPECT_EQ(p.state.dating.status, kv::DatingAppointment::Matched);
    EXPECT_EQ(p.state.dating.sender, 3);
    EXPECT_EQ(p.saveCalls, 1);

    // A photo waiting in the loan's processing pause is dropped by any switch; the stage stays.
    p.state.pinjol.stage = kv::PinjolAccount::Stage::HatSelfie;
    p.device->Show(PhonePage::Pinjol);
    // The photo flag and the pause live in the device's Apps, while the stage belongs to the life,
    // so a switch can drop the first two and keep the stage.
    p.device->Apps().pinjolPhotoCaptured = true;
    p.device->Apps().pinjolLoadingUntil = 99;
    p.device->Show(PhonePage::Home);
    EXPECT_EQ(p.device->Apps().pinjolLoadingUntil, 0.0);
    EXPECT_FALSE(p.device->Apps().pinjolPhotoCaptured);
    EXPECT_EQ(p.state.pinjol.stage, kv::PinjolAccount::Stage::HatSelfie);

    // An invitation opens the app on its chat; a redraw keeps the view it is in.
    p.state.dating.status = kv::DatingAppointment::Invited;
    // Coming from Home this is a switch, which chooses the chat because of the invitation. The
    // next Show finds the page already open and must keep datingChat as the test left it.
    p.device->Show(PhonePage::Dating);
    EXPECT_TRUE(p.device->Apps().datingChat);
    p.device->Apps().datingChat = false;
    p.device->Show(PhonePage::Dating);
    EXPECT_FALSE(p.device->Apps().datingChat);

    // Each opening forgets the taxi driver's last answer.
    p.device->Apps().ojolFeedback = "Penumpang belum tersedia.";
    p.device->Open(p.state, 2, "");
    EXPECT_EQ(p.device->Apps().ojolFeedback, "");
}

}  // namespace
