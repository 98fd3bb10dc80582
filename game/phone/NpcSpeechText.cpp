#include "game/phone/NpcSpeechText.h"

namespace kv {

namespace {

struct Reminder {
    std::string_view locationId;
    std::string_view middle;
    std::string_view end;
};

constexpr Reminder kReminders[] = {
    {"Kontrakan", ", cepat bayar kontrakan Ibu, ya. Masih ", "."},
    {"WarungKelontong", ", bayar utang rokoknya, ya. Masih ", "."},
    {"Warteg", ", utang makan di warteg masih ", ". Jangan lupa dibayar, ya."},
    {"NasiPadang", ", utang nasi Padangnya masih ", ". Dibayar kalau sudah ada uang, ya."},
    {"BengkelMotor", ", utang ganti rugi bengkel masih ", ". Jangan lupa dibayar, ya."},
    {"BensinEceran", ", utang bensinnya masih ", ". Bayar di kios, ya."},
};

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Whole Rupiah with Indonesian digit grouping ("12.500").
std::string GroupedDigits(std::int64_t amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, ".");
    return amount < 0 ? "-" + digits : digits;
}

}  // namespace

std::string NpcSpeechText::Sentence(std::string_view locationId, std::int64_t amount,
                                    std::string_view nickname) {
    if (amount <= 0)
        return {};
    for (const Reminder& reminder : kReminders) {
        if (reminder.locationId != locationId)
            continue;
        std::string_view name = Trim(nickname);
        if (name.empty())
            name = "Udin";
        return std::string(name) + std::string(reminder.middle) + "Rp. " + GroupedDigits(amount) +
               std::string(reminder.end);
    }
    return {};
}

bool NpcSpeechText::IsCreditorPlace(std::string_view locationId) {
    for (const Reminder& reminder : kReminders) {
        if (reminder.locationId == locationId)
            return true;
    }
    return false;
}

}  // namespace kv
