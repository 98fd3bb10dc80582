/*
 * Answers by step what is said before the kiosk opens and where Next leads. It keeps no state: the
 * caller counts the steps and passes the same motor and debt to both methods.
 */
#include "game/motorbike_work/fuel/FuelKioskTalk.h"

#include "engine/base/Format.h"
#include "game/shops/ShopCreditAccount.h"

namespace kv {

FuelKioskTalk::Line FuelKioskTalk::LineAt(int step, bool motor, bool debt) {
    if (step <= 0)
        return {true, "Mbak Siskae, saya mau isi bensin. Bisa utang dulu?", "Lanjut"};
    if (step == 1) {
        return {false,
                motor ? "Bisa isi langsung ke tangki. Kalau bensinnya habis, motornya boleh "
                        "kamu dorong ke sini."
                      : "Kalau mau beli bensin, bawa motornya ke kios dulu, ya. Boleh dikendarai "
                        "atau didorong.",
                "Lanjut"};
    }
    // Any step past 1 gives this last line. Its caption has to agree with NextAfter: the first two
    // open the kiosk and "Tutup" closes.
    return {false,
            "Bensin boleh diutang sampai total " + engine::FormatRupiah(ShopCreditAccount::Limit) +
                ". Utangnya wajib dibayar di kios. Setiap ada tagihan baru, aku kirim pesan "
                "lewat WA.",
            motor ? "Pilih Bensin" : (debt ? "Lihat Tagihan" : "Tutup")};
}

FuelKioskTalk::After FuelKioskTalk::NextAfter(int step, bool motor, bool debt) {
    if (step < LineCount - 1)
        return After::NextLine;
    return motor || debt ? After::OpenKiosk : After::Close;
}

}  // namespace kv
