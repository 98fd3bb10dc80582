/*
 * Scripts a paid bike repair as a small state machine and carries out the payment. step_ is 0 at
 * the greeting, 1 after the player's request, 2 at the offer and 3 once closed. Open starts the
 * exchange, or closes it at once when there is no damaged bike; Advance moves through 0 and 1, and
 * Choose answers only at 2. A Repair answer changes nothing yet: the caller still has to run
 * Finish, or the action from Repair, and then ask Ending for the last line.
 */
#include "game/motorbike_work/derode/RoadsideRepair.h"

#include <cmath>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"

namespace kv {
namespace {

// Formatted on first use and kept, so the offer, its button and the refusals quote the same text.
const std::string& Price() {
    static const std::string price = engine::FormatRupiah(RoadsideRepair::RepairPrice);
    return price;
}

bool Damaged(const RentalGameState& life) {
    return life.ActiveMotor().has_value() && life.showroom.MotorDamaged();
}

}  // namespace

// A sum of squares, not a plain distance: 1.325 across and 0.575 in depth, half of each limit,
// score 0.25 + 0.25 = 0.5. A NaN or infinite sum becomes 2, which compares as out of reach.
float RoadsideRepair::Reach(engine::Vec2 player, float storefrontX, float streetY) {
    const float dx = player.x - storefrontX;
    const float dy = player.y - streetY;
    const float score = dx * dx / (ApproachX * ApproachX) + dy * dy / (ApproachY * ApproachY);
    return std::isfinite(score) ? score : 2.0f;
}

RoadsideRepair::Line RoadsideRepair::Closing(std::string text) {
    // At 3, Advance returns false and Choose ignores every option, so nothing can follow a closing
    // line.
    step_ = 3;
    Line line;
    line.text = std::move(text);
    line.caption = "Selesai";
    line.closing = true;
    return line;
}

RoadsideRepair::Line RoadsideRepair::NotEnoughCash(const RentalGameState& life) {
    return Closing("Biayanya " + Price() + ", tapi uangmu baru " +
                   engine::FormatRupiah(life.money) +
                   ". Maaf, bengkel ini bayar tunai. Balik lagi kalau uangnya sudah cukup.");
}

RoadsideRepair::Line RoadsideRepair::Open(const RentalGameState& life) {
    if (!life.ActiveMotor().has_value())
        return Closing(
            "Saya Bowo. Kalau motor rusak, dorong dulu sampai ke depan bengkel. Nanti saya lihat "
            "kerusakannya.");
    if (!life.showroom.MotorDamaged())
        return Closing("Motor kamu masih bagus. Saya menangani perbaikan motor rusak di sini.");
    step_ = 0;
    Line line;
    line.text = "Saya Bowo. Wah, bodi motornya lecet. Habis jatuh, ya?";
    return line;
}

bool RoadsideRepair::Advance(const RentalGameState& life, Line& out) {
    switch (step_) {
        case 0:
            step_ = 1;
            out = {};
            out.fromPlayer = true;
            out.text = "Iya, Pak. Sekarang motor cuma bisa saya dorong. Bisa dibenerin?";
            return true;
        case 1:
            // Tested before the offer is made: with 199,999 in hand the player hears the refusal
            // and never sees the pay option.
            if (life.money < RepairPrice) {
                out = NotEnoughCash(life);
                return true;
            }
            step_ = 2;
            out = {};
            out.text = "Bisa. Biayanya " + Price() + ", dibayar tunai. Mau saya kerjakan sekarang?";
            out.options = {"Bayar " + Price(), "Nanti dulu"};
            return true;
        default:
            return false;
    }
}

RoadsideRepair::Choice RoadsideRepair::Choose(int index, const RentalGameState& life,
                                              bool picturesReady, Line& out) {
    if (step_ != 2)
        return Choice::Ignore;
    if (index != 0)
        return Choice::Close;
    // The record is passed in afresh, so cash and damage are tested again; either may differ from
    // what the earlier steps saw.
    if (life.money < RepairPrice) {
        out = NotEnoughCash(life);
        return Choice::Line;
    }
    if (!Damaged(life)) {
        out = Closing("Bawa motor yang rusak ke depan bengkel dulu, ya.");
        return Choice::Line;
    }
    if (!picturesReady) {
        out = Closing("Motor belum bisa saya kerjakan sekarang. Coba lagi nanti, ya.");
        return Choice::Line;
    }
    // step_ stays at 2 here and moves to 3 when Ending supplies the outcome.
    return Choice::Repair;
}

bool RoadsideRepair::Finish(RentalGameState& life, ShowroomMotor model,
                            const std::function<bool()>& save) {
    // An empty `save` counts as a failed save; calling it would throw.
    return Repair(model).RunOn(life, [&] { return save && save(); }).Done();
}

LifeAction RoadsideRepair::Repair(ShowroomMotor model) {
    // Nothing is taken for a repair the disk did not keep.
    return LifeAction::RollBack([model](RentalGameState& life) {
        // The cash test comes first, so a short wallet stops the action before the bike is
        // touched. The price leaves only after the repair succeeds: 250,000 becomes 50,000.
        if (life.money < RepairPrice || !life.showroom.RepairActiveMotor(model))
            return false;
        life.money -= RepairPrice;
        return true;
    });
}

RoadsideRepair::Line RoadsideRepair::Ending(bool paid, bool tankEmpty,
                                            const RentalGameState& life) {
    if (paid && tankEmpty)
        return Closing(
            "Motornya sudah beres dan pembayarannya sudah saya terima. Bensinnya kosong, jadi isi "
            "dulu sebelum jalan.");
    if (paid)
        return Closing("Motornya sudah beres. Saya sudah terima " + Price() +
                       ". Silakan dipakai lagi.");
    // An unpaid repair is explained by the wallet first; with enough cash left, the failure is
    // told as a save that did not go through.
    if (life.money < RepairPrice)
        return NotEnoughCash(life);
    return Closing(SaveFailedLine);
}

}  // namespace kv
