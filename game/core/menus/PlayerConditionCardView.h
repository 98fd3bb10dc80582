/*
 * Keeps references to three text labels, which Configure sets and Bind fills from a condition; a
 * clone starts with the same references and has OnCloned point them at its own labels.
 */
#pragma once
// One card of the conditions window: a body condition's title, its effect and its remedy.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace kv {

class PlayerCondition;

class PlayerConditionCardView : public engine::Component {
public:
    // Goes before the remedy only; the title and effect are shown unchanged.
    static constexpr const char* RemedyPrefix = "Cara mengatasi: ";

    PlayerConditionCardView() = default;
    PlayerConditionCardView(const PlayerConditionCardView&) = default;
    // Copies the references as they stand, so the copy needs OnCloned before its first Bind.
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<PlayerConditionCardView>(*this);
    }
    void OnCloned(const engine::CloneMap& map) override;

    void Configure(engine::Text* heading, engine::Text* effect, engine::Text* solution);
    void Bind(const PlayerCondition& condition);

    engine::Text* Title() const { return title_.get(); }
    engine::Text* Impact() const { return impact_.get(); }
    engine::Text* Remedy() const { return remedy_.get(); }

private:
    engine::Ref<engine::Text> title_;
    engine::Ref<engine::Text> impact_;
    engine::Ref<engine::Text> remedy_;
};

}  // namespace kv
