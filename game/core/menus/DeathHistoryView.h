#pragma once
// The main menu's list of past deaths, newest first, read from the death history of the save
// profile. A dead life whose death is not recorded yet is recorded first. The list hides itself
// while the history is empty.
//
// The history has no length limit, so the list is virtual: the rows text holds only the entries
// that can be seen in the scroll view (and one more on each side), placed where they fall inside
// the full-height content, and is rewritten only when scrolling brings other entries into view.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/save/DeathRecord.h"

namespace kv {

struct DeathHistory;

class DeathHistoryView : public engine::Component {
public:
    static constexpr const char* ReadError = "Riwayat belum dapat dibaca. Data tetap disimpan.";
    // The content never gets shorter than this, so the scroll view around it keeps its size.
    static constexpr float MinimumHeight = 530.0f;
    // Lines of one entry: name, date, place and cause, balance, and the blank line after it.
    static constexpr int LinesPerEntry = 5;

    // `rows` is the text the entries are written into; its parent rectangle is the content the
    // scroll view moves, whose parent is the viewport.
    void Configure(engine::Text* rows) { rows_ = rows; }
    engine::Text* Content() const { return rows_.get(); }
    // The rectangle the scroll view moves (the full height of the list).
    engine::RectTransform* ContentRect() const;

    void Refresh();
    // The whole list as the view writes it, newest entry first.
    static std::string Describe(const DeathHistory& history);
    // One entry as it appears in the list.
    static void AppendEntry(std::string& out, const DeathRecord& record);

    // The entries now written into the rows text, as indices into the newest-first order.
    std::size_t FirstShown() const { return first_; }
    std::size_t EndShown() const { return end_; }
    std::size_t EntryCount() const { return entries_.size(); }

    void Awake() override;
    void Start() override { Refresh(); }
    void LateUpdate() override;

private:
    float LineHeight() const;
    float EntryHeight() const { return LineHeight() * LinesPerEntry; }
    // The newest-first entry range the viewport shows now (with one spare on each side).
    void VisibleRange(std::size_t& first, std::size_t& end) const;
    void ShowRange(std::size_t first, std::size_t end);
    void Resize();

    engine::Ref<engine::Text> rows_;
    std::vector<DeathRecord> entries_;  // oldest first, as stored
    std::size_t first_ = 0;
    std::size_t end_ = 0;
    bool showingError_ = false;
};

}  // namespace kv
