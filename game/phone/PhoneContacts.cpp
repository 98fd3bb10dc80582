/*
 * Turns the life's accounts into what each contact has to say, and writes back what the player has
 * read. MessagesFor is the one place that gathers debts, jobs and notices; the badge, the list
 * preview and MarkRead all work from its result. MarkRead should get the Messages the conversation
 * was opened with, since its flags choose which marks are set and its debt is the amount recorded
 * as read. Most contacts share one path, while a few are told apart by location id and leave
 * early.
 */
#include "game/phone/PhoneContacts.h"

#include <string_view>

#include "engine/base/Format.h"
#include "game/core/life/RentalGameState.h"
#include "game/phone/CreditorDebts.h"

namespace kv {
namespace {

// Compares the text, not the pointer, because the string_view side makes it a string comparison.
bool Is(const PhoneContacts::Contact& contact, std::string_view id) {
    return contact.locationId == id;
}

}  // namespace

const std::array<PhoneContacts::Contact, PhoneContacts::Count>& PhoneContacts::People() {
    // The first field is the key the branches below and the debt lookup go by. A changed id would
    // compile and quietly drop the contact to the general path.
    static const std::array<Contact, Count> people = {{
        {"Kontrakan", "Bu Ratna", "BR", "Sewa kontrakan", {154, 83, 126}},
        {"Warteg", "Bu Sri", "BS", "Warteg Bu Sri", {26, 126, 110}},
        {"NasiPadang", "Pak Rahman", "PR", "Rumah Makan Padang", {168, 94, 54}},
        {"WarungKelontong", "Pak Joko", "PJ", "Warung Kelontong", {72, 105, 164}},
        {"BengkelMotor", "Pak Ujang", "PU", "Bengkel Motor Pak Ujang", {137, 92, 174}},
        {"BensinEceran", "Siskae", "SI", "Bensin Eceran", {45, 110, 88}},
        {"KonterHP", "Mbak Rani", "MR", "Konter HP", {146, 95, 58}},
        {"ShowroomMotor", "Vina", "VI", "Showroom Motor", {156, 48, 35}},
        {"Pinjol", "Pinjol", "PJ", "Layanan Pinjol", {13, 111, 82}},
    }};
    return people;
}

PhoneContacts::Messages PhoneContacts::MessagesFor(const RentalGameState& state,
                                                   const Contact& contact) {
    const double now = state.gameSeconds;
    const PhoneMessageReceipts& receipts = state.phoneMessages;
    Messages m;
    if (Is(contact, "Pinjol")) {
        m.notices = static_cast<int>(state.pinjol.messages.size());
        m.noticesUnread = state.pinjol.Unread();
        return m;
    }
    if (Is(contact, "KonterHP")) {
        const PhoneCredit& credit = state.phoneCredit;
        // CurrentBill also offers the next instalment for early payment, so without this test a
        // debt would show long before its reminder, which comes a day ahead of the due time.
        if (credit.LatestReminder(now) > 0) {
            m.debt = credit.CurrentBill(now).Amount();
            m.debtUnread = m.debt > 0 && credit.HasUnreadReminder(now);
        }
        return m;
    }
    if (Is(contact, "ShowroomMotor")) {
        const ShowroomAccount& showroom = state.showroom;
        // Two credits can run side by side here, and the chat shows their bills as one sum.
        m.debt =
            showroom.CurrentBill(now).Amount() + showroom.UsedCredit().CurrentBill(now).Amount();
        m.debtUnread = showroom.HasUnreadReminder(now);
        m.notices = static_cast<int>(receipts.ShowroomWarnings().size());
        m.noticesUnread = receipts.UnreadShowroomWa();
        return m;
    }
    m.debt = CreditorDebts::Outstanding(contact.locationId, state);
    // With bills listed, each unread bill counts by itself. Returning here leaves debtUnread
    // false, so the same debt doesn't add one more to the badge. Without bills, the plain debt
    // receipt below decides.
    if (Is(contact, "BensinEceran") && !receipts.FuelBills().empty()) {
        m.notices = static_cast<int>(receipts.FuelBills().size());
        m.noticesUnread = receipts.UnreadFuelBills();
        return m;
    }
    if (Is(contact, "Kontrakan") && !receipts.RentalNotices().empty()) {
        m.notices = static_cast<int>(receipts.RentalNotices().size());
        m.noticesUnread = receipts.UnreadRentalNotices();
        return m;
    }
    if (Is(contact, "BengkelMotor")) {
        // The pool moves to the day it is read on; reading it must not change the life.
        WorkshopAccount workshop = state.workshop;
        // This call comes first, so that the unread question below is put to the copy already
        // moved to today.
        m.jobs = workshop.AvailableJobsAt(now);
        m.jobsUnread = m.jobs > 0 && workshop.JobNoticeUnread();
    }
    m.debtUnread = receipts.IsDebtUnread(contact.locationId, static_cast<std::int32_t>(m.debt));
    return m;
}

// Notices count one by one, a debt or a job offer as one each: two unread warnings and an unread
// instalment reminder from the showroom add 3.
int PhoneContacts::UnreadMessageCount(const RentalGameState& state) {
    int count = 0;
    for (const Contact& contact : People())
        count += MessagesFor(state, contact).Unread();
    return count;
}

// The first match wins, so a workshop with 3 jobs and a debt shows the jobs, and an unread warning
// hides the showroom's bill.
std::string PhoneContacts::WaPreview(const Contact& contact, const Messages& m) {
    if (Is(contact, "Pinjol"))
        return "Pengajuan dan tagihan Pinjol";
    if (m.jobs > 0)
        return std::to_string(m.jobs) + " pekerjaan tersedia";
    if (Is(contact, "ShowroomMotor") && m.noticesUnread > 0)
        return "Peringatan penagihan dari Vina";
    if (m.debt > 0)
        return "Tagihan " + engine::FormatRupiah(m.debt);
    if (Is(contact, "ShowroomMotor"))
        return "Riwayat tagihan motor";
    if (Is(contact, "BensinEceran"))
        return "Riwayat tagihan bensin";
    return "Pesan sewa kontrakan";
}

bool PhoneContacts::MarkRead(RentalGameState& state, const Contact& contact, const Messages& m) {
    const double now = state.gameSeconds;
    if (Is(contact, "Pinjol")) {
        if (m.noticesUnread <= 0)
            return false;
        // The loan keeps a count instead of marks per message, so this reads everything up to the
        // newest.
        state.pinjol.readCount = static_cast<std::int32_t>(state.pinjol.messages.size());
        return true;
    }
    if (m.jobsUnread) {
        // MessagesFor moved only a copy, so the real workshop may still stand on an earlier day.
        // It is brought to today before the mark is set, so that the mark belongs to the jobs just
        // shown.
        state.workshop.RefreshDayAt(now);
        state.workshop.ReadJobNotice();
    }
    // The last branch can only be the landlady: the loan has returned above, and no other contact
    // gets unread notices from MessagesFor.
    if (m.noticesUnread > 0) {
        if (Is(contact, "BensinEceran"))
            state.phoneMessages.ReadFuelBills();
        else if (Is(contact, "ShowroomMotor"))
            state.phoneMessages.ReadShowroomWa();
        else
            state.phoneMessages.ReadRentalNotices();
    }
    // A plain debt is marked with the amount that was shown, the same figure MessagesFor later
    // hands to IsDebtUnread.
    if (m.debtUnread) {
        if (Is(contact, "KonterHP"))
            state.phoneCredit.ReadReminder(now);
        else if (Is(contact, "ShowroomMotor"))
            state.showroom.ReadReminder(now);
        else
            state.phoneMessages.ReadDebt(contact.locationId, static_cast<std::int32_t>(m.debt));
    }
    // The collector's warnings are saved as soon as they are read.
    return Is(contact, "ShowroomMotor") && m.noticesUnread > 0;
}

std::string PhoneContacts::RentNoticeText(const PhoneMessageReceipts::RentalNotice& n) {
    using engine::FormatRupiah;
    std::string text;
    // One opening sentence is chosen, a new bill before a deadline, then an eviction; with none of
    // these the notice is about the locked door. The sentences on moved or held motorbikes are
    // added to any of them.
    if (n.bill > 0) {
        text = "Tagihan sewa " + FormatRupiah(n.bill) + " sudah terbit. Total utang " +
               FormatRupiah(n.balance) + ".";
    } else if (n.collecting) {
        text = "Tenggat sewa sudah tiba. Total tagihan " + FormatRupiah(n.balance) + ".";
    } else if (n.evicted) {
        text = "Kontrakan sudah dikosongkan.";
    } else {
        text = "Kontrakan Ibu kunci sampai tunggakan dibayar.";
    }
    if (n.movedMotors > 0) {
        text.append(" Ibu pindahkan ")
            .append(std::to_string(n.movedMotors))
            .append(" motor ke sisi bawah jalan depan kontrakan.");
    }
    if (n.collateralHeld)
        text.append(" Pintu Ibu kunci. Motor masih Ibu tahan sampai tagihan lunas.");
    if (n.collecting || n.bill > 0)
        text.append(" Temui Ibu di depan kontrakan untuk bayar.");
    return text;
}

// True means the inbox has something in it, even if all of it was read before.
bool PhoneContacts::ReadSms(RentalGameState& state) {
    PhoneMessageReceipts& receipts = state.phoneMessages;
    if (receipts.RentalNotices().empty() && receipts.ShowroomWarnings().empty())
        return false;
    receipts.ReadRentalNotices();
    receipts.ReadShowroomSms();
    return true;
}

}  // namespace kv
