#include "game/core/menus/DeathHistoryView.h"

#include <algorithm>
#include <exception>

#include "engine/base/Format.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/save/LifeSaveStore.h"

namespace kv {

void DeathHistoryView::Awake() {
    if (!content_)
        content_ = GetComponent<engine::Text>();
}

std::string DeathHistoryView::Describe(const DeathHistory& history) {
    std::string out;
    for (auto it = history.entries.rbegin(); it != history.entries.rend(); ++it) {
        out += it->nickname;
        out += "\nTgl kematian: ";
        out += it->date;
        out += "\n";
        out += DeathHistoryStore::RegionName(it->scene);
        out += " \u2022 ";
        out += it->cause;
        out += "\nSaldo terakhir: ";
        out += engine::FormatRupiah(it->balance);
        out += "\n\n";
    }
    return out;
}

void DeathHistoryView::Refresh() {
    engine::Text* text = content_.get();
    if (text == nullptr)
        return;
    try {
        LifeSaveStore store = LifeSaveStore::Default();
        if (store.Exists()) {
            RentalGameState life = store.Load();
            if (life.vitals.IsDead())
                DeathHistoryStore::Finish(store, life);
        }
        const DeathHistory history = DeathHistoryStore::Read(store);
        if (history.entries.empty()) {
            gameObject().SetActive(false);
            return;
        }
        gameObject().SetActive(true);
        text->text = Describe(history);
    } catch (const std::exception&) {
        gameObject().SetActive(true);
        text->text = ReadError;
    }
    Resize();
}

void DeathHistoryView::Resize() {
    engine::Text* text = content_.get();
    auto* rect = text ? text->rectTransform() : nullptr;
    if (rect == nullptr)
        return;
    engine::LayoutRebuilder::ForceRebuild(*rect);
    const float height = std::max(MinimumHeight, text->preferredHeight() + 16.0f);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

}  // namespace kv
