#pragma once
// Moves the taxi street back toward x = 0 once the player rides far, in whole blocks, so float
// positions stay precise on a street without end. Everything the life record keeps on this
// street moves here; the scene moves what it owns (the player, the camera) by the same delta.

#include "game/motorbike_work/derode/DerodeStreetLayout.h"

namespace kv {

class RentalGameState;
class DerodeTrafficModel;
class MotorSuspensionModel;

class DerodeRecentring {
public:
    // No shift within 150 units; else the origin block grows by the shift's blocks and the
    // saved order, the parked and roadside bikes, the traffic and the fallen bike move by its
    // delta.
    static DerodeStreetLayout::Recentre Apply(RentalGameState& life, float playerX,
                                              DerodeTrafficModel* traffic,
                                              MotorSuspensionModel* suspension);
};

}  // namespace kv
