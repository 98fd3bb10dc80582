/*
 * Places the gears and works out how the train turns. Slots hold the only changing state;
 * positions are derived from them on each call. Evaluate checks the slots, finds which gears touch
 * or overlap, then spreads the motor's speed through the touching ones.
 */
#include "game/motorbike_work/EngineGearPuzzle.h"

#include <array>
#include <cmath>

namespace kv {

namespace {

// The four loose gears come first, then the motor (32) and the output (24), in the order of the
// Motor and Output indices.
constexpr std::array<double, EngineGearPuzzle::TotalCount> kRadius{20, 44, 28, 36, 32, 24};
// Spaced so that gear n fits shaft n: shafts 0 and 1 are 64 apart, the sum of radii 20 and 44.
constexpr std::array<double, 4> kShaftX{-105.0, -49.574, 12.78, 68.206};
constexpr std::array<double, 4> kShaftY{66.0, 98.0, 62.0, 30.0};
constexpr double kMotorX = -150.0, kMotorY = 40.0;
constexpr double kOutputX = 120.168, kOutputY = 60.0;
constexpr double kTrayY = -150.0;
constexpr float kSpeedTolerance = 0.001f;

}  // namespace

double EngineGearPuzzle::Radius(int gear) {
    return gear >= 0 && gear < TotalCount ? kRadius[gear] : 0.0;
}

double EngineGearPuzzle::ShaftX(int shaft) {
    return shaft >= 0 && shaft < 4 ? kShaftX[shaft] : 0.0;
}

double EngineGearPuzzle::ShaftY(int shaft) {
    return shaft >= 0 && shaft < 4 ? kShaftY[shaft] : 0.0;
}

double EngineGearPuzzle::X(int gear) const {
    if (gear == Motor)
        return kMotorX;
    if (gear == Output)
        return kOutputX;
    if (gear < 0 || gear >= MovableCount || static_cast<int>(slots.size()) <= gear)
        return 0.0;
    const int shaft = slots[gear];
    // Tray places depend on the gear alone, 140 apart: gear 0 at -210, gear 3 at 210.
    return shaft >= 0 ? ShaftX(shaft) : 140.0 * gear - 210.0;
}

double EngineGearPuzzle::Y(int gear) const {
    if (gear == Motor)
        return kMotorY;
    if (gear == Output)
        return kOutputY;
    if (gear < 0 || gear >= MovableCount || static_cast<int>(slots.size()) <= gear)
        return 0.0;
    const int shaft = slots[gear];
    return shaft >= 0 ? ShaftY(shaft) : kTrayY;
}

// A shaft holds one gear at most, while the tray (-1) may hold several.
bool EngineGearPuzzle::IsValid() const {
    if (slots.size() != static_cast<std::size_t>(MovableCount))
        return false;
    std::array<bool, 4> taken{};
    for (const std::int32_t shaft : slots) {
        if (shaft < -1 || shaft > 3)
            return false;
        if (shaft < 0)
            continue;
        if (taken[shaft])
            return false;
        taken[shaft] = true;
    }
    return true;
}

bool EngineGearPuzzle::Place(int gear, int shaft) {
    if (!IsValid() || gear < 0 || gear >= MovableCount || shaft < -1 || shaft > 3)
        return false;
    // Read before any slot changes, as a displaced gear needs it: gear 1 moved from shaft 0 to
    // shaft 2, where gear 3 sits, sends gear 3 to shaft 0.
    const std::int32_t old = slots[gear];
    if (shaft >= 0) {
        // A gear already on that shaft takes the moved gear's old place (the tray included).
        for (int other = 0; other < MovableCount; ++other) {
            if (other != gear && slots[other] == shaft)
                slots[other] = old;
        }
    }
    slots[gear] = shaft;
    return true;
}

// Leaves `ignoredGear` out of the train; -1 leaves out none. Invalid slots give the empty result,
// neither jammed nor turning.
EngineGearPuzzle::Drive EngineGearPuzzle::Evaluate(int ignoredGear) const {
    Drive drive;
    if (!IsValid())
        return drive;

    std::array<bool, TotalCount> present{};
    for (int g = 0; g < TotalCount; ++g) {
        const bool fixed = g == Motor || g == Output;
        present[g] = g != ignoredGear && (fixed || slots[g] >= 0);
    }

    std::array<std::array<bool, TotalCount>, TotalCount> mesh{};
    for (int a = 0; a < TotalCount; ++a) {
        if (!present[a])
            continue;
        for (int b = a + 1; b < TotalCount; ++b) {
            if (!present[b])
                continue;
            // For radii 20 and 44, a distance below 61 jams, 61 to 67 meshes, and anything more
            // leaves the pair apart.
            const double d = std::hypot(X(a) - X(b), Y(a) - Y(b));
            const double touching = Radius(a) + Radius(b);
            if (d < touching - ContactTolerance) {
                drive.jammed = true;  // the gears overlap
                return drive;
            }
            mesh[a][b] = mesh[b][a] = std::abs(d - touching) <= ContactTolerance;
        }
    }

    // A gear is queued once, when its speed stops being 0, so six places are enough.
    std::array<int, TotalCount> queue{};
    int head = 0, tail = 0;
    drive.speeds[Motor] = 1.0f;
    queue[tail++] = Motor;
    while (head < tail) {
        const int item = queue[head++];
        for (int k = 0; k < TotalCount; ++k) {
            if (!mesh[item][k])
                continue;
            // Meshed gears turn opposite ways, the smaller one faster: the motor (32) at speed 1
            // drives a gear of radius 20 at -1.6.
            const float expected =
                static_cast<float>(-drive.speeds[item] * Radius(item) / Radius(k));
            if (drive.speeds[k] == 0.0f) {
                drive.speeds[k] = expected;
                queue[tail++] = k;
            } else if (std::abs(drive.speeds[k] - expected) > kSpeedTolerance) {
                // The train would have to turn two ways at once.
                drive.speeds = {};
                drive.jammed = true;
                return drive;
            }
        }
    }
    // Counts the gears reached from the motor, itself included.
    drive.rotating = tail;
    return drive;
}

}  // namespace kv
