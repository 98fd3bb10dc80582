/*
 * Works out a trip on a copy of the life record: TryPreview picks a duration and an activity from
 * the mode, spends fuel when riding, lets life run on for that time, then applies the drain of the
 * carried weight. The trip is refused for a dead player, for too little fuel, or when a body meter
 * would end at zero. DescribeCost takes the records before and after and prints the differences.
 */
#include "game/player/travel/WalkingTravel.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "game/phone/CarriedWeight.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {

namespace {

// A meter that rose during the trip counts as no loss: 40 before and 42 after prints 0, not a
// negative number.
std::string Loss(double before, double after) {
    return engine::FormatNumber(std::max(0.0, before - after), "0.#");
}

}  // namespace

std::string WalkingTravel::FuelLabel(double liters) {
    return engine::FormatNumber(liters, "0.##") + " L";
}

bool WalkingTravel::TryPreview(const RentalGameState& state, TravelLoadingKind mode,
                               std::optional<RentalGameState>& result, std::string& error,
                               const std::optional<ShowroomAccount>& travelMotor) {
    result.reset();
    error.clear();
    if (state.vitals.IsDead()) {
        error = "Karakter tidak bisa bepergian.";
        return false;
    }
    RentalGameState copy = state.Copy();
    if (travelMotor)
        copy.showroom = *travelMotor;
    copy.showroom.ObserveMotorsOutsideScene(copy.gameSeconds, {});

    double duration = WalkSeconds;
    LifeActivity activity = LifeActivity::Walking;
    if (mode == TravelLoadingKind::PersonalMotor) {
        // Exactly 0.5 L is enough, since only less is refused. The check reads RideLiters while
        // the fuel is spent by RideRoadUnits, so the two constants must be changed together.
        if (!copy.ActiveMotor() || copy.showroom.motorTank.Liters() < RideLiters) {
            error = "Bensin kurang. Perjalanan ini butuh " + FuelLabel(RideLiters) + ".";
            return false;
        }
        copy.showroom.ConsumeMotorFuel(RideRoadUnits, 0.0);
        duration = RideSeconds;
        activity = LifeActivity::Idle;
    } else if (mode == TravelLoadingKind::PushingMotor) {
        duration = PushSeconds;
        activity = LifeActivity::PushingMotor;
    }
    // Only the part of the trip that outlasts the BatuBacan effect carries weight drain. A walk
    // takes 7200 s, so 3000 s left leave 4200 s, and 8000 s left leave 0. It is read before
    // AdvanceLife moves the record on from departure.
    const double unprotected =
        copy.BatuBacanActive() ? std::max(0.0, duration - copy.BatuBacanSecondsLeft()) : duration;
    copy.AdvanceLife(duration, activity, true);
    CarriedWeight::Apply(copy.vitals, CarriedWeight::Kilograms(copy),
                         unprotected / RentalGameState::GameSecondsPerPlaySecond);

    const PlayerVitals& v = copy.vitals;
    const bool spent =
        v.IsDead() || v.energy <= 0.0 || v.stamina <= 0.0 || v.hunger <= 0.0 || v.hydration <= 0.0;
    // The meters must be judged before this move, because v refers into copy. Moving ahead of the
    // return lets a refusal still carry its cost.
    result = std::move(copy);
    if (!spent)
        return true;
    switch (mode) {
        case TravelLoadingKind::PersonalMotor:
            error =
                "Kondisi belum cukup untuk naik motor 10 km. Makan, minum, atau istirahat "
                "dahulu.";
            break;
        case TravelLoadingKind::PushingMotor:
            error =
                "Tenaga belum cukup untuk dorong motor 10 km. Makan, minum, atau istirahat "
                "dahulu.";
            break;
        default:
            error = "Kondisi belum cukup untuk jalan 10 km. Makan, minum, atau istirahat dahulu.";
            break;
    }
    return false;
}

std::string WalkingTravel::DescribeCost(const RentalGameState* before, const RentalGameState* after,
                                        TravelLoadingKind mode) {
    // Every mode but the two motorbike ones is worded as a walk, matching the default duration in
    // TryPreview.
    const bool walking =
        mode != TravelLoadingKind::PersonalMotor && mode != TravelLoadingKind::PushingMotor;
    std::string first;
    if (mode == TravelLoadingKind::PersonalMotor)
        first = "10 km \u00b7 15 menit \u00b7 Bensin " + FuelLabel(RideLiters);
    else if (mode == TravelLoadingKind::PushingMotor)
        first = "10 km | 3 jam | Bensin 0 L";
    else
        first = "Jalan 10 km \u2022 \u00b12 jam";
    if (before == nullptr || after == nullptr)
        return first;
    const std::string dot = walking ? " \u2022 " : " \u00b7 ";
    const std::string minus = walking ? "\u2212" : "-";
    const PlayerVitals& b = before->vitals;
    const PlayerVitals& a = after->vitals;
    return first + "\nEnergi " + minus + Loss(b.energy, a.energy) + dot + "Stamina " + minus +
           Loss(b.stamina, a.stamina) + "\nHidrasi " + minus + Loss(b.hydration, a.hydration) +
           dot + "Nutrisi " + minus + Loss(b.hunger, a.hunger);
}

}  // namespace kv
