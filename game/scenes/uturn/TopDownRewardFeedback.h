#pragma once
// TopDownRewardFeedback: the thanks of a car the player helped through its U-turn, as two
// pop-ups: the driver's words over the car and the money received over the player. A few slots
// are shared; several tips at once stack their money labels 66 units apart, each rising as it
// fades. A car that leaves the road keeps its bubble where the car was last seen. Neither
// pop-up covers a block of the HUD: one that would is moved beside it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Rect.h"
#include "game/scenes/uturn/TopDownHudBlocks.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace kv {

class TopDownCar;
class TopDownTrafficScene;

class TopDownRewardFeedback : public engine::Component {
public:
    static constexpr float Duration = 3.2f;
    static constexpr float FadeSeconds = 0.65f;
    static constexpr float SpeechRise = 76.0f;
    static constexpr float LabelRise = 84.0f;
    static constexpr float LabelSpacing = 66.0f;
    static constexpr float LabelClimb = 12.0f;  // units a second

    struct Slot {
        engine::RectTransform* speech = nullptr;
        engine::RectTransform* received = nullptr;
        engine::Text* message = nullptr;
        engine::Text* amount = nullptr;
        engine::CanvasGroup* speechGroup = nullptr;
        engine::CanvasGroup* receivedGroup = nullptr;
        std::int32_t carId = 0;  // 0: none
        engine::Vec2 carCenter;
        const engine::Transform* player = nullptr;
        float remaining = 0.0f;
    };

    static std::string MessageFor(std::int32_t amount);
    static std::string AmountFor(std::int32_t amount);

    void Show(const TopDownCar& car, std::int32_t amount, const engine::Transform* player);
    int ActiveCount() const;
    void RefreshPositions();
    void Configure(std::vector<Slot> slots, engine::RectTransform* bounds);
    const std::vector<Slot>& Slots() const { return slots_; }

    void Start() override;
    void Update() override;
    void LateUpdate() override { RefreshPositions(); }
    void OnDisable() override;

private:
    void Hide(Slot& slot);
    void FindHudBlocks();
    // Places `rect` at the world point raised by `offset`, no lower than `floor` (bounds units);
    // the centre it took, or none when the point cannot be mapped.
    std::optional<engine::Vec2> Place(engine::RectTransform& rect, engine::Vec2 world,
                                      engine::Vec2 offset, float floor) const;

    std::vector<Slot> slots_;
    TopDownHudBlocks hud_;
    std::vector<engine::Rect> screenBlocks_;
    std::vector<engine::Rect> blocks_;  // in the units of `bounds_`
    engine::RectTransform* bounds_ = nullptr;
    TopDownTrafficScene* world_ = nullptr;
};

}  // namespace kv
