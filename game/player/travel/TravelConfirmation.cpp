/*
 * Builds the wording and button layout of the trip confirmation from a filled-in Trip, without
 * touching any game state. Compose first separates a blocked trip from one that can leave, then an
 * ojek ride from an own trip; the small helpers supply the phrases.
 */
#include "game/player/travel/TravelConfirmation.h"

#include "game/core/session/LifeGameSession.h"

namespace kv {

namespace {

// A missing bike name becomes "Motor" and a missing destination drops the "ke" part, so pushing
// with both empty reads "Dorong Motor".
std::string Head(const TravelConfirmation::Trip& trip) {
    std::string head;
    if (trip.way == TravelLoadingKind::Walking) {
        head = "Jalan Kaki";
    } else {
        head = trip.way == TravelLoadingKind::PushingMotor ? "Dorong " : "Naik ";
        head += trip.bikeName.empty() ? std::string("Motor") : trip.bikeName;
    }
    if (!trip.destination.empty())
        head += " ke " + trip.destination;
    return head;
}

std::string LeftBehind(const TravelConfirmation::Trip& trip) {
    return "Motor ditinggal di " + trip.here + ".";
}

}  // namespace

std::string TravelConfirmation::OjekShort(std::int32_t fare) {
    return "Uang belum cukup. Ongkos ojek " + LifeGameSession::Rupiah(fare) + ".";
}

TravelConfirmation::Dialog TravelConfirmation::Compose(const Trip& trip) {
    Dialog dialog;
    const bool clear = trip.blockedReason.empty();
    dialog.departShown = clear;
    dialog.dismiss = clear ? "Batal" : "Oke";
    // A blocked trip has a single button, centred at 0; otherwise dismiss stands at -145,
    // mirroring DepartX.
    dialog.dismissX = clear ? DismissClearX : 0.0f;
    // A blocked reason outranks the way of travel, and the title depends on whether a destination
    // was chosen.
    if (!clear) {
        dialog.title = trip.destination.empty() ? "Pilih Tujuan Dulu" : "Belum Bisa Berangkat";
        dialog.details = trip.blockedReason;
        return dialog;
    }
    dialog.title = "Konfirmasi Perjalanan";
    if (trip.way == TravelLoadingKind::Ojek) {
        dialog.details =
            "Naik Ojek ke " + trip.destination + "\nOngkos " + LifeGameSession::Rupiah(trip.fare);
        if (trip.bikeHere)
            dialog.details += "\n" + LeftBehind(trip);
        return dialog;
    }
    dialog.details = Head(trip) + "\n" + trip.cost;
    // Only a bike that is really here is said to stay behind.
    if (trip.way == TravelLoadingKind::Walking)
        dialog.details +=
            trip.bikeHere ? "\nBensin 0 L \u00b7 " + LeftBehind(trip) : std::string("\nBensin 0 L");
    return dialog;
}

}  // namespace kv
