/*
 * Holds one constant table that ties a place id to a function reading its debt and to the two
 * pieces of its reminder. Find hands out pointers into that table, which stay valid for the whole
 * run.
 */
#include "game/phone/Creditors.h"

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

using S = RentalGameState;

// The lambdas capture nothing, so they convert to the plain function pointer in Creditor. The
// middle texts open with a comma because the nickname stands directly before them.
constexpr Creditor kCreditors[] = {
    {"Kontrakan", [](const S& s) { return s.debt; }, ", cepat bayar kontrakan Ibu, ya. Masih ",
     "."},
    {"WarungKelontong", [](const S& s) { return s.kelontong.debt; },
     ", bayar utang rokoknya, ya. Masih ", "."},
    {"Warteg", [](const S& s) { return s.warteg.debt; }, ", utang makan di warteg masih ",
     ". Jangan lupa dibayar, ya."},
    {"NasiPadang", [](const S& s) { return s.padang.debt; }, ", utang nasi Padangnya masih ",
     ". Dibayar kalau sudah ada uang, ya."},
    {"BengkelMotor", [](const S& s) { return s.workshop.debt; },
     ", utang ganti rugi bengkel masih ", ". Jangan lupa dibayar, ya."},
    {"BensinEceran", [](const S& s) { return s.fuelCredit.debt; }, ", utang bensinnya masih ",
     ". Bayar di kios, ya."},
};

}  // namespace

std::span<const Creditor> Creditors::All() {
    return kCreditors;
}

const Creditor* Creditors::Find(std::string_view placeId) {
    for (const Creditor& creditor : kCreditors) {
        if (creditor.placeId == placeId)
            return &creditor;
    }
    return nullptr;
}

}  // namespace kv
