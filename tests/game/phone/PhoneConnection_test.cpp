/*
 * Checks how the phone's internet use is paid for and shown. TryUse returns an empty string when
 * the action may go ahead and otherwise the message for the player; it takes the quota first and
 * relies on a save callback to confirm it. The other functions turn the network name, the quota
 * and the battery into a page reaction or a text. An empty network name stands for no Wi-Fi.
 */
#include "game/phone/PhoneConnection.h"

#include <gtest/gtest.h>

#include <string>

#include "game/phone/PhoneBattery.h"
#include "game/phone/PhoneMobileData.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {
namespace {

using Reaction = PhoneConnection::Reaction;

// The package runs for one day from 0, so it is active at the moments used here, 0 and 10.
PhoneMobileData WithQuota(int mb) {
    PhoneMobileData data;
    data.AddPackage(mb, 1, 0.0);
    return data;
}

TEST(PhoneConnectionTest, WifiChargesNothing) {
    PhoneMobileData data;
    int saves = 0;
    // Counts its calls and reports success, so the test can show that Wi-Fi use triggers no save
    // at all.
    const auto save = [&saves] { return ++saves > 0; };
    // There is no quota here, yet 8 MB go through, since Wi-Fi is looked at before the quota.
    EXPECT_EQ(PhoneConnection::TryUse(data, "Wi-Fi Konter HP", 8, 10.0, false, save), "");
    PhoneMobileData some = WithQuota(5);
    EXPECT_EQ(PhoneConnection::TryUse(some, "Wi-Fi Konter HP", 2, 10.0, false, save), "");
    EXPECT_EQ(some.RemainingMbAt(10.0), 5);
    EXPECT_EQ(saves, 0);
}

TEST(PhoneConnectionTest, MobileDataPaysOrSaysWhatIsMissing) {
    const auto saved = [] { return true; };
    PhoneMobileData one = WithQuota(1);
    EXPECT_EQ(PhoneConnection::TryUse(one, "", 2, 10.0, false, saved),
              "Aksi ini membutuhkan 2 MB. Sisa kuota 1 MB.");
    // A refused action takes nothing: the 1 MB is still there and pays for the smaller action
    // next.
    EXPECT_EQ(one.RemainingMbAt(10.0), 1);
    EXPECT_EQ(PhoneConnection::TryUse(one, "", 1, 10.0, false, saved), "");
    EXPECT_EQ(one.RemainingMbAt(10.0), 0);
    EXPECT_EQ(PhoneConnection::TryUse(one, "", 1, 10.0, false, saved),
              "Dekati jaringan Wi-Fi atau isi kuota di Konter HP.");
    // The flag marks the area without Wi-Fi, where advice to walk to a network would be useless.
    EXPECT_EQ(PhoneConnection::TryUse(one, "", 1, 10.0, true, saved),
              "Isi kuota di Konter HP untuk membuka aplikasi. Area Derode tidak punya Wi-Fi.");
}

TEST(PhoneConnectionTest, AFailedSaveGivesTheQuotaBack) {
    PhoneMobileData data = WithQuota(200);
    data.AddPackage(1000, 7, 0.0);
    const PhoneMobileData before = data;
    // 201 MB is more than the smaller package holds. The save fails, and comparing the whole
    // record shows that the packages themselves are restored, not just their total.
    EXPECT_EQ(PhoneConnection::TryUse(data, "", 201, 10.0, false, [] { return false; }),
              "Pemakaian kuota belum tersimpan. Silakan coba lagi.");
    EXPECT_TRUE(data == before);
}

TEST(PhoneConnectionTest, PagesFollowTheConnection) {
    // Online pages go home when the internet is lost, redraw when it comes back and refresh just
    // the status when one connection replaces another. Pages that work offline stay open even when
    // the internet is lost, and the dating page does not redraw for it.
    struct Case {
        const char* name;
        PhonePage page;
        bool wifiChanged, hadInternet, hasInternet;
        Reaction reaction;
    } cases[] = {
        {"WA list walking into Wi-Fi", PhonePage::Chats, true, false, true, Reaction::Redraw},
        {"WA list leaving Wi-Fi with no data", PhonePage::Chats, true, true, false,
         Reaction::GoHome},
        {"WA list leaving Wi-Fi onto data", PhonePage::Chats, true, true, true,
         Reaction::RefreshStatus},
        {"wallet as its package runs out", PhonePage::Wallet, false, true, false, Reaction::GoHome},
        {"conversation as the package runs out", PhonePage::Conversation, false, true, false,
         Reaction::GoHome},
        {"contacts on a package running out with Wi-Fi", PhonePage::Contacts, false, true, true,
         Reaction::RefreshStatus},
        {"home", PhonePage::Home, false, true, false, Reaction::Redraw},
        {"data page", PhonePage::MobileData, true, false, true, Reaction::Redraw},
        {"calls stay offline", PhonePage::Calls, true, true, false, Reaction::Redraw},
        {"dating stays offline", PhonePage::Dating, true, true, false, Reaction::RefreshStatus},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PhoneConnection::OnConnectionChange(c.page, c.wifiChanged, c.hadInternet,
                                                      c.hasInternet),
                  c.reaction)
            << c.name;
    }
}

