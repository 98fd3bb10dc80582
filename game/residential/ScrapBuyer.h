#pragma once
// The scrap dealer's prices and his sale: scrap by weight, stolen goods by the piece. A sale is
// all or nothing, so a full wallet never swallows goods it could not pay for.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/life/RentalGameState.h"

namespace kv {

struct OwnedItem;

struct StolenProduct {
    std::string_view Id;
    std::string_view Name;
    std::int32_t Price;  // Rupiah per piece
};

class ScrapBuyer {
public:
    static constexpr std::string_view PlaceId = "PengepulBarangBekas";
    static constexpr std::string_view Refused =
        "Barang tidak tersedia atau saldo sudah mencapai batas.";
    static constexpr std::string_view SaveFailed = "Penjualan belum tersimpan. Silakan coba lagi.";

    static const std::array<StolenProduct, 3>& StolenProducts();

    static std::int32_t StolenValue(const OwnedItem& item);
    static std::int32_t UnitValue(const OwnedItem& item);
    static std::int32_t Stock(const RentalGameState& record, std::string_view id);
    // Worth of the unequipped goods with this id, or of all of them without one.
    static std::int64_t Quote(const RentalGameState& record, std::optional<std::string_view> id);
    static bool Sell(RentalGameState& record, std::optional<std::string_view> id,
                     std::int64_t& proceeds);
    // Sells and saves; a save that fails puts wallet and bag back. Returns the status line.
    static std::string SellAndSave(RentalGameState& record, std::optional<std::string_view> id,
                                   const RentalGameState::SaveCallback& save);
};

}  // namespace kv
