/*
 * Turns the bag's rows into a filtered list, a selection and the detail texts for it. Refresh
 * rereads entries_ through InventoryContents, then ApplyFilter rebuilds visible_, a list of
 * indexes into entries_, from the tab and the search; SetFilter and SetQuery repeat just that
 * second step on the rows already read. The selection is kept as an id, not an index, so it
 * survives a reread that moves its row. Pointers and references to rows lead into entries_ and
 * must not be held across a Refresh.
 */
#include "game/phone/InventoryBrowser.h"

#include <algorithm>
#include <array>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/CarriedWeight.h"
#include "game/phone/InventoryContents.h"
#include "game/residential/ScrapCatalog.h"
#include "game/shops/GroceryProduct.h"
#include "game/shops/KelontongCatalog.h"
#include "game/shops/KelontongGroceries.h"
#include "game/shops/WartegAccount.h"
#include "game/shops/kelontong/GroceryConsumption.h"

namespace kv {
namespace {

// Indexed by tab number, so the order must stay in step with the cases of InTab.
constexpr std::array<std::string_view, InventoryBrowser::TabCount> kCaptions{
    "Semua", "Rokok", "Barang", "Barang Bekas", "Bahan Mentah", "Tabung Gas", "Barang Curian"};
// The categories of tabs 3 to 6; tab 2 shows the items in none of them.
constexpr std::array<std::string_view, 4> kOwnTabCategories{"Barang Bekas", "Bahan makanan mentah",
                                                            "Tabung Gas", "Barang Curian"};

constexpr const char* kCharmText =
    "Aktif selama 24 jam waktu game setelah digunakan.\n\n"
    "\u2022 Tetap di atas motor saat kena lubang, polisi tidur, atau tabrakan di Derode.\n"
    "\u2022 Semua pendapatan masuk dua kali lipat ke saldo.\n"
    "\u2022 Kebal saat duel. HP, energi, stamina, kenyang, dan hidrasi tidak berkurang.";

bool IsContinuation(unsigned char c) {
    // In UTF-8 every byte after a character's first has the top bits 10. Skipping those counts
    // each character once: the three bytes E2 80 A6 of "…" count as one, by E2.
    return (c & 0xC0) == 0x80;
}

// Byte length of the first `count` characters of UTF-8 text (all of it when shorter).
std::size_t PrefixBytes(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(text[i])))
            continue;
        // Stops on the first byte of the character after the wanted ones, so a cut never splits a
        // character. With the bytes C3 A9 21 and a count of 1, C3 is counted, A9 skipped, and the
        // result at 21 is 2.
        if (seen == count)
            return i;
        ++seen;
    }
    return text.size();
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return !IsContinuation(static_cast<unsigned char>(c));
    }));
}

// Blanks around the text are not part of what the player looks for.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of blanks alone becomes an empty query, which matches every row.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Letters beyond ASCII compare as they are, as the invariant lower case leaves them.
bool ContainsIgnoringCase(std::string_view text, std::string_view lowerQuery) {
    if (lowerQuery.size() > text.size())
        return false;
    // Only the text's side is lowered here, so the query must arrive in lower case: "MIE" would
    // not match "Mie", while "mie" does.
    const auto same = [](char a, char b) { return LowerAscii(a) == b; };
    return std::search(text.begin(), text.end(), lowerQuery.begin(), lowerQuery.end(), same) !=
           text.end();
}

void DescribeGrocery(const InventoryEntry& row, const GroceryProduct& product,
                     const InventoryBrowser::Context& context, InventoryBrowser::Detail& detail) {
    // The button is closed while something else is being prepared, so a second preparation cannot
    // be started from it.
    detail.enabled = !context.preparing && context.alive;
    detail.drink = product.IsDrink();
    // A raw row returns early: it offers only its preparation, and its effects are not shown until
    // it is ready.
    if (GroceryConsumption::NeedsPreparation(row.Id)) {
        detail.preparation = product.PreparationAction();
        detail.action = InventoryBrowser::Action::Prepare;
        detail.caption = context.preparing ? "Menyiapkan..." : detail.preparation;
        detail.status = "Perlu " + engine::ToLowerInvariant(detail.preparation) + " dahulu";
        return;
    }
    detail.action = InventoryBrowser::Action::Consume;
    detail.caption = context.preparing ? "Menyiapkan..." : (detail.drink ? "Minum" : "Makan");
    detail.status = GroceryConsumption::Effects(row.Id, product);
}

void DescribeCigarette(const RentalGameState& state, const InventoryEntry& row,
                       const InventoryBrowser::Context& context, InventoryBrowser::Detail& detail) {
    detail.enabled = !context.preparing && context.canSmoke && context.alive;
    // The lit stick comes first because its row carries a brand index too and would otherwise be
    // offered as stock to choose from.
    if (row.Kind == InventoryItemKind::LitCigarette) {
        detail.action = InventoryBrowser::Action::ContinueSmoking;
        detail.caption = "Lanjutkan";
        detail.status = "Sedang dipakai";
        return;
    }
    detail.action = InventoryBrowser::Action::ChooseBrand;
    detail.caption = state.cigarettes.HasLit() ? "Pilih merek" : "Merokok";
    detail.status = state.cigarettes.selected == row.Product ? "Merek pilihan" : "Tersedia di tas";
}

