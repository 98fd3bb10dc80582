#pragma once
// The engine job's board: the opened engine case with its motor and output gears, four empty
// shafts and the tray of loose gears. Gears are dragged onto shafts or back into the tray;
// the train turns at its ratios, and jams show red. The gear in the hand is left out of the
// preview, so the status line and the test button show the train without it.

#include <array>

#include "engine/base/Math.h"
#include "game/motorbike_work/EngineGearPuzzle.h"
#include "game/motorbike_work/workshop/WorkshopBoardGraphic.h"

namespace kv {

class EngineGearMinigameGraphic : public WorkshopBoardGraphic {
public:
    // The motor turns this many degrees a second; the others at their ratio.
    static constexpr float MotorDegreesPerSecond = 45.0f;

    EngineGearMinigameGraphic() = default;
    EngineGearMinigameGraphic(const EngineGearMinigameGraphic&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<EngineGearMinigameGraphic>(*this);
    }

    bool IsDragging() const { return dragged_ >= 0; }
    int Dragged() const { return dragged_; }
    float GearAngle(int gear) const;
    engine::Vec2 GearPosition(int gear) const;
    static engine::Vec2 ShaftPosition(int shaft);
    void AdvanceVisual(float seconds);
    void PlaceTargets() override;

protected:
    bool Press(engine::Vec2 point) override;
    void Drag(engine::Vec2 point) override;
    void Release(engine::Vec2 point) override;
    void Cancel() override;
    void Draw(BoardPen& pen) const override;

private:
    void DrawCase(BoardPen& pen) const;
    void DrawGears(BoardPen& pen, const EngineGearPuzzle& puzzle,
                   const EngineGearPuzzle::Drive& preview) const;

    bool targetsMade_ = false;
    int dragged_ = -1;
    engine::Vec2 dragPosition_;
    engine::Vec2 grabOffset_;
    std::array<float, EngineGearPuzzle::TotalCount> angles_{};
};

}  // namespace kv
