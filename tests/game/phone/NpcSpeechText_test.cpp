/*
 * Checks the sentence a creditor speaks about a debt, chosen by place id and filled with the
 * debtor's nickname and the amount.
 */
#include "game/phone/NpcSpeechText.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(NpcSpeechTextTest, SentencesByPlace) {
    struct Row {
        const char* place;
        std::int64_t amount;
        const char* nickname;
        const char* sentence;
    };
    // The nickname is trimmed, and a blank one falls back to "Udin". Amounts get a dot every three
    // digits, so 999 has none and 2147483647 has three. A debt of zero or less gives an empty
    // sentence, and so does a place without a wording of its own: ids are matched whole, so
    // "WartegPerumahan" does not pass for "Warteg".
    const Row rows[] = {
        {"Kontrakan", 800'000, "Udin", "Udin, cepat bayar kontrakan Ibu, ya. Masih Rp. 800.000."},
        {"WarungKelontong", 12'500, "  Budi  ",
         "Budi, bayar utang rokoknya, ya. Masih Rp. 12.500."},
        {"Warteg", 7'000, "Budi",
         "Budi, utang makan di warteg masih Rp. 7.000. Jangan lupa dibayar, ya."},
        {"NasiPadang", 25'000, "Budi",
         "Budi, utang nasi Padangnya masih Rp. 25.000. Dibayar kalau sudah ada uang, ya."},
        {"BengkelMotor", 20'000, "Budi",
         "Budi, utang ganti rugi bengkel masih Rp. 20.000. Jangan lupa dibayar, ya."},
        {"BensinEceran", 50'000, " \t",
         "Udin, utang bensinnya masih Rp. 50.000. Bayar di kios, ya."},
        {"Kontrakan", 2'147'483'647, "",
         "Udin, cepat bayar kontrakan Ibu, ya. Masih Rp. 2.147.483.647."},
        {"Kontrakan", 999, "A", "A, cepat bayar kontrakan Ibu, ya. Masih Rp. 999."},
        {"Warteg", 0, "Budi", ""},
        {"Warteg", -1, "Budi", ""},
        {"WartegPerumahan", 5'000, "Budi", ""},
        {"WartegHighway", 5'000, "Budi", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(NpcSpeechText::Sentence(row.place, row.amount, row.nickname), row.sentence)
            << row.place << " " << row.amount;
    }
}

}  // namespace
}  // namespace kv