void DescribeRow(const RentalGameState& state, const InventoryEntry& row,
                 const InventoryBrowser::Context& context, InventoryBrowser::Detail& detail) {
    const bool open = !context.preparing && context.alive;
    // The charm and the book are told apart by id before any test of kind, since their rows are
    // plain items like the others.
    if (row.Id == InventoryBrowser::CharmId) {
        detail.action = InventoryBrowser::Action::UseCharm;
        detail.caption = context.charmRunning ? "Sedang aktif" : "Gunakan Batu Bacan";
        detail.status = context.charmRunning ? "Sedang dipakai" : "Belum dipakai";
        detail.enabled = open && !context.charmRunning;
        // Replaces the weight and stored description that Describe has already filled in.
        detail.description = kCharmText;
        return;
    }
    if (row.Id == InventoryBrowser::BookId) {
        detail.action = InventoryBrowser::Action::ReadBook;
        detail.caption = "Baca";
        detail.status = "Milikmu";
        detail.enabled = open;
        return;
    }
    if (row.Kind == InventoryItemKind::Cigarette || row.Kind == InventoryItemKind::LitCigarette)
        return DescribeCigarette(state, row, context, detail);
    // Cash sets only its texts; the action stays None and the button disabled, as Detail starts
    // out.
    if (row.Kind == InventoryItemKind::Cash) {
        detail.caption = "Uang tunai";
        detail.status = "Milikmu";
        return;
    }
    if (const GroceryProduct* product = GroceryConsumption::Find(row.Id))
        return DescribeGrocery(row, *product, context, detail);
    // Items that reach this point have no action here either: the caption is a label on a button
    // that stays disabled.
    detail.caption = row.Equipped                     ? "Dipakai"
                     : row.Category == "Perlengkapan" ? "Pakai"
                                                      : "Gunakan";
    detail.status = row.Equipped ? "Dikenakan karakter" : "Milikmu";
}

}  // namespace

bool InventoryBrowser::InTab(int tab, const InventoryEntry& entry) {
    switch (tab) {
        case 0:
            return true;
        case 1:
            return entry.Category == InventoryContents::CigaretteCategory;
        case 2:
            return entry.Kind == InventoryItemKind::Item &&
                   std::find(kOwnTabCategories.begin(), kOwnTabCategories.end(), entry.Category) ==
                       kOwnTabCategories.end();
        default:
            // Guards the array access below: a tab outside 0 to 6 matches no row.
            if (tab < 3 || tab >= TabCount)
                return false;
            // Tab 3 reads index 0 and tab 6 index 3.
            return entry.Category == kOwnTabCategories[static_cast<std::size_t>(tab - 3)];
    }
}

bool InventoryBrowser::MatchesQuery(const InventoryEntry& entry, std::string_view query) {
    if (query.empty())
        return true;
    const std::string lower = engine::ToLowerInvariant(query);
    return MatchesLowerQuery(entry, lower);
}

std::string InventoryBrowser::RowName(std::string_view name) {
    // A name of 34 characters stays whole. One of 35 is cut to 33 plus the ellipsis, which makes
    // 34 again, so a result is never longer than the limit. Characters are counted, not bytes.
    if (CharacterCount(name) <= MaxNameCharacters)
        return std::string(name);
    return std::string(name.substr(0, PrefixBytes(name, CutNameCharacters))) + "\u2026";
}

std::string_view InventoryBrowser::TabCaption(int tab) {
    return tab >= 0 && tab < TabCount ? kCaptions[static_cast<std::size_t>(tab)] : "";
}

bool InventoryBrowser::MatchesLowerQuery(const InventoryEntry& entry, std::string_view lower) {
    // The empty query is tested first because the search below finds nothing in an empty text,
    // even for an empty query.
    return lower.empty() || ContainsIgnoringCase(entry.Name, lower) ||
           ContainsIgnoringCase(entry.Category, lower);
}

bool InventoryBrowser::MayOpen(const OpenState& s) {
    // A stopped clock, with a time scale of 0, keeps the bag shut as well.
    return !s.alreadyOpen && !s.bookOpen && s.hasLife && s.hasPlayer && !s.dead && !s.locked &&
           s.timeScale > 0.0f && !s.eateryOrderPending;
}

bool InventoryBrowser::EateryOrderPending(const RentalGameState& state) {
    for (const WartegAccount* account : {&state.warteg, &state.padang, &state.residentialWarteg,
                                         &state.highwayWarteg, &state.derodeWarteg}) {
        if (account->pending)
            return true;
    }
    return false;
}

