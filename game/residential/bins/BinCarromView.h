#pragma once
// The carrom window of a bin search. The scene opens it with a seed and a result function,
// then waits until it reports itself closed. The window runs the flick on real time, hands the
// finished (or abandoned) round to the result function exactly once, shows the text it returns
// and stays on it until the player closes the window.

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/residential/ScrapItemIcon.h"
#include "game/residential/bins/BinCarromGraphic.h"
#include "game/residential/bins/BinCarromRound.h"
#include "game/residential/bins/BinGameWindow.h"

namespace kv {

class BinCarromView : public BinGameWindow {
public:
    static constexpr const char* WindowName = "Bak Sampah Karambol";
    static constexpr float BoardScale = 1.1f;

    using ResolveFunction = std::function<std::string(BinCarromRound&)>;

    static BinCarromView& Install(int drawOrder = 40);

    void Open(std::int32_t seed, ResolveFunction onResolve);
    void Shoot() { Play(); }
    void SetAim(float angle, float power);
    // Aims the master at a point on the board (board units).
    void AimAt(engine::Vec2 point);

    const BinCarromRound* Round() const { return round_ ? &*round_ : nullptr; }
    engine::Button* CloseButton() const { return close.get(); }
    engine::Button* ShootButton() const { return shoot.get(); }
    engine::Slider* AngleSlider() const { return angle.get(); }
    engine::Slider* PowerSlider() const { return power.get(); }

    // ---- built by Install
    engine::Ref<BinCarromGraphic> board;
    engine::Ref<engine::Slider> angle, power;
    engine::Ref<engine::Button> shoot, close;
    engine::Ref<engine::Text> instructions, shootLabel, closeLabel, angleLabel, powerLabel;
    std::array<engine::Ref<engine::Text>, 6> pocketLabels;
    std::array<engine::Ref<ScrapItemIcon>, 6> pocketIcons;

private:
    void Build() override;
    void BuildControls(engine::RectTransform& card);
    void Wire();
    void PlacePockets();
    void Refresh() override;
    void RefreshLabels();
    bool Aiming() const;

    bool HasRound() const override { return round_.has_value(); }
    bool RoundComplete() const override { return round_->Complete(); }
    void CancelRound() override { round_->Cancel(); }
    bool StartMove() override { return round_->Shoot(); }
    void Step(double seconds) override { round_->Advance(seconds); }
    std::string RoundResult() override;
    void ForgetResult() override { resolve_ = nullptr; }

    ResolveFunction resolve_;
    bool bound_ = false;
    std::int32_t displayedAngle_ = INT_MIN;
    std::int32_t displayedPower_ = INT_MIN;
    std::optional<BinCarromRound> round_;
};

}  // namespace kv
