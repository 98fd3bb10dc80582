#pragma once
// A life a week into the game in which every one of the phone's nine contacts has something
// for the player: the pages' screenshots, the test screen and the frame bench draw it.

#include "game/core/life/RentalGameState.h"
#include "game/phone/PhoneCredit.h"
#include "game/phone/PhoneInventory.h"

namespace kv::pages_test {

inline RentalGameState PhoneSampleLife() {
    constexpr double day = 86'400.0;
    RentalGameState s;
    s.nickname = "Joko";
    s.money = 48'500;
    // Saturday 7 November, 09:00: the workshop is open and the phone's first instalment is due
    // tomorrow.
    s.gameSeconds = 6 * day + 3'600.0;
    s.debt = 800'000;
    s.phoneMessages.AddRentalNotice(2 * day, 800'000, 800'000, 0, false, false, false);
    s.phoneMessages.AddRentalNotice(5 * day + 7'200.0, 0, 800'000, 1, false, false, true);
    s.warteg.debt = 7'000;
    s.padang.debt = 15'000;
    s.kelontong.debt = 12'000;
    s.workshop.debt = 25'000;
    s.fuelCredit.debt = 35'000;
    s.phoneMessages.AddFuelBill(20'000, 20'000);
    s.phoneMessages.AddFuelBill(15'000, 35'000);
    // The 2 GB phone bought on credit at the start, charged.
    s.inventory.Add(PhoneInventory::ItemId(2), "Vivoo Y2 RAM 2 GB", "Elektronik", 1,
                    "Ponsel dengan RAM 2 GB.");
    s.phoneBattery.SelectPhone(2);
    s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    s.phoneMessages.showroomWarnings.push_back({4 * day, ShowroomMotor::Matic, 1, 2'113'000});
    s.pinjol.messages = {"Pengajuan pinjaman Rp500.000 disetujui. Dana sudah masuk ke dompet.",
                         "Tagihan Pinjol Rp575.000 jatuh tempo 14 Nov. Bayar lewat aplikasi."};
    s.phoneMobileData.AddPackage(1'000, 7, 5 * day);
    return s;
}

}  // namespace kv::pages_test
