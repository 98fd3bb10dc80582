/*
 * Answers body and name lookups from one fixed table, whose row order must match the numeric
 * values of the vehicle kinds. Both lookups share one range-checked row choice.
 */
#include "game/street_jobs/uturn/TopDownVehicleCatalog.h"

#include <array>
#include <cstdint>

namespace kv {
namespace {

struct KindRow {
    std::string_view name;
    TopDownVehicleDimensions dimensions;
};

constexpr std::array<KindRow, 4> Rows{{
    {"Mobil", {4.4f, 1.8f, 2.5f, 1.15f}},
    {"Minivan", {4.8f, 1.95f, 2.8f, 1.25f}},
    {"Truk", {7.6f, 2.3f, 4.8f, 2.0f}},
    {"Bus", {9.2f, 2.35f, 5.4f, 2.6f}},
}};

const KindRow& Row(TopDownVehicleKind kind) {
    return TopDownVehicleCatalog::CanTurn(kind) ? Rows[static_cast<std::size_t>(kind)] : Rows[0];
}

}  // namespace

const TopDownVehicleDimensions& TopDownVehicleCatalog::Get(TopDownVehicleKind kind) {
    return Row(kind).dimensions;
}

std::string_view TopDownVehicleCatalog::DisplayName(TopDownVehicleKind kind) {
    return Row(kind).name;
}

bool TopDownVehicleCatalog::CanTurn(TopDownVehicleKind kind) {
    // The unsigned cast turns a negative kind into a huge number, so -1 fails this one test just
    // as 4 does.
    return static_cast<std::uint32_t>(kind) < Rows.size();
}

}  // namespace kv
