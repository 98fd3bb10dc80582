/*
 * Checks what the things in the bag weigh, what too much weight costs and how a weight is written.
 * Weights are whole milligrams, so light goods such as a 10.5 g wafer need no fractions and sums
 * stay exact. An item's weight is found by its id, with a fixed figure for ids that aren't known,
 * while cash is weighed by its amount. The drain takes kilograms instead, and the text form turns
 * milligrams into kilograms with a decimal comma. The functions are called on the class itself, so
 * no order of calls matters.
 */
#include "game/phone/InventoryWeight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace kv {
namespace {

TEST(InventoryWeightTest, UnitWeightTableWhole) {
    // The full table written out a second time, so a changed weight has to be changed here as
    // well. The keys carry no "owned/" prefix.
    const std::pair<const char*, std::int64_t> expected[] = {
        {"singlet", 125000},
        {"shorts", 200000},
        {"sandals", 300000},
        {"towel", 400000},
        {"silver-paint", 120000},
        {"kelontong/air-gelas", 245000},
        {"kelontong/aqua-600", 620000},
        {"kelontong/le-minerale-600", 620000},
        {"kelontong/aqua-1500", 1530000},
        {"kelontong/teh-gelas", 165000},
        {"kelontong/ale-ale", 185000},
        {"kelontong/teh-pucuk", 370000},
        {"kelontong/teh-botol", 370000},
        {"kelontong/fruit-tea", 370000},
        {"kelontong/frestea", 370000},
        {"kelontong/floridina", 370000},
        {"kelontong/okky", 155000},
        {"kelontong/mogu", 345000},
        {"kelontong/coca-cola", 410000},
        {"kelontong/sprite", 410000},
        {"kelontong/fanta", 410000},
        {"kelontong/pocari", 370000},
        {"kelontong/mizone", 520000},
        {"kelontong/ultra", 216000},
        {"kelontong/milo-uht", 195000},
        {"kelontong/kopiko-78", 260000},
        {"kelontong/good-day-botol", 270000},
        {"kelontong/kapal-api", 27000},
        {"kelontong/good-day-sachet", 22000},
        {"kelontong/torabika", 27000},
        {"kelontong/indocafe", 22000},
        {"kelontong/luwak", 22000},
        {"kelontong/energen", 32000},
        {"kelontong/milo-sachet", 24000},
        {"kelontong/chocolatos-drink", 35000},
        {"kelontong/pop-ice", 27000},
        {"kelontong/nutrisari", 16000},
        {"kelontong/jasjus", 9000},
        {"kelontong/marimas", 10000},
        {"kelontong/skm", 42000},
        {"kelontong/chiki", 18000},
        {"kelontong/taro", 11000},
        {"kelontong/momogi", 8000},
        {"kelontong/mie-gemez", 24000},
        {"kelontong/mie-kremez", 22000},
        {"kelontong/pilus", 11000},
        {"kelontong/sukro", 22000},
        {"kelontong/qtela", 63000},
        {"kelontong/chitato", 38000},
        {"kelontong/potabee", 38000},
        {"kelontong/japota", 16000},
        {"kelontong/french-fries", 27000},
        {"kelontong/kusuka", 63000},
        {"kelontong/kacang-garuda", 38000},
        {"kelontong/keripik-warung", 32000},
        {"kelontong/kerupuk-kemasan", 17000},
        {"kelontong/makaroni", 32000},
        {"kelontong/basreng", 52000},
        {"kelontong/kacang-telur", 32000},
        {"kelontong/beng-beng", 22000},
        {"kelontong/chocolatos-wafer", 10500},
        {"kelontong/tango", 26000},
        {"kelontong/nabati", 26000},
        {"kelontong/oreo-mini", 22400},
        {"kelontong/oreo-sedang", 137000},
        {"kelontong/roma-kelapa", 44000},
        {"kelontong/roma-malkist", 29000},
        {"kelontong/better", 24000},
        {"kelontong/slai-olai", 26000},
        {"kelontong/nextar", 30000},
        {"kelontong/astor", 20000},
        {"kelontong/choki", 9000},
        {"kelontong/silverqueen", 27000},
        {"kelontong/nyam-nyam", 23000},
        {"kelontong/hello-panda", 24000},
        {"kelontong/kopiko-permen", 4500},
        {"kelontong/relaxa", 4000},
        {"kelontong/mintz", 3500},
        {"kelontong/sugus", 4500},
        {"kelontong/yupi", 17000},
        {"kelontong/permen-kaki", 12000},
        {"kelontong/inaco", 18000},
        {"kelontong/es-lilin", 62000},
        {"kelontong/es-mambo", 102000},
        {"kelontong/es-krim", 65000},
        {"kelontong/kacang-goreng", 22000},
        {"kelontong/kerupuk-putih", 6000},
        {"kelontong/indomie-goreng", 88000},
        {"kelontong/indomie-soto", 78000},
        {"kelontong/sedaap", 93000},
        {"kelontong/sarimi", 129000},
        {"kelontong/pop-mie-mini", 45000},
        {"kelontong/pop-mie-reguler", 75000},
        {"kelontong/roti-manis", 65000},
        {"kelontong/roti-cokelat", 65000},
        {"kelontong/roti-sobek", 155000},
    };
    const auto& table = InventoryWeight::Milligrams();
    // The loop below finds missing or altered rows but would not notice an extra one; comparing
    // the sizes does. As this check doesn't stop the test, the loop can still name the id at
    // fault.
    EXPECT_EQ(table.size(), std::size(expected));
    for (const auto& [id, mg] : expected) {
        const auto it = table.find(id);
        // Has to stop the test, because reading through the end iterator on the next line would be
        // undefined.
        ASSERT_NE(it, table.end()) << id;
        EXPECT_EQ(it->second, mg) << id;
    }
}

TEST(InventoryWeightTest, UnitWeightsByKindOfId) {
    // An id weighs the same with or without "owned/". One that can't be found counts as 100 g,
    // whatever its prefix, as the two unknown groceries show, so a new item is never weightless by
    // accident. Only the empty id, which stands for no item, weighs nothing.
    const std::pair<const char*, std::int64_t> rows[] = {
        {"towel", 400'000},
        {"owned/towel", 400'000},
        {"kelontong/indomie-goreng", 88'000},
        {"owned/kelontong/indomie-goreng", 88'000},
        {"scrap/iron", 500'000},
        {"owned/scrap/copper", 10'000},
        {"scrap/gold", 100'000},
        {"hp/ram-4", 100'000},
        {"buku-keramat", 100'000},
        {"batu-bacan", 100'000},
        {"stolen/laptop", 100'000},
        {"kelontong/unknown", 100'000},
        {"prepared/kelontong/unknown", 100'000},
        {"", 0},
    };
    for (const auto& [id, mg] : rows)
        EXPECT_EQ(InventoryWeight::UnitMilligrams(id), mg) << id;
}

TEST(InventoryWeightTest, CashWeighsAGramPerStartedTenThousand) {
    // Each started 10'000 rupiah adds a gram: 10'000 is still one, 10'001 already two. Debt and
    // zero weigh nothing. The last row is the largest 32-bit amount: 214'748 full steps and a
    // started one give 214'749 g, a result that needs the 64-bit type once it is multiplied
    // further.
    const std::pair<std::int64_t, std::int64_t> rows[] = {{-5, 0},
                                                          {0, 0},
                                                          {1, 1'000},
                                                          {10'000, 1'000},
                                                          {10'001, 2'000},
                                                          {12'000, 2'000},
                                                          {2'147'483'647, 214'749'000}};
    for (const auto& [rupiah, mg] : rows)
        EXPECT_EQ(InventoryWeight::CashMilligrams(rupiah), mg);
}

TEST(InventoryWeightTest, DrainAboveTwentyFiveKilograms) {
    const double inf = std::numeric_limits<double>::infinity();
    // Up to and including 25 kg nothing is lost; above that it is a tenth of the excess per
    // second, so 27.5 kg costs 2.5 / 10 = 0.25. Infinite or undefined weights give 0, which keeps
    // a broken number from draining the player.
    const std::pair<double, double> rows[] = {{0.0, 0.0},  {25.0, 0.0}, {27.5, 0.25},
                                              {35.0, 1.0}, {inf, 0.0},  {std::nan(""), 0.0},
                                              {-inf, 0.0}};
    for (const auto& [kg, loss] : rows) {
        EXPECT_DOUBLE_EQ(InventoryWeight::PenaltyPerSecond(kg), loss) << kg;
    }
}

TEST(InventoryWeightTest, WeightTexts) {
    // Rounded to whole grams, then written with a comma and without trailing zeros. Exact halves
    // go to the even gram: 1'234.5 g becomes 1,234 but 1'235.5 g becomes 1,236. For 10.5 g that
    // gives 10 g, or 0,010, which is shortened to 0,01.
    const std::pair<std::int64_t, const char*> rows[] = {
        {125'000, "0,125 kg"},   {1'025'000, "1,025 kg"}, {0, "0 kg"},
        {25'000'000, "25 kg"},   {1'500'000, "1,5 kg"},   {880'000, "0,88 kg"},
        {2'500'000, "2,5 kg"},   {1'234'400, "1,234 kg"}, {1'234'600, "1,235 kg"},
        {1'234'500, "1,234 kg"}, {1'235'500, "1,236 kg"}, {10'500, "0,01 kg"}};
    for (const auto& [mg, text] : rows)
        EXPECT_EQ(InventoryWeight::Format(mg), text) << mg;
}

}  // namespace
}  // namespace kv
