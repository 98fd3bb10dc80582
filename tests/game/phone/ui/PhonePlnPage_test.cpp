/*
 * Checks the electricity token page by its buttons, its texts and the life it changes. The chosen
 * amount is kept in host.apps and the money and token in host.life, so each test sets these, draws
 * the page and reads the result from a fresh draw. One kWh costs Rp550 in all, Rp500 and a 10%
 * fee, and the limits and prices below follow from that.
 */
#include "game/phone/ui/PhonePlnPage.h"

#include <gtest/gtest.h>

#include <string>

#include "game/phone/ui/PhonePages.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/phone/ui/FakePhoneHost.h"

namespace kv::pages_test {
namespace pln {

engine::RectTransform& DrawPln(FakePhoneHost& host) {
    return DrawnPage(PhonePage::Pln, host);
}

TEST(PhonePlnPageTest, ThePickerStopsAtTheSmallestTokenAndAtTheLargestAWalletCanPay) {
    struct Case {
        // The amounts sit on both sides of each limit: 10 and 11 for the smallest, 3'904'514 and
        // 3'904'515 for the largest.
        std::int32_t kwh;
        bool less;
        bool more;
    } cases[] = {
        {10, false, true}, {11, true, true}, {3'904'514, true, true}, {3'904'515, true, false}};
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life.money = 2'000'000'000;
        host.apps.electricityKwh = c.kwh;
        engine::RectTransform& page = DrawPln(host);
        // Asserted first because the lines below use the button without a check.
        ASSERT_NE(ButtonNamed(page, "Less Token"), nullptr);
        EXPECT_EQ(ButtonNamed(page, "Less Token")->interactable(), c.less) << c.kwh;
        EXPECT_EQ(ButtonNamed(page, "More Token")->interactable(), c.more) << c.kwh;
    }
    // The largest amount's price still fits the wallet's 32-bit Rupiah.
    EXPECT_LE(3'904'515LL * 550, 2'147'483'647LL);
    // At Rp550 each, 3'904'515 kWh cost 2'147'483'250, which is 397 below the 32-bit maximum, and
    // one more kWh passes it. The LL suffix keeps the test's own product from overflowing.
    EXPECT_GT(3'904'516LL * 550, 2'147'483'647LL);
}

TEST(PhonePlnPageTest, TheSmallestTokenNeedsItsWholePriceWithTheAdminFee) {
    struct Case {
        // One Rupiah below the full price and exactly the full price: the fee counts, so the
        // Rp5.000 for the token alone is not enough.
        std::int32_t money;
        bool enabled;
        const char* status;
    } cases[] = {{5'499, false, "Saldo dompet tidak cukup."}, {5'500, true, ""}};
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        // The amount is left at its default, which the first text below shows to be 10 kWh.
        FakePhoneHost host;
        host.life.money = c.money;
        engine::RectTransform& page = DrawPln(host);
        EXPECT_EQ(TextNamed(page, "Jumlah token"), "10 kWh");
        EXPECT_EQ(TextNamed(page, "Harga dan admin"), "Token  Rp5.000\nAdmin 10%  Rp500");
        EXPECT_EQ(TextNamed(page, "Total"), "Total  Rp5.500");
        EXPECT_EQ(ButtonNamed(page, "Beli Token")->interactable(), c.enabled) << c.money;
        EXPECT_EQ(TextNamed(page, "Status pembelian"), c.status) << c.money;
    }
}

TEST(PhonePlnPageTest, APurchaseIsToldAndAFailedSaveLeavesMoneyAndTokenAsTheyWere) {
    struct Case {
        bool saves;
        std::int32_t money;
        // In hundredths of a kWh: 250 is 2,5 kWh, and buying 10 kWh adds 1'000 to make 1'250. The
        // money falls by 5'500, from 20'000 to 14'500.
        std::int64_t token;
        const char* status;
    } cases[] = {{true, 14'500, 1'250, "Token 10 kWh berhasil ditambahkan."},
                 {false, 20'000, 250, "Pembelian gagal. Coba lagi."}};
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life.money = 20'000;
        host.life.electricityTokenHundredths = 250;
        host.saves = c.saves;
        ButtonNamed(DrawPln(host), "Beli Token")->Press();
        EXPECT_EQ(host.life.money, c.money);
        EXPECT_EQ(host.life.electricityTokenHundredths, c.token);
        // Drawn anew after the purchase, so the status line has to survive in the host's state and
        // not just on the old page.
        engine::RectTransform& again = DrawPln(host);
        EXPECT_EQ(TextNamed(again, "Status pembelian"), c.status);
        EXPECT_EQ(TextNamed(again, "Sisa token"),
                  c.saves ? "Sisa token  12,5 kWh" : "Sisa token  2,5 kWh");
        // A changed amount forgets the purchase's line.
        ButtonNamed(again, "More Token")->Press();
        EXPECT_EQ(host.apps.electricityKwh, 11);
        EXPECT_EQ(TextNamed(DrawPln(host), "Status pembelian"), "");
    }
}

}  // namespace pln
}  // namespace kv::pages_test
