#pragma once
// The player's record with Pak Ujang's workshop: debt, the day's job pool, the job under way
// with the saved state of its repair puzzle.

#include <cstdint>

#include "engine/base/FieldTable.h"
#include "game/motorbike_work/EngineGearPuzzle.h"

namespace kv {

enum class WorkshopJob : std::int32_t { Tire = 0, Carburetor = 1, Engine = 2 };

enum class TireJobStage : std::int32_t {
    Idle = 0,
    FindLeak = 1,
    Sand = 2,
    Patch = 3,
    Pump = 4,
    Success = 5,
    Failed = 6,
};

struct WorkshopAccount {
    static constexpr const char* LocationId = "BengkelMotor";
    static constexpr std::int32_t Wage = 15'000;
    static constexpr std::int32_t Damage = 20'000;
    static constexpr std::int32_t EnergyCost = 10;
    static constexpr std::int32_t MinimumEnergy = 15;
    static constexpr float SafeMin = 70.0f;
    static constexpr float SafeMax = 85.0f;
    static constexpr float BurstPressure = 85.0f;
    static constexpr float GaugeMax = 100.0f;
    static constexpr float NeedleSpeed = 55.0f;
    static constexpr float WireTolerance = 0.18f;
    static constexpr float HandWobble = 0.28f;
    static constexpr std::int32_t MaxDebtBeforeJob = 2'147'463'647;

    std::int32_t debt = 0;
    std::int32_t availabilityDay = 0;
    std::int32_t tireJobs = 0;
    std::int32_t carburetorJobs = 0;
    std::int32_t engineJobs = 0;
    std::int32_t readJobNoticeDay = 0;
    WorkshopJob job = WorkshopJob::Tire;
    std::int32_t repairStep = 0;
    EngineGearPuzzle engineGears;
    float wireAlignment = 0.0f;
    float wireDepth = 0.0f;
    float carbCleaned = 0.0f;
    float wireStrain = 0.0f;
    float carbPhase = 0.0f;
    float wireRetreat = 0.0f;
    bool wireSnagged = false;
    TireJobStage stage = TireJobStage::Idle;
    float angle = 0.0f;
    float leakAngle = 0.0f;
    float sanding = 0.0f;
    float pressure = 0.0f;
    bool pumpReturning = false;
    bool pumpStopped = false;

    static const char* JobName(WorkshopJob kind);
    static std::int32_t JobWage(WorkshopJob kind);
    static std::int32_t JobEnergy(WorkshopJob kind);
    static std::int32_t JobHunger(WorkshopJob kind);
    static std::int32_t RequiredEnergy(WorkshopJob kind);

    bool Active() const;
    bool Result() const;
    std::int32_t JobCount() const { return tireJobs + carburetorJobs + engineJobs; }
    std::int32_t Remaining(WorkshopJob kind) const;
    bool CleaningCarb() const;
    bool ArrangingEngine() const;
    bool JobNoticeUnread() const { return readJobNoticeDay != availabilityDay; }

    // The game day of a game clock reading: 1 November 2026 is day 1.
    static std::int32_t GameDay(double gameSeconds);
    // Brings the pool to the day of `gameSeconds`; true when the day changed.
    bool RefreshDayAt(double gameSeconds);

    // The jobs on offer at `gameSeconds`: none outside opening hours.
    int AvailableJobsAt(double gameSeconds);
    void ReadJobNotice() { readJobNoticeDay = availabilityDay; }
    // The account's side of starting a job: nothing under way, one left of the kind, the debt
    // below its cap. WorkshopShift adds the body and the wallet.
    bool CanTake(WorkshopJob kind) const;
    // Takes a job of the pool and sets its puzzle up; the caller checked CanTake.
    void StartTire(float hole);
    void StartRepair(WorkshopJob kind);
    // One step of a carburettor or engine repair; the third one finishes it with Success.
    bool AdvanceRepairStep();
    void Acknowledge();

    // Room for a personal repair of Rp100.000 on credit, and while a job is under way for its
    // possible damages as well.
    bool CanRepairOnCredit() const;

    // The tyre board. Each rule answers only for a tyre job in its own stage.
    void Rotate(float degrees);
    // The hole is at the bottom of the tyre, under water, where its bubbles show.
    bool LeakVisible() const;
    bool MarkLeak();
    bool Rub(float distance);
    bool PlacePatch();
    void AdvancePump(double seconds);
    bool PumpInGreen() const { return pressure >= SafeMin && pressure <= SafeMax; }
    // The account's side of Stop: `wageFits` says the wallet has room for the wage. A stop in
    // the green leaves `Success` for the caller to pay; above it the tyre bursts.
    bool StopPump(bool wageFits);
    bool RetryPump();

    // The carburettor board, live while CleaningCarb.
    float WireOffset() const;
    bool WireAligned() const;
    void AdvanceCarburetor(double seconds);
    bool MoveWire(float horizontal, float vertical);
    void ResetCarburetor();

    // The gear board, live while ArrangingEngine.
    bool PlaceEngineGear(int gear, int shaft);

    static bool Finite(double x);
    static float Wrap(float x);
    static bool Unit(float x);
    static bool IsDefined(WorkshopJob kind);
    static bool IsDefined(TireJobStage value);

    bool IsValid() const;

    friend bool operator==(const WorkshopAccount&, const WorkshopAccount&) = default;
};

constexpr auto Fields(engine::RecordOf<WorkshopAccount>) {
    using W = WorkshopAccount;
    return engine::FieldList(
        engine::Field{"debt", &W::debt}, engine::Field{"availabilityDay", &W::availabilityDay},
        engine::Field{"tireJobs", &W::tireJobs},
        engine::Field{"carburetorJobs", &W::carburetorJobs},
        engine::Field{"engineJobs", &W::engineJobs},
        engine::Field{"readJobNoticeDay", &W::readJobNoticeDay}, engine::Field{"job", &W::job},
        engine::Field{"repairStep", &W::repairStep},
        engine::Field{"engineGears", &W::engineGears}.NullIsNew(),
        engine::Field{"wireAlignment", &W::wireAlignment},
        engine::Field{"wireDepth", &W::wireDepth}, engine::Field{"carbCleaned", &W::carbCleaned},
        engine::Field{"wireStrain", &W::wireStrain}, engine::Field{"carbPhase", &W::carbPhase},
        engine::Field{"wireRetreat", &W::wireRetreat},
        engine::Field{"wireSnagged", &W::wireSnagged}, engine::Field{"stage", &W::stage},
        engine::Field{"angle", &W::angle}, engine::Field{"leakAngle", &W::leakAngle},
        engine::Field{"sanding", &W::sanding}, engine::Field{"pressure", &W::pressure},
        engine::Field{"pumpReturning", &W::pumpReturning},
        engine::Field{"pumpStopped", &W::pumpStopped});
}

}  // namespace kv
