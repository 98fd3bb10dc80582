#pragma once
// The carburettor job's board: the carburettor body with its bore, the dirt the wire clears,
// the wire on its orange handle wobbling with the mechanic's hand, and the clean and strain
// bars. A drag on the handle moves the wire through the window; lifting the finger saves.

#include "engine/base/Math.h"
#include "game/motorbike_work/workshop/WorkshopBoardGraphic.h"

namespace kv {

class CarburetorMinigameGraphic : public WorkshopBoardGraphic {
public:
    CarburetorMinigameGraphic() = default;
    CarburetorMinigameGraphic(const CarburetorMinigameGraphic&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<CarburetorMinigameGraphic>(*this);
    }

    void PlaceTargets() override;

protected:
    bool Press(engine::Vec2 point) override;
    void Drag(engine::Vec2 point) override;
    void Release(engine::Vec2 point) override;
    void Cancel() override {}
    void Draw(BoardPen& pen) const override;

private:
    engine::Vec2 previous_;
    bool targetsMade_ = false;
};

}  // namespace kv
