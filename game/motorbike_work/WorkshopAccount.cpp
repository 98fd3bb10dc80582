/*
 * Runs the workshop's repair jobs: a daily pool, one job under way and the debt that damage adds
 * to. A started job leaves the pool, ends in Success or Failed, and returns to Idle through
 * Acknowledge. A tyre goes through FindLeak, Sand, Patch and Pump, while the other kinds stay in
 * FindLeak and count repairStep up to 3. The Start methods do not test CanTake themselves. IsValid
 * describes the states a save may hold, so a change to any step has to agree with it.
 */
#include "game/motorbike_work/WorkshopAccount.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Calendar.h"
#include "engine/base/Random.h"

namespace kv {

namespace {

constexpr int kOpensMinute = 7 * 60;
constexpr int kClosesMinute = 21 * 60 + 30;
constexpr float kFullCircle = 360.0f;
// Just above two pi, so a phase wrapped by AdvanceCarburetor stays below it even after rounding to
// float.
constexpr float kMaxPhase = 6.284f;
constexpr float kMaxStoredPressure = 108.0f;
constexpr float kRepairedPressure = 70.0f;
constexpr float kCarburetorStartAlignment = 0.45f;
constexpr std::int32_t kPersonalRepairCost = 100'000;
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr float kLeakBottom = 270.0f;
constexpr float kLeakWindow = 24.0f;
constexpr float kMaxRubPerEvent = 80.0f;
constexpr float kRubToClean = 650.0f;
constexpr double kNeedleCycle = 200.0;
constexpr double kWobbleSpeed = 1.65;
constexpr double kTwoPi = 6.283185307179586;
constexpr float kMaxWirePush = 0.12f;
constexpr float kMaxWirePull = 0.2f;
constexpr float kStrainPerPush = 3.0f;
constexpr float kWireFreed = 0.1f;
// Pulling back comes in many small drags; their float sum must still free the wire at 0.1.
constexpr float kRetreatSlack = 1e-6f;

// In each row requiredEnergy is higher than energy, 15 against 10 for the tyre.
struct JobRow {
    const char* name;
    std::int32_t wage;
    std::int32_t energy;
    std::int32_t hunger;
    std::int32_t requiredEnergy;
};

// A kind other than tyre or carburettor gets the engine's row, so an undefined value still yields
// a valid reference.
const JobRow& Row(WorkshopJob kind) {
    static const JobRow rows[] = {
        {"Tambal ban", 15'000, 10, 6, 15},
        {"Benerin karbu", 30'000, 18, 10, 25},
        {"Bongkar mesin", 60'000, 30, 20, 40},
    };
    switch (kind) {
        case WorkshopJob::Tire:
            return rows[0];
        case WorkshopJob::Carburetor:
            return rows[1];
        default:
            return rows[2];
    }
}

// Game second 0 is 8 in the morning, one hour after opening.
engine::DateTime ClockStart() {
    return engine::DateTime::FromParts(2026, 11, 1, 8);
}

// `h` is negative here. While the wire is snagged, the distance pulled back adds up in
// wireRetreat: three pulls of 0.04 make 0.12, which passes 0.1, frees the wire and clears its
// strain.
void PullWire(WorkshopAccount& w, float h) {
    w.wireDepth = std::max(0.0f, w.wireDepth + h);
    if (!w.wireSnagged)
        return;
    w.wireRetreat = std::min(1.0f, w.wireRetreat - h);
    if (w.wireRetreat >= kWireFreed - kRetreatSlack) {
        w.wireSnagged = false;
        w.wireRetreat = w.wireStrain = 0.0f;
    }
}

// `h` is above 0 and at most 0.12. A snagged wire only gains strain, a misaligned one snags
// without moving, and an aligned one goes deeper.
void PushWire(WorkshopAccount& w, float h) {
    if (w.wireSnagged) {
        // Any push discards the retreat gathered so far, so the wire has to be pulled back without
        // pushing in between.
        w.wireRetreat = 0.0f;
        // A full push of 0.12 adds 0.36, so the third one breaks the jet.
        w.wireStrain = std::min(1.0f, w.wireStrain + kStrainPerPush * h);
        if (w.wireStrain >= 1.0f) {
            w.stage = TireJobStage::Failed;  // the jet breaks
            w.debt += WorkshopAccount::Damage;
        }
        return;
    }
    if (!w.WireAligned()) {
        w.wireSnagged = true;
        w.wireRetreat = 0.0f;
        return;
    }
    w.wireDepth = std::min(1.0f, w.wireDepth + h);
    // Keeps the deepest point reached, so pulling back does not undo the cleaning.
    w.carbCleaned = std::max(w.carbCleaned, w.wireDepth);
    if (w.wireDepth >= 1.0f) {
        w.wireSnagged = false;
        // Set directly, since AdvanceRepairStep refuses a carburettor in step 1.
        w.repairStep = 2;
        w.wireRetreat = w.wireStrain = 0.0f;
    }
}

}  // namespace

const char* WorkshopAccount::JobName(WorkshopJob kind) {
    return Row(kind).name;
}
std::int32_t WorkshopAccount::JobWage(WorkshopJob kind) {
    return Row(kind).wage;
}
std::int32_t WorkshopAccount::JobEnergy(WorkshopJob kind) {
    return Row(kind).energy;
}
std::int32_t WorkshopAccount::JobHunger(WorkshopJob kind) {
    return Row(kind).hunger;
}
std::int32_t WorkshopAccount::RequiredEnergy(WorkshopJob kind) {
    return Row(kind).requiredEnergy;
}

bool WorkshopAccount::IsDefined(WorkshopJob kind) {
    const auto v = static_cast<std::int32_t>(kind);
    return v >= 0 && v <= 2;
}

bool WorkshopAccount::IsDefined(TireJobStage value) {
    const auto v = static_cast<std::int32_t>(value);
    return v >= 0 && v <= 6;
}

// Relies on the numeric order of the stages: 1 to 4 are work in progress, so reordering the enum
// would change the meaning.
bool WorkshopAccount::Active() const {
    const auto v = static_cast<std::int32_t>(stage);
    return v >= 1 && v <= 4;
}

bool WorkshopAccount::Result() const {
    return stage == TireJobStage::Success || stage == TireJobStage::Failed;
}

std::int32_t WorkshopAccount::Remaining(WorkshopJob kind) const {
    switch (kind) {
        case WorkshopJob::Tire:
            return tireJobs;
        case WorkshopJob::Carburetor:
            return carburetorJobs;
        default:
            return engineJobs;
    }
}

bool WorkshopAccount::CleaningCarb() const {
    return Active() && job == WorkshopJob::Carburetor && repairStep == 1;
}

bool WorkshopAccount::ArrangingEngine() const {
    return Active() && job == WorkshopJob::Engine && repairStep == 1;
}

// Counts calendar dates, not spans of 24 hours: with the start at 8:00, second 57,600 is midnight
// and already day 2.
std::int32_t WorkshopAccount::GameDay(double gameSeconds) {
    const engine::DateTime start = ClockStart();
    const engine::DateTime now = start.AddSeconds(gameSeconds);
    return now.Date().DayNumber() - start.Date().DayNumber() + 1;
}

bool WorkshopAccount::RefreshDayAt(double gameSeconds) {
    const std::int32_t day = GameDay(gameSeconds);
    // Leaving the pool alone on the same day keeps jobs already taken from coming back.
    if (day == availabilityDay)
        return false;
    tireJobs = carburetorJobs = engineJobs = 0;
    availabilityDay = day;
    // The seed depends on the day alone, so a day always gets the same pool. Wrapping 32-bit
    // arithmetic, as the pool was designed with.
    const auto seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(day) * 7919u + 104729u);
    engine::SubtractiveRandom random(seed);
    // Gives one to three jobs, within the limit of 3 that IsValid sets.
    const int count = random.Next(1, 4);
    for (int i = 0; i < count; ++i) {
        // Rolls below 50 give a tyre, 50 to 84 a carburettor and the rest an engine, so the odds
        // are 50, 35 and 15 in 100.
        const int roll = random.Next(100);
        if (roll < 50) {
            ++tireJobs;
        } else if (roll < 85) {
            ++carburetorJobs;
        } else {
            ++engineJobs;
        }
    }
    return true;
}

// Clears the finished job but keeps the debt, the remaining pool and the gear placement;
// StartRepair resets the gears.
void WorkshopAccount::Acknowledge() {
    if (!Result())
        return;
    job = WorkshopJob::Tire;
    repairStep = 0;
    wireAlignment = wireDepth = carbCleaned = wireStrain = carbPhase = wireRetreat = 0.0f;
    wireSnagged = false;
    stage = TireJobStage::Idle;
    angle = leakAngle = sanding = pressure = 0.0f;
    pumpReturning = pumpStopped = false;
}

bool WorkshopAccount::Finite(double x) {
    return std::isfinite(x);
}

float WorkshopAccount::Wrap(float x) {
    // fmod keeps the sign of its input, so a full circle is added before the second call: -30
    // becomes 330, and a sum of exactly 360 becomes 0.
    return std::fmod(std::fmod(x, kFullCircle) + kFullCircle, kFullCircle);
}

bool WorkshopAccount::Unit(float x) {
    return std::isfinite(x) && x >= 0.0f && x <= 1.0f;
}

int WorkshopAccount::AvailableJobsAt(double gameSeconds) {
    const int minute = ClockStart().AddSeconds(gameSeconds).MinuteOfDay();
    // The opening minute counts as open, the closing minute (21:30) as closed. Outside those hours
    // the pool is not refreshed.
    if (minute < kOpensMinute || minute >= kClosesMinute)
        return 0;
    RefreshDayAt(gameSeconds);
    return JobCount();
}

// Reads the pool as the last RefreshDayAt left it, so refresh the day before asking.
bool WorkshopAccount::CanTake(WorkshopJob kind) const {
    return IsDefined(kind) && stage == TireJobStage::Idle && Remaining(kind) >= 1 &&
           debt <= MaxDebtBeforeJob;
}

// The caller must have checked CanTake: without a tyre job left the count would drop below 0,
// which IsValid refuses.
void WorkshopAccount::StartTire(float hole) {
    job = WorkshopJob::Tire;
    repairStep = 0;
    pumpReturning = pumpStopped = false;
    --tireJobs;
    sanding = 0.0f;
    pressure = 0.0f;
    leakAngle = Wrap(hole);
    stage = TireJobStage::FindLeak;
    angle = 0.0f;
}

// Meant for the carburettor and the engine; any other kind would be taken from the engine count.
void WorkshopAccount::StartRepair(WorkshopJob kind) {
    job = kind;
    if (kind == WorkshopJob::Carburetor) {
        --carburetorJobs;
    } else {
        --engineJobs;
    }
    wireDepth = carbCleaned = wireStrain = carbPhase = wireRetreat = 0.0f;
    wireSnagged = false;
    wireAlignment = kCarburetorStartAlignment;
    engineGears = EngineGearPuzzle{};
    repairStep = 0;
    stage = TireJobStage::FindLeak;
}

bool WorkshopAccount::AdvanceRepairStep() {
    if (!Active() || job == WorkshopJob::Tire)
        return false;
    if (repairStep == 1) {
        // The carburettor's step 1 ends only through its wire puzzle.
        if (job == WorkshopJob::Carburetor)
            return false;
        // -1 leaves no gear out, so all four loose gears must be on shafts and turning.
        if (!engineGears.Evaluate(-1).Complete())
            return false;
    }
    // Finishing step 2 leaves repairStep at 3 together with Success, the pair IsValid asks for.
    const std::int32_t completed = repairStep;
    ++repairStep;
    if (completed == 2) {
        stage = TireJobStage::Success;
        pressure = kRepairedPressure;  // lets the save check accept Success for these kinds
    }
    return true;
}

bool WorkshopAccount::CanRepairOnCredit() const {
    // Compares the debt with the room left below the 32-bit maximum, because adding first could
    // overflow. A job under way reserves one more Damage, as it may still fail.
    const std::int32_t room =
        Active() ? kInt32Max - kPersonalRepairCost - Damage : kInt32Max - kPersonalRepairCost;
    return debt <= room;
}

void WorkshopAccount::Rotate(float degrees) {
    if (job != WorkshopJob::Tire || stage != TireJobStage::FindLeak || !std::isfinite(degrees))
        return;
    // The drag is reduced to less than one circle first, so a huge value does not swamp the
    // current angle in the float sum.
    angle = Wrap(angle + std::fmod(degrees, kFullCircle));
}

// The hole shows from 246 to 294 degrees, around the bottom. With leakAngle at 100, the tyre must
// be turned to between 146 and 194.
bool WorkshopAccount::LeakVisible() const {
    return job == WorkshopJob::Tire &&
           std::abs(Wrap(angle + leakAngle) - kLeakBottom) <= kLeakWindow;
}

bool WorkshopAccount::MarkLeak() {
    if (job != WorkshopJob::Tire || stage != TireJobStage::FindLeak || !LeakVisible())
        return false;
    stage = TireJobStage::Sand;
    return true;
}

bool WorkshopAccount::Rub(float distance) {
    if (job != WorkshopJob::Tire || stage != TireJobStage::Sand || !std::isfinite(distance) ||
        !(distance > 0.0f))
        return false;
    // One event counts for at most 80 of the 650 units needed, so cleaning takes at least nine.
    // The cap yields exactly 1, the value IsValid demands in Patch and Pump.
    sanding = std::min(1.0f, sanding + std::min(distance, kMaxRubPerEvent) / kRubToClean);
    if (sanding >= 1.0f)
        stage = TireJobStage::Patch;
    return true;
}

bool WorkshopAccount::PlacePatch() {
    if (job != WorkshopJob::Tire || stage != TireJobStage::Patch)
        return false;
    pressure = 0.0f;
    stage = TireJobStage::Pump;
    pumpReturning = pumpStopped = false;
    return true;
}

void WorkshopAccount::AdvancePump(double seconds) {
    if (job != WorkshopJob::Tire || stage != TireJobStage::Pump || pumpStopped ||
        !std::isfinite(seconds) || !(seconds > 0.0))
        return;
    const double out = std::min<double>(pressure, GaugeMax);
    // The needle is a point on a loop of 200 units, rising first and then falling. A falling
    // needle at 90 sits at 110 on the loop; 20 units later it is at 130 and reads 70.
    const double start = pumpReturning ? kNeedleCycle - out : out;
    const double p = std::fmod(start + seconds * NeedleSpeed, kNeedleCycle);
    pumpReturning = p >= GaugeMax;
    pressure = static_cast<float>(pumpReturning ? kNeedleCycle - p : p);
}

bool WorkshopAccount::StopPump(bool wageFits) {
    if (job != WorkshopJob::Tire || stage != TireJobStage::Pump || pumpStopped)
        return false;
    // Refused before pumpStopped is set, so the needle keeps running and no job is finished
    // without its wage fitting.
    if (PumpInGreen() && !wageFits)
        return false;
    pumpStopped = true;
    // Above BurstPressure the job fails and adds to the debt, and in the green it succeeds. Any
    // other pressure leaves it in Pump, stopped, until RetryPump.
    if (pressure > BurstPressure) {
        stage = TireJobStage::Failed;
        debt += Damage;
    } else if (PumpInGreen()) {
        stage = TireJobStage::Success;
    }
    return true;
}

bool WorkshopAccount::RetryPump() {
    if (job != WorkshopJob::Tire || stage != TireJobStage::Pump || !pumpStopped)
        return false;
    pressure = 0.0f;
    pumpReturning = pumpStopped = false;
    return true;
}

float WorkshopAccount::WireOffset() const {
    // MoveWire changes only the first term; the wobble follows carbPhase, so the offset shifts
    // even while the finger rests.
    return wireAlignment + std::sin(carbPhase) * HandWobble;
}

bool WorkshopAccount::WireAligned() const {
    return std::abs(WireOffset()) <= WireTolerance;
}

void WorkshopAccount::AdvanceCarburetor(double seconds) {
    if (!CleaningCarb() || !std::isfinite(seconds) || !(seconds > 0.0))
        return;
    // Wrapping leaves the sine as it was and keeps the phase in the range IsValid accepts. One
    // wobble takes about 3.8 seconds.
    carbPhase = static_cast<float>(std::fmod(double{carbPhase} + kWobbleSpeed * seconds, kTwoPi));
}

bool WorkshopAccount::MoveWire(float horizontal, float vertical) {
    if (!CleaningCarb() || !std::isfinite(horizontal) || !std::isfinite(vertical))
        return false;
    // Applied before the horizontal part, so PushWire judges the alignment this same drag has
    // produced.
    wireAlignment = std::clamp(wireAlignment + vertical, -1.0f, 1.0f);
    // A single event pushes at most 0.12, so full depth takes at least nine, but it pulls up to
    // 0.2, enough to free a snag at once.
    const float h = std::clamp(horizontal, -kMaxWirePull, kMaxWirePush);
    if (h < 0.0f) {
        PullWire(*this, h);
    } else if (h > 0.0f) {
        PushWire(*this, h);
    }
    return true;
}

// Alignment goes to 0 here, not to the 0.45 StartRepair sets; stage, step and debt stay.
void WorkshopAccount::ResetCarburetor() {
    wireAlignment = wireDepth = carbCleaned = wireStrain = carbPhase = wireRetreat = 0.0f;
    wireSnagged = false;
}

bool WorkshopAccount::PlaceEngineGear(int gear, int shaft) {
    return ArrangingEngine() && engineGears.Place(gear, shaft);
}

bool WorkshopAccount::IsValid() const {
    if (!engineGears.IsValid())
        return false;
    if (!std::isfinite(wireAlignment) || wireAlignment < -1.0f || wireAlignment > 1.0f)
        return false;
    if (!Unit(wireDepth) || !Unit(carbCleaned) || !Unit(wireStrain) || !Unit(wireRetreat))
        return false;
    if (!std::isfinite(carbPhase) || carbPhase < 0.0f || !(carbPhase < kMaxPhase))
        return false;
    if (availabilityDay < 0)
        return false;
    for (const std::int32_t count : {tireJobs, carburetorJobs, engineJobs}) {
        if (count < 0 || count > 3)
            return false;
    }
    // Each count may reach 3 alone, but the three share that limit.
    if (JobCount() > 3)
        return false;
    if (!IsDefined(job) || repairStep < 0 || repairStep > 3)
        return false;
    if (!IsDefined(stage))
        return false;
    if (job == WorkshopJob::Tire) {
        if (repairStep != 0)
            return false;
    } else if (stage == TireJobStage::FindLeak) {
        // Step 3 belongs to Success, so unfinished work stands at 0 to 2.
        if (repairStep == 3)
            return false;
    } else if (stage == TireJobStage::Success) {
        if (repairStep != 3)
            return false;
    } else if (stage != TireJobStage::Idle) {
        // Only a carburettor broken while its wire was forced may rest anywhere else.
        const bool brokenJet = stage == TireJobStage::Failed && job == WorkshopJob::Carburetor &&
                               repairStep == 1 && wireStrain == 1.0f;
        if (!brokenJet)
            return false;
    }
    // The limit holds only during a job, since a failure adds Damage and may take the debt past
    // it.
    if (debt < 0 || (Active() && debt > MaxDebtBeforeJob))
        return false;
    for (const float degrees : {angle, leakAngle}) {
        if (!std::isfinite(degrees) || degrees < 0.0f || !(degrees < kFullCircle))
            return false;
    }
    if (!Unit(sanding))
        return false;
    if (!std::isfinite(pressure) || pressure < 0.0f || pressure > kMaxStoredPressure)
        return false;
    if ((stage == TireJobStage::Patch || stage == TireJobStage::Pump) && sanding != 1.0f)
        return false;
    if (stage == TireJobStage::Success && (pressure < SafeMin || pressure > SafeMax))
        return false;
    // Only a tyre fails through pressure; a broken carburettor is recognised by its full strain
    // above.
    if (stage == TireJobStage::Failed && job == WorkshopJob::Tire && !(pressure > BurstPressure))
        return false;
    return true;
}

}  // namespace kv
