/*
 * Holds the state of the dealer's window (page, chosen motor, term, which bill, feedback) and
 * turns it into a View. Draw changes nothing: clicks alter the state, and the caller draws again
 * to see the result. The usual path is Catalog, Payment, then Cash or Credit, and a saved purchase
 * leads back to Catalog with a message. Purchase and PayBill change the life through the RunFn
 * they are given, and report success or refusal as the feedback of the next page.
 */
#include "game/shops/showroom/ShowroomShopPages.h"

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/shops/ShowroomPurchase.h"

namespace kv {
namespace {

constexpr const char* Dash = "    \u2014    ";

std::string Money(std::int64_t amount) {
    return engine::FormatRupiah(amount);
}

std::string Period(bool weekly) {
    return weekly ? "minggu" : "bulan";
}

}  // namespace

std::string ShowroomShopPages::DateText(const engine::DateTime& date) {
    return engine::FormatDate(date, "d MMM yyyy, HH:mm");
}

// The window must ask this before it runs a transaction: Purchase and PayBill check only the page
// and the run function, not opening hours, animation or the player's condition.
bool ShowroomShopPages::CanTransact(const Guard& guard, const RentalGameState& state) {
    return guard.windowOpen && !guard.animating && guard.placeId == ShowroomAccount::LocationId &&
           guard.placeOpen && !state.vitals.IsDead() && !state.caughtPickpocket;
}

// Feedback lasts for one page change: a call without text clears the previous message, so an old
// refusal does not follow the player to another page.
void ShowroomShopPages::Show(Page next, std::string feedback) {
    page_ = next;
    feedback_ = std::move(feedback);
}

std::string ShowroomShopPages::PriceLine() const {
    return ShowroomAccount::Name(motor_) + Dash + Money(ShowroomAccount::CashPrice(motor_));
}

ShowroomShopPages::View ShowroomShopPages::Draw(const RentalGameState& state) const {
    View v;
    v.page = page_;
    v.wallet = "Saldo tunai  " + Money(state.money);
    switch (page_) {
        case Page::Catalog:
            DrawCatalog(state, v);
            break;
        case Page::Payment:
            DrawPayment(state, v);
            break;
        case Page::Cash:
            DrawCash(state, v);
            break;
        case Page::Credit:
            DrawCredit(state, v);
            break;
        case Page::Bill:
            DrawBill(state, v);
            break;
    }
    return v;
}

void ShowroomShopPages::DrawCatalog(const RentalGameState& state, View& v) const {
    v.title = "Daftar Motor";
    v.subtitle = "Pilih motor";
    for (ShowroomMotor m : ShowroomAccount::Catalog) {
        std::string text = ShowroomAccount::Name(m) +
                           (m == ShowroomMotor::Bebek ? " (Bekas)" : "") + Dash +
                           Money(ShowroomAccount::CashPrice(m));
        if (const std::int32_t owned = state.showroom.Owned(m); owned > 0)
            text += "    \u00b7    Dimiliki: " + std::to_string(owned);
        v.rows.push_back({text, true, false, m});
    }
    // The reason is asked for Matic and not for motor_, so this text does not depend on a model
    // picked on an earlier visit to the catalogue.
    v.details = feedback_.empty() ? ShowroomPurchase::CreditBlockReason(state, ShowroomMotor::Matic)
                                  : feedback_;
    // The two bills have separate buttons because both credits can run at once; the action button
    // stands for the monthly one.
    if (state.showroom.HasCredit())
        v.action = {true, "Tagihan Kredit Bulanan", true};
    if (state.showroom.UsedCredit().HasCredit())
        v.usedBill = {true, "Tagihan Bebek Jadul", true};
}

void ShowroomShopPages::DrawPayment(const RentalGameState& state, View& v) const {
    v.title = "Cara Pembayaran";
    v.subtitle = PriceLine();
    // An empty reason means credit is allowed. Otherwise the credit row stays visible but
    // disabled, and the reason appears below unless there is feedback to show first.
    const std::string reason = ShowroomPurchase::CreditBlockReason(state, motor_);
    v.rows.push_back({"Bayar Tunai", true, false, std::nullopt});
    v.rows.push_back(
        {motor_ == ShowroomMotor::Bebek ? "Cicilan Mingguan Tanpa DP" : "Kredit dengan DP 10%",
         reason.empty(), false, std::nullopt});
    v.details = feedback_.empty() ? reason : feedback_;
    v.back = {true, "Daftar Motor", true};
}

void ShowroomShopPages::DrawCash(const RentalGameState& state, View& v) const {
    v.title = "Konfirmasi Tunai";
    v.subtitle = PriceLine();
    // Too little cash disables the confirm button but does not hide it, and the details say why.
    const bool enough = state.money >= ShowroomAccount::CashPrice(motor_);
    if (!feedback_.empty())
        v.details = feedback_;
    else
        v.details = enough ? "Pembayaran langsung dipotong dari saldo tunai." : NotEnoughCash;
    v.back = {true, "Kembali", true};
    v.action = {true, "Konfirmasi Bayar Tunai", enough};
}

void ShowroomShopPages::DrawCredit(const RentalGameState& state, View& v) const {
    const bool weekly = ShowroomAccount::IsUsed(motor_);
    v.title = weekly ? "Cicilan Mingguan" : "Pilih Angsuran";
    v.subtitle = ShowroomAccount::Name(motor_) + "    |    DP " +
                 Money(ShowroomAccount::DownPayment(motor_));
    for (std::int32_t t : ShowroomAccount::TermsFor(motor_)) {
        v.rows.push_back({std::to_string(t) + "x" + Dash +
                              Money(ShowroomAccount::Estimate(motor_, t)) + " / " + Period(weekly),
                          true, t == term_, std::nullopt});
    }
    v.back = {true, "Kembali", true};
    // A reason that blocks credit takes precedence; missing cash for the down payment is named
    // only when nothing else stands in the way.
    std::string reason = ShowroomPurchase::CreditBlockReason(state, motor_);
    if (reason.empty() && state.money < ShowroomAccount::DownPayment(motor_))
        reason = "Saldo tunai belum cukup untuk bayar DP.";
    // Until a term is picked there is no total to show, and leaving v.action untouched keeps the
    // confirm button hidden.
    if (term_ <= 0) {
        v.details =
            reason.empty() ? "Pilih jumlah angsuran untuk melihat total dan jatuh tempo." : reason;
        return;
    }
    const std::int64_t instalment = ShowroomAccount::Estimate(motor_, term_);
    // Advance is called only when one more period can still be added to the present date. Past
    // LatestStart the first due date is shown as MaxValue instead.
    const engine::DateTime now = state.Now();
    const engine::DateTime first = now > ShowroomAccount::Credit::LatestStart(1, weekly)
                                       ? engine::DateTime::MaxValue()
                                       : ShowroomAccount::Credit::Advance(now, 1, weekly);
    // Interest is whatever the player pays above the cash price. With a price of 20,000,000, a
    // down payment of 2,000,000 and 10 instalments of 2,000,000, the total is 22,000,000 and the
    // interest 2,000,000.
    const std::int64_t total = term_ * instalment + ShowroomAccount::DownPayment(motor_);
    const std::int64_t penalty =
        weekly ? ShowroomAccount::UsedDailyPenalty : ShowroomAccount::DailyPenalty;
    // One last line serves three purposes, in this order: feedback from the last attempt, the
    // reason credit is refused, and otherwise the reminder with the daily penalty.
    std::string last = !feedback_.empty() ? feedback_
                       : !reason.empty()
                           ? reason
                           : "Vina mengingatkan H-1. Denda terlambat " + Money(penalty) + "/hari.";
    v.details = "Total termasuk DP  " + Money(total) + "  |  Bunga  " +
                Money(total - ShowroomAccount::CashPrice(motor_)) + "\nAngsuran pertama  " +
                DateText(first) + "\n" + last;
    v.action = {true, "Konfirmasi Kredit", reason.empty()};
}

void ShowroomShopPages::DrawBill(const RentalGameState& state, View& v) const {
    v.title = "Tagihan Motor";
    v.back = {true, "Daftar Motor", true};
    const ShowroomAccount::Credit credit =
        usedBill_ ? state.showroom.UsedCredit() : state.showroom.MonthlyCredit();
    // Without a running credit the page has only its title, the paid-off line and the way back;
    // the due date and amounts below need a credit that exists.
    if (!credit.HasCredit()) {
        v.subtitle = "Cicilan lunas";
        return;
    }
    const ShowroomAccount::Bill bill = credit.CurrentBill(state.gameSeconds);
    v.subtitle = ShowroomAccount::Name(credit.motor) + "    \u00b7    " +
                 std::to_string(credit.paid) + "/" + std::to_string(credit.term) +
                 " angsuran dibayar";
    // `paid` counts finished instalments, so the next one is paid + 1. With 3 of 12 paid, the text
    // names instalment 4 and its due date, and the remainder is 9 instalments. The cast makes that
    // product 64-bit.
    v.details =
        "Angsuran ke-" + std::to_string(credit.paid + 1) + ": " + Money(credit.installmentAmount) +
        " per " + Period(credit.weekly) + "\nJatuh tempo " +
        DateText(credit.DueDate(credit.paid + 1)) + "\nSisa cicilan " +
        Money(static_cast<std::int64_t>(credit.term - credit.paid) * credit.installmentAmount) +
        "\nTagihan saat ini " + Money(bill.Amount()) + "    \u00b7    Denda " + Money(bill.Penalty);
    // Feedback is added below the bill here, where other pages let it replace their text, so the
    // amounts stay readable after a payment.
    if (!feedback_.empty())
        v.details += "\n" + feedback_;
    // Nothing is payable yet: the hint takes the place of the pay button, which stays hidden.
    if (bill.Amount() == 0) {
        v.details += BeforeDueWindow;
        return;
    }
    const bool enough = state.money >= bill.Amount();
    v.action = {true, "Bayar " + Money(bill.Amount()), enough};
    // Skipped when there is feedback, because a refused payment may already have put this same
    // sentence there.
    if (!enough && feedback_.empty())
        v.details.append("\n").append(NotEnoughCash);
}

// ---- clicks

void ShowroomShopPages::ChooseRow(const RentalGameState& state, int index) {
    // The index means something different on each page, so it is read against the current one.
    // Indexes outside the page's rows are ignored.
    switch (page_) {
        case Page::Catalog:
            if (index >= 0 && index < static_cast<int>(ShowroomAccount::Catalog.size())) {
                motor_ = ShowroomAccount::Catalog[index];
                Show(Page::Payment);
            }
            return;
        case Page::Payment:
            if (index == 0) {
                // The credit rule is asked again on the click for row 1, so the choice does not
                // rely on the row having been drawn disabled.
                Show(Page::Cash);
            } else if (index == 1 && ShowroomPurchase::CreditBlockReason(state, motor_).empty()) {
                // The term is set afresh on each entry, so one chosen for another motor cannot
                // carry over. Bebek starts with its fixed term and can be confirmed at once; other
                // models start at 0 and need a choice.
                term_ = motor_ == ShowroomMotor::Bebek ? ShowroomAccount::UsedCreditTerm : 0;
                Show(Page::Credit);
            }
            return;
        case Page::Credit: {
            const auto terms = ShowroomAccount::TermsFor(motor_);
            if (index >= 0 && index < static_cast<int>(terms.size())) {
                term_ = terms[index];
                Show(Page::Credit);
            }
            return;
        }
        case Page::Cash:
        case Page::Bill:
            return;
    }
}

void ShowroomShopPages::Back() {
    // Cash and Credit step back to the choice of payment; Payment and Bill go to the catalogue.
    // The chosen motor is kept.
    Show(page_ == Page::Cash || page_ == Page::Credit ? Page::Payment : Page::Catalog);
}

void ShowroomShopPages::OpenBill(bool used) {
    // The flag must be set along with the page, since both DrawBill and PayBill use it to pick the
    // account.
    usedBill_ = used;
    Show(Page::Bill);
}

// Leads the action button to the step that fits the page. Payment has no case to run because its
// choices are rows.
void ShowroomShopPages::Action(const RunFn& run,
                               const std::optional<ShowroomAccount::ShowroomParking>& parking) {
    switch (page_) {
        case Page::Catalog:
            OpenBill(false);
            return;
        case Page::Cash:
            Purchase(0, run, parking);
            return;
        case Page::Credit:
            Purchase(term_, run, parking);
            return;
        case Page::Bill:
            PayBill(run);
            return;
        case Page::Payment:
            return;
    }
}

bool ShowroomShopPages::Purchase(std::int32_t installments, const RunFn& run,
                                 const std::optional<ShowroomAccount::ShowroomParking>& parking) {
    // A purchase starts only from a page that showed its price or terms, so a call on another page
    // changes nothing.
    if ((page_ != Page::Cash && page_ != Page::Credit) || !run)
        return false;
    // The whole life rolls back, not only the dealer's account and the money: a purchase also
    // moves the old bike and may touch more of the record, and a failed save must undo all.
    std::string refusal;
    // The lambda writes to `refusal` by reference, and the result is read right below, so `run`
    // has to carry out the action before it returns.
    const LifeActionResult result = run(LifeAction::RollBack(
        [&](RentalGameState& s) {
            return ShowroomPurchase::Try(s, motor_, installments, refusal, parking);
        },
        PurchaseNotSaved));
    // The result's own text is shown first. When it has none, the reason that Try wrote into
    // `refusal` is used. The player stays on the same page and can try again.
    if (!result.Done()) {
        Show(page_, result.text.empty() ? refusal : result.text);
        return false;
    }
    std::string done = ShowroomAccount::Name(motor_);
    if (installments == 0)
        done += " berhasil dibeli tunai.";
    else if (motor_ == ShowroomMotor::Bebek)
        done += " berhasil dibeli dengan kredit tanpa DP.";
    else
        done += " berhasil dibeli. DP " + Money(ShowroomAccount::DownPayment(motor_)) +
                " sudah dibayar.";
    // Going back to the catalogue also leaves the confirmation page, so a repeated call to
    // Purchase is turned away by the page check.
    Show(Page::Catalog, done);
    return true;
}

// Pays what is due on the bill selected by usedBill_. TryPay reports the sum through `amount`,
// which the receipt below needs once the action is over.
bool ShowroomShopPages::PayBill(const RunFn& run) {
    if (page_ != Page::Bill || !run)
        return false;
    std::int64_t amount = 0;
    bool running = false;
    const LifeActionResult result = run(LifeAction::RollBack(
        [&](RentalGameState& s) {
            if (!s.showroom.TryPay(s.gameSeconds, s.money, amount, usedBill_))
                return false;
            // Read right after the payment and inside the action: it tells whether this credit
            // still has instalments left, and so which page comes next.
            running = usedBill_ ? s.showroom.UsedCredit().HasCredit() : s.showroom.HasCredit();
            return true;
        },
        PaymentNotSaved));
    if (!result.Done()) {
        Show(Page::Bill, result.text.empty() ? NotEnoughCash : result.text);
        return false;
    }
    const std::string paid = "Pembayaran " + Money(amount) + " diterima.";
    // A credit that still runs keeps its bill open with the receipt. A finished one has no bill to
    // show, so the receipt and the paid-off line go to the catalogue.
    if (running)
        Show(Page::Bill, paid);
    else
        Show(Page::Catalog, paid + PaidOff);
    return true;
}

}  // namespace kv
