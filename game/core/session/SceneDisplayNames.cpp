#include "game/core/session/SceneDisplayNames.h"

#include "game/core/life/AreaTable.h"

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
    constexpr std::string_view word = areas::Residential;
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
    const AreaFact* area = AreaTable::Find(scene);
    if (area == nullptr || area->shown.empty())
        return std::string(scene);
    return std::string(area->shown);
}

std::string SceneDisplayNames::ReplaceLegacyNames(std::string_view text) {
    std::string out(text);
    if (out.empty())
        return out;
    // Longer scene names first: "HighwayUTurnTopDown" must not be caught by "HighwaySilver" or a
    // shorter rule.
    ReplaceAll(out, areas::Metropolitan, Metropolitan);
    ReplaceAll(out, areas::CityCentre, CityCenter);
    ReplaceAll(out, areas::Outskirts, Outskirts);
    ReplaceAll(out, areas::MainMenu, MainMenu);
    ExpandResidential(out);
    ReplaceAll(out, "Ke Kampung", "Ke Pinggiran Kota");
    ReplaceAll(out, "ke kampung", "ke Pinggiran Kota");
    ReplaceAll(out, "Warung Makan Highway", "Warung Makan Pusat Kota");
    ReplaceAll(out, "warung makan Highway", "warung makan Pusat Kota");
    return out;
}

}  // namespace kv
