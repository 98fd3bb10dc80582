// The rent rules of the life record: what the player owes the landlady, when she stands at the
// house, the two ways into a lease, payment and eviction.

#include <cmath>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneInventory.h"

namespace kv {
namespace {

// FirstDemand and WeekGrace are left out, so RentPaymentDue is false in them even when there is a
// debt and a required payment.
bool PaymentPhase(RentalPhase phase) {
    return phase == RentalPhase::WaitingPayment || phase == RentalPhase::SecuredPaymentDue;
}

// The phases without a lease. An arrival time has a meaning only here: in other phases
// RatnaVisitBooked and RatnaVisitDue answer false whatever ratnaArrival holds.
bool VisitPhase(RentalPhase phase) {
    return phase == RentalPhase::Unrented || phase == RentalPhase::Evicted;
}

}  // namespace

// ---- queries

bool RentalGameState::MotherVisitingHours() const {
    // Both ends are whole hours and count in full, so the window runs from 07:00 to 18:59.
    int hour = Now().Hour();
    return hour >= 7 && hour <= 18;
}

bool RentalGameState::RentPaymentDue() const {
    return debt > 0 && requiredPayment > 0 && PaymentPhase(phase);
}

// A secured payment brings her to the door by its phase alone, while WaitingPayment also needs
// ratnaCollecting. A dismissal sends her away in both until TryRecallRatnaForPayment clears it.
bool RentalGameState::RatnaAtDoorForBill() const {
    if (debt <= 0 || requiredPayment <= 0 || ratnaCollectionDismissed)
        return false;
    return phase == RentalPhase::SecuredPaymentDue ||
           (phase == RentalPhase::WaitingPayment && ratnaCollecting);
}

// The tests go from the strongest reason to the weakest. A visit that is due and an undismissed
// collection count at any hour; what is left depends on daylight. In WaitingPayment at 20:00 she
// is present with ratnaCollecting set and absent without it.
bool RentalGameState::MotherPresent() const {
    if (RatnaVisitDue())
        return true;
    if (debt <= 0)
        return false;
    if (requiredPayment > 0 && PaymentPhase(phase) &&
        (phase == RentalPhase::SecuredPaymentDue || ratnaCollecting) && !ratnaCollectionDismissed)
        return true;
    if (requiredPayment <= 0)
        return false;
    if (!MotherVisitingHours())
        return false;
    // A dismissed collection gets here with ratnaCollecting still set, and the second test then
    // keeps her away during the day as well.
    return phase == RentalPhase::FirstDemand ||
           (phase == RentalPhase::WaitingPayment && !ratnaCollecting);
}

// True for a visit still to come as well as for one already due; an arrival of 0.0 means that none
// is booked.
bool RentalGameState::RatnaVisitBooked() const {
    return VisitPhase(phase) && ratnaArrival > 0.0;
}

bool RentalGameState::RatnaVisitDue() const {
    return VisitPhase(phase) && ratnaArrival > 0.0 && ratnaArrival <= gameSeconds;
}

// FirstDemand, WaitingPayment and SecuredPaymentDue shut the door unless rentalRoomRetained holds
// it open. RefreshRentalParking acts on this answer.
bool RentalGameState::DoorOpen() const {
    return rentalRoomRetained || phase == RentalPhase::WeekGrace ||
           phase == RentalPhase::SettledUntilNextBill || phase == RentalPhase::SecuredRental;
}

// The deadline counts seconds from StartDate, and -1.0 stands for none, so the date has a meaning
// only while a deadline is set.
engine::DateTime RentalGameState::DeadlineDate() const {
    return StartDate().AddSeconds(deadline);
}

engine::DateTime RentalGameState::SecuredRentalEnd() const {
    return Now().AddMonths(1);
}

// The month is taken off the largest date instead of being added to Now(), so the test itself
// cannot run past the calendar. Both lease methods ask this before they call SecuredRentalEnd.
bool RentalGameState::SecuredRentalFitsCalendar() const {
    return Now() <= engine::DateTime::MaxValue().AddMonths(-1);
}

std::string RentalGameState::HeldMotorStatus() const {
    std::optional<ShowroomMotor> held = showroom.RentalCollateral();
    if (!held)
        return {};
    return "Motor ditahan Bu Ratna\n" + ShowroomAccount::Name(*held) + " · Jatuh tempo " +
           engine::FormatDate(DeadlineDate(), "dd/MM/yyyy HH:mm");
}

bool RentalGameState::RentFieldsAreValid() const {
    if (requiredPayment < 0)
        return false;
    // The exact comparison with -1.0 works because the code that settles the rent assigns that
    // very value and does not compute it.
    if (phase == RentalPhase::SettledUntilNextBill)
        return requiredPayment == 0 && deadline == -1.0;
    return true;
}

bool RentalGameState::RentalCollateralIsValid() const {
    // The finite test is needed on its own: NaN is not less than 0.0 and would pass the second
    // one.
    if (!std::isfinite(ratnaArrival) || ratnaArrival < 0.0)
        return false;
    // The arrived flag may stand only while RatnaVisitDue would be true: no lease, a booked time,
    // and that time reached.
    if (ratnaArrived &&
        (!VisitPhase(phase) || !(ratnaArrival > 0.0) || !(ratnaArrival <= gameSeconds)))
        return false;
    bool held = showroom.RentalCollateral().has_value();
    bool securedPhase =
        phase == RentalPhase::SecuredRental || phase == RentalPhase::SecuredPaymentDue;
    // This works in both directions: a held bike outside the secured phases is as invalid as a
    // secured phase without a bike. Code that changes one must change the other in the same step.
    if (held != securedPhase)
        return false;
    return !held || deadline > 0.0;
}

bool RentalGameState::PhoneAtRoomSocket(const PhoneBattery& battery) {
    return battery.IsAtCharger(RoomScene, RoomSocketId, 0);
}

// ---- operations

bool RentalGameState::PromiseWeek() {
    // The week's grace asks for the whole debt at its end, while PromiseToday asks for one
    // MonthlyRent. With two months owed, this sets requiredPayment to both and the other to one.
    if (phase != RentalPhase::FirstDemand)
        return false;
    phase = RentalPhase::WeekGrace;
    requiredPayment = debt;
    deadline = gameSeconds + WeekSeconds;
    return true;
}

bool RentalGameState::PromiseToday() {
    if (phase != RentalPhase::FirstDemand)
        return false;
    phase = RentalPhase::WaitingPayment;
    requiredPayment = MonthlyRent;
    return true;
}

// The collateral goes together with the phase, as RentalCollateralIsValid demands. The parking
// refresh comes last because it reads the new phase and the cleared rentalRoomRetained to find the
// door shut. The debt itself stays.
void RentalGameState::Evict() {
    showroom.ForfeitRentalCollateral();
    rentalRoomRetained = false;
    phase = RentalPhase::Evicted;
    deadline = -1.0;
    requiredPayment = 0;
    RefreshRentalParking(false, false);
}

// Takes exactly the demanded amount. A secured payment is stored here and undone if that fails; a
// payment in the other phases changes the record in memory and leaves `save` uncalled.
RentPaymentResult RentalGameState::Pay(std::int32_t amount, const SaveCallback& save) {
    switch (phase) {
        case RentalPhase::SettledUntilNextBill:
        case RentalPhase::SecuredRental:
        case RentalPhase::Unrented:
            return RentPaymentResult::NoPaymentDue;
        case RentalPhase::Evicted:
            return RentPaymentResult::PermanentlyEvicted;
        default:
            break;
    }
    // Part payments and overpayments are both refused. The last test keeps the debt from going
    // below zero when the demand is larger than what is owed.
    if (amount <= 0 || amount != requiredPayment || debt < amount)
        return RentPaymentResult::WrongAmount;
    if (money < amount)
        return RentPaymentResult::InsufficientFunds;

    if (phase != RentalPhase::SecuredPaymentDue) {
        // Any debt beyond the amount remains: paying one of two owed months settles the phase and
        // leaves one month in debt.
        rentalRoomRetained = false;
        phase = RentalPhase::SettledUntilNextBill;
        money -= amount;
        debt -= amount;
        deadline = -1.0;
        requiredPayment = 0;
        return RentPaymentResult::Paid;
    }

    // Copied before the release changes the showroom. Phase, money, debt and requiredPayment need
    // no copies, since the checks above fix their old values or the amount gives them back.
    const ShowroomAccount showroomBefore = showroom;
    const bool retainedBefore = rentalRoomRetained;
    const double deadlineBefore = deadline;
    showroom.ReleaseRentalCollateral(gameSeconds);
    phase = RentalPhase::SettledUntilNextBill;
    deadline = -1.0;
    money -= amount;
    debt -= amount;
    requiredPayment = 0;
    rentalRoomRetained = false;
    if (Stored(save))
        return RentPaymentResult::Paid;

    showroom = showroomBefore;
    rentalRoomRetained = retainedBefore;
    phase = RentalPhase::SecuredPaymentDue;
    money += amount;
    debt += amount;
    deadline = deadlineBefore;
    requiredPayment = amount;
    return RentPaymentResult::SaveFailed;
}

// The first month is paid straight from money without passing through debt. An evicted player
// cannot use this way and has to go through TryStartSecuredRental.
bool RentalGameState::TryPayFirstRental(const SaveCallback& save) {
    if (phase != RentalPhase::Unrented || !RatnaCanOfferLease() || !SecuredRentalFitsCalendar() ||
        money < MonthlyRent)
        return false;
    const RentalPhase phaseBefore = phase;
    const double deadlineBefore = deadline;
    const double nextBillBefore = nextBill;
    const double arrivalBefore = ratnaArrival;
    const bool arrivedBefore = ratnaArrived;
    phase = RentalPhase::SettledUntilNextBill;
    deadline = -1.0;
    money -= MonthlyRent;
    nextBill = SecuredRentalEnd().SecondsSince(StartDate());
    ratnaArrival = 0.0;
    ratnaArrived = false;
    if (Stored(save))
        return true;

    phase = phaseBefore;
    deadline = deadlineBefore;
    nextBill = nextBillBefore;
    ratnaArrival = arrivalBefore;
    ratnaArrived = arrivedBefore;
    money += MonthlyRent;
    return false;
}

bool RentalGameState::TryStartSecuredRental(ShowroomMotor motor, const SaveCallback& save) {
    if (!VisitPhase(phase) || !RatnaCanOfferLease() || !SecuredRentalFitsCalendar())
        return false;
    // Both copies and hadActiveMotor are taken before the hold, so they describe the account and
    // the phone as they were while the player still had the bike.
    const ShowroomAccount showroomBefore = showroom;
    const PhoneBattery batteryBefore = phoneBattery;
    const bool hadActiveMotor = showroom.HasPurchased();
    if (!showroom.TryHoldRentalCollateral(motor))
        return false;
    // The phone cannot stay plugged into a bike the landlady now keeps.
    if (hadActiveMotor && phoneBattery.OnMotor())
        phoneBattery.Unplug();

    const RentalPhase phaseBefore = phase;
    const double deadlineBefore = deadline;
    const double nextBillBefore = nextBill;
    const double arrivalBefore = ratnaArrival;
    const bool arrivedBefore = ratnaArrived;
    deadline = SecuredRentalEnd().SecondsSince(StartDate());
    // A first lease starts the billing cycle at its own end. A player back from eviction keeps the
    // nextBill he already had.
    if (phase == RentalPhase::Unrented)
        nextBill = deadline;
    ratnaArrival = 0.0;
    phase = RentalPhase::SecuredRental;
    ratnaArrived = false;
    if (Stored(save))
        return true;

    showroom = showroomBefore;
    phoneBattery = batteryBefore;
    phase = phaseBefore;
    deadline = deadlineBefore;
    nextBill = nextBillBefore;
    ratnaArrival = arrivalBefore;
    ratnaArrived = arrivedBefore;
    return false;
}

// After an eviction the secured lease is the one way back, and it needs a bike to hold, so without
// a candidate no visit can be booked. A second booking is refused while one stands, which is why a
// failed save can simply put back 0.0.
bool RentalGameState::TryBookRatnaVisit(const SaveCallback& save) {
    bool allowed = phase == RentalPhase::Unrented ||
                   (phase == RentalPhase::Evicted && showroom.CollateralCandidate().has_value());
    if (!allowed || ratnaArrival > 0.0)
        return false;
    ratnaArrival = gameSeconds + RatnaVisitDelaySeconds;
    if (Stored(save))
        return true;
    ratnaArrival = 0.0;
    return false;
}

// Sets both flags that RatnaAtDoorForBill looks at, so she stands at the door in either payment
// phase, even after a dismissal.
bool RentalGameState::TryRecallRatnaForPayment(const SaveCallback& save) {
    if (!RentPaymentDue())
        return false;
    const bool collectingBefore = ratnaCollecting;
    const bool dismissedBefore = ratnaCollectionDismissed;
    ratnaCollecting = true;
    ratnaCollectionDismissed = false;
    if (Stored(save))
        return true;
    ratnaCollecting = collectingBefore;
    ratnaCollectionDismissed = dismissedBefore;
    return false;
}

// A booked visit is cleared in either case. The dismissal is remembered only for a collection with
// a payment really due.
void RentalGameState::DismissRatnaVisit(bool collection) {
    if (collection && RentPaymentDue())
        ratnaCollectionDismissed = true;
    ratnaArrival = 0.0;
    ratnaArrived = false;
}

void RentalGameState::RetainRentalAfterDuel() {
    // Keeps DoorOpen true while the payment is outstanding; with nothing due it also clears an
    // older retention.
    rentalRoomRetained = RentPaymentDue();
    policeFightReportPending = true;
    policeRentalReportPending = true;
    policeReturnAt = 0.0;
}

// Phase and rentalRoomRetained must be final before this call, because DoorOpen is read from them.
void RentalGameState::RefreshRentalParking(bool billed, bool collecting) {
    const bool doorShut = !DoorOpen();
    std::int32_t moved = 0;
    if (doorShut) {
        if (PhoneAtRoomSocket(phoneBattery))
            phoneBattery.Unplug();
        // A player inside the room while a payment is due keeps his bikes in until he leaves.
        if (!(RentalRoomOccupied && RentPaymentDue()))
            moved = showroom.MoveRentalMotorsOutside(gameSeconds);
    }
    // Without a new bill, a collection or a moved bike there is nothing to tell, and without an
    // owned phone there is nowhere to tell it. Evict passes false twice, so its notice depends on
    // bikes having been moved.
    if ((billed || collecting || moved > 0) && PhoneInventory::BestOwnedRam(inventory) > 0) {
        phoneMessages.AddRentalNotice(gameSeconds, billed ? MonthlyRent : 0, debt, moved,
                                      phase == RentalPhase::Evicted,
                                      phase == RentalPhase::SecuredPaymentDue, collecting);
    }
}

}  // namespace kv
