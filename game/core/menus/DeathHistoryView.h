#pragma once
// The main menu's list of past deaths, newest first, read from the death history of the save
// profile. A dead life whose death is not recorded yet is recorded first. The list hides itself
// while the history is empty.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace kv {

struct DeathHistory;

class DeathHistoryView : public engine::Component {
public:
    static constexpr const char* ReadError = "Riwayat belum dapat dibaca. Data tetap disimpan.";
    // The text never gets shorter than this, so the scroll view around it keeps its size.
    static constexpr float MinimumHeight = 530.0f;

    void Configure(engine::Text* text) { content_ = text; }
    engine::Text* Content() const { return content_.get(); }

    void Refresh();
    // The list as the view writes it, newest entry first.
    static std::string Describe(const DeathHistory& history);

    void Awake() override;
    void Start() override { Refresh(); }

private:
    void Resize();

    engine::Ref<engine::Text> content_;
};

}  // namespace kv
