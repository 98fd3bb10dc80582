#pragma once
// The course of one throw by a car: he flies along the car's way, slides to a stop at 10 m/s²,
// lies until the spot he lies on stays safe a little while (or, at the latest, is carried to a
// safe one), and then is protected from a second hit for a moment. The player's crash drives
// this with its physics steps and draws what it says.

#include "game/street_jobs/uturn/TopDownVector.h"

namespace kv {

class TopDownCrashTimeline {
public:
    static constexpr float MinImpact = 0.05f;
    static constexpr float LaunchFactor = 0.75f;
    static constexpr float Deceleration = 10.0f;
    static constexpr float MinFlight = 0.65f;
    static constexpr float LieBeforeCheck = 0.75f;
    static constexpr float QuietNeeded = 0.45f;
    static constexpr float GiveUpAfter = 3.0f;
    static constexpr float Protection = 1.25f;

    enum class Settle { Lying, Finish, RelocateAndFinish };

    // How far a throw at this impact speed slides.
    static float ThrowDistance(float speed);

    // False (nothing changes) for a graze, a speed that is no number, a crash under way or the
    // protection after one.
    bool Begin(float impactSpeed, TopDownVector vehicleDirection);
    // The protection wears off, and a crash slides; returns the step's slide.
    TopDownVector Slide(float dt);
    // After the slide: whether he stays down, gets up where he lies, or must be carried to a
    // safe spot first. `spotSafe` is whether the spot he lies on is safe now.
    Settle Check(float dt, bool spotSafe);
    // Ends the crash: protected for a moment, or (dead) not at all.
    void Finish(bool dead);

    bool IsActive() const { return active_; }
    bool CanBeHit() const { return !active_ && protection_ <= 0.0f; }
    bool IsFlying() const { return active_ && elapsed_ < flightDuration_; }
    float ImpactSpeed() const { return impactSpeed_; }
    float LaunchSpeed() const { return launchSpeed_; }
    float FlightDuration() const { return flightDuration_; }
    float Elapsed() const { return elapsed_; }
    float ProtectionLeft() const { return protection_; }
    TopDownVector Direction() const { return direction_; }

private:
    bool active_ = false;
    TopDownVector direction_;
    float impactSpeed_ = 0.0f;
    float launchSpeed_ = 0.0f;
    float flightSpeed_ = 0.0f;
    float elapsed_ = 0.0f;
    float flightDuration_ = 0.0f;
    float quiet_ = 0.0f;
    float protection_ = 0.0f;
};

}  // namespace kv
