#pragma once
// The tyre job's board: the tyre turning in its trough until the leak bubbles, the patch area
// to rub, the loose patch to drag onto the hole, and the pump with its gauge; a burst throws
// rubber about. Drawn from the workshop record every frame; touches go to the window.

#include "engine/base/Math.h"
#include "game/motorbike_work/workshop/WorkshopBoardGraphic.h"

namespace kv {

class TireMinigameGraphic : public WorkshopBoardGraphic {
public:
    TireMinigameGraphic() = default;
    TireMinigameGraphic(const TireMinigameGraphic&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<TireMinigameGraphic>(*this);
    }

    bool Rubbing() const { return rubbing_; }
    bool Dragging() const { return dragging_; }
    void PlaceTargets() override;

protected:
    bool Press(engine::Vec2 point) override;
    void Drag(engine::Vec2 point) override;
    void Release(engine::Vec2 point) override;
    void Cancel() override { rubbing_ = dragging_ = false; }
    void Draw(BoardPen& pen) const override;

private:
    bool targetsMade_ = false;
    bool rubbing_ = false;
    bool dragging_ = false;
    engine::Vec2 previous_;
    engine::Vec2 patch_;
};

}  // namespace kv
