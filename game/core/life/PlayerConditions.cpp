/*
 * Turns the current vitals and carried weight into the list of warnings shown to the player. Read
 * works out the dehydrated and fatigued flags once and hands them to the builders, since one
 * condition changes the numbers or the advice in another's text. The multipliers and limits quoted
 * in the texts are mostly typed in by hand, so they must be kept in step with PlayerVitals and
 * InventoryWeight when the rules change.
 */
#include "game/core/life/PlayerConditions.h"

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/CarriedWeight.h"
#include "game/phone/InventoryWeight.h"

namespace kv {
namespace {

std::string N(double value) {
    return engine::FormatNumber(value, "0.###");
}

// The 9 in the first text is the dehydration factor 3 times the fatigue factor 3, as PlayerVitals
// multiplies them; without fatigue only the first 3 remains.
PlayerCondition Dehydrated(bool fatigued) {
    return {"dehydrated", "DEHIDRASI — Cairan tubuh habis",
            fatigued ? "Cadangan cairan 0/100. HP mulai berkurang; pengurangan HP, energi, dan "
                       "stamina menjadi 9 kali karena dehidrasi dan kelelahan terjadi bersamaan."
                     : "Cadangan cairan 0/100. HP mulai berkurang; pengurangan HP, energi, dan "
                       "stamina menjadi 3 kali karena dehidrasi.",
            "Segera minum dari inventori atau beli minuman. Isi cairan terlebih dahulu agar tidur "
            "bisa memulihkan energi dan stamina."};
}

PlayerCondition Starving() {
    return {"starving", "NUTRISI HABIS — Tubuh kekurangan makanan",
            "Nutrisi 0/100 membuat HP berkurang dan energi terkuras 2 kali lebih cepat. Penalti "
            "kelelahan atau dehidrasi yang aktif ikut memperberat dampaknya.",
            "Makan dari inventori, warteg, atau rumah makan Padang untuk mengisi nutrisi."};
}

// The excess is computed from FreeKilograms, but the 25 kg in the title and the remedy is plain
// text, so changing the constant means editing both strings as well.
PlayerCondition Overloaded(double kilograms, double penalty) {
    return {"overloaded", "BAWAAN BERLEBIH — " + N(kilograms) + " kg / 25 kg",
            "Kelebihan " + N(kilograms - InventoryWeight::FreeKilograms) +
                " kg mengurangi energi, nutrisi, cadangan cairan (Dehidrasi), dan stamina "
                "masing-masing " +
                N(penalty) + " per detik nyata saat gameplay berjalan.",
            "Jual barang bekas ke Pak Darto di Pinggiran Kota atau konsumsi makanan/minuman yang "
            "dibawa. Turunkan total bawaan menjadi 25 kg atau kurang."};
}

// Drinking comes first in the dehydrated advice because sleep restores stamina only while
// hydration is above zero; asleep with none left, the body keeps losing it.
PlayerCondition Fatigued(double stamina, bool dehydrated) {
    return {"fatigued", "KELELAHAN — Stamina di bawah 50%",
            "Stamina " + N(stamina) +
                "/100. Nutrisi terkuras 3 kali lebih cepat; pengurangan HP dan energi ikut "
                "membesar. Gerakan melambat, dan kecepatan menjadi 50% saat stamina di bawah 10.",
            dehydrated ? "Minum terlebih dahulu, lalu tidur sampai stamina kembali minimal 50%. "
                         "Tidur di kontrakan memulihkan stamina lebih cepat."
                       : "Tidur sampai stamina kembali minimal 50%. Tidur di kontrakan memulihkan "
                         "stamina lebih cepat."};
}

// Sleep refills energy only with some hydration left, hence the two remedies.
PlayerCondition Exhausted(bool dehydrated) {
    return {"exhausted", "ENERGI HABIS — Tenaga tidak mencukupi",
            "Energi 0/100. Karakter tidak bisa berlari dan kecepatan berjalan menjadi setengah; "
            "perlambatan stamina juga bisa menumpuk.",
            dehydrated
                ? "Minum dahulu, lalu tidur. Makanan di warteg atau rumah makan yang memberi "
                  "energi juga dapat membantu."
                : "Tidur untuk memulihkan energi, atau pilih makanan di warteg/rumah makan "
                  "yang memberi energi. Isi nutrisi jika habis dan kurangi bawaan bila "
                  "berlebih."};
}

}  // namespace

std::vector<PlayerCondition> PlayerConditions::Read(const RentalGameState* state) {
    std::vector<PlayerCondition> conditions;
    // The dead are tested before anything is weighed or compared, so empty meters on a dead player
    // raise no warnings.
    if (state == nullptr || state->vitals.IsDead())
        return conditions;
    const PlayerVitals& v = state->vitals;
    const double stamina = v.stamina;
    const bool dehydrated = v.hydration <= 0.0;
    // Strictly below the threshold, as in HungerLossMultiplier: stamina exactly on the mark shows
    // no warning.
    const bool fatigued = stamina < PlayerVitals::FatigueThreshold;
    if (dehydrated)
        conditions.push_back(Dehydrated(fatigued));
    if (v.hunger <= 0.0)
        conditions.push_back(Starving());
    const double kilograms = CarriedWeight::Kilograms(*state);
    const double penalty = InventoryWeight::PenaltyPerSecond(kilograms);
    // The penalty decides, not the weight, so the warning appears only when the load really costs
    // something.
    if (penalty > 0.0)
        conditions.push_back(Overloaded(kilograms, penalty));
    if (fatigued)
        conditions.push_back(Fatigued(stamina, dehydrated));
    if (v.energy <= 0.0)
        conditions.push_back(Exhausted(dehydrated));
    return conditions;
}

}  // namespace kv
