// Bu Ratna's talks: one stage machine for her house door, the phone and the room door. Each
// stage is one line; Next and the choices move between stages and call the rent rules of the
// life record through the session, which puts the record back when the save behind them fails.

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {
namespace {

std::string Rp(std::int64_t amount) {
    return LifeGameSession::Rupiah(amount);
}

std::string DateText(const engine::DateTime& date) {
    return engine::FormatDate(date, "dd/MM/yyyy HH:mm");
}

// Takes the rigidbody's position when the player has one and falls back to the transform's x and
// y, so the range check in Begin also works for a player without a body.
engine::Vec2 PlayerPosition(const PlayerLocomotion2D& player) {
    if (const auto* body = player.gameObject().GetComponent<engine::Rigidbody2D>())
        return body->position();
    const engine::Vec3 p = player.transform().position();
    return {p.x, p.y};
}

}  // namespace

// Starts the house conversation, or returns without a change if a condition fails. The record
// picks the first stage: with a lease on offer, 33 when unrented and 30 otherwise; with none on
// offer, 0 for the first demand and 10 in the other phases.
void RentalDialogueUI::Begin(LocationPoint2D& place) {
    RentalGameState* s = Record();
    const PlayerLocomotion2D* player = player_.get();
    // The null test on the record comes before its first use, so this order must stay. A landlady
    // who is absent or still walking cannot be talked to.
    if (IsOpen() || s == nullptr || PlayerLockedOrGone(false) || s->vitals.hp <= 0.0 ||
        !s->MotherPresent() || s->RatnaIsWalking())
        return;
    // With no player reference the distance test is skipped, and the talk can still open.
    if (player != nullptr && !place.InRange(PlayerPosition(*player)))
        return;
    host_ = Host::House;
    // -1 stands for no answer yet. Stage 2 sets it to 0, 1 or 2, and stages 3 and 4 read it.
    branch_ = -1;
    ratnaMeeting_ = s->RatnaCanOfferLease();
    ratnaCollection_ = s->RatnaAtDoorForBill();
    // The motor is picked here and kept, so the one named in stage 30 is the one
    // TryStartSecuredRental gets. Outside a lease meeting the field is emptied, which clears a
    // motor left from an earlier talk; stage 34 may fill it again.
    offeredCollateral_ =
        ratnaMeeting_ ? s->showroom.CollateralCandidate() : std::optional<ShowroomMotor>{};
    if (ratnaMeeting_)
        stage_ = s->phase == RentalPhase::Unrented ? 33 : 30;
    else
        stage_ = s->phase == RentalPhase::FirstDemand ? 0 : 10;
    Open(true);
    Render();
    SlideIn();
}

// Returns false, without storing or calling the callback, when a talk is open, the record is
// missing, hp is used up or the player check fails. On success the call runs through 20, 21 and
// 22, and the last of these does the booking.
bool RentalDialogueUI::BeginRatnaCall(Action finished) {
    const RentalGameState* s = Record();
    if (IsOpen() || s == nullptr || s->vitals.hp <= 0.0 || PlayerLockedOrGone(false))
        return false;
    host_ = Host::Call;
    finishRatnaCall_ = std::move(finished);
    Open(true);
    stage_ = 20;
    Render();
    SlideIn();
    return true;
}

// Opens at 40 with two choices, or at 42, the final warning, which has none and closes on Next.
// The return value tells the caller whether the two callbacks were taken.
bool RentalDialogueUI::BeginRatnaAtDoor(Action exitRoom, Action onStay, bool finalWarning) {
    if (IsOpen() || PlayerLockedOrGone(true))
        return false;
    host_ = Host::RoomDoor;
    leaveRoom_ = std::move(exitRoom);
    finishDoorWarning_ = std::move(onStay);
    Open(true);
    stage_ = finalWarning ? 42 : 40;
    Render();
    SlideIn();
    return true;
}

// Builds the line for stage 30 and sets offer to true only when a deal can be made: the month fits
// the calendar and a motor was found. Render shows the choices by that flag. The record must
// exist; Render checks it first.
std::string RentalDialogueUI::CollateralTerms(bool& offer) const {
    const RentalGameState& s = *Record();
    offer = false;
    if (!s.SecuredRentalFitsCalendar())
        return "Masa sewa sebulan melewati batas kalender game.";
    if (!offeredCollateral_)
        return "Belum ada motor yang bisa Ibu terima sebagai jaminan. Temui Ibu lagi kalau sudah "
               "siap.";
    offer = true;
    // Old debt is named beside the rent instead of being added to it. An evicted player owing
    // 1,600,000 hears one month's rent plus that figure; an unrented one hears the rent alone.
    std::string amount = Rp(RentalGameState::MonthlyRent);
    if (s.phase != RentalPhase::Unrented && s.debt > 0)
        amount += " ditambah tunggakan " + Rp(s.debt);
    return "Ibu tahan " + ShowroomAccount::Name(*offeredCollateral_) +
           " sebagai jaminan. Kamu bisa masuk sebulan, sampai " + DateText(s.SecuredRentalEnd()) +
           ". Saat jatuh tempo, bayar " + amount + ". Motor Ibu kembalikan setelah lunas.";
}

// Gives her reply and also does the work behind it: some branches run a saved action first and
// word the line by its outcome. Render calls this for stage 22, so drawing that stage again
// repeats the checks and possibly the booking.
std::string RentalDialogueUI::PhoneAnswer() {
    RentalGameState& s = *Record();
    LifeGameSession* life = life_.get();
    // A booking that was not stored is undone: the landlady must not come for a visit the
    // next run has never heard of.
    auto book = [life] {
        return life
            ->Run(LifeAction::RollBack([](RentalGameState& r) { return r.TryBookRatnaVisit({}); }))
            .Done();
    };
    const bool evicted = s.phase == RentalPhase::Evicted;
    // Empty unless the player is evicted with debt left, so the branches below can append it
    // without testing again.
    const std::string arrears =
        evicted && s.debt > 0 ? " Tunggakan sewa kamu masih " + Rp(s.debt) + "." : "";
    // A pending visit is answered before any booking, so a second call does not ask for another
    // one. Once she can offer the lease she is at the house; until then she is on her way.
    if ((s.phase == RentalPhase::Unrented || evicted) && s.ratnaArrival > 0) {
        if (s.RatnaCanOfferLease())
            return "Ibu sudah di depan kontrakan. Temui Ibu di sana." + arrears;
        return "Ibu lagi menuju kontrakan. Tunggu di depan, ya." + arrears;
    }
    // No motor is needed to book here, since the first month can be paid in cash at stage 33.
    if (s.phase == RentalPhase::Unrented) {
        return book()
                   ? "Kamarnya masih kosong. Tunggu di depan kontrakan, ya. Ibu ke sana sebentar "
                     "lagi."
                   : "Janji temu belum tersimpan. Coba telepon Ibu lagi.";
    }
    // The recall runs with rollback, and she asks the player to come only after Done() reports
    // success.
    if (s.RentPaymentDue()) {
        return life->Run(LifeAction::RollBack([](RentalGameState& r) {
                       return r.TryRecallRatnaForPayment({});
                   })).Done()
                   ? "Temui Ibu di depan kontrakan untuk bayar tagihannya."
                   : "Ibu belum bisa atur pertemuannya. Coba telepon lagi.";
    }
    if (!evicted) {
        return s.DoorOpen() ? "Kontrakannya masih terbuka."
                            : "Untuk urusan tagihan, temui Ibu di depan kontrakan pukul "
                              "07.00\u201319.00.";
    }
    // An evicted player gets a visit only with a motor to pledge, because that meeting starts at
    // stage 30, which has nothing to offer without one.
    if (s.showroom.CollateralCandidate()) {
        return (book() ? "Ibu ke depan kontrakan sebentar lagi. Kita bahas "
                         "motornya di sana, ya."
                       : "Janji temu belum tersimpan. Coba telepon Ibu lagi.") +
               arrears;
    }
    return "Ibu perlu motor milik kamu sebagai jaminan. Hubungi Ibu lagi kalau sudah punya motor." +
           arrears;
}

// Draws the current stage from the live record, so stage_ must be set before the call. The first
// argument of Line is true for the player's words and false for hers. Stages with Options wait for
// LandladyChoose; the others go on through LandladyNext.
void RentalDialogueUI::Render() {
    RentalGameState* state = Record();
    if (state == nullptr)
        return;
    const RentalGameState& s = *state;
    const bool secured = s.phase == RentalPhase::SecuredPaymentDue;
    const std::string due = Rp(s.requiredPayment);
    switch (stage_) {
        case 0:
            Line(false, "Hei, " + s.nickname +
                            "! Bayar kontrakan. Udah nunggak tiga bulan. Sebelum bayar, lo nggak "
                            "boleh masuk. Gua tunggu hari ini!");
            return;
        case 1:
            Line(true, "Maaf, Bu, belum ada duit. Uang saya cuma " + Rp(s.money) +
                           ", itu juga buat makan.");
            return;
        case 2:
            Line(false,
                 "Kontrakan Rp800.000 \u00D7 3 bulan itu Rp2.400.000. Masa cuma mau dibayar "
                 "Rp12.000? Ogah! Cari sampai dapat.");
            // The order fixes the index LandladyChoose receives: 0 promises a week, 1 promises
            // today, 2 evicts.
            Options({"Minta tenggat 1 minggu", "Bayar hari ini", "Nggak mau bayar"});
            return;
        case 3: {
            static const char* const kAnswers[] = {
                "Kasih waktu satu minggu, Bu. Saya lunasi Rp2.400.000.",
                "Iya, Bu. Hari ini saya bayar Rp800.000 dulu.",
                "Kagak ada duit, ah. Saya nggak mau bayar."};
            // A branch_ outside 0 to 2 falls back to the refusal, so -1 reads entry 2 and the
            // index stays inside the array.
            Line(true, kAnswers[branch_ >= 0 && branch_ <= 2 ? branch_ : 2]);
            return;
        }
        // The answer was applied to the record when it was chosen in stage 2, so DeadlineDate is
        // read after the promise was made.
        case 4:
            if (branch_ == 0)
                Line(false, "Oke, gua tunggu sampai " + DateText(s.DeadlineDate()) +
                                ". Rp2.400.000 buat tiga bulan, ya. Jangan sampai ingkar janji!");
            else if (branch_ == 1)
                Line(false, "Oke, Rp800.000 dulu nggak apa-apa. Gua tunggu sampai " +
                                DateText(s.DeadlineDate()) +
                                ". Pintu tetap gua kunci sebelum dibayar.");
            else
                Line(false, "Ya udah. Mulai hari ini lu gua usir. Pintu Ibu kunci.");
            return;
        // The return point of the payment talk: cancelling at 11 and the messages 12 and 14 lead
        // back here, with the amount read afresh.
        case 10:
            if (secured)
                Line(false, "Sewa sebulan sudah jatuh tempo. Total tagihan " + due +
                                ". Motor masih Ibu tahan sampai tagihan lunas.");
            else
                Line(false, "Janji pembayaran lo gua tunggu. Tagihan sekarang " + due +
                                ". Batasnya " + DateText(s.DeadlineDate()) +
                                ". Kalau lewat batas pembayaran, lu diusir.");
            Options({"Bayar " + due, "Nanti dulu"});
            return;
        case 11:
            // Asks once more before money moves; PayLandlady runs only after index 0 here.
            Line(true, "Bayar " + due + " sekarang, Bu?");
            Options({"Ya, bayar", "Batal"});
            return;
        case 12:
            Line(false, "Uang lo belum cukup. Butuh " + due + ", uang lo baru " + Rp(s.money) +
                            (secured ? ". Motor masih Ibu tahan."
                                     : ". Gua tetap tunggu sampai batas waktunya."));
            return;
        case 13:
            // The motor cases are tested before the debt, because both flags describe a secured
            // payment. Debt left over is reported only after a plain one.
            if (returnedCollateral_ && !returnedCollateralOutside_)
                Line(false,
                     "Tagihan lunas. Pintu sudah Ibu buka. Motornya sudah Ibu kembalikan. "
                     "Ambil lewat panel pintu kontrakan, ya.");
            else if (returnedCollateral_)
                Line(false,
                     "Tagihan lunas. Pintu sudah Ibu buka. Tempat simpan penuh, jadi motor "
                     "jaminan Ibu parkir di depan kontrakan.");
            else if (s.debt > 0)
                Line(false, "Oke, Rp800.000 gua terima. Pintu dibuka. Sisa tunggakan lo " +
                                Rp(s.debt) +
                                ". Tanggal 1 bulan depan gua tagih lagi sama bulan berjalan.");
            else
                Line(false,
                     "Oke, pembayarannya gua terima. Tunggakan lunas, pintu sudah dibuka. "
                     "Jangan telat lagi bulan depan, ya.");
            return;
        case 14:
            Line(false, "Pembayaran belum tersimpan. Coba lagi.");
            return;
        case 20:
            Line(false, "Halo? Ini Bu Ratna.");
            return;
        case 21:
            // The player asks for a room only while no visit is pending. With ratnaArrival above
            // zero the neutral question fits the reply that she is coming or already there.
            if (s.phase == RentalPhase::Evicted && s.ratnaArrival <= 0)
                Line(true,
                     "Bu, boleh saya ngontrak lagi sebulan? Motor saya bisa jadi jaminan, Bu.");
            else if (s.phase == RentalPhase::Unrented && s.ratnaArrival <= 0)
                Line(true, "Bu, saya mau sewa kamar. Masih tersedia, Bu?");
            else
                Line(true, "Bu, saya mau tanya soal kontrakan.");
            return;
        case 22:
            Line(false, PhoneAnswer());
            return;
        case 30: {
            // Without an offer no choices are set, and LandladyNext then lets Next close the talk.
            bool offer = false;
            Line(false, CollateralTerms(offer));
            if (offer)
                Options({"Setuju", "Batal"});
            return;
        }
        case 31:
            Line(false,
                 "Pintu sudah Ibu buka. Motor Ibu tahan sebagai jaminan sampai tagihan "
                 "dilunasi.");
            return;
        case 32:
            Line(false,
                 "Kesepakatan belum tersimpan atau motornya sudah tidak tersedia. Coba bicara "
                 "lagi dengan Ibu.");
            return;
        case 33:
            // The calendar limit is checked before the price is named. This line has no choices,
            // so Next closes it.
            if (!s.SecuredRentalFitsCalendar()) {
                Line(false, "Masa sewa sebulan melewati batas kalender game.");
                return;
            }
            Line(false, "Sewa kamar ini Rp800.000 untuk satu bulan. Mau bayar sekarang?");
            Options({"Bayar Rp800.000", "Tanya cara lain", "Nanti dulu"});
            return;
        case 34:
            // Reached with too little money and also by asking for another way, so the sentence
            // about money appears only below one month's rent: shown with 500,000, left out with
            // 900,000.
            Line(false,
                 (s.money < RentalGameState::MonthlyRent ? "Uangmu baru " + Rp(s.money) + ". "
                                                         : std::string()) +
                     "Ibu bisa tahan motor sebagai jaminan. Kamu bisa masuk sebulan dan bayar "
                     "Rp800.000 saat jatuh tempo.");
            Options({"Jaminan motor", "Nanti dulu"});
            return;
        case 35:
            Line(false,
                 "Tawaran jaminannya masih berlaku. Kalau sudah punya motor, telepon Ibu lagi "
                 "untuk janjian.");
            return;
        case 36:
            Line(false, "Pembayaran belum tersimpan. Coba lagi, ya.");
            return;
        case 37:
            // nextBill counts seconds from StartDate: 86,400 would give the date one day after the
            // start.
            Line(false, "Sewa bulan pertama sudah lunas. Pintu sudah Ibu buka sampai " +
                            DateText(RentalGameState::StartDate().AddSeconds(s.nextBill)) + ".");
            return;
        case 40:
            Line(false, "Sewa kontrakanmu sudah jatuh tempo. Tagihannya " + Rp(s.debt) +
                            ". Keluar dulu buat bayar.");
            Options({"Keluar", "Tetap di kamar"});
            return;
        case 41:
            Line(false, "Ibu tunggu di depan. Ibu kasih kamu waktu lima menit untuk keluar.");
            return;
        case 42:
            Line(false,
                 "Kamu masih nggak mau keluar? Ibu panggil anak Ibu. Kalau lima menit lagi "
                 "kamu masih di dalam, dia akan mengusir kamu secara paksa.");
            return;
        default:
            return;
    }
}

// Handles Next for the stages that lead one way. Stages 2, 10, 11, 34 and 40 need an answer and
// fall to default, so Next leaves them as they are.
void RentalDialogueUI::LandladyNext() {
    auto go = [this](int stage) {
        stage_ = stage;
        Render();
    };
    switch (stage_) {
        case 0:
            go(1);
            return;
        case 1:
            go(2);
            return;
        case 3:
            go(4);
            return;
        // After too little money or a failed save the talk returns to the bill, where the player
        // can try again or leave.
        case 12:
        case 14:
            go(10);
            return;
        case 20:
            go(21);
            return;
        case 21:
            go(22);
            return;
        case 36:
            go(33);
            return;
        case 30:
        case 33:
            // A stage that waits for a choice waits; one shown without choices closes.
            if (!ChoicesVisible())
                Close();
            return;
        case 4:
        case 13:
        case 22:
        case 31:
        case 32:
        case 35:
        case 37:
        case 41:
        case 42:
            Close();
            return;
        default:
            return;
    }
}

namespace {

// The motor held as collateral only comes back when the payment is on the disk; a plain rent
// payment stays paid in memory, the HUD's notice telling a failed save.
RentPaymentResult PayLandlady(LifeGameSession& life, bool secured) {
    // Stands until the action runs, so an action that Run does not carry out counts as no payment,
    // and LandladyChoose closes the talk.
    RentPaymentResult paid = RentPaymentResult::WrongAmount;
    const std::int32_t amount = life.State().requiredPayment;
    // The payment result leaves the lambda through the reference, because Run returns a
    // LifeActionResult and not the reason a payment was refused.
    LifeAction::Apply pay = [&paid, amount](RentalGameState& r) {
        paid = r.Pay(amount, {});
        return paid == RentPaymentResult::Paid;
    };
    const LifeActionResult done = life.Run(secured ? LifeAction::RollBack(std::move(pay))
                                                   : LifeAction::Plain(std::move(pay)));
    // Pay succeeded in memory, but the secured action did not complete, so the caller must not
    // show the paid line.
    if (paid == RentPaymentResult::Paid && secured && !done.Done())
        return RentPaymentResult::SaveFailed;
    return paid;
}

}  // namespace

// Applies the choice at the index Render gave it in Options. An index with no meaning for the
// current stage changes nothing.
void RentalDialogueUI::LandladyChoose(int index) {
    RentalGameState* state = Record();
    LifeGameSession* life = life_.get();
    if (state == nullptr || life == nullptr)
        return;
    RentalGameState& s = *state;
    auto go = [this](int stage) {
        stage_ = stage;
        Render();
    };
    switch (stage_) {
        case 2:
            if (index < 0 || index > 2)
                return;
            branch_ = index;
            // The result of this plain action is ignored: the talk goes on to stage 3 whatever the
            // save does.
            life->Run(LifeAction::Plain([index](RentalGameState& r) {
                if (index == 0)
                    r.PromiseWeek();
                else if (index == 1)
                    r.PromiseToday();
                else
                    r.Evict();
                return true;
            }));
            go(3);
            return;
        case 10:
            if (index == 0)
                go(11);
            else if (index == 1)
                Close();
            return;
        case 11: {
            if (index == 1) {
                go(10);
                return;
            }
            if (index != 0)
                return;
            // Both values are read before paying, because the payment changes the record they come
            // from. Storage that was full beforehand is what makes stage 13 speak of a motor
            // parked outside.
            const bool secured = s.phase == RentalPhase::SecuredPaymentDue;
            const bool full = secured && s.showroom.RentalStorageFull();
            switch (PayLandlady(*life, secured)) {
                case RentPaymentResult::Paid:
                    returnedCollateral_ = secured;
                    returnedCollateralOutside_ = full;
                    go(13);
                    return;
                case RentPaymentResult::InsufficientFunds:
                    go(12);
                    return;
                case RentPaymentResult::SaveFailed:
                    go(14);
                    return;
                // Results without a stage of their own, such as WrongAmount, end the talk.
                default:
                    Close();
                    return;
            }
        }
        case 30:
            // Stage 30 can also be a refusal without choices. This test ignores input then, and it
            // guards the dereference below.
            if (!offeredCollateral_ || !ChoicesVisible())
                return;
            if (index == 0) {
                const ShowroomMotor collateral = *offeredCollateral_;
                const bool started =
                    life->Run(LifeAction::RollBack([collateral](RentalGameState& r) {
                            return r.TryStartSecuredRental(collateral, {});
                        }))
                        .Done();
                go(started ? 31 : 32);
                life->Refresh();
            } else if (index == 1) {
                Close();
            }
            return;
        case 33:
            if (index == 0) {
                // Money is compared first so that a shortage leads to the collateral talk at 34,
                // while 36 is kept for a payment that fails. Exactly one month's rent is enough.
                if (s.money >= RentalGameState::MonthlyRent)
                    go(life->Run(LifeAction::RollBack([](RentalGameState& r) {
                               return r.TryPayFirstRental({});
                           })).Done()
                           ? 37
                           : 36);
                else
                    go(34);
                life->Refresh();
            } else if (index == 1) {
                go(34);
            } else if (index == 2) {
                Close();
            }
            return;
        case 34:
            if (index == 0) {
                // Looks for a motor now, in place of the one picked when the talk began. Stage 30
                // needs this field filled; with none found the talk goes to 35.
                offeredCollateral_ = s.showroom.CollateralCandidate();
                go(offeredCollateral_ ? 30 : 35);
            } else if (index == 1) {
                Close();
            }
            return;
        case 40:
            if (index == 0) {
                // Dropped before Close, so that closing on the way out cannot call the callback
                // for staying.
                finishDoorWarning_ = nullptr;
                // Copied before Close, so the exit still runs if the member is cleared there.
                Action leave = leaveRoom_;
                Close();
                if (leave)
                    leave();
            } else if (index == 1) {
                // Staying leaves finishDoorWarning_ set, and Next on stage 41 closes the talk.
                go(41);
            }
            return;
        default:
            return;
    }
}

}  // namespace kv
