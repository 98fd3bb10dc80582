#include "game/core/session/SceneDisplayNames.h"

#include <array>
#include <utility>

namespace kv {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

// A word character as a Unicode-aware word boundary sees it: ASCII letters, digits and '_', and
// every byte of a multi-byte UTF-8 sequence (the letters of other scripts).
bool WordByte(unsigned char c) {
    return c >= 0x80 || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// The whole word "Perumahan" not already followed by " Kota" becomes "Perumahan Kota".
void ExpandResidential(std::string& text) {
    constexpr std::string_view word = "Perumahan";
    constexpr std::string_view suffix = " Kota";
    std::size_t at = 0;
    while ((at = text.find(word, at)) != std::string::npos) {
        const std::size_t end = at + word.size();
        const bool startsWord = at == 0 || !WordByte(static_cast<unsigned char>(text[at - 1]));
        const bool endsWord =
            end == text.size() || !WordByte(static_cast<unsigned char>(text[end]));
        const bool hasSuffix = std::string_view(text).substr(end, suffix.size()) == suffix;
        if (startsWord && endsWord && !hasSuffix) {
            text.insert(end, suffix);
            at = end + suffix.size();
        } else {
            at = end;
        }
    }
}

}  // namespace

std::string SceneDisplayNames::ForScene(std::string_view scene) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNames = {{
        {"GamePlay", Outskirts},
        {"KontrakanInterior", Room},
        {"HighwaySilver", CityCenter},
        {"Perumahan", Residential},
        {"HighwayUTurnTopDown", Metropolitan},
        {"MainMenu", MainMenu},
    }};
    for (const auto& [internal, shown] : kNames) {
        if (scene == internal)
            return std::string(shown);
    }
    return std::string(scene);
}

std::string SceneDisplayNames::ReplaceLegacyNames(std::string_view text) {
    std::string out(text);
    if (out.empty())
        return out;
    // Longer scene names first: "HighwayUTurnTopDown" must not be caught by "HighwaySilver" or a
    // shorter rule.
    ReplaceAll(out, "HighwayUTurnTopDown", Metropolitan);
    ReplaceAll(out, "HighwaySilver", CityCenter);
    ReplaceAll(out, "GamePlay", Outskirts);
    ReplaceAll(out, "MainMenu", MainMenu);
    ExpandResidential(out);
    ReplaceAll(out, "Ke Kampung", "Ke Pinggiran Kota");
    ReplaceAll(out, "ke kampung", "ke Pinggiran Kota");
    ReplaceAll(out, "Warung Makan Highway", "Warung Makan Pusat Kota");
    ReplaceAll(out, "warung makan Highway", "warung makan Pusat Kota");
    return out;
}

}  // namespace kv
