/*
 * Copies five vitals into bars and labels, by slot. Configure binds the widgets, and Refresh asks
 * PlayerVitalsHUD for each value, maximum, fraction and rounding, so both displays agree on them.
 * A slot without a bar or label is skipped.
 */
#include "game/core/hud/PlayerStatusView.h"

#include <string>

#include "game/core/hud/PlayerVitalsHUD.h"
#include "game/core/life/PlayerVitals.h"

namespace kv {

void PlayerStatusView::Configure(const std::array<engine::Image*, MeterCount>& bars,
                                 const std::array<engine::Text*, MeterCount>& numbers) {
    for (std::size_t i = 0; i < MeterCount; ++i) {
        fills[i] = bars[i];
        values[i] = numbers[i];
    }
}

void PlayerStatusView::Refresh(const PlayerVitals& vitals) {
    for (int i = 0; i < MeterCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const double value = PlayerVitalsHUD::MeterValue(vitals, i);
        const double maximum = PlayerVitalsHUD::Meters[slot].maximum;
        if (engine::Image* fill = fills[slot].get()) {
            const float amount = PlayerVitalsHUD::FillFraction(value, maximum);
            if (fill->fillAmount != amount)
                fill->fillAmount = amount;
        }
        const std::int32_t shown = PlayerVitalsHUD::ShownNumber(value);
        engine::Text* label = values[slot].get();
        // The last number is recorded only when a label is there to show it. A value falling from
        // 86.9 to 86.2 still reads 87, so no new text is built.
        if (!label || shown == lastValues_[slot])
            continue;
        lastValues_[slot] = shown;
        label->text = std::to_string(shown) + "/" + std::to_string(static_cast<int>(maximum));
    }
}

}  // namespace kv
