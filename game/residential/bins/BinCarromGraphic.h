#pragma once
// The carrom board of a bin search, rebuilt from the round on every refresh: frame and felt,
// the six pockets ringed in their product's colour, the aiming dots and the cue while the
// player aims, and the two discs. A press or drag on the board aims the master at that point.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/MeshGraphic.h"
#include "game/residential/bins/BinCarromRound.h"

namespace kv {

class BinCarromView;

class BinCarromGraphic : public engine::MeshGraphic,
                         public engine::IPointerDownHandler,
                         public engine::IDragHandler,
                         public engine::IInitializePotentialDragHandler {
public:
    // The frame's outer size in board units: the graphic's width maps onto it.
    static constexpr float FrameWidth = 724.0f;
    static constexpr float FrameHeight = 384.0f;

    BinCarromGraphic() = default;
    BinCarromGraphic(const BinCarromGraphic&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<BinCarromGraphic>(*this);
    }

    static engine::Color ItemColor(std::int32_t product);

    void Bind(const BinCarromRound* round, BinCarromView* owner);
    void Refresh() { SetVerticesDirty(); }
    // Board units per unit of the graphic's rectangle.
    float Scale() const;
    // A screen point in board units; false when it cannot be converted.
    bool ToBoard(engine::Vec2 screenPoint, engine::Vec2& board) const;

    void OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                        float referencePixelsPerUnit) const override;
    void OnPointerDown(engine::PointerEventData& e) override { AimFrom(e); }
    void OnDrag(engine::PointerEventData& e) override { AimFrom(e); }
    void OnInitializePotentialDrag(engine::PointerEventData& e) override {
        e.useDragThreshold = false;
    }

private:
    void AimFrom(const engine::PointerEventData& e);

    const BinCarromRound* round_ = nullptr;
    engine::Ref<BinCarromView> owner_;
};

}  // namespace kv
