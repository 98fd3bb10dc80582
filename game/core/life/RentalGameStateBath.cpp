// The bathing place and the prepaid electricity of the life record. One percent of tub water
// costs one hundredth of a kWh, so a fill from empty costs 1 kWh.

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

constexpr std::int64_t MaxMeter = std::numeric_limits<std::int64_t>::max();

}  // namespace

double RentalGameState::SecondsSinceBath() const {
    // Clamped so that a bath time ahead of the clock reads as zero, not as a negative span.
    return std::max(0.0, gameSeconds - lastBathGameSeconds);
}

bool RentalGameState::BathStateIsValid() const {
    return bathWaterPercent >= 0 && bathWaterPercent <= 100 && bathElectricityHundredths >= 0 &&
           electricityTokenHundredths >= 0 && std::isfinite(lastBathGameSeconds) &&
           lastBathGameSeconds >= 0.0 && lastBathGameSeconds <= gameSeconds;
}

bool RentalGameState::TryUseBath(bool bathing, const SaveCallback& save) {
    if (vitals.hp <= 0.0)
        return false;
    // A full tub gives two baths at 50 percent each. Filling is refused only when the tub is
    // already full.
    if (bathing ? bathWaterPercent < BathWaterPerUse : bathWaterPercent == 100)
        return false;
    const std::int32_t waterBefore = bathWaterPercent;
    const double lastBathBefore = lastBathGameSeconds;
    const std::int64_t pumpBefore = bathElectricityHundredths;
    const std::int64_t tokenBefore = electricityTokenHundredths;
    if (bathing) {
        lastBathGameSeconds = gameSeconds;
        bathWaterPercent -= BathWaterPerUse;
    } else {
        std::int64_t fill = BathFillHundredths();
        // Comparing with MaxMeter - fill avoids the overflow that adding first could cause. Both
        // tests come before any change, so this return has nothing to undo. A tub at 50 percent
        // needs 50 hundredths, half a kWh.
        if (electricityTokenHundredths < fill || bathElectricityHundredths > MaxMeter - fill)
            return false;
        bathElectricityHundredths += fill;
        electricityTokenHundredths -= fill;
        bathWaterPercent = 100;
    }
    // The callback runs after the fields have changed so that it can store the new values; if it
    // fails, all four fields go back to their earlier values.
    if (Stored(save))
        return true;
    bathWaterPercent = waterBefore;
    lastBathGameSeconds = lastBathBefore;
    bathElectricityHundredths = pumpBefore;
    electricityTokenHundredths = tokenBefore;
    return false;
}

bool RentalGameState::TryBuyElectricityToken(std::int32_t kwh, const SaveCallback& save) {
    if (kwh < MinimumTokenKwh || kwh > MaximumTokenKwh || vitals.hp <= 0.0)
        return false;
    // At MaximumTokenKwh the price is 2,147,483,250, the last multiple of 550 that fits in 32-bit
    // cash. The smallest purchase, 10 kWh, costs 5,500 and adds 1,000 hundredths.
    const std::int64_t price = static_cast<std::int64_t>(kwh) * TokenTotalPerKwh;
    const std::int64_t hundredths = static_cast<std::int64_t>(kwh) * 100;
    if (money < price || electricityTokenHundredths > MaxMeter - hundredths)
        return false;
    const std::int32_t moneyBefore = money;
    const std::int64_t tokenBefore = electricityTokenHundredths;
    // The narrowing loses nothing: money covers the price, so the result lies between 0 and the
    // old cash.
    money = static_cast<std::int32_t>(money - price);
    electricityTokenHundredths += hundredths;
    if (Stored(save))
        return true;
    money = moneyBefore;
    electricityTokenHundredths = tokenBefore;
    return false;
}

}  // namespace kv
