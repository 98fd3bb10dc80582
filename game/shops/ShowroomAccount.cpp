/*
 * Tracks a player's motorbikes by model and by place: the active one, ridden or parked, those left
 * at the roadside, those stored in the rental room and one held as collateral. Moves between these
 * places carry fuel and damage along and leave the owned counts alone, while an expired parking
 * time or a forfeited collateral lowers them. A bike going into or out of storage first has the
 * single rentalMotor slot folded into the per-model stock. Callers pass in the time, and the
 * visibility reports start the clocks that the expiry methods check. IsValidAt tests a loaded
 * account by comparing the bikes found in all places with the owned counts.
 */
#include "game/shops/ShowroomAccount.h"

#include <algorithm>
#include <cmath>

#include "game/shops/MotorModels.h"

namespace kv {
namespace {

std::int32_t Raw(ShowroomMotor motor) {
    return static_cast<std::int32_t>(motor);
}
// The saved fields that count each model: their keys are part of the save, so they stay
// fields of their own rather than a list.
struct ModelFields {
    // Member pointers let one row serve both reading and writing, so counting and changing share a
    // single lookup by model.
    ShowroomMotor model;
    std::int32_t ShowroomAccount::*owned;
    std::int32_t ShowroomAccount::RentalMotorStock::*stock;
};

using Stock = ShowroomAccount::RentalMotorStock;
constexpr ModelFields kModelFields[] = {
    {ShowroomMotor::Matic, &ShowroomAccount::maticOwned, &Stock::matic},
    {ShowroomMotor::Bebek, &ShowroomAccount::bebekOwned, &Stock::bebek},
    {ShowroomMotor::Sport, &ShowroomAccount::sportOwned, &Stock::sport},
    {ShowroomMotor::Retro, &ShowroomAccount::retroOwned, &Stock::retro},
};

// Returns null for a value outside the four rows. Callers then read a count of 0 or skip the
// change, so an undefined model does no harm to the counts.
const ModelFields* FieldsOf(ShowroomMotor model) {
    for (const ModelFields& fields : kModelFields) {
        if (fields.model == model)
            return &fields;
    }
    return nullptr;
}

// lastPurchase, rentalMotor and heldRentalMotor store the model's value plus one, so that 0 can
// mean none. A stored 3 gives model value 2. Check for 0 first, since it would turn into -1, which
// is no model.
ShowroomMotor ModelOf(std::int32_t plusOne) {
    return static_cast<ShowroomMotor>(plusOne - 1);
}

bool Finite(engine::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

// ---- nested types

std::int32_t ShowroomAccount::RentalMotorStock::Count(ShowroomMotor model) const {
    const ModelFields* fields = FieldsOf(model);
    return fields != nullptr ? this->*fields->stock : 0;
}

void ShowroomAccount::RentalMotorStock::Change(ShowroomMotor model, std::int32_t amount) {
    if (const ModelFields* fields = FieldsOf(model))
        this->*fields->stock += amount;
}

// A city centre deadline, once set, decides alone and visibility no longer matters. Without one,
// the bike must have been observed, be off screen now and have stayed so for
// ParkedMotorLossSeconds.
bool ShowroomAccount::RoadsideMotor::Expired(double now) const {
    if (cityCenterDeadline > 0.0)
        return now >= cityCenterDeadline;
    return observed && offscreen && now - offscreenSince >= ParkedMotorLossSeconds;
}

// ---- plain queries

std::string ShowroomAccount::Name(ShowroomMotor motor) {
    const MotorModel* row = MotorModels::Find(motor);
    return row != nullptr ? row->name : std::string();
}

std::int32_t* ShowroomAccount::OwnedField(ShowroomMotor motor) {
    const ModelFields* fields = FieldsOf(motor);
    return fields != nullptr ? &(this->*fields->owned) : nullptr;
}

std::int32_t ShowroomAccount::Owned(ShowroomMotor motor) const {
    const ModelFields* fields = FieldsOf(motor);
    return fields != nullptr ? this->*fields->owned : 0;
}

// Adds the bike in the single rentalMotor slot to the stock count: a stock of 1 with rentalMotor
// naming the same model gives 2. MigrateRentalMotor leaves this sum unchanged.
std::int32_t ShowroomAccount::StoredAtRental(ShowroomMotor motor) const {
    return rentalStock.Count(motor) + (IsDefinedMotor(motor) && rentalMotor == Raw(motor) + 1);
}

std::int32_t ShowroomAccount::StoredMotorCount() const {
    std::int32_t count = 0;
    for (ShowroomMotor model : Catalog)
        count += StoredAtRental(model);
    return count;
}

// Counts the roadside list alone. The active bike is not included even when it is parked, so
// IsValidAt adds it separately.
std::int32_t ShowroomAccount::RoadsideCountFor(ShowroomMotor model) const {
    return static_cast<std::int32_t>(
        std::count_if(roadsideMotors.begin(), roadsideMotors.end(),
                      [model](const RoadsideMotor& entry) { return entry.model == model; }));
}

// Unlike RoadsideCountFor, this also looks at the active bike when it is parked.
bool ShowroomAccount::HasRoadsideMotorIn(std::string_view scene) const {
    if (IsMotorParked() && parkedMotorScene == scene)
        return true;
    return std::any_of(roadsideMotors.begin(), roadsideMotors.end(),
                       [scene](const RoadsideMotor& entry) { return entry.scene == scene; });
}

std::optional<ShowroomMotor> ShowroomAccount::RentalCollateral() const {
    if (heldRentalMotor > 0)
        return ModelOf(heldRentalMotor);
    return std::nullopt;
}

// Picks the bike to pledge in a fixed order: the active one, then the first at the roadside, then
// the first stored model in Catalog order. TryHoldRentalCollateral branches in the same order, so
// a change here must be made there too, or it would take a different bike from the one offered.
std::optional<ShowroomMotor> ShowroomAccount::CollateralCandidate() const {
    if (heldRentalMotor > 0)
        return std::nullopt;
    if (HasPurchased())
        return LastMotor();
    if (!roadsideMotors.empty())
        return roadsideMotors.front().model;
    for (ShowroomMotor model : Catalog) {
        if (StoredAtRental(model) > 0)
            return model;
    }
    return std::nullopt;
}

// ---- parking and mounting

void ShowroomAccount::ChangeOwned(ShowroomMotor motor, std::int32_t count) {
    if (std::int32_t* field = OwnedField(motor))
        *field += count;
}

// Empties the active slot without touching the owned count; the caller has already stored,
// recorded or written off the bike. MountMotor can set motorDamaged from an overturned parking, so
// the damage flag is cleared after it.
void ShowroomAccount::ClearActiveMotor() {
    lastPurchase = 0;
    MountMotor();
    motorTank = MotorFuelTank{};
    motorDamaged = false;
}

void ShowroomAccount::ParkMotor(const std::string& scene, engine::Vec2 position, bool facingLeft,
                                bool overturned) {
    cityCenterMotorDeadline = 0.0;
    // Damage is sticky: a bike that fell over in this parking or the one before stays damaged even
    // if it is now set upright. The old overturned flag must be read before it is overwritten
    // below.
    motorDamaged = motorDamaged || parkedMotorOverturned || overturned;
    parkedMotorScene = scene;
    parkedMotorPosition = position;
    parkedMotorFacingLeft = facingLeft;
    parkedMotorOverturned = overturned;
    parkedMotorWarningShown = false;
    parkedMotorOffscreen = false;
    parkedMotorOffscreenSince = 0.0;
}

// Clears every trace of the parking, including its loss clocks. An overturned bike becomes a
// damaged one here, because the overturned flag itself is about to be lost.
void ShowroomAccount::MountMotor() {
    cityCenterMotorDeadline = 0.0;
    motorDamaged = motorDamaged || parkedMotorOverturned;
    parkedMotorScene.clear();
    parkedMotorPosition = {};
    parkedMotorFacingLeft = false;
    parkedMotorOverturned = false;
    parkedMotorWarningShown = false;
    parkedMotorOffscreen = false;
    parkedMotorOffscreenSince = 0.0;
}

void ShowroomAccount::MarkRoadsideWarningShown(std::int32_t index) {
    if (index < 0 || index >= RoadsideMotorCount())
        return;
    RoadsideMotor entry = roadsideMotors[index];
    entry.warningShown = true;
    ReplaceRoadsideMotor(index, entry);
}

// Expects a valid index; both callers check it first. The whole list is replaced, so references
// and iterators into the old one are dead afterwards.
void ShowroomAccount::ReplaceRoadsideMotor(std::int32_t index, const RoadsideMotor& entry) {
    std::vector<RoadsideMotor> entries = roadsideMotors;
    entries[index] = entry;
    roadsideMotors = std::move(entries);
}

// Converts the active bike into a roadside entry with its running clocks intact, so moving it to
// the list does not extend its time. It is marked as observed because its offscreen time is
// already being tracked, and slot -1 means it stands at its own position.
ShowroomAccount::RoadsideMotor ShowroomAccount::ParkedMotorRecord() const {
    RoadsideMotor entry;
    entry.model = LastMotor();
    entry.scene = parkedMotorScene;
    entry.position = parkedMotorPosition;
    entry.facingLeft = parkedMotorFacingLeft;
    entry.overturned = parkedMotorOverturned;
    entry.warningShown = parkedMotorWarningShown;
    entry.observed = true;
    entry.offscreen = parkedMotorOffscreen;
    entry.rentalSlot = -1;
    entry.offscreenSince = parkedMotorOffscreenSince;
    entry.cityCenterDeadline = cityCenterMotorDeadline;
    entry.tank = motorTank;
    entry.damaged = parkedMotorOverturned || motorDamaged;
    return entry;
}

void ShowroomAccount::KeepParkedMotor() {
    std::vector<RoadsideMotor> entries = roadsideMotors;
    entries.push_back(ParkedMotorRecord());
    roadsideMotors = std::move(entries);
}

// Mounts a roadside bike. A parked active bike takes its place in the list, while a bike being
// ridden blocks the switch because it has no parking place to record.
bool ShowroomAccount::TryMountRoadsideMotor(std::int32_t index) {
    if (index < 0 || index >= RoadsideMotorCount())
        return false;
    if (HasPurchased() && !IsMotorParked())
        return false;
    std::vector<RoadsideMotor> entries = roadsideMotors;
    // Copied, not referenced, because the erase below would leave a reference pointing at another
    // entry.
    const RoadsideMotor entry = entries[index];
    entries.erase(entries.begin() + index);
    // Must come before lastPurchase changes, since the record is built from the bike that is still
    // active. It goes to the end of the list, so indices after the removed entry shift.
    if (HasPurchased())
        entries.push_back(ParkedMotorRecord());
    roadsideMotors = std::move(entries);
    lastPurchase = Raw(entry.model) + 1;
    MountMotor();
    // Set after MountMotor, which would otherwise mix the previous bike's overturned state into
    // the flag of the new one.
    motorDamaged = entry.overturned || entry.damaged;
    motorTank = entry.tank;
    return true;
}

// Moves positions along with the scene when its world is shifted. Entries with a rental slot are
// skipped and keep their position.
void ShowroomAccount::ShiftRoadsideWorld(std::string_view scene, float deltaX) {
    if (IsMotorParked() && parkedMotorScene == scene)
        parkedMotorPosition.x += deltaX;
    bool changed = false;
    std::vector<RoadsideMotor> entries = roadsideMotors;
    for (RoadsideMotor& entry : entries) {
        if (entry.scene == scene && entry.rentalSlot < 0) {
            entry.position.x += deltaX;
            changed = true;
        }
    }
    if (changed)
        roadsideMotors = std::move(entries);
}

// A bike still being ridden is parked at the given spot first. Deadlines are set only where none
// is running, so leaving at 100 and again at 150 keeps the deadline counted from 100.
void ShowroomAccount::LeaveCityCenterMotor(double now, engine::Vec2 parkingSpot) {
    if (HasPurchased() && !IsMotorParked())
        ParkMotor(std::string(CityCenterScene), parkingSpot, false, false);
    if (parkedMotorScene == CityCenterScene && cityCenterMotorDeadline == 0.0)
        cityCenterMotorDeadline = now + CityCenterMotorLossSeconds;
    bool changed = false;
    std::vector<RoadsideMotor> entries = roadsideMotors;
    for (RoadsideMotor& entry : entries) {
        if (entry.scene == CityCenterScene && entry.cityCenterDeadline <= 0.0) {
            entry.cityCenterDeadline = now + CityCenterMotorLossSeconds;
            changed = true;
        }
    }
    if (changed)
        roadsideMotors = std::move(entries);
}

// ---- visibility and loss

void ShowroomAccount::ObserveParkedMotorVisibility(double now, bool visible) {
    if (!IsMotorParked())
        return;
    // Expiry is tested before the new visibility is stored, so a bike whose time has run out is
    // lost even if it has just come into view. It may clear the parking, hence the second
    // IsMotorParked check.
    ExpirePrimaryParkedMotor(now);
    // Only a change of visibility restarts the clock; repeated offscreen reports keep the first
    // time.
    if (IsMotorParked() && parkedMotorOffscreen != !visible) {
        parkedMotorOffscreen = !visible;
        parkedMotorOffscreenSince = visible ? 0.0 : now;
    }
}

void ShowroomAccount::ObserveRoadsideMotor(std::int32_t index, double now, bool visible) {
    if (index < 0 || index >= RoadsideMotorCount())
        return;
    RoadsideMotor entry = roadsideMotors[index];
    if (entry.observed && entry.offscreen == !visible)
        return;
    // The first observation counts from the time already in the entry. A bike put at the rental
    // entrance at 100 and first reported off screen at 160 keeps 100; once observed, a later
    // disappearance at 200 starts from 200.
    const double start = entry.observed ? now : entry.offscreenSince;
    entry.observed = true;
    entry.offscreen = !visible;
    entry.offscreenSince = visible ? 0.0 : start;
    ReplaceRoadsideMotor(index, entry);
}

// Treats bikes in other scenes as off screen, then removes expired roadside entries. The index
// loop is steady because observing replaces entries without changing their number.
void ShowroomAccount::ObserveMotorsOutsideScene(double now, std::string_view scene) {
    if (IsMotorParked() && parkedMotorScene != scene)
        ObserveParkedMotorVisibility(now, false);
    for (std::int32_t i = 0; i < RoadsideMotorCount(); ++i) {
        if (roadsideMotors[i].scene != scene)
            ObserveRoadsideMotor(i, now, false);
    }
    ExpireRoadsideMotors(now);
}

void ShowroomAccount::ExpirePrimaryParkedMotor(double now) {
    if (!IsMotorParked())
        return;
    const bool lost =
        cityCenterMotorDeadline > 0.0
            ? now >= cityCenterMotorDeadline
            : parkedMotorOffscreen && now - parkedMotorOffscreenSince >= ParkedMotorLossSeconds;
    if (!lost)
        return;
    // The owned count is lowered while lastPurchase still names the model; ClearActiveMotor then
    // resets it.
    ChangeOwned(LastMotor(), -1);
    ClearActiveMotor();
}

void ShowroomAccount::ExpireRoadsideMotors(double now) {
    std::vector<RoadsideMotor> entries = roadsideMotors;
    bool removed = false;
    // Runs backwards so that erasing an entry does not shift those still to be checked. Each lost
    // bike lowers the owned count of its model by one.
    for (std::int32_t i = static_cast<std::int32_t>(entries.size()) - 1; i >= 0; --i) {
        if (!entries[i].Expired(now))
            continue;
        ChangeOwned(entries[i].model, -1);
        entries.erase(entries.begin() + i);
        removed = true;
    }
    if (removed)
        roadsideMotors = std::move(entries);
}

void ShowroomAccount::ExpireParkedMotor(double now) {
    ExpireRoadsideMotors(now);
    ExpirePrimaryParkedMotor(now);
}

// ---- room storage

void ShowroomAccount::MigrateRentalMotor() {
    if (rentalMotor >= 1 && rentalMotor <= 4)
        rentalStock.Change(ModelOf(rentalMotor), 1);
    rentalMotor = 0;
}

void ShowroomAccount::RecordStoredMotorCondition(ShowroomMotor model, const MotorFuelTank& tank,
                                                 bool damaged) {
    // An undamaged bike with exactly 1.0 litre gets no record, and TakeMotorCondition answers for
    // it with a default tank. There can therefore be fewer records than stored bikes.
    if (!damaged && tank.Liters() == 1.0)
        return;
    std::vector<StoredMotorCondition> conditions = storedMotorTanks;
    conditions.push_back({model, tank, damaged});
    storedMotorTanks = std::move(conditions);
}

void ShowroomAccount::StoreMotorCondition(ShowroomMotor model) {
    RecordStoredMotorCondition(model, motorTank, motorDamaged || parkedMotorOverturned);
}

// Removes and returns the oldest record of the model. Bikes of one model are not told apart, so
// with several stored the record belongs to the model rather than to a particular bike.
ShowroomAccount::StoredMotorCondition ShowroomAccount::TakeMotorCondition(ShowroomMotor model) {
    auto it = std::find_if(storedMotorTanks.begin(), storedMotorTanks.end(),
                           [model](const StoredMotorCondition& c) { return c.model == model; });
    if (it == storedMotorTanks.end())
        return StoredMotorCondition{model, MotorFuelTank{}, false};
    StoredMotorCondition taken = *it;
    std::vector<StoredMotorCondition> conditions = storedMotorTanks;
    // The iterator points into the member list, so its offset is applied to the copy. It must not
    // be used after the list is replaced.
    conditions.erase(conditions.begin() + (it - storedMotorTanks.begin()));
    storedMotorTanks = std::move(conditions);
    return taken;
}

void ShowroomAccount::StoreActiveRentalMotor() {
    const ShowroomMotor model = LastMotor();
    // Condition and stock are saved before ClearActiveMotor resets the tank and the damage flag.
    StoreMotorCondition(model);
    rentalStock.Change(model, 1);
    ClearActiveMotor();
}

void ShowroomAccount::SetRetrievedRentalMotor(ShowroomMotor motor,
                                              const StoredMotorCondition& condition) {
    lastPurchase = Raw(motor) + 1;
    MountMotor();
    motorTank = condition.tank;
    motorDamaged = condition.damaged;
}

bool ShowroomAccount::TryStoreRentalMotor() {
    if (RentalStorageFull() || !HasPurchased())
        return false;
    // With as many stored as owned, there is no bike of this model left to be the active one. All
    // refusals come before the migration, so a failed call changes nothing.
    if (StoredAtRental(LastMotor()) >= Owned(LastMotor()))
        return false;
    MigrateRentalMotor();
    StoreActiveRentalMotor();
    return true;
}

// Takes a bike out and leaves the current one outside: a parked bike joins the roadside list where
// it stands, and a ridden one gets a slot at the rental entrance.
bool ShowroomAccount::TryRetrieveRentalMotor(ShowroomMotor motor, double now, bool facingLeft) {
    if (StoredAtRental(motor) == 0)
        return false;
    MigrateRentalMotor();
    rentalStock.Change(motor, -1);
    const StoredMotorCondition condition = TakeMotorCondition(motor);
    if (HasPurchased()) {
        if (IsMotorParked()) {
            KeepParkedMotor();
        } else {
            ParkAtRentalEntrance(LastMotor(), now, motorTank, motorDamaged || parkedMotorOverturned,
                                 facingLeft);
        }
    }
    SetRetrievedRentalMotor(motor, condition);
    return true;
}

// Swaps within the room instead: the current bike goes into storage, and only if the caller agreed
// to it. There is no test for a full room, because one bike leaves before the other enters.
bool ShowroomAccount::TryTakeRentalMotor(ShowroomMotor motor, bool storeCurrent) {
    if (StoredAtRental(motor) == 0)
        return false;
    if (HasPurchased()) {
        if (!storeCurrent)
            return false;
        if (StoredAtRental(LastMotor()) >= Owned(LastMotor()))
            return false;
    }
    MigrateRentalMotor();
    rentalStock.Change(motor, -1);
    // Taken before the current bike is stored. If both are the same model and the retrieved one
    // has no record, storing first would hand it the current bike's fuel and damage.
    const StoredMotorCondition condition = TakeMotorCondition(motor);
    if (HasPurchased())
        StoreActiveRentalMotor();
    SetRetrievedRentalMotor(motor, condition);
    return true;
}

// ---- rental entrance

std::vector<std::int32_t> ShowroomAccount::UsedRentalParkingSlots(
    const std::vector<RoadsideMotor>& entries) {
    std::vector<std::int32_t> slots;
    for (const RoadsideMotor& entry : entries) {
        if (entry.rentalSlot >= 0)
            slots.push_back(entry.rentalSlot);
    }
    return slots;
}

// Starts unobserved with offscreenSince set to now, which ObserveRoadsideMotor later uses as the
// start of the loss time.
ShowroomAccount::RoadsideMotor ShowroomAccount::RentalParkedMotor(ShowroomMotor model,
                                                                  std::int32_t slot, double now,
                                                                  const MotorFuelTank& tank,
                                                                  bool damaged) {
    RoadsideMotor entry;
    entry.model = model;
    entry.scene = std::string(RentalScene);
    entry.rentalSlot = slot;
    entry.offscreenSince = now;
    entry.tank = tank;
    entry.damaged = damaged;
    return entry;
}

namespace {

bool Contains(const std::vector<std::int32_t>& slots, std::int32_t slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

}  // namespace

void ShowroomAccount::ParkAtRentalEntrance(ShowroomMotor model, double now,
                                           const MotorFuelTank& tank, bool damaged,
                                           bool facingLeft) {
    const std::vector<std::int32_t> used = UsedRentalParkingSlots(roadsideMotors);
    // Takes the lowest free slot: with 0 and 2 in use, the new bike gets 1.
    std::int32_t slot = 0;
    while (Contains(used, slot))
        ++slot;
    RoadsideMotor entry = RentalParkedMotor(model, slot, now, tank, damaged);
    entry.facingLeft = facingLeft;
    std::vector<RoadsideMotor> entries = roadsideMotors;
    entries.push_back(std::move(entry));
    roadsideMotors = std::move(entries);
}

std::int32_t ShowroomAccount::MoveRentalMotorsOutside(double now) {
    const std::int32_t moved = StoredMotorCount();
    if (moved == 0)
        return 0;
    std::vector<RoadsideMotor> entries = roadsideMotors;
    // Read once before the loop. The cursor only moves forward, so slots given out here cannot
    // repeat: with slot 1 in use, three stored bikes get 0, 2 and 3.
    const std::vector<std::int32_t> used = UsedRentalParkingSlots(entries);
    std::int32_t cursor = 0;
    for (ShowroomMotor model : Catalog) {
        const std::int32_t stored = StoredAtRental(model);
        for (std::int32_t i = 0; i < stored; ++i) {
            while (Contains(used, cursor))
                ++cursor;
            const StoredMotorCondition condition = TakeMotorCondition(model);
            entries.push_back(
                RentalParkedMotor(model, cursor, now, condition.tank, condition.damaged));
            ++cursor;
        }
    }
    roadsideMotors = std::move(entries);
    // Cleared without migrating, because StoredAtRental has already counted this bike in the loop.
    rentalMotor = 0;
    rentalStock = RentalMotorStock{};
    return moved;
}

// Gathers the roadside and active bikes at the rental entrance with fresh records, dropping old
// positions, deadlines and offscreen times. Two roadside bikes get slots 0 and 1 and the active
// one gets 2. A bike held as collateral stays held.
void ShowroomAccount::ParkOwnedMotorsAfterRevival(double now) {
    std::vector<RoadsideMotor> entries;
    entries.reserve(roadsideMotors.size() + 1);
    for (std::size_t i = 0; i < roadsideMotors.size(); ++i) {
        const RoadsideMotor& old = roadsideMotors[i];
        RoadsideMotor entry = RentalParkedMotor(old.model, static_cast<std::int32_t>(i), now,
                                                old.tank, old.overturned || old.damaged);
        entry.facingLeft = old.facingLeft;
        entries.push_back(std::move(entry));
    }
    if (HasPurchased()) {
        RoadsideMotor entry =
            RentalParkedMotor(LastMotor(), static_cast<std::int32_t>(entries.size()), now,
                              motorTank, motorDamaged || parkedMotorOverturned);
        // Read before ClearActiveMotor, which resets the parked direction.
        entry.facingLeft = parkedMotorFacingLeft;
        entries.push_back(std::move(entry));
        ClearActiveMotor();
    }
    // Stored before the call below, which reads the slots in use from this list and continues
    // after them.
    roadsideMotors = std::move(entries);
    MoveRentalMotorsOutside(now);
}

// ---- collateral

bool ShowroomAccount::TryHoldRentalCollateral(ShowroomMotor motor) {
    const std::optional<ShowroomMotor> candidate = CollateralCandidate();
    if (!candidate || *candidate != motor)
        return false;
    heldRentalMotor = Raw(motor) + 1;
    if (HasPurchased()) {
        heldRentalMotorTank = motorTank;
        heldRentalMotorDamaged = motorDamaged || parkedMotorOverturned;
        ClearActiveMotor();
    } else if (!roadsideMotors.empty()) {
        const RoadsideMotor& first = roadsideMotors.front();
        // The reference dies when the list is replaced below, so tank and damage are copied out
        // first.
        heldRentalMotorTank = first.tank;
        heldRentalMotorDamaged = first.overturned || first.damaged;
        roadsideMotors =
            std::vector<RoadsideMotor>(roadsideMotors.begin() + 1, roadsideMotors.end());
    } else {
        MigrateRentalMotor();
        rentalStock.Change(motor, -1);
        const StoredMotorCondition condition = TakeMotorCondition(motor);
        heldRentalMotorTank = condition.tank;
        heldRentalMotorDamaged = condition.damaged;
    }
    return true;
}

// Gives the bike back to storage, or to the rental entrance when the room is full, so a release
// never fails for lack of room. The held slot is cleared last because its tank and damage are
// still needed.
void ShowroomAccount::ReleaseRentalCollateral(double now) {
    if (heldRentalMotor <= 0)
        return;
    const ShowroomMotor model = ModelOf(heldRentalMotor);
    if (RentalStorageFull()) {
        ParkAtRentalEntrance(model, now, heldRentalMotorTank, heldRentalMotorDamaged, false);
    } else {
        MigrateRentalMotor();
        rentalStock.Change(model, 1);
        RecordStoredMotorCondition(model, heldRentalMotorTank, heldRentalMotorDamaged);
    }
    ClearRentalCollateral();
}

// The point where a pledged bike is really lost: the owned count drops by one and the held slot is
// emptied.
void ShowroomAccount::ForfeitRentalCollateral() {
    if (heldRentalMotor <= 0)
        return;
    ChangeOwned(ModelOf(heldRentalMotor), -1);
    ClearRentalCollateral();
}

void ShowroomAccount::ClearRentalCollateral() {
    heldRentalMotor = 0;
    heldRentalMotorTank = MotorFuelTank{};
    heldRentalMotorDamaged = false;
}

// ---- fuel and repair

bool ShowroomAccount::ConsumeMotorFuel(double roadUnits, double playSeconds) {
    return motorTank.Consume(roadUnits, playSeconds);
}

bool ShowroomAccount::TryRefuelActiveMotor(double liters) {
    if (!HasPurchased() || IsMotorParked())
        return false;
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts;
    // the second test refuses infinity.
    if (!(liters > 0.0) || !std::isfinite(liters))
        return false;
    if (motorTank.Liters() >= MotorFuelTank::CapacityLiters)
        return false;
    motorTank.Refill(liters);
    return true;
}

// Works only on the bike being ridden and only if it is the model named. MountMotor has already
// turned an overturned parking into motorDamaged, which is the flag cleared here.
bool ShowroomAccount::RepairActiveMotor(ShowroomMotor motor) {
    if (!HasPurchased() || IsMotorParked() || LastMotor() != motor)
        return false;
    if (!MotorDamaged())
        return false;
    motorDamaged = false;
    return true;
}

// ---- save check

bool ShowroomAccount::MotorTanksValid() const {
    if (!motorTank.IsValid())
        return false;
    for (const StoredMotorCondition& condition : storedMotorTanks) {
        if (!IsDefinedMotor(condition.model) || !condition.tank.IsValid())
            return false;
    }
    for (ShowroomMotor model : Catalog) {
        const auto entries =
            std::count_if(storedMotorTanks.begin(), storedMotorTanks.end(),
                          [model](const StoredMotorCondition& c) { return c.model == model; });
        // More records than stored bikes would mean a condition without a bike; fewer is normal,
        // as RecordStoredMotorCondition skips some.
        if (entries > StoredAtRental(model))
            return false;
    }
    return true;
}

bool ShowroomAccount::RoadsideMotorsValidAt(double now) const {
    std::vector<std::int32_t> slots;
    for (const RoadsideMotor& entry : roadsideMotors) {
        if (!IsDefinedMotor(entry.model) || !entry.tank.IsValid())
            return false;
        if (entry.scene.empty() || !Finite(entry.position))
            return false;
        if (entry.rentalSlot < -1)
            return false;
        // A slot number is only valid in the rental scene and may be used once; -1 stands for no
        // slot.
        if (entry.rentalSlot >= 0) {
            if (entry.scene != RentalScene || Contains(slots, entry.rentalSlot))
                return false;
            slots.push_back(entry.rentalSlot);
        }
        if (!std::isfinite(entry.cityCenterDeadline) || entry.cityCenterDeadline < 0.0)
            return false;
        if (entry.cityCenterDeadline > 0.0 && entry.scene != CityCenterScene)
            return false;
        // Phrased so that NaN fails too, and a time later than now is refused.
        if (!(entry.offscreenSince >= 0.0 && entry.offscreenSince <= now))
            return false;
    }
    return true;
}

bool ShowroomAccount::IsValidAt(double now) const {
    if (!std::isfinite(cityCenterMotorDeadline) || cityCenterMotorDeadline < 0.0)
        return false;
    if (cityCenterMotorDeadline > 0.0 && parkedMotorScene != CityCenterScene)
        return false;
    // These fields hold 0 for none or a model value plus one, so four models give 0 to 4. A fifth
    // model would need this limit, the one in MigrateRentalMotor and the table of fields extended
    // together.
    auto inModelRange = [](std::int32_t v) { return v >= 0 && v <= 4; };
    if (!inModelRange(lastPurchase) || !inModelRange(rentalMotor) || !inModelRange(heldRentalMotor))
        return false;
    if (!heldRentalMotorTank.IsValid())
        return false;
    if (maticOwned < 0 || bebekOwned < 0 || sportOwned < 0 || retroOwned < 0)
        return false;
    if (lastPurchase > 0 && Owned(LastMotor()) <= 0)
        return false;
    // Counted wide: a stock edited past the room must not wrap into a small number.
    std::int64_t storedInRoom = 0;
    for (ShowroomMotor model : Catalog) {
        const std::int64_t stored = static_cast<std::int64_t>(rentalStock.Count(model)) +
                                    (rentalMotor == Raw(model) + 1 ? 1 : 0);
        if (stored < 0)
            return false;
        storedInRoom += stored;
        // Adds up the model's bikes in all places. Owning 2 with one at the roadside, one stored
        // and one active gives 3 and fails. Owning more than can be located is accepted.
        const std::int64_t located = static_cast<std::int64_t>(RoadsideCountFor(model)) + stored +
                                     (lastPurchase == Raw(model) + 1 ? 1 : 0) +
                                     (heldRentalMotor == Raw(model) + 1 ? 1 : 0);
        if (Owned(model) < located)
            return false;
    }
    if (storedInRoom > RentalStorageCapacity)
        return false;
    if (IsMotorParked() && (!HasPurchased() || !Finite(parkedMotorPosition)))
        return false;
    // The offscreen time is checked only while the flag is set, and then it needs a parked bike
    // and a time from 0 to now.
    if (parkedMotorOffscreen && (!IsMotorParked() || !(parkedMotorOffscreenSince >= 0.0 &&
                                                       parkedMotorOffscreenSince <= now)))
        return false;
    if (!MotorTanksValid() || !RoadsideMotorsValidAt(now))
        return false;
    if (!MonthlyCredit().IsValidAt(now) || !usedCredit.IsValidAt(now))
        return false;
    // A used credit with a term must be a weekly one; a term of 0 is exempt.
    if (usedCredit.term != 0 && !usedCredit.weekly)
        return false;
    return true;
}

// ---- JSON

}  // namespace kv
