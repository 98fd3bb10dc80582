#pragma once
// One layer of the snakes-and-ladders window, rebuilt from the round on every refresh: the
// dice, the board's tiles, or the ladders, snakes and token (drawn above the square icons when
// the window has that layer apart).

#include "engine/ui/MeshGraphic.h"
#include "game/residential/bins/BinSnakesRound.h"

namespace kv {

class BinSnakesGraphic : public engine::MeshGraphic {
public:
    // Board units across the graphic's width: the backdrop and the start point left of it.
    static constexpr float BoardWidth = 900.0f;
    // Dice units across the dice layer's width.
    static constexpr float DiceWidth = 180.0f;

    BinSnakesGraphic() = default;
    BinSnakesGraphic(const BinSnakesGraphic&) = default;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<BinSnakesGraphic>(*this);
    }

    void Bind(const BinSnakesRound* round, bool diceOnly, bool tokenOnly, bool hideToken);
    // Draws the layer again when what it shows has moved: the tiles never do after Bind, the
    // dice only while they shake, the token only while it walks or rides.
    void Refresh();

    void OnPopulateMesh(engine::MeshBuilder& mesh, const engine::Rect& rect,
                        float referencePixelsPerUnit) const override;

private:
    const BinSnakesRound* round_ = nullptr;
    bool dice_ = false;
    bool tokenOnly_ = false;
    bool hideToken_ = false;
    bool drawn_ = false;
    int shownDice_[2] = {-1, -1};
    engine::Vec2 shownToken_;
};

}  // namespace kv
