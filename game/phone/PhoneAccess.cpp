/*
 * Decides from the battery record, the motorbike record and a list of places what the phone can do
 * where the player stands. The functions keep no state: the caller works out nearMotor and
 * chargerNear first, for which NearMotor and FindCharger give the answers, and passes them to
 * OpeningNotice and ChargeButton. Distances are compared squared, which avoids a square root.
 */
#include "game/phone/PhoneAccess.h"

#include "game/phone/PhoneBattery.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {
namespace {

float Distance2(engine::Vec2 a, engine::Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

std::string Percent(const PhoneBattery& battery) {
    return std::to_string(battery.Percent()) + "%";
}

}  // namespace

std::optional<PhoneAccess::Notice> PhoneAccess::OpeningNotice(const PhoneBattery& battery,
                                                              int ownedRam, bool nearMotor) {
    // The missing phone is tested first because a battery without a phone reports a full level and
    // would pass the tests below.
    if (ownedRam <= 0)
        return Notice{"Belum punya HP", "Beli HP dulu di Konter HP."};
    if (battery.AtLocation()) {
        return Notice{"HP sedang dicas \u00b7 " + Percent(battery),
                      "Ambil HP di " + battery.LocationName() + " agar bisa dipakai lagi."};
    }
    // Near the motorbike the checks go on, so a phone plugged in there at level 0 still gets the
    // flat-battery notice.
    if (battery.OnMotor() && !nearMotor)
        return Notice{"HP ada di motor", "Dekati motor untuk memakai atau mencabut cas HP."};
    if (battery.Level() <= 0.0)
        return Notice{"Baterai HP habis", "Numpang cas di Pinggiran Kota atau cas HP di motor."};
    return std::nullopt;
}

bool PhoneAccess::NearMotor(const ShowroomAccount& showroom, std::string_view scene,
                            bool ridingOrPushing, engine::Vec2 at) {
    if (!showroom.HasPurchased())
        return false;
    // Riding or pushing settles it without looking at the parked scene and position.
    if (ridingOrPushing)
        return true;
    return showroom.IsMotorParked() && showroom.parkedMotorScene == scene &&
           Distance2(showroom.parkedMotorPosition, at) <= MotorReachSquared;
}

std::string PhoneAccess::WifiAt(std::string_view scene, const std::vector<Place>& places,
                                engine::Vec2 at) {
    if (scene != ChargerScene)
        return {};
    const Place* best = nullptr;
    float bestDistance = 0.0f;
    for (const Place& place : places) {
        if (!place.active || !place.hasKeeper || place.scene != scene ||
            (place.id != "KonterHP" && place.id != "PangkalanOjek"))
            continue;
        const float d = Distance2(place.keeper, at);
        // The edge counts as inside: a keeper 3 units across and 4 up gives 9 + 16 = 25, equal to
        // the squared reach.
        if (d > WifiReach * WifiReach || (best != nullptr && d > bestDistance))
            continue;
        best = &place;
        bestDistance = d;
    }
    if (best == nullptr)
        return {};
    return best->id == "KonterHP" ? "Wi-Fi Konter HP" : "Wi-Fi Pangkalan Ojek";
}

int PhoneAccess::FindCharger(const PhoneBattery& battery, std::string_view scene,
                             const std::vector<Place>& places, engine::Vec2 at) {
    // A phone on the motorbike has no place to look for. Away from the charger street the search
    // goes on only for a phone already left somewhere.
    if (battery.OnMotor() || (scene != ChargerScene && !battery.AtLocation()))
        return -1;
    int best = -1;
    float bestDistance = 0.0f;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        const Place& p = places[static_cast<std::size_t>(i)];
        if (!p.active || p.scene != scene || p.id.empty() || !p.canReachCharger)
            continue;
        // A phone left at a place matches only that same scene, id and block, and inRange is not
        // asked, so it can be collected while the keeper is away. A new charge needs inRange and
        // excludes the bathing place.
        if (battery.AtLocation()) {
            if (!battery.IsAtCharger(scene, p.id, p.block))
                continue;
        } else if (p.id == BathingPlace || !p.inRange) {
            continue;
        }
        const float d = Distance2(p.keeper, at);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<std::string> PhoneAccess::ChargeButton(const PhoneBattery& battery, bool chargerNear,
                                                     bool nearMotor) {
    // Where the phone charges decides the caption before anything nearby does: left at a place
    // with 42 %, it offers "Ambil 42%" at that charger and no button elsewhere, even beside the
    // motorbike.
    if (battery.AtLocation())
        return chargerNear ? std::optional<std::string>("Ambil " + Percent(battery)) : std::nullopt;
    if (battery.OnMotor())
        return nearMotor ? std::optional<std::string>("Cabut " + Percent(battery)) : std::nullopt;
    if (chargerNear || nearMotor)
        return std::string("Cas HP");
    return std::nullopt;
}

}  // namespace kv
