/*
 * Places ride offers, tests whether a stop is reached, words what the rider is told and writes
 * order changes to the saved state. The methods keep nothing between calls: positions, road and
 * random source come in as arguments, and only SaveOrder changes the game state. Pickup texts show
 * one street unit as one metre, while drop-off texts count 100 units as a kilometre. Once a
 * passenger is aboard, both AtStop and the plate's distance use x alone.
 */
#include "game/motorbike_work/ojol/OjolDriverRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/life/RentalGameState.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {

int OjolDriverRules::AnotherChoice(int count, int previous, engine::IRandom& random) {
    if (count < 2 || previous < 0 || previous >= count)
        return random.Range(0, std::max(1, count));
    // Draws from one value fewer, then shifts results at or above the previous one up by one, so
    // the others stay equally likely. With count 7 and previous 2, a draw of 2 gives 3 and 5 gives
    // 6.
    const int a = random.Range(0, count - 1);
    return a >= previous ? a + 1 : a;
}

std::string OjolDriverRules::BlockReason(const ShowroomAccount& showroom, const Rider& rider) {
    const bool owns = std::any_of(ShowroomAccount::Catalog.begin(), ShowroomAccount::Catalog.end(),
                                  [&](ShowroomMotor m) { return showroom.Owned(m) > 0; });
    if (!owns)
        return NoMotor;
    if (!rider.present || !rider.hasRoad)
        return NoRoad;
    if (rider.outOfFuel)
        return NoFuel;
    // A parked bike on screen is enough; the rider need not be on it yet.
    if (rider.canDrive || rider.motorInView)
        return "";
    return MotorNotInView;
}

std::optional<OjolOrder> OjolDriverRules::PlaceOffer(const DerodeRoadRect& road,
                                                     engine::Vec2 player, std::int32_t kilometers,
                                                     std::int32_t passenger,
                                                     engine::IRandom& random) {
    const engine::Vec2 at = road.Clamp(player);
    const float left = at.x - road.left;
    const float right = road.Right() - at.x;
    // The offer goes toward the longer side of the road, so only that side has to meet the
    // minimum.
    const float side = std::max(left, right);
    if (side < MinimumRoadSide)
        return std::nullopt;
    // Capping at a third of the free side keeps the pickup on the road: with 30 units free, a draw
    // of 12 becomes 9.9 and a draw of 8 stays.
    const float offset = std::min(0.33f * side, random.Range(7.0f, 13.0f));
    const float x = left <= right ? at.x + offset : at.x - offset;
    // On the side walk above the road, in line with a point of the road.
    const engine::Vec2 pickup{std::clamp(x, road.left, road.Right()), PickupSidewalkY};
    return OjolOrder(OjolOrder::DerodeScene, pickup, kilometers, passenger);
}

std::int32_t OjolDriverRules::NextKilometers(const OjolOrder* previous, engine::IRandom& random) {
    // Distances start at 1 but choices at 0, so an active 3 km order excludes index 2. Without an
    // active order, -1 excludes nothing.
    const int last = previous != nullptr && previous->IsActive() ? previous->DistanceKm() - 1 : -1;
    return AnotherChoice(OjolOrder::MaximumDistanceKm, last, random) + 1;
}

std::string OjolDriverRules::OfferDetails(const std::string& passengerName, float targetX,
                                          float playerX) {
    const float d = targetX - playerX;
    // Rounded up, so 12.2 units read as 13 m.
    const long metres = static_cast<long>(std::ceil(std::fabs(d)));
    return passengerName + "\nPos Ronda \u2022 tepi atas jalan\n" + std::to_string(metres) +
           " m ke " + (d >= 0.0f ? "kanan" : "kiri") +
           " dari posisi kamu\nTujuan antar di sebelah kanan";
}

bool OjolDriverRules::AtStop(const OjolOrder& order, engine::Vec2 delta) {
    if (order.HasPassenger())
        return std::fabs(delta.x) <= DropOffDistance;
    // Compares squares, which spares the root; unlike the drop-off, height counts here.
    return delta.x * delta.x + delta.y * delta.y <= PickupDistanceSqr;
}

long OjolDriverRules::RemainingTenths(float deltaX) {
    // A float quotient can land a hair above a whole tenth (650 / 100 x 10): round it first.
    const double tenths =
        std::round(static_cast<double>(std::fabs(deltaX)) / 10.0 * 1000.0) / 1000.0;
    return static_cast<long>(std::ceil(tenths));
}

std::string OjolDriverRules::RemainingKilometers(float deltaX) {
    // 121 units are 12.1 tenths, which round up to 13 and read "1,3 km".
    const long whole = RemainingTenths(deltaX);
    return std::to_string(whole / 10) + "," + std::to_string(whole % 10) + " km";
}

std::string OjolDriverRules::PlateText(const PlateFacts& f) {
    // The order sets priority: an empty tank hides every other message, and being in reach is told
    // only to a rider who can drive.
    if (f.outOfFuel)
        return "BENSIN HABIS\nIsi bensin untuk melanjutkan pesanan";
    if (!f.canDrive)
        return "PESANAN OJOL\nNaik motor untuk melanjutkan";
    if (f.inReach)
        return f.carrying ? "SAMPAI TUJUAN\nKetuk untuk turunkan penumpang"
                          : "PENUMPANG DI DEKATMU\nKetuk untuk jemput penumpang";
    const char* side =
        f.delta.x < -0.5f ? "Ke kiri" : (f.delta.x > 0.5f ? "Ke kanan" : "Di dekatmu");
    std::string distance;
    if (f.carrying) {
        distance = RemainingKilometers(f.delta.x);
    } else {
        const float straight = std::sqrt(f.delta.x * f.delta.x + f.delta.y * f.delta.y);
        distance = std::to_string(static_cast<long>(std::ceil(straight))) + " m";
    }
    return std::string(f.carrying ? "ANTAR PENUMPANG" : "JEMPUT PENUMPANG") + "\n" + side +
           "  |  " + distance + " lagi";
}

engine::Vec2 OjolDriverRules::SaddleFor(std::optional<ShowroomMotor> model) {
    if (!model.has_value())
        return {-0.98f, 1.37f};
    switch (*model) {
        case ShowroomMotor::Matic:
            return {-0.98f, 1.40f};
        case ShowroomMotor::Bebek:
            return {-1.04f, 1.43f};
        case ShowroomMotor::Sport:
            return {-1.25f, 1.49f};
        default:
            return {-0.98f, 1.37f};
    }
}

bool OjolDriverRules::SaveOrder(RentalGameState& state, const OjolOrder& order,
                                std::int32_t payment, const std::function<bool()>& save) {
    // Both copies must be taken before the order and wallet change, as they are what a failed save
    // restores. An empty `save` counts as a failure too.
    const OjolOrder before = state.ojolOrder;
    const RentalGameState::WalletValue wallet = state.Wallet();
    state.ojolOrder = order;
    state.CreditIncome(payment, false, true);
    if (save && save())
        return true;
    state.ojolOrder = before;
    state.SetWallet(wallet);
    return false;
}

}  // namespace kv
