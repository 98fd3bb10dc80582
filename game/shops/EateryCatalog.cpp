#include "game/shops/EateryCatalog.h"

#include "game/shops/WartegOrder.h"

namespace kv {
namespace {

using S = RentalGameState;
using Place = RentalGameState::CreditLocation;

const Eatery kEateries[] = {
    {"Warteg", &S::warteg, Eatery::Menu::Warteg, 100, false, "warteg...", true, Place::Warteg},
    {"NasiPadang", &S::padang, Eatery::Menu::Padang, 100, false, "rumah makan Padang...", false,
     Place::Padang},
    {"WartegHighway", &S::highwayWarteg, Eatery::Menu::Warteg, 100, false,
     "warung makan Pusat Kota...", false, Place::HighwayWarteg},
    {"WartegPerumahan", &S::residentialWarteg, Eatery::Menu::Warteg, 100, false,
     "Warteg Bu Rini...", false, Place::ResidentialWarteg},
    {"WartegDerode", &S::derodeWarteg, Eatery::Menu::Warteg, 150, true, "warung makan...", true,
     Place::Warteg},
};

}  // namespace

const std::vector<WartegMenuItem>& Eatery::Items() const {
    return menu == Menu::Padang ? WartegOrder::PadangMenu() : WartegOrder::Menu();
}

std::int64_t Eatery::Owed(const RentalGameState& state) const {
    const WartegAccount& a = AccountIn(state);
    // A meal paid in cash before eating leaves its bill on the account until it is settled;
    // that money is already gone and is owed to no one.
    return static_cast<std::int64_t>(a.debt) + (a.prepaid ? 0 : a.bill);
}

std::span<const Eatery> EateryCatalog::All() {
    return kEateries;
}

const Eatery* EateryCatalog::Find(std::string_view locationId) {
    for (const Eatery& eatery : kEateries) {
        if (eatery.locationId == locationId)
            return &eatery;
    }
    return nullptr;
}

}  // namespace kv
