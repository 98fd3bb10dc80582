#pragma once
// OjekMapWindow: the travel map opened at the motorbike-taxi base. A board of the city with a
// pin per area, one button per destination with its fare, the selected area's description,
// "Berangkat" to ride and a message line for the reason a ride cannot start. The ride itself
// follows the travel rules (OjekTravelUI::TryTravel).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/places/PlaceWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;

class OjekMapWindow : public engine::Component, public PlaceWindow {
public:
    static constexpr const char* ObjectName = "Travel Map";
    static constexpr const char* BaseId = "PangkalanOjek";

    // Builds the window (hidden) under `parent`, the HUD's safe area.
    static OjekMapWindow& Build(engine::RectTransform& parent);

    PlaceWindowRow Row() const override { return PlaceWindowRow::TravelMap; }
    bool Serves(const std::string& id) const override { return id == BaseId; }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override;
    void Hide() override;

    void Select(int index);
    // Rides to the selected area; false with the reason on the message line.
    bool Depart();
    int Selected() const { return selected_; }
    std::string Message() const;
    std::string Description() const;

private:
    LifeGameSession* Session() const;
    void RefreshLabels();

    engine::Ref<engine::GameObject> panel_;
    engine::Ref<engine::Text> description_;
    engine::Ref<engine::Text> message_;
    engine::Ref<engine::Text> money_;
    std::vector<engine::Ref<engine::Image>> choices_;
    std::vector<engine::Ref<engine::Image>> pins_;
    std::function<void()> close_;
    int selected_ = 0;
};

}  // namespace kv
