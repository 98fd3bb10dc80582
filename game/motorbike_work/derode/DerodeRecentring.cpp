/*
 * Shifts the street's local coordinates when RecentreFor asks for it, adding the moved blocks to
 * the life's origin so absolute block numbers carry on. The player's position is not changed here;
 * the returned shift tells the caller what was applied.
 */
#include "game/motorbike_work/derode/DerodeRecentring.h"

#include "game/core/life/RentalGameState.h"
#include "game/motorbike_work/OjolOrder.h"
#include "game/motorbike_work/derode/DerodeTrafficModel.h"
#include "game/motorbike_work/derode/MotorSuspensionModel.h"

namespace kv {

DerodeStreetLayout::Recentre DerodeRecentring::Apply(RentalGameState& life, float playerX,
                                                     DerodeTrafficModel* traffic,
                                                     MotorSuspensionModel* suspension) {
    const DerodeStreetLayout::Recentre shift = DerodeStreetLayout::RecentreFor(playerX);
    if (shift.blocks == 0)
        return shift;
    life.derodeOriginBlock =
        DerodeStreetLayout::AbsoluteBlock(life.derodeOriginBlock, shift.blocks);
    // Everything must move by the same delta, or it would slip against the street.
    life.ojolOrder.ShiftWorld(OjolOrder::DerodeScene, shift.delta);
    life.showroom.ShiftRoadsideWorld(OjolOrder::DerodeScene, shift.delta);
    if (traffic != nullptr)
        traffic->ShiftWorld(shift.delta);
    if (suspension != nullptr)
        suspension->ShiftWorld(shift.delta);
    return shift;
}

}  // namespace kv
