#pragma once
// What the bag panel shows, apart from the window: the rows of one tab that match the search,
// the selected row (it follows the list when its row goes), the row names as they fit a row,
// and the detail pane of the selected row with the one action it offers. The window binds these
// to its widgets and runs the actions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/phone/InventoryContents.h"
#include "game/phone/InventoryEntry.h"

namespace kv {

class RentalGameState;

class InventoryBrowser {
public:
    static constexpr int TabCount = 7;
    static constexpr std::size_t MaxNameCharacters = 34;
    static constexpr std::size_t CutNameCharacters = 33;
    static constexpr const char* BookId = "owned/buku-keramat";
    static constexpr const char* CharmId = "owned/batu-bacan";

    // What the action button of the selected row does.
    enum class Action {
        None,
        UseCharm,
        ReadBook,
        Prepare,
        Consume,
        ContinueSmoking,
        ChooseBrand,
    };

    // The world beside the bag that decides which actions are open.
    struct Context {
        bool alive = true;
        bool preparing = false;
        bool canSmoke = true;
        bool charmRunning = false;
    };

    // Why the bag may not open now; all false and a running clock let it open.
    struct OpenState {
        bool alreadyOpen = false;
        bool bookOpen = false;
        bool hasLife = true;
        bool hasPlayer = true;
        bool dead = false;
        bool locked = false;
        float timeScale = 1.0f;
        bool eateryOrderPending = false;
    };

    // The picture a row shows: a kiosk product (by shop index), a scrap kind, the book or the
    // charm, or none.
    struct Icon {
        enum class Kind { None, Product, Scrap, Book, Charm };
        Kind kind = Kind::None;
        std::int32_t index = -1;
    };

    struct Detail {
        std::string name, category, quantity, description, status, caption;
        Action action = Action::None;
        bool enabled = false;
        // "Masak" or "Seduh" for a row that needs preparing; "Minum" or "Makan" after it.
        std::string preparation;
        bool drink = false;
    };

    static bool InTab(int tab, const InventoryEntry& entry);
    // Case-insensitive containment in the name or the category; an empty query matches all.
    static bool MatchesQuery(const InventoryEntry& entry, std::string_view query);
    // As MatchesQuery, for a query already in lower case.
    static bool MatchesLowerQuery(const InventoryEntry& entry, std::string_view lower);
    // A name longer than a row holds: its first 33 characters and "…".
    static std::string RowName(std::string_view name);
    static std::string_view TabCaption(int tab);
    // What the charm does, in the detail pane and on its reward card.
    static const char* CharmText();
    static bool MayOpen(const OpenState& state);
    // An eatery holds an order for him: the bag waits until the meal is over.
    static bool EateryOrderPending(const RentalGameState& state);
    static Icon IconOf(const InventoryEntry& entry);

    // Reads the rows afresh and applies the tab and search; the selection falls to the first
    // visible row when its own row is no longer shown.
    void Refresh(const RentalGameState& state);
    // As Refresh, with the search text as it stands in the field.
    void Refresh(const RentalGameState& state, std::string_view query);
    void SetFilter(int tab);
    void SetQuery(std::string_view query);
    void Select(std::string_view id) { selected_ = std::string(id); }

    int Filter() const { return filter_; }
    const std::string& Selected() const { return selected_; }
    const std::vector<InventoryEntry>& Entries() const { return entries_; }
    std::size_t VisibleCount() const { return visible_.size(); }
    const InventoryEntry& Visible(std::size_t i) const { return entries_[visible_[i]]; }
    // Place of a display id among the visible rows, -1 when it is not shown.
    int VisibleIndexOf(std::string_view id) const;
    const InventoryEntry* SelectedEntry() const;
    // The first visible row that still needs cooking or brewing, or nullptr.
    const InventoryEntry* FirstToPrepare() const;

    Detail Describe(const RentalGameState& state, const Context& context) const;

private:
    void ApplyFilter();

    std::vector<InventoryEntry> entries_;
    InventoryContents::SourceTexts sources_;
    std::vector<std::size_t> visible_;
    std::string query_;
    std::string lowerQuery_;
    std::string selected_ = "cash";
    int filter_ = 0;
};

}  // namespace kv
