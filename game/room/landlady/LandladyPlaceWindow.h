#pragma once
// The place "Kontrakan" at Bu Ratna's house: talking to her opens her conversation in the
// panel. The dispatcher sees it as the window of that place for as long as her talk runs.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/places/PlaceWindow.h"

namespace kv {

class RentalDialogueUI;

class LandladyPlaceWindow final : public engine::Component, public PlaceWindow {
public:
    static constexpr const char* PlaceId = "Kontrakan";

    void Configure(RentalDialogueUI* panel) { panel_ = panel; }

    // The first row: nothing else serves her place, so the row only orders the lookup.
    PlaceWindowRow Row() const override { return PlaceWindowRow::DatingMeeting; }
    bool Serves(const std::string& locationId) const override { return locationId == PlaceId; }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override;
    void Hide() override;

    void Update() override;

private:
    engine::Ref<RentalDialogueUI> panel_;
    std::function<void()> close_;
    bool shown_ = false;
};

}  // namespace kv
