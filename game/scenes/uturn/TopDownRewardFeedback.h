#pragma once
// TopDownRewardFeedback: the thanks of a car the player helped through its U-turn, as two
// pop-ups: the driver's words over the car and the money received over the player. A few slots
// are shared; several tips at once stack their money labels 66 units apart, each rising as it
// fades. A car that leaves the road keeps its bubble where the car was last seen.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"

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
    bool Place(engine::RectTransform& rect, engine::Vec2 world, engine::Vec2 offset) const;

    std::vector<Slot> slots_;
    engine::RectTransform* bounds_ = nullptr;
    TopDownTrafficScene* world_ = nullptr;
};

}  // namespace kv
