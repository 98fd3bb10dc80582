/*
 * Builds a debt reminder from a trimmed nickname, the creditor's own wording looked up by location
 * id, and the grouped amount, giving an empty string when nothing is owed or the place is not a
 * creditor.
 */
#include "game/phone/NpcSpeechText.h"

#include "game/phone/Creditors.h"

namespace kv {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kSpace);
    // Text made only of whitespace has no first character to keep; without this exit npos would
    // reach substr as a start position and throw.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kSpace);
    return text.substr(first, last - first + 1);
}

// Whole Rupiah with Indonesian digit grouping ("12.500").
std::string GroupedDigits(std::int64_t amount) {
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234.567,
    // then 1.234.567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, ".");
    return amount < 0 ? "-" + digits : digits;
}

}  // namespace

std::string NpcSpeechText::Sentence(std::string_view locationId, std::int64_t amount,
                                    std::string_view nickname) {
    if (amount <= 0)
        return {};
    const Creditor* creditor = Creditors::Find(locationId);
    if (creditor == nullptr)
        return {};
    std::string_view name = Trim(nickname);
    if (name.empty())
        name = "Udin";
    return std::string(name) + std::string(creditor->middle) + "Rp. " + GroupedDigits(amount) +
           std::string(creditor->end);
}

bool NpcSpeechText::IsCreditorPlace(std::string_view locationId) {
    return Creditors::Find(locationId) != nullptr;
}

}  // namespace kv
