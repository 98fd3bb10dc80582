#pragma once
// The pages of the motorbike dealer's window, apart from drawing: the catalogue, the choice of
// payment, the cash confirmation, the choice of instalments and the bill of a running credit,
// each as the texts, rows and buttons it shows; and the two transactions, each one action on the
// life that puts the whole life back when its save fails.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Calendar.h"
#include "game/shops/ShowroomAccount.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class RentalGameState;
struct LifeAction;
struct LifeActionResult;

class ShowroomShopPages {
public:
    enum class Page { Catalog = 0, Payment = 1, Cash = 2, Credit = 3, Bill = 4 };
    static constexpr const char* PurchaseNotSaved = "Pembelian belum tersimpan. Silakan coba lagi.";
    static constexpr const char* PaymentNotSaved = "Pembayaran belum tersimpan. Silakan coba lagi.";
    static constexpr const char* NotEnoughCash = "Saldo tunai belum cukup.";
    static constexpr const char* PaidOff = " Cicilan motor sudah lunas.";
    static constexpr const char* BeforeDueWindow = "\nPembayaran tersedia mulai H-1 jatuh tempo.";

    struct Row {
        std::string text;
        bool enabled = true;
        bool gold = false;
        std::optional<ShowroomMotor> icon;  // catalogue rows only
    };
    struct Button {
        bool shown = false;
        std::string text;
        bool enabled = false;
    };
    struct View {
        Page page = Page::Catalog;
        std::string title, wallet, subtitle, details;
        std::vector<Row> rows;
        Button back, action, usedBill;
    };
    // What the transaction guard looks at besides the life.
    struct Guard {
        bool windowOpen = false;
        bool animating = false;
        std::string placeId;
        bool placeOpen = false;
    };
    // Runs one action on the life (the session's Run, or LifeAction::RunOn on a plain record).
    using RunFn = std::function<LifeActionResult(const LifeAction&)>;

    // "d MMM yyyy, HH:mm" with Indonesian month names.
    static std::string DateText(const engine::DateTime& date);
    static bool CanTransact(const Guard& guard, const RentalGameState& state);

    Page CurrentPage() const { return page_; }
    ShowroomMotor Motor() const { return motor_; }
    std::int32_t Term() const { return term_; }
    bool UsedBill() const { return usedBill_; }
    const std::string& Feedback() const { return feedback_; }

    // Moves to a page with a feedback text; View() then draws it.
    void Show(Page next, std::string feedback = {});
    View Draw(const RentalGameState& state) const;

    // ---- clicks
    void ChooseRow(const RentalGameState& state, int index);
    void Back();
    void OpenBill(bool used);
    // The action button of the current page. `parking` is where an old bike may be put down.
    void Action(const RunFn& run,
                const std::optional<ShowroomAccount::ShowroomParking>& parking = std::nullopt);

    // Buys `motor_` on `installments` (0 = cash); true when bought and saved.
    bool Purchase(std::int32_t installments, const RunFn& run,
                  const std::optional<ShowroomAccount::ShowroomParking>& parking);
    bool PayBill(const RunFn& run);

private:
    void DrawCatalog(const RentalGameState& state, View& v) const;
    void DrawPayment(const RentalGameState& state, View& v) const;
    void DrawCash(const RentalGameState& state, View& v) const;
    void DrawCredit(const RentalGameState& state, View& v) const;
    void DrawBill(const RentalGameState& state, View& v) const;
    std::string PriceLine() const;

    Page page_ = Page::Catalog;
    ShowroomMotor motor_ = ShowroomMotor::Matic;
    std::int32_t term_ = 0;
    bool usedBill_ = false;
    std::string feedback_;
};

}  // namespace kv
