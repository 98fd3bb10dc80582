/*
 * Turns the stored deaths into a scrolling text. Refresh reads the profile into entries_, sizes
 * the content and writes the first range; LateUpdate then works out the range again from the
 * scroll position and calls ShowRange when it differs. Placement is pure arithmetic on
 * EntryHeight, so the line breaks written by AppendEntry and LinesPerEntry have to agree. Ranges
 * count from the newest entry while entries_ is stored oldest first, and ShowRange turns one into
 * the other.
 */
#include "game/core/menus/DeathHistoryView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Format.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/save/LifeSaveStore.h"

namespace kv {

// The search includes inactive children, and a text given through Configure beforehand is kept.
void DeathHistoryView::Awake() {
    if (!rows_)
        rows_ = GetComponentInChildren<engine::Text>(true);
}

// Writes exactly five line breaks, one each after name, date and place, then two after the
// balance. Adding or removing one without changing LinesPerEntry would shift the rows away from
// their computed places.
void DeathHistoryView::AppendEntry(std::string& out, const DeathRecord& record) {
    out += record.nickname;
    out += "\nTgl kematian: ";
    out += record.date;
    out += "\n";
    out += DeathHistoryStore::RegionName(record.scene);
    out += " \u2022 ";
    out += record.cause;
    out += "\nSaldo terakhir: ";
    out += engine::FormatRupiah(record.balance);
    out += "\n\n";
}

std::string DeathHistoryView::Describe(const DeathHistory& history) {
    std::string out;
    for (auto it = history.entries.rbegin(); it != history.entries.rend(); ++it)
        AppendEntry(out, *it);
    return out;
}

engine::RectTransform* DeathHistoryView::ContentRect() const {
    engine::Text* text = rows_.get();
    engine::GameObject* parent = text ? text->gameObject().parent() : nullptr;
    return parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
}

void DeathHistoryView::Refresh() {
    engine::Text* text = rows_.get();
    if (text == nullptr)
        return;
    entries_.clear();
    showingError_ = false;
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        // One read serves the life and the history unless a death has to be recorded first.
        LifeSaveProfile profile = store.ReadProfile();
        if (profile.HasLife()) {
            RentalGameState life = LifeSaveStore::Parse(profile.life);
            // The run id keeps one death from being recorded twice. Finish changes the store, so
            // the profile read earlier is out of date and has to be read again.
            if (life.vitals.IsDead() && !profile.history.Contains(life.runId)) {
                DeathHistoryStore::Finish(store, life);
                profile = store.ReadProfile();
            }
        }
        entries_ = std::move(profile.history.entries);
        // A hidden list has to be refreshed from outside to come back, which is why its object is
        // switched on again below when entries exist.
        if (entries_.empty()) {
            gameObject().SetActive(false);
            return;
        }
        gameObject().SetActive(true);
    } catch (const std::exception&) {
        // Drops whatever an earlier refresh had loaded. The message is written before Resize,
        // which measures the text's preferred height in this state.
        entries_.clear();
        showingError_ = true;
        gameObject().SetActive(true);
        text->text = ReadError;
    }
    first_ = end_ = 0;
    Resize();
    if (!showingError_) {
        std::size_t first = 0;
        std::size_t end = 0;
        VisibleRange(first, end);
        ShowRange(first, end);
    }
}

void DeathHistoryView::LateUpdate() {
    if (showingError_ || entries_.empty())
        return;
    std::size_t first = 0;
    std::size_t end = 0;
    VisibleRange(first, end);
    if (first != first_ || end != end_)
        ShowRange(first, end);
}

float DeathHistoryView::LineHeight() const {
    const engine::Text* text = rows_.get();
    if (text == nullptr)
        return 1.0f;
    const engine::TextSettings s = text->Settings();
    // The floor of 1 keeps EntryHeight above zero, since VisibleRange divides by it.
    return std::max(1.0f, s.Font().LineHeight(s.fontSize, s.style) * s.lineSpacing);
}

void DeathHistoryView::VisibleRange(std::size_t& first, std::size_t& end) const {
    const engine::RectTransform* content = ContentRect();
    const engine::GameObject* viewObject = content ? content->gameObject().parent() : nullptr;
    const auto* viewport = viewObject ? viewObject->GetComponent<engine::RectTransform>() : nullptr;
    float viewHeight = viewport ? viewport->rect().height : 0.0f;
    if (viewHeight <= 0.0f)
        viewHeight = MinimumHeight;
    // The content hangs from the top of the viewport; scrolling down moves it up.
    const float scrolled = content ? std::max(0.0f, content->anchoredPosition().y) : 0.0f;
    const float entry = EntryHeight();
    // With entries 100 high, a viewport of 530 and a scroll of 250, top is 2 and count is 7, so
    // the range is 1 to 10 with the end excluded. A scroll past the list clamps both ends to the
    // size and gives an empty range.
    const auto top = static_cast<std::size_t>(std::floor(scrolled / entry));
    const auto count = static_cast<std::size_t>(std::ceil(viewHeight / entry)) + 1;
    first = std::min(entries_.size(), top > 0 ? top - 1 : 0);
    end = std::min(entries_.size(), top + count + 1);
}

void DeathHistoryView::ShowRange(std::size_t first, std::size_t end) {
    engine::Text* text = rows_.get();
    if (text == nullptr)
        return;
    first_ = first;
    end_ = end;
    std::string shown;
    // With ten entries, position 0 reads index 9, the newest.
    for (std::size_t i = first; i < end; ++i)
        AppendEntry(shown, entries_[entries_.size() - 1 - i]);
    text->text = std::move(shown);
    if (engine::RectTransform* rect = text->rectTransform()) {
        // Moves the text down past the entries left out above it: with a first entry of 3 and
        // entries 100 high, y becomes -300.
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -EntryHeight() * first});
        rect->SetSizeWithCurrentAnchors(
            engine::RectTransform::Axis::Vertical,
            EntryHeight() * static_cast<float>(end - first) + LineHeight());
    }
}

void DeathHistoryView::Resize() {
    engine::RectTransform* content = ContentRect();
    if (content == nullptr)
        return;
    // Each entry takes its lines and the text ends on one empty line more, as the full text
    // would lay out; 16 units of margin below it.
    const float listHeight =
        showingError_ ? rows_->preferredHeight()
                      : EntryHeight() * static_cast<float>(entries_.size()) + LineHeight();
    // Two entries of 100 with a line height of 20 come to 236 with the margin, so the minimum of
    // 530 applies.
    const float height = std::max(MinimumHeight, listHeight + 16.0f);
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
    // An earlier ShowRange may have left the text far down the content, so the message is put back
    // at the top. rows_ is set here, because ContentRect found the content through it.
    if (showingError_) {
        if (engine::RectTransform* rect = rows_->rectTransform()) {
            rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
        }
    }
}

}  // namespace kv
