#pragma once
// OjolPickupMap: the pickup puzzle "MISI DERODE". A full-screen window over the game shows the
// kampung's map with its alleys, the rider at the taxi base and a pin where the passenger
// waits; the player drives from junction to junction with the arrow buttons, the arrow keys
// (or W A S D) or a tap on an alley, and reaching the pin asks the driver to save the pickup.
// The road graph is OjolRouteMap; this draws it and turns input into its moves, on real time,
// as the game's clock stands still while the window is open.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventHandlers.h"
#include "game/motorbike_work/ojol/OjolRouteMap.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class OjolPickupMap : public engine::Component, public engine::IPointerClickHandler {
public:
    static constexpr const char* CanvasName = "OJOL Pickup Map";
    static constexpr const char* RoutesPath = "OjolPickup/Routes";
    static constexpr int SortingOrder = 500;
    static constexpr engine::Color Wood{41 / 255.0f, 44 / 255.0f, 35 / 255.0f, 1.0f};
    static constexpr engine::Color Paper{1.0f, 242 / 255.0f, 213 / 255.0f, 1.0f};
    static constexpr engine::Color Lime{217 / 255.0f, 237 / 255.0f, 145 / 255.0f, 1.0f};
    static constexpr std::array<const char*, 4> Arrows = {"\u2190", "\u2191", "\u2193", "\u2192"};
    static constexpr const char* Hint = "Ketuk jalan atau gunakan tombol arah.";

    // The window, hidden, or null when the route file or a picture is missing (a broken route
    // file counts as missing).
    static OjolPickupMap* Create();

    void Open(std::function<bool()> onArrive, std::function<void()> onExit);
    void Hide();
    bool IsShown() const;
    void Choose(int direction);
    void TryArrive();
    // A tap at a point of the screen (pixels, y up), as a click on the window gives it.
    void TapAt(engine::Vec2 screen);

    const OjolRouteMap& Route() const { return *route_; }
    std::string StatusText() const;
    engine::RectTransform* MapRect() const { return map_.get(); }

    void Update() override;
    void OnPointerClick(engine::PointerEventData& e) override;

private:
    void Build(engine::RectTransform& safe);
    void BuildHeader(engine::RectTransform& safe);
    void BuildFooter(engine::RectTransform& safe);
    void FitMap();
    void PlaceMark(engine::RectTransform& rect, engine::Vec2 centre, float w, float h) const;
    void ShowBranches();
    void PlaceRider();
    void DrawTrail();
    void Exit();

    std::unique_ptr<OjolRouteMap> route_;
    engine::SpritePtr mapPicture_, riderPicture_, pinPicture_;
    engine::TexturePtr cornersTexture_;
    engine::SpritePtr corners_;
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::RectTransform> playArea_;
    engine::Ref<engine::RectTransform> map_;
    engine::Ref<engine::RectTransform> trailRoot_;
    engine::Ref<engine::RectTransform> rider_;
    engine::Ref<engine::RectTransform> riderLabel_;
    engine::Ref<engine::RectTransform> pin_;
    engine::Ref<engine::RectTransform> pinLabel_;
    engine::Ref<engine::Text> status_;
    std::array<engine::Ref<engine::Button>, 4> arrows_{};
    std::array<engine::Ref<engine::RectTransform>, 4> signs_{};
    std::vector<engine::Ref<engine::GameObject>> dots_;
    std::size_t drawnDots_ = 0;
    std::function<bool()> arrive_;
    std::function<void()> exit_;
};

}  // namespace kv
