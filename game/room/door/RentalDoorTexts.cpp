/*
 * Turns the rental state into the wording shown at the room's door and in the toast after sleep.
 * The heading and description follow whether the door is open; a locked door goes through a ladder
 * of reasons in which the first match wins. Nothing here changes the state, so the same record
 * gives the same text.
 */
#include "game/room/door/RentalDoorTexts.h"

#include "engine/base/Format.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

std::string RentalDoorTexts::Heading(const RentalGameState& state) {
    return state.DoorOpen() ? OpenHeading : LockedHeading;
}

std::string RentalDoorTexts::Description(const RentalGameState& state) {
    return state.DoorOpen() ? std::string(OpenDescription) : LockedText(state);
}

std::string RentalDoorTexts::LockedText(const RentalGameState& state) {
    // Order matters: a visit by Bu Ratna that is ready or booked hides the advice to phone her,
    // and the debt wording is reached only when no earlier case applies.
    if (state.RatnaCanOfferLease())
        return "Bu Ratna sudah tiba. Temui dia di depan kontrakan.";
    if (state.RatnaVisitBooked())
        return "Tunggu Bu Ratna datang ke depan kontrakan.";
    if (state.NeedsFirstRental())
        return "Kamar ini bisa disewa.\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna. "
               "Tanyakan soal sewa kamar.";
    if (state.PermanentlyEvicted())
        return "Kamu sudah diusir.\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna. "
               "Tanyakan soal sewa kembali.";
    std::string text = "Tunggakan " + LifeGameSession::Rupiah(state.debt);
    if (state.RatnaAtDoorForBill())
        return text + ".\n\nBu Ratna menunggu pembayaran di depan kontrakan.";
    // Asking for Ibu to come is left for rent that is due while she is not present.
    if (!state.RentPaymentDue() || state.MotherPresent())
        return text +
               ".\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna.\nTemui Bu Ratna pukul "
               "07.00\u201319.00 untuk membayar.";
    return text +
           ".\n\nBuka aplikasi Telepon di HP, lalu panggil Bu Ratna. Minta Ibu datang "
           "untuk menerima pembayaran.";
}

std::string RentalDoorTexts::WakeToast(const RentalGameState& state) {
    std::string text = "Bangun \u2022 " + engine::FormatDate(state.Now(), "dd/MM/yyyy HH:mm");
    if (!state.DoorOpen())
        text +=
            std::string("\n") + (state.PermanentlyEvicted() ? EvictedInSleep : LockedAgainInSleep);
    return text;
}

}  // namespace kv