InventoryBrowser::Icon InventoryBrowser::IconOf(const InventoryEntry& entry) {
    using Kind = Icon::Kind;
    // The row's brand index serves directly as the product index.
    if (entry.Kind == InventoryItemKind::Cigarette || entry.Kind == InventoryItemKind::LitCigarette)
        return {Kind::Product, entry.Product};
    if (entry.Kind != InventoryItemKind::Item)
        return {};
    if (entry.Id == BookId)
        return {Kind::Book, -1};
    if (entry.Id == CharmId)
        return {Kind::Charm, -1};
    const std::string_view id = GroceryConsumption::ItemId(entry.Id);
    if (id == KelontongCatalog::SilverPaintId)
        return {Kind::Product, KelontongCatalog::SilverPaintIndex()};
    if (const int scrap = ScrapCatalog::IndexOf(id); scrap >= 0)
        return {Kind::Scrap, scrap};
    std::string_view bare = id;
    // The prefix of ready food is taken off so that a prepared unit shows the same picture as its
    // raw product.
    if (bare.substr(0, GroceryConsumption::PreparedPrefix.size()) ==
        GroceryConsumption::PreparedPrefix)
        bare.remove_prefix(GroceryConsumption::PreparedPrefix.size());
    // Groceries are numbered straight after the silver paint, in the order of their list. If the
    // paint were at index 10, the third grocery (i = 2) would get 13. Reordering that list changes
    // the pictures, so the two must stay in step.
    const auto& groceries = KelontongGroceries::Products();
    for (std::size_t i = 0; i < groceries.size(); ++i) {
        if (groceries[i].Id() == bare)
            return {Kind::Product,
                    KelontongCatalog::SilverPaintIndex() + 1 + static_cast<std::int32_t>(i)};
    }
    return {};
}

void InventoryBrowser::Refresh(const RentalGameState& state) {
    // Reading comes first: visible_ holds indexes into the old rows until ApplyFilter rebuilds it,
    // and a shorter list would leave some of them out of range. entries_ and sources_ are passed
    // together because they match row by row.
    InventoryContents::Read(state, entries_, &sources_);
    ApplyFilter();
}

void InventoryBrowser::Refresh(const RentalGameState& state, std::string_view query) {
    // Stored before the read, so the filter runs once with the new text.
    query_ = Trimmed(query);
    Refresh(state);
}

const char* InventoryBrowser::CharmText() {
    return kCharmText;
}

void InventoryBrowser::SetFilter(int tab) {
    // A tab number out of range falls to the nearest end: -1 gives 0 and 9 gives 6.
    filter_ = std::clamp(tab, 0, TabCount - 1);
    // With the selection emptied, ApplyFilter picks the first row of the new tab even if the old
    // row is shown there too. The search is dropped as well, so a new tab starts with all its
    // rows.
    selected_.clear();
    query_.clear();
    ApplyFilter();
}

void InventoryBrowser::SetQuery(std::string_view query) {
    query_ = Trimmed(query);
    ApplyFilter();
}

void InventoryBrowser::ApplyFilter() {
    visible_.clear();
    // Lowered once here rather than for each row. query_ itself keeps the case it was typed in.
    lowerQuery_ = query_;
    std::transform(lowerQuery_.begin(), lowerQuery_.end(), lowerQuery_.begin(), LowerAscii);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (InTab(filter_, entries_[i]) && MatchesLowerQuery(entries_[i], lowerQuery_))
            visible_.push_back(i);
    }
    // The selection moves only when its row is no longer shown. With no visible rows it becomes
    // empty, and SelectedEntry then returns null.
    if (VisibleIndexOf(selected_) < 0)
        selected_ = visible_.empty() ? std::string() : entries_[visible_.front()].Id;
}

int InventoryBrowser::VisibleIndexOf(std::string_view id) const {
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        // The result is a place in visible_, not in entries_; Visible turns it back into a row.
        if (entries_[visible_[i]].Id == id)
            return static_cast<int>(i);
    }
    return -1;
}

const InventoryEntry* InventoryBrowser::SelectedEntry() const {
    const int index = VisibleIndexOf(selected_);
    return index < 0 ? nullptr : &Visible(static_cast<std::size_t>(index));
}

const InventoryEntry* InventoryBrowser::FirstToPrepare() const {
    for (std::size_t i = 0; i < visible_.size(); ++i) {
        // Follows the display order under the current tab and search, so a raw item hidden by
        // either is not found.
        if (GroceryConsumption::NeedsPreparation(Visible(i).Id))
            return &Visible(i);
    }
    return nullptr;
}

InventoryBrowser::Detail InventoryBrowser::Describe(const RentalGameState& state,
                                                    const Context& context) const {
    Detail detail;
    const InventoryEntry* row = SelectedEntry();
    // Nothing is selected when no row matches; the detail then keeps its disabled button and its
    // action None.
    if (!row) {
        detail.name = "Tidak ada barang";
        detail.description = "Belum ada barang yang cocok.";
        detail.caption = "Pakai";
        return detail;
    }
    detail.name = row->Name;
    detail.category = row->Category;
    detail.quantity = row->QuantityText;
    // The weight line always leads, then a blank line, then the row's own text or a stock sentence
    // when it has none.
    detail.description =
        CarriedWeight::Detail(*row, state) + "\n\n" +
        (row->Description.empty() ? "Barang tersimpan di inventori." : row->Description);
    // Must come after the general texts, because the charm's branch overwrites the description.
    DescribeRow(state, *row, context, detail);
    return detail;
}

}  // namespace kv
