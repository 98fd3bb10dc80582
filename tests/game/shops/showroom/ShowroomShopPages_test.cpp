/*
 * Walks through the dealer's pages and checks what they show, what they charge and what happens
 * when a save fails. The path runs from the catalogue to a motor's payment page and on to cash or
 * credit; bills have a page of their own. ChooseRow reads its row number against the current page,
 * so the order of calls matters. Purchase and PayBill change the life through a RunFn, and the two
 * helpers below supply one whose save works and one whose save fails. Draw turns the current page
 * and life into texts and buttons.
 */
#include "game/shops/showroom/ShowroomShopPages.h"

#include <gtest/gtest.h>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"

namespace {

using kv::RentalGameState;
using kv::ShowroomAccount;
using kv::ShowroomMotor;
using Pages = kv::ShowroomShopPages;
using Page = Pages::Page;

// Runs the pages' actions on `state` as the session would, with a disk that stores or fails.
Pages::RunFn Saved(RentalGameState& state) {
    // The life is captured by reference, so it must outlive the returned function. The inner
    // lambda plays the part of the save and reports success.
    return [&state](const kv::LifeAction& a) { return a.RunOn(state, [] { return true; }); };
}
Pages::RunFn SaveFails(RentalGameState& state) {
    // The same action with a save that reports failure, after which RunOn must undo what it did to
    // `state`.
    return [&state](const kv::LifeAction& a) { return a.RunOn(state, [] { return false; }); };
}

// Chooses `motor` from the catalogue and goes to its credit page.
void ToCredit(Pages& pages, const RentalGameState& state, int catalogRow) {
    // Returns to the catalogue first, because row numbers mean something else on other pages. Row
    // 1 of the payment page is credit and row 0 is cash.
    pages.Show(Page::Catalog);
    pages.ChooseRow(state, catalogRow);
    pages.ChooseRow(state, 1);
}

RentalGameState Rich() {
    RentalGameState state;
    // Enough for a cash purchase or a down payment with instalments, so refusals in these tests do
    // not come from lack of money.
    state.money = 100'000'000;
    return state;
}

TEST(ShowroomShopPagesTest, FailedSaveAfterAPurchasePutsTheWholeLifeBack) {
    // Term 0 stands for cash and 12 for a credit of twelve months.
    for (const std::int32_t term : {0, 12}) {
        SCOPED_TRACE(term);
        RentalGameState state = Rich();
        const RentalGameState before = state;
        Pages pages;
        pages.ChooseRow(state, 0);  // Matic
        if (term == 0)
            pages.ChooseRow(state, 0);
        else
            ToCredit(pages, state, 0);
        EXPECT_FALSE(pages.Purchase(term, SaveFails(state), std::nullopt));
        EXPECT_EQ(pages.Feedback(), Pages::PurchaseNotSaved);
        // After a failed save the buyer stays on the same page, so the second Purchase can be made
        // without choosing the motor again. Success leads back to the catalogue.
        EXPECT_EQ(pages.CurrentPage(), term == 0 ? Page::Cash : Page::Credit);
        EXPECT_EQ(state.money, before.money);
        EXPECT_EQ(state.showroom, before.showroom);
        ASSERT_TRUE(pages.Purchase(term, Saved(state), std::nullopt));
        EXPECT_EQ(state.showroom.Owned(ShowroomMotor::Matic), 1);
        EXPECT_EQ(pages.CurrentPage(), Page::Catalog);
        EXPECT_EQ(pages.Feedback(),
                  term == 0 ? "Motor Matic berhasil dibeli tunai."
                            : "Motor Matic berhasil dibeli. DP " +
                                  engine::FormatRupiah(
                                      ShowroomAccount::DownPayment(ShowroomMotor::Matic)) +
                                  " sudah dibayar.");
    }
}

TEST(ShowroomShopPagesTest, RunningMonthlyCreditBlocksTheCreditRowButNotCash) {
    RentalGameState state = Rich();
    Pages pages;
    ToCredit(pages, state, 0);
    pages.ChooseRow(state, 0);  // 12 months
    ASSERT_TRUE(pages.Purchase(12, Saved(state), std::nullopt));
    // The purchase went back to the catalogue, so row 1 picks a motor here and not the credit
    // option.
    pages.ChooseRow(state, 1);  // Sport
    ASSERT_EQ(pages.CurrentPage(), Page::Payment);
    const Pages::View payment = pages.Draw(state);
    ASSERT_EQ(payment.rows.size(), 2u);
    EXPECT_TRUE(payment.rows[0].enabled);
    // One monthly credit is already running, so a second is refused while cash stays open.
    EXPECT_FALSE(payment.rows[1].enabled);
    EXPECT_FALSE(payment.details.empty()) << "the refusal is shown";
    pages.ChooseRow(state, 1);
    EXPECT_EQ(pages.CurrentPage(), Page::Payment) << "the blocked row does nothing";
    pages.ChooseRow(state, 0);
    EXPECT_EQ(pages.CurrentPage(), Page::Cash);
    // The lambda changes the page before drawing it and lets the result be const. The catalogue
    // offers the monthly bill because a credit is running.
    const Pages::View catalog = [&] {
        pages.Show(Page::Catalog);
        return pages.Draw(state);
    }();
    EXPECT_TRUE(catalog.action.shown);
    EXPECT_EQ(catalog.action.text, "Tagihan Kredit Bulanan");
}

TEST(ShowroomShopPagesTest, CreditPageShowsTotalsAndTheFirstDueDate) {
    RentalGameState state = Rich();
    Pages pages;
    ToCredit(pages, state, 0);
    Pages::View v = pages.Draw(state);
    // With no term chosen there is nothing to add up, so the page asks for one and hides its
    // button.
    EXPECT_EQ(v.details, "Pilih jumlah angsuran untuk melihat total dan jatuh tempo.");
    EXPECT_FALSE(v.action.shown);
    pages.ChooseRow(state, 1);  // 24 months
    v = pages.Draw(state);
    EXPECT_TRUE(v.rows[1].gold);
    const std::int64_t each = ShowroomAccount::Estimate(ShowroomMotor::Matic, 24);
    // The total is 24 instalments plus the down payment, and the interest is what that total
    // exceeds the cash price by.
    const std::int64_t total = 24 * each + ShowroomAccount::DownPayment(ShowroomMotor::Matic);
    const std::string first =
        Pages::DateText(ShowroomAccount::Credit::Advance(state.Now(), 1, false));
    EXPECT_EQ(v.details,
              "Total termasuk DP  " + engine::FormatRupiah(total) + "  |  Bunga  " +
                  engine::FormatRupiah(total - ShowroomAccount::CashPrice(ShowroomMotor::Matic)) +
                  "\nAngsuran pertama  " + first +
                  "\nVina mengingatkan H-1. Denda terlambat Rp25.000/hari.");
    // A fixed text, since `first` above is computed with the same helpers as the page and would
    // follow a mistake in them. It depends on the clock of a new life.
    EXPECT_EQ(first, "1 Des 2026, 08:00");
    EXPECT_TRUE(v.action.enabled);
}

TEST(ShowroomShopPagesTest, BebekCreditOpensWithItsFiveWeeksChosen) {
    RentalGameState state = Rich();
    Pages pages;
    ToCredit(pages, state, 3);
    ASSERT_EQ(pages.Motor(), ShowroomMotor::Bebek);
    // No term is chosen first: this motor has a single one, so the page opens with it marked and
    // its button ready.
    const Pages::View v = pages.Draw(state);
    EXPECT_EQ(v.title, "Cicilan Mingguan");
    ASSERT_EQ(v.rows.size(), 1u);
    EXPECT_TRUE(v.rows[0].gold);
    EXPECT_TRUE(v.action.enabled);
}

TEST(ShowroomShopPagesTest, BillBeforeTheDayBeforeHasNothingToPay) {
    RentalGameState state = Rich();
    Pages pages;
    ToCredit(pages, state, 0);
    pages.ChooseRow(state, 0);
    ASSERT_TRUE(pages.Purchase(12, Saved(state), std::nullopt));
    // False opens the monthly bill; true opens the weekly one.
    pages.OpenBill(false);
    Pages::View v = pages.Draw(state);
    EXPECT_EQ(v.subtitle, "Motor Matic    \u00b7    0/12 angsuran dibayar");
    EXPECT_NE(v.details.find("Tagihan saat ini Rp0"), std::string::npos);
    EXPECT_NE(v.details.find("Pembayaran tersedia mulai H-1 jatuh tempo."), std::string::npos);
    EXPECT_FALSE(v.action.shown);
    const std::int32_t money = state.money;
    // PayBill refuses by itself when nothing is due yet, although the page already hides the
    // button.
    EXPECT_FALSE(pages.PayBill(Saved(state)));
    EXPECT_EQ(state.money, money);

    // At H-1 the first instalment can be paid; a failed save gives it back.
    state.gameSeconds = state.showroom.MonthlyCredit().DueAt(1) - 0.5 * ShowroomAccount::DaySeconds;
    v = pages.Draw(state);
    ASSERT_TRUE(v.action.shown);
    EXPECT_TRUE(v.action.enabled);
    // Taken after the clock was moved to half a day before the due time, so that it holds exactly
    // what the failed payment must restore.
    const RentalGameState before = state;
    EXPECT_FALSE(pages.PayBill(SaveFails(state)));
    EXPECT_EQ(pages.Feedback(), Pages::PaymentNotSaved);
    EXPECT_EQ(state.money, before.money);
    EXPECT_EQ(state.showroom, before.showroom);
    ASSERT_TRUE(pages.PayBill(Saved(state)));
    // Eleven of the twelve instalments remain, so the bill stays open.
    EXPECT_EQ(pages.CurrentPage(), Page::Bill);
    EXPECT_EQ(state.showroom.Paid(), 1);
}

TEST(ShowroomShopPagesTest, PayingTheLastInstalmentReturnsToTheCatalogue) {
    RentalGameState state = Rich();
    Pages pages;
    ToCredit(pages, state, 3);  // Bebek, 5 weeks
    ASSERT_TRUE(pages.Purchase(5, Saved(state), std::nullopt));
    pages.OpenBill(true);
    for (int week = 1; week <= 5; ++week) {
        SCOPED_TRACE(week);
        // One hour before each due time falls inside the payment window and is not yet late, so
        // each week can be paid in turn.
        state.gameSeconds = state.showroom.UsedCredit().DueAt(week) - 3600.0;
        ASSERT_TRUE(pages.PayBill(Saved(state)));
    }
    EXPECT_EQ(pages.CurrentPage(), Page::Catalog);
    const std::string& fb = pages.Feedback();
    // Needed before the subtraction below: the sizes are unsigned, so a shorter feedback would
    // wrap to a huge position and substr would throw.
    ASSERT_GE(fb.size(), std::string(Pages::PaidOff).size());
    EXPECT_EQ(fb.substr(fb.size() - std::string(Pages::PaidOff).size()), Pages::PaidOff);
    pages.OpenBill(true);
    // A paid-off credit can still be opened and says so, instead of showing an instalment.
    EXPECT_EQ(pages.Draw(state).subtitle, "Cicilan lunas");
}

TEST(ShowroomShopPagesTest, TransactionsNeedAnOpenStillWindowAtTheOpenDealer) {
    RentalGameState alive;
    RentalGameState dead;
    dead.vitals.hp = 0;
    RentalGameState caught;
    caught.caughtPickpocket = true;
    const Pages::Guard ok{true, false, "ShowroomMotor", true};
    struct Case {
        Pages::Guard guard;
        const RentalGameState* state;
        bool allowed;
    };
    // The first row meets each condition and is allowed. Each later row spoils exactly one: the
    // window is closed, it is moving, the place is another shop, the dealer is shut, the player is
    // dead, or the player was caught. Any one of these is enough to block a transaction.
    const Case cases[] = {
        {ok, &alive, true},
        {{false, false, "ShowroomMotor", true}, &alive, false},
        {{true, true, "ShowroomMotor", true}, &alive, false},
        {{true, false, "Warteg", true}, &alive, false},
        {{true, false, "ShowroomMotor", false}, &alive, false},
        {ok, &dead, false},
        {ok, &caught, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pages::CanTransact(c.guard, *c.state), c.allowed);
}

}  // namespace
