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

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/residential/ScrapItemIcon.h"
#include "game/residential/bins/BinGameClockHold.h"
#include "game/residential/bins/BinSnakesGraphic.h"
#include "game/residential/bins/BinSnakesRound.h"

namespace kv {

class BinSnakesView : public engine::Component {
public:
    static constexpr const char* WindowName = "Bak Sampah Ular Tangga";
    static constexpr float DesignWidth = 1020.0f;
    static constexpr float DesignHeight = 820.0f;
    static constexpr float BoardScale = 1.05f;
    // A long frame (a hitch, a breakpoint) must not skip the walk the player is watching.
    static constexpr double MaxFrameSeconds = 0.1;

    using ResolveFunction = std::function<std::string(BinSnakesRound&)>;

    static BinSnakesView& Install(int drawOrder = 40);

    void Open(std::int32_t seed, ResolveFunction onResolve);
    void Abort();
    void Close();
    void Roll();
    void Advance(double seconds);

    bool Closed() const { return closed_; }
    bool Paused() const { return paused_; }
    const BinSnakesRound* Round() const { return round_ ? &*round_ : nullptr; }
    engine::Button* CloseButton() const { return close.get(); }
    engine::Button* RollButton() const { return roll.get(); }
    std::string ResultText() const { return status ? status->text : std::string(); }

    // ---- built by Install
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::RectTransform> panel, safe;
    engine::Ref<BinSnakesGraphic> board, dice, tokenOverlay;
    std::array<engine::Ref<ScrapItemIcon>, BinSnakesRound::SquareCount> itemIcons;
    engine::Ref<engine::Button> roll, close;
    engine::Ref<engine::Text> status, rollLabel, diceTotal;
    std::array<engine::Ref<engine::Text>, BinSnakesRound::SquareCount> items;

    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override { SetPaused(!focus); }
    void OnApplicationPause(bool paused) override { SetPaused(paused); }

private:
    void Build();
    void Wire();
    void PlaceSquares();
    void Fit();
    void Refresh();
    void PlaySounds();
    void Resolve();
    void SetPaused(bool paused);
    int StatusPhase() const;
    std::string StatusText() const;

    ResolveFunction resolve_;
    bool bound_ = false;
    bool resolved_ = false;
    bool paused_ = false;
    int soundedSteps_ = 0;
    bool transportSounded_ = false;
    int shownPhase_ = -1;
    bool shownTotal_ = false;
    bool closed_ = true;
    std::optional<BinSnakesRound> round_;
    BinGameClockHold clock_;
};

}  // namespace kv
