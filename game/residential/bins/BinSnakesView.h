#pragma once
// The snakes-and-ladders window of a bin search. The scene opens it with a seed and a result
// function and waits until it reports itself closed. The window runs the throw on real time,
// with a hop sound for each landed square and a climb sound on a ladder, hands the finished
// (or abandoned) round to the result function exactly once, shows the text it returns and stays
// on it until the player closes the window.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/residential/ScrapItemIcon.h"
#include "game/residential/bins/BinGameWindow.h"
#include "game/residential/bins/BinSnakesGraphic.h"
#include "game/residential/bins/BinSnakesRound.h"

namespace kv {

class BinSnakesView : public BinGameWindow {
public:
    static constexpr const char* WindowName = "Bak Sampah Ular Tangga";
    static constexpr float BoardScale = 1.05f;
    // A long frame (a hitch, a breakpoint) must not skip the walk the player is watching.
    static constexpr double MaxFrameSeconds = 0.1;

    using ResolveFunction = std::function<std::string(BinSnakesRound&)>;

    static BinSnakesView& Install(int drawOrder = 40);

    void Open(std::int32_t seed, ResolveFunction onResolve);
    void Roll() { Play(); }

    const BinSnakesRound* Round() const { return round_ ? &*round_ : nullptr; }
    engine::Button* CloseButton() const { return close.get(); }
    engine::Button* RollButton() const { return roll.get(); }

    // ---- built by Install
    engine::Ref<BinSnakesGraphic> board, dice, tokenOverlay;
    std::array<engine::Ref<ScrapItemIcon>, BinSnakesRound::SquareCount> itemIcons;
    engine::Ref<engine::Button> roll, close;
    engine::Ref<engine::Text> rollLabel, diceTotal;
    std::array<engine::Ref<engine::Text>, BinSnakesRound::SquareCount> items;

private:
    void Build() override;
    void Wire();
    void PlaceSquares();
    void Refresh() override;
    void PlaySounds();
    int StatusPhase() const;
    std::string StatusText() const;

    bool HasRound() const override { return round_.has_value(); }
    bool RoundComplete() const override { return round_->Complete(); }
    void CancelRound() override { round_->Cancel(); }
    bool StartMove() override { return round_->Roll(); }
    void Step(double seconds) override;
    std::string RoundResult() override;
    void ForgetResult() override { resolve_ = nullptr; }
    double FrameLimit() const override { return MaxFrameSeconds; }

    ResolveFunction resolve_;
    bool bound_ = false;
    int soundedSteps_ = 0;
    bool transportSounded_ = false;
    int shownPhase_ = -1;
    bool shownTotal_ = false;
    std::optional<BinSnakesRound> round_;
};

}  // namespace kv
