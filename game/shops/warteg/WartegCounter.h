#pragma once
// The rules of an eatery's window, apart from drawing: the plate over the place's menu, the
// texts the menu and the bill show, ordering, the eating clock and settling the bill. The
// window (WartegUI) only moves panels and sprites around these answers.
//
// Cash-only places (the roadside stall, and any stall set up that way) take the money when the
// meal is ordered and never run a tab; the money and the `prepaid` mark change in the same
// record change, so a save taken between them cannot exist.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/shops/WartegAccount.h"
#include "game/shops/WartegMenuItem.h"
#include "game/shops/WartegOrder.h"

namespace kv {

class PlayerVitals;
class RentalGameState;

class WartegCounter {
public:
    static constexpr const char* CashNotice =
        "Pembayaran tunai sebelum makan. Tidak menerima utang.";
    static constexpr const char* TabNotice =
        "Makan dulu, bayar setelah selesai. Ketuk menu untuk menambah porsi.";
    static constexpr const char* EmptyPlate =
        "Piringmu masih kosong.\nPilih nasi, lauk, atau minuman di sebelah kiri.";
    static constexpr const char* CapNotice = "Status maksimal 100. Kelebihan porsi terbuang.";
    static constexpr const char* TooPoorNotice = "Uang belum cukup. Kurangi pesanan dulu.";
    static constexpr const char* ClearedNotice = "Pesanan dikosongkan.";
    static constexpr const char* UpdatedNotice = "Pesanan diperbarui.";
    static constexpr const char* PricedLimitNotice =
        "Maksimal 9 porsi per menu dan 20 item per pesanan.";
    static constexpr const char* FreeLimitNotice =
        "Minuman gratis dibatasi satu gelas per jenis per pesanan.";
    static constexpr const char* FreeLabel = "GRATIS";

    enum class Ink { Ink, Green, Red };
    enum class CheckoutResult { Started, TooPoor, Refused };

    struct Bill {
        std::string items, current, debt, total, wallet, hint, effect, payLabel;
        Ink totalInk = Ink::Ink;
        bool showDefer = true;
    };

    // A place's own row decides its menu and price and may make it cash only (the roadside
    // stall); `cashOnly` makes any other stall cash only too.
    WartegCounter(std::string locationId, bool cashOnly);

    const std::string& LocationId() const { return locationId_; }
    bool CashOnly() const { return cashOnly_; }
    WartegOrder& Plate() { return plate_; }
    const WartegOrder& Plate() const { return plate_; }
    WartegAccount& Account(RentalGameState& state) const;
    const WartegAccount& Account(const RentalGameState& state) const;

    // "Sedang makan di warteg..." and the like; the place part alone.
    static std::string_view CaptionPlace(std::string_view locationId);
    static const std::vector<WartegMenuItem>& MenuFor(std::string_view locationId);

    // ---- the menu
    std::string OpeningNotice() const { return cashOnly_ ? CashNotice : TabNotice; }
    static std::string WalletText(const RentalGameState& state);
    std::string SummaryText() const;
    std::string TotalText() const;
    Ink TotalInk(const RentalGameState& state) const;
    std::string EffectText(const PlayerVitals& vitals) const;
    // A non-empty plate whose fullness or energy would be cut at 100.
    bool EffectCapped(const PlayerVitals& vitals) const;
    bool CanCheckout(const RentalGameState& state) const;
    bool CanAdd(std::int32_t index) const;
    bool CanRemove(std::int32_t index) const { return plate_.Quantity(index) > 0; }
    std::string CountText(std::int32_t index) const;
    std::string PriceText(std::int32_t index) const;
    // Adds or removes one portion and returns the notice to show.
    std::string AddPortion(std::int32_t index);
    std::string RemovePortion(std::int32_t index);
    bool ShowsDebt() const { return !cashOnly_; }
    bool DebtEnabled(const RentalGameState& state) const;
    static std::string DebtText(const RentalGameState& state, std::string_view locationId);

    // ---- the meal
    CheckoutResult Checkout(RentalGameState& state);
    // Lowers the eating time by `dt` (not while the player is dead); true when the meal was
    // served on this call.
    bool Tick(RentalGameState& state, double dt);
    std::string EatingCaption(const RentalGameState& state) const;
    Bill BillView(const RentalGameState& state) const;
    // The debt review opens the bill of the old tab (outside cash-only places).
    bool ReviewDebt(RentalGameState& state);
    bool CanPay(const RentalGameState& state) const;
    // Settles the bill; a tab that grew records the place's credit location.
    bool Resolve(RentalGameState& state, bool payNow);

    // A meal is pending: eating or its bill is on screen, so an unforced close is refused.
    bool BlocksClose(const RentalGameState& state) const { return Account(state).pending; }

private:
    std::string locationId_;
    bool cashOnly_;
    WartegOrder plate_;
};

}  // namespace kv
