/*
 * Writes a condition's texts into three labels, skipping a label that is not set, so the labels
 * must be in place before Bind.
 */
#include "game/core/menus/PlayerConditionCardView.h"

#include "engine/core/CloneMap.h"
#include "game/core/life/PlayerConditions.h"

namespace kv {

// Copied references still name the source card's labels until remapped; without this, Bind would
// write there.
void PlayerConditionCardView::OnCloned(const engine::CloneMap& map) {
    map.Remap(title_);
    map.Remap(impact_);
    map.Remap(remedy_);
}

void PlayerConditionCardView::Configure(engine::Text* heading, engine::Text* effect,
                                        engine::Text* solution) {
    title_ = heading;
    impact_ = effect;
    remedy_ = solution;
}

void PlayerConditionCardView::Bind(const PlayerCondition& condition) {
    if (auto* t = title_.get())
        t->text = condition.Title;
    if (auto* t = impact_.get())
        t->text = condition.Impact;
    if (auto* t = remedy_.get())
        t->text = RemedyPrefix + condition.Remedy;
}

}  // namespace kv
