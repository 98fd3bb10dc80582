/*
 * Switches the phone between plugged in and taken back, and returns the notice for the result.
 * PhoneAtSocket() decides both the caption and the direction of Toggle(), so the two agree.
 * Toggle() edits the battery inside the game state directly and then lets the save callback
 * confirm it.
 */
#include "game/room/interior/RoomSocket.h"

#include "game/phone/PhoneBattery.h"
#include "game/phone/PhoneInventory.h"

namespace kv {

bool RoomSocket::PhoneAtSocket(const PhoneBattery& battery) {
    return RentalGameState::PhoneAtRoomSocket(battery);
}

std::string RoomSocket::Caption(const PhoneBattery& battery) {
    if (!PhoneAtSocket(battery))
        return "Cas HP";
    return "Ambil HP " + std::to_string(battery.Percent()) + "%";
}

std::string RoomSocket::Toggle(RentalGameState& life, const RentalGameState::SaveCallback& save) {
    const int best = PhoneInventory::BestOwnedRam(life.inventory);
    if (best == 0)
        return NoPhone;
    PhoneBattery& battery = life.phoneBattery;
    // Copied before SelectPhone() and the plug change, so a failed save takes back both.
    const PhoneBattery before = battery;
    const bool unplug = PhoneAtSocket(battery);
    if (unplug) {
        battery.Unplug();
    } else {
        if (battery.IsCharging())
            return "Ambil HP di " +
                   (battery.OnMotor() ? std::string("motor") : battery.LocationName()) + " dulu.";
        battery.SelectPhone(best);
        // The choice of phone stays even when nothing is plugged in.
        if (battery.level >= 1.0)
            return Full;
        battery.PlugAtLocation(RentalGameState::RoomScene, RentalGameState::RoomSocketId, Name, 0);
    }
    // An empty callback counts as a successful save.
    if (!save || save())
        return unplug ? Taken : Charging;
    battery = before;
    return SaveFailed;
}

}  // namespace kv
