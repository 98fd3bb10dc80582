#pragma once
// The bag panel's rows: cash first, then the cigarettes by brand, the stick being smoked and the
// carried gas cylinder, then every owned item with the texts the panel shows for it. Read afresh
// on every refresh of the panel; nothing here is kept or saved.

#include <string>
#include <vector>

#include "game/phone/InventoryEntry.h"

namespace kv {

class RentalGameState;

class InventoryContents {
public:
    static constexpr const char* CashId = "cash";
    static constexpr const char* LitId = "lit";
    static constexpr const char* OwnedPrefix = "owned/";
    static constexpr const char* CylinderId = "owned/kelontong/tukar-gas-3kg";
    static constexpr const char* CigarettePrefix = "cigarette/";
    static constexpr const char* CigaretteCategory = "Rokok";

    static std::vector<InventoryEntry> Read(const RentalGameState& state);
    // The stored descriptions the rows of the last read were rewritten from, row by row.
    struct SourceTexts {
        std::vector<std::string> text;
        std::vector<bool> valid;
    };

    // As Read, into a list the caller keeps, so a panel refreshing every change reuses it.
    // With `sources` (kept by the caller beside `rows`), a stored description that is the
    // same as the last read's at that row keeps its rewritten text instead of rewriting it anew.
    static void Read(const RentalGameState& state, std::vector<InventoryEntry>& rows,
                     SourceTexts* sources = nullptr);
};

}  // namespace kv
