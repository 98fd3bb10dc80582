#pragma once
// The six kinds of scrap the residential area yields, with their prices and weights.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

struct PlayerInventoryData;

struct ScrapProduct {
    std::string_view Id;
    std::string_view Name;
    std::int32_t PricePerKg;
    std::int32_t Grams;

    // Rupiah value of one piece.
    std::int32_t Value() const { return PricePerKg * Grams / 1000; }
};

struct ScrapCatalog {
    static constexpr std::string_view Category = "Barang Bekas";
    static constexpr std::string_view Description =
        "Barang bekas hasil memulung. Jual di Pengepul Barang Bekas di Pinggiran Kota "
        "(07.00\u201321.30).";

    static const std::array<ScrapProduct, 6>& Products();
    static const std::array<std::string_view, 6>& IconNames();
    static const ScrapProduct* Find(std::string_view id);
    // Index of the product with this id, -1 when none.
    static int IndexOf(std::string_view id);
    static bool Add(PlayerInventoryData& bag, int product, std::int32_t count);
    static std::string Weight(std::int64_t grams);
};

}  // namespace kv