TEST(PhoneConnectionTest, TheBatteryTurnsRedAtTwentyPercent) {
    PhoneBattery battery;
    battery.SelectPhone(4);
    // The limit itself counts as low: 21% is not, 20% is.
    battery.level = 0.21;
    EXPECT_EQ(PhoneConnection::BatteryText(battery), "21%");
    EXPECT_FALSE(PhoneConnection::BatteryLow(battery));
    battery.level = 0.20;
    EXPECT_TRUE(PhoneConnection::BatteryLow(battery));
    battery.PlugOnMotor(ShowroomMotor::Matic);
    EXPECT_EQ(PhoneConnection::BatteryText(battery), "20% Cas");
}

TEST(PhoneConnectionTest, TheHomeCardNamesTheConnection) {
    const PhoneMobileData none;
    const PhoneMobileData some = WithQuota(1500);
    EXPECT_EQ(PhoneConnection::CardTitle("Wi-Fi Pangkalan Ojek", false), "Wi-Fi Pangkalan Ojek");
    EXPECT_EQ(PhoneConnection::CardTitle("", true), "Data seluler aktif");
    EXPECT_EQ(PhoneConnection::CardTitle("", false), "Butuh koneksi internet");
    // On Wi-Fi the card still states the quota, as it is not being used up; 1500 MB is written
    // with a decimal comma.
    EXPECT_EQ(PhoneConnection::CardHelp("Wi-Fi Konter HP", some, 0.0, false, ""),
              "Terhubung. Kuota seluler tetap 1,5 GB.");
    EXPECT_EQ(PhoneConnection::CardHelp("", some, 0.0, false, ""), "Sisa kuota 1,5 GB.");
    EXPECT_EQ(PhoneConnection::CardHelp("", none, 0.0, false, ""),
              "Dekati jaringan Wi-Fi atau isi kuota di Konter HP.\nWi-Fi tersedia di Konter HP "
              "dan Pangkalan Ojek.");
    EXPECT_EQ(PhoneConnection::CardHelp("", none, 0.0, true, ""),
              "Isi kuota di Konter HP untuk membuka aplikasi. Area Derode tidak punya Wi-Fi.");
    // A message passed as the last argument replaces the general advice, so a refusal from TryUse
    // can be shown in its place.
    EXPECT_EQ(PhoneConnection::CardHelp("", none, 0.0, false, "Aksi ini membutuhkan 2 MB."),
              "Aksi ini membutuhkan 2 MB.");
    EXPECT_EQ(PhoneConnection::StatusText("", true), "Seluler");
}

}  // namespace
}  // namespace kv
