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

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/residential/ScrapItemIcon.h"
#include "game/residential/bins/BinCarromGraphic.h"
#include "game/residential/bins/BinCarromRound.h"
#include "game/residential/bins/BinGameClockHold.h"

namespace kv {

class BinCarromView : public engine::Component {
public:
    static constexpr const char* WindowName = "Bak Sampah Karambol";
    static constexpr float DesignWidth = 1020.0f;
    static constexpr float DesignHeight = 820.0f;
    static constexpr float BoardScale = 1.1f;

    using ResolveFunction = std::function<std::string(BinCarromRound&)>;

    // Builds the window, hidden, on a canvas of its own and puts the component on it.
    static BinCarromView& Install(int drawOrder = 40);

    void Open(std::int32_t seed, ResolveFunction onResolve);
    // Closes without calling the result function: the scene has stopped waiting.
    void Abort();
    void Close();
    void Shoot();
    void SetAim(float angle, float power);
    // Aims the master at a point on the board (board units).
    void AimAt(engine::Vec2 point);
    void Advance(double seconds);

    bool Closed() const { return closed_; }
    bool Paused() const { return paused_; }
    const BinCarromRound* Round() const { return round_ ? &*round_ : nullptr; }
    engine::Button* CloseButton() const { return close.get(); }
    engine::Button* ShootButton() const { return shoot.get(); }
    engine::Slider* AngleSlider() const { return angle.get(); }
    engine::Slider* PowerSlider() const { return power.get(); }
    std::string ResultText() const { return status ? status->text : std::string(); }

    // ---- built by Install
    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::RectTransform> panel, safe;
    engine::Ref<BinCarromGraphic> board;
    engine::Ref<engine::Slider> angle, power;
    engine::Ref<engine::Button> shoot, close;
    engine::Ref<engine::Text> instructions, status, shootLabel, closeLabel, angleLabel, powerLabel;
    std::array<engine::Ref<engine::Text>, 6> pocketLabels;
    std::array<engine::Ref<ScrapItemIcon>, 6> pocketIcons;

    void Update() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focus) override { SetPaused(!focus); }
    void OnApplicationPause(bool paused) override { SetPaused(paused); }

private:
    void Build();
    void BuildControls(engine::RectTransform& card);
    void Wire();
    void PlacePockets();
    void Fit();
    void Refresh();
    void RefreshLabels();
    void Resolve();
    void SetPaused(bool paused);
    bool Aiming() const;

    ResolveFunction resolve_;
    bool bound_ = false;
    bool resolved_ = false;
    bool paused_ = false;
    std::int32_t displayedAngle_ = INT_MIN;
    std::int32_t displayedPower_ = INT_MIN;
    std::optional<BinCarromRound> round_;
    bool closed_ = true;
    BinGameClockHold clock_;
};

}  // namespace kv
