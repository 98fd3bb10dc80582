#pragma once
// RegulatorFit: the small positioning game of fitting the gas regulator onto the cylinder's valve
// or taking it off. In fitting the regulator starts off to one side and the arrows bring it over
// the valve before the lock is turned; only the sideways offset decides whether it sits true
// (a regulator fitted askew blows the cylinder up at the next ignition). Taking it off needs the
// lock opened first, then the regulator lifted clear of the valve.

#include <array>

#include "engine/base/Math.h"

namespace kv {

class RegulatorFit {
public:
    // Pixels of the fitting area, y downwards.
    static constexpr float Top = 20;
    static constexpr float Bottom = 154;  // seated on the valve
    static constexpr float ValveTop = 228;
    static constexpr float ConnectorBottom = 96;
    static constexpr float Tolerance = 11;
    static constexpr float SideLimit = 160;
    static constexpr float FitStartY = 32;
    static constexpr int HoseSegments = 40;

    // Taking off starts seated with the lever across; fitting starts up and to one side,
    // |x| between 68 and 116 (sideRoll < 0.5 puts it on the left).
    void BeginDetach();
    void BeginFit(float sideRoll, float distanceRoll);

    void Place(float x, float y);
    // An arrow press; ignored while it may not move. True when this press lifted it off.
    bool Move(float dx, float dy);
    void Unlock() { unlocked_ = true; }

    bool Detaching() const { return detaching_; }
    bool Unlocked() const { return unlocked_; }
    bool Off() const { return off_; }
    bool CanMove() const { return !off_ && (!detaching_ || unlocked_); }
    bool Aligned() const { return Aligned(x_); }
    static bool Aligned(float x) { return x >= -Tolerance && x <= Tolerance; }
    engine::Vec2 Position() const { return {x_, y_}; }

    // The hose from the area's right edge to the regulator's connector (anchored, y up), as the
    // 41 points of its 40 straight segments.
    static std::array<engine::Vec2, HoseSegments + 1> Hose(float cx, float cy);

private:
    bool detaching_ = false;
    bool unlocked_ = false;
    bool off_ = false;
    float x_ = 0;
    float y_ = Bottom;
};

}  // namespace kv
