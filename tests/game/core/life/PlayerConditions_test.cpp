/*
 * Checks the list of warnings read from a life: which conditions appear, in what order, and the
 * exact Indonesian texts with their numbers. Read looks at the meters and the carried weight, and
 * returns an empty list for a null, healthy or dead life. The texts depend on each other, since
 * dehydration and fatigue alter the multipliers and the advice shown, so the tests build lives
 * with different mixes of conditions.
 */
#include "game/core/life/PlayerConditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

// Reduces the list to its ids, so that a wrong set or order fails before any long text is
// compared.
std::vector<std::string> Ids(const std::vector<PlayerCondition>& conditions) {
    std::vector<std::string> ids;
    for (const PlayerCondition& c : conditions)
        ids.push_back(c.Id);
    return ids;
}

// A light load: the bag empty and little cash.
RentalGameState Unburdened() {
    // Weight would add an overloaded entry to the list, so tests that set their own load start
    // from here.
    RentalGameState s;
    s.inventory.items.clear();
    s.money = 1000;
    return s;
}

TEST(PlayerConditionsTest, HealthyDeadOrMissingLivesShowNothing) {
    EXPECT_TRUE(PlayerConditions::Read(nullptr).empty());
    RentalGameState healthy;
    EXPECT_TRUE(PlayerConditions::Read(healthy).empty());
    RentalGameState dead = Unburdened();
    dead.vitals = PlayerVitals();
    // HP alone makes this life dead. The empty water and food meters would otherwise yield two
    // conditions, so an empty list proves that death is checked first.
    dead.vitals.hp = 0;
    dead.vitals.hydration = 0;
    dead.vitals.hunger = 0;
    EXPECT_TRUE(PlayerConditions::Read(dead).empty());
}

TEST(PlayerConditionsTest, EveryConditionInItsFixedOrderWithItsTexts) {
    RentalGameState s = Unburdened();
    // Rp10.000 weighs one gram here: 301,234,567 gives 30,123.46 g, and the expected 30,124 shows
    // that a started gram counts as a whole one. The excess over 25 kg is 5.124 kg, and the loss
    // per second in the text is a tenth of that, 0.512.
    s.money = 301234567;  // 30.124 kg of notes
    s.vitals.hydration = 0;
    s.vitals.hunger = 0;
    // Below 50 means fatigued. The extra digits check that numbers are shown with at most three
    // decimals and a decimal comma, as 30,123.
    s.vitals.stamina = 30.12345;
    s.vitals.energy = 0;
    std::vector<PlayerCondition> list = PlayerConditions::Read(s);
    ASSERT_EQ(Ids(list), (std::vector<std::string>{"dehydrated", "starving", "overloaded",
                                                   "fatigued", "exhausted"}));
    // The 9 is 3 for dehydration times 3 for fatigue, as stamina is about 30 here.
    EXPECT_EQ(list[0], PlayerCondition(
                           "dehydrated", "DEHIDRASI — Cairan tubuh habis",
                           "Cadangan cairan 0/100. HP mulai berkurang; pengurangan HP, energi, dan "
                           "stamina menjadi 9 kali karena dehidrasi dan kelelahan terjadi "
                           "bersamaan.",
                           "Segera minum dari inventori atau beli minuman. Isi cairan terlebih "
                           "dahulu agar tidur bisa memulihkan energi dan stamina."));
    EXPECT_EQ(list[1],
              PlayerCondition("starving", "NUTRISI HABIS — Tubuh kekurangan makanan",
                              "Nutrisi 0/100 membuat HP berkurang dan energi terkuras 2 kali lebih "
                              "cepat. Penalti kelelahan atau dehidrasi yang aktif ikut memperberat "
                              "dampaknya.",
                              "Makan dari inventori, warteg, atau rumah makan Padang untuk mengisi "
                              "nutrisi."));
    EXPECT_EQ(list[2], PlayerCondition(
                           "overloaded", "BAWAAN BERLEBIH — 30,124 kg / 25 kg",
                           "Kelebihan 5,124 kg mengurangi energi, nutrisi, cadangan cairan "
                           "(Dehidrasi), dan stamina masing-masing 0,512 per detik nyata saat "
                           "gameplay berjalan.",
                           "Jual barang bekas ke Pak Darto di Pinggiran Kota atau konsumsi "
                           "makanan/minuman yang dibawa. Turunkan total bawaan menjadi 25 kg atau "
                           "kurang."));
    EXPECT_EQ(list[3], PlayerCondition(
                           "fatigued", "KELELAHAN — Stamina di bawah 50%",
                           "Stamina 30,123/100. Nutrisi terkuras 3 kali lebih cepat; pengurangan "
                           "HP dan energi ikut membesar. Gerakan melambat, dan kecepatan menjadi "
                           "50% saat stamina di bawah 10.",
                           "Minum terlebih dahulu, lalu tidur sampai stamina kembali minimal 50%. "
                           "Tidur di kontrakan memulihkan stamina lebih cepat."));
    EXPECT_EQ(list[4],
              PlayerCondition("exhausted", "ENERGI HABIS — Tenaga tidak mencukupi",
                              "Energi 0/100. Karakter tidak bisa berlari dan kecepatan berjalan "
                              "menjadi setengah; perlambatan stamina juga bisa menumpuk.",
                              "Minum dahulu, lalu tidur. Makanan di warteg atau rumah makan yang "
                              "memberi energi juga dapat membantu."));
}

TEST(PlayerConditionsTest, TextsFollowTheOtherConditions) {
    RentalGameState s = Unburdened();
    s.vitals.hydration = 0;
    // Stamina of 60 is above the fatigue limit, so only the dehydration factor of 3 remains in the
    // text.
    s.vitals.stamina = 60;
    std::vector<PlayerCondition> dehydrated = PlayerConditions::Read(s);
    ASSERT_EQ(Ids(dehydrated), std::vector<std::string>{"dehydrated"});
    EXPECT_EQ(dehydrated[0].Impact,
              "Cadangan cairan 0/100. HP mulai berkurang; pengurangan HP, energi, dan stamina "
              "menjadi 3 kali karena dehidrasi.");

    RentalGameState tired = Unburdened();
    // Just under the limit of 50, with water left: the advice now goes straight to sleep instead
    // of telling him to drink first.
    tired.vitals.stamina = 49.5;
    tired.vitals.energy = 0;
    std::vector<PlayerCondition> list = PlayerConditions::Read(tired);
    ASSERT_EQ(Ids(list), (std::vector<std::string>{"fatigued", "exhausted"}));
    EXPECT_EQ(list[0].Remedy,
              "Tidur sampai stamina kembali minimal 50%. Tidur di kontrakan memulihkan stamina "
              "lebih cepat.");
    EXPECT_EQ(list[1].Remedy,
              "Tidur untuk memulihkan energi, atau pilih makanan di warteg/rumah makan yang "
              "memberi energi. Isi nutrisi jika habis dan kurangi bawaan bila berlebih.");

    RentalGameState exactly = Unburdened();
    // At Rp10.000 a gram this is exactly 25,000 g, so the limit itself still counts as an allowed
    // load.
    exactly.money = 250000000;  // 25 kg is not overloaded
    EXPECT_TRUE(PlayerConditions::Read(exactly).empty());
}

}  // namespace
}  // namespace kv
