/*
 * Turns a life record into the texts, row positions and flags of one dealer tab without changing
 * the record. Build lets one of two helpers add a row per product in stock, then spaces the rows
 * and adds the total.
 */
#include "game/residential/ScrapDealerPage.h"

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/residential/ScrapBuyer.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

void AddScrapRows(const RentalGameState& record, ScrapDealerPage& page) {
    const auto& products = ScrapCatalog::Products();
    for (int i = 0; i < ScrapDealerPage::Slots; ++i) {
        const ScrapProduct& product = products[static_cast<std::size_t>(i)];
        const std::int32_t stock = ScrapBuyer::Stock(record, product.Id);
        // Products out of stock get no row, yet the others keep their catalog index as slot, so
        // each button still sells the right product.
        if (stock <= 0)
            continue;
        // Widened before multiplying, as a large stock could overflow 32 bits. Three plastic
        // bottles are worth 56 * 3 = 168 and weigh 60 gram.
        const std::int64_t worth = static_cast<std::int64_t>(product.Value()) * stock;
        page.rows.push_back(
            {i, std::string(product.Id),
             std::string(product.Name) + "\n" + engine::FormatRupiah(product.PricePerKg) + "/kg",
             std::to_string(stock) + " buah | " +
                 ScrapCatalog::Weight(static_cast<std::int64_t>(stock) * product.Grams) + "\n" +
                 engine::FormatRupiah(worth)});
    }
}

void AddStolenRows(const RentalGameState& record, ScrapDealerPage& page) {
    const auto& products = ScrapBuyer::StolenProducts();
    for (std::size_t i = 0; i < products.size(); ++i) {
        const StolenProduct& product = products[i];
        const std::int32_t stock = ScrapBuyer::Stock(record, product.Id);
        if (stock <= 0)
            continue;
        // Priced by the piece, so no weight enters: two phones make 1,000,000.
        const std::int64_t worth = static_cast<std::int64_t>(product.Price) * stock;
        page.rows.push_back(
            {static_cast<int>(i), std::string(product.Id),
             std::string(product.Name) + "\n" + engine::FormatRupiah(product.Price) + "/buah",
             std::to_string(stock) + " buah\n" + engine::FormatRupiah(worth)});
    }
}

}  // namespace

ScrapDealerPage ScrapDealerPage::Build(const RentalGameState& record, bool stolen) {
    ScrapDealerPage page;
    page.stolen = stolen;
    page.categoryLabel = stolen ? "Barang Bekas" : "Barang Curian";
    page.help =
        stolen ? "Barang curian \u00b7 Harga per buah" : "Barang bekas \u00b7 Harga sesuai berat";
    if (stolen)
        AddStolenRows(record, page);
    else
        AddScrapRows(record, page);
    // Spacing follows the place among shown rows, not the slot, so skipped products leave no gap.
    for (std::size_t k = 0; k < page.rows.size(); ++k)
        page.rows[k].y = TopRowY - RowStep * static_cast<float>(k);
    // The total covers both tabs, as selling everything does. With one stolen phone in the bag,
    // the scrap tab shows its empty message and a total of 500,000 together.
    const std::int64_t total = ScrapBuyer::Quote(record, std::nullopt);
    page.summary = "TOTAL SEMUA BARANG: " + engine::FormatRupiah(total);
    page.summaryShown = total > 0;
    page.emptyMessage = stolen ? "Tidak ada barang curian yang bisa dijual."
                               : "Tidak ada barang bekas yang bisa dijual.";
    page.emptyShown = page.rows.empty();
    return page;
}

}  // namespace kv
