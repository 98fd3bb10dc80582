/*
 * Checks how the phone's contact list is worked out from the life record. MessagesFor turns the
 * record and one contact into a snapshot of jobs, debt and notices with their unread parts,
 * WaPreview puts that snapshot into words, and MarkRead writes the reading back into the record. A
 * snapshot does not follow later changes, so the tests take a new one after MarkRead or after a
 * debt changes. The last tests cover the wording of rent notices and the SMS inbox.
 */
#include "game/phone/PhoneContacts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "game/core/life/RentalGameState.h"

namespace kv {
namespace {

// Returns a reference into the list that People() hands out, so that list has to outlive the call.
// An unknown id throws, which fails the test with the id in the message.
const PhoneContacts::Contact& Person(const std::string& id) {
    for (const PhoneContacts::Contact& c : PhoneContacts::People()) {
        if (c.locationId == id)
            return c;
    }
    throw std::runtime_error("no contact " + id);
}

PhoneContacts::Messages Of(const RentalGameState& s, const std::string& id) {
    return PhoneContacts::MessagesFor(s, Person(id));
}

TEST(PhoneContactsTest, ANewLifeHearsOnlyOfTheWorkshopsJobsWhileItIsOpen) {
    RentalGameState s;
    // Game second 0 is 08:00, so fourteen hours later is 22:00.
    s.gameSeconds = 14 * 3600.0;  // 22:00, the workshop shut
    for (const PhoneContacts::Contact& c : PhoneContacts::People())
        EXPECT_FALSE(PhoneContacts::MessagesFor(s, c).Any()) << c.name;
    EXPECT_EQ(PhoneContacts::UnreadMessageCount(s), 0);
    s.gameSeconds = PhoneCredit::Day;  // 08:00 the next morning
    const PhoneContacts::Messages m = Of(s, "BengkelMotor");
    // The test does not fix how many jobs a day brings, only that there are some; the preview
    // below is built from the same number.
    ASSERT_GT(m.jobs, 0);
    EXPECT_TRUE(m.jobsUnread);
    EXPECT_EQ(PhoneContacts::WaPreview(Person("BengkelMotor"), m),
              std::to_string(m.jobs) + " pekerjaan tersedia");
    // The whole offer counts as one unread message, however many jobs it holds.
    EXPECT_EQ(PhoneContacts::UnreadMessageCount(s), 1);
    PhoneContacts::MarkRead(s, Person("BengkelMotor"), m);
    EXPECT_FALSE(Of(s, "BengkelMotor").jobsUnread);
}

TEST(PhoneContactsTest, AKioskDebtIsUnreadUntilReadAndAgainWhenItChanges) {
    RentalGameState s;
    // The evening keeps the workshop's offer out of the total, so the unread count below comes
    // from the kiosk alone.
    s.gameSeconds = 14 * 3600.0;
    s.kelontong.debt = 12'000;
    PhoneContacts::Messages m = Of(s, "WarungKelontong");
    EXPECT_EQ(m.debt, 12'000);
    EXPECT_TRUE(m.debtUnread);
    EXPECT_EQ(PhoneContacts::WaPreview(Person("WarungKelontong"), m), "Tagihan Rp12.000");
    EXPECT_EQ(PhoneContacts::UnreadMessageCount(s), 1);
    // False does not mean that nothing was read: the next line finds the debt read. The loan test
    // further down gets true from the same call.
    EXPECT_FALSE(PhoneContacts::MarkRead(s, Person("WarungKelontong"), m));
    EXPECT_FALSE(Of(s, "WarungKelontong").debtUnread);
    // Reading is remembered for the amount seen, so 20,000 no longer matches the 12,000 that was
    // read.
    s.kelontong.debt = 20'000;
    EXPECT_TRUE(Of(s, "WarungKelontong").debtUnread);
}

TEST(PhoneContactsTest, TheLandladysNoticesCountOneByOne) {
    RentalGameState s;
    s.debt = 800'000;
    // The arguments are sent time, bill, balance, moved motorbikes, evicted, collateral held and
    // collecting.
    s.phoneMessages.AddRentalNotice(10.0, 800'000, 0, 0, false, false, false);
    s.phoneMessages.AddRentalNotice(20.0, 800'000, 0, 0, false, false, false);
    PhoneContacts::Messages m = Of(s, "Kontrakan");
    EXPECT_EQ(m.notices, 2);
    EXPECT_EQ(m.noticesUnread, 2);
    EXPECT_FALSE(m.debtUnread);  // the notices carry the rent; there is no debt line of its own
    // Two notices plus no debt line make 2, although 800,000 is owed.
    EXPECT_EQ(m.Unread(), 2);
    PhoneContacts::MarkRead(s, Person("Kontrakan"), m);
    EXPECT_EQ(Of(s, "Kontrakan").noticesUnread, 0);
}

TEST(PhoneContactsTest, ThePhoneInstalmentRemindsTheDayBefore) {
    RentalGameState s;
    // A price of 1,000,000 becomes 1,200,000 in ten weekly parts of 120,000, the first due on day
    // 7, so its reminder opens on day 6.
    s.phoneCredit = PhoneCredit::ForPurchase(1'000'000, 0.0);
    s.gameSeconds = 5.9 * PhoneCredit::Day;
    EXPECT_FALSE(Of(s, "KonterHP").Any());
    s.gameSeconds = 6.0 * PhoneCredit::Day;
    PhoneContacts::Messages m = Of(s, "KonterHP");
    EXPECT_EQ(m.debt, 120'000);
    EXPECT_TRUE(m.debtUnread);
    PhoneContacts::MarkRead(s, Person("KonterHP"), m);
    EXPECT_FALSE(Of(s, "KonterHP").debtUnread);
    // Reading clears only the unread mark; the instalment stays in the chat because it is not paid
    // yet.
    EXPECT_EQ(Of(s, "KonterHP").debt, 120'000);
}

TEST(PhoneContactsTest, TheLoanCountsItsMessagesAndIsSavedWhenRead) {
    RentalGameState s;
    for (int i = 0; i < 35; ++i)
        s.pinjol.messages.push_back("Pesan " + std::to_string(i));
    s.pinjol.readCount = 5;
    PhoneContacts::Messages m = Of(s, "Pinjol");
    EXPECT_EQ(m.notices, 35);
    // The expected value is the loan record's own count, so this checks that the two agree and not
    // a fixed number.
    EXPECT_EQ(m.noticesUnread, s.pinjol.Unread());
    EXPECT_GT(m.noticesUnread, 0);
    EXPECT_EQ(PhoneContacts::WaPreview(Person("Pinjol"), m), "Pengajuan dan tagihan Pinjol");
    EXPECT_TRUE(PhoneContacts::MarkRead(s, Person("Pinjol"), m));
    // Reading moves the loan's own counter from 5 to the full 35, not just over the messages a
    // chat would have room for.
    EXPECT_EQ(s.pinjol.readCount, 35);
    EXPECT_EQ(Of(s, "Pinjol").noticesUnread, 0);
}

TEST(PhoneContactsTest, RentNoticesSayWhatHappened) {
    using Notice = PhoneMessageReceipts::RentalNotice;
    // A bill above zero gives the new bill text with both bill and balance. In the rows with bill
    // 0 the flags decide: collecting gives the deadline text, with a moved count of 2 or a held
    // bike adding its sentence, evicted gives the short closing line, and no flag at all means
    // locked.
    struct Case {
        const char* name;
        Notice notice;
        const char* text;
    } cases[] = {
        {"a new bill", Notice{0.0, 800'000, 1'000'000, 0, false, false, false},
         "Tagihan sewa Rp800.000 sudah terbit. Total utang Rp1.000.000. Temui Ibu di depan "
         "kontrakan untuk bayar."},
        {"collecting, two bikes moved", Notice{0.0, 0, 800'000, 2, false, false, true},
         "Tenggat sewa sudah tiba. Total tagihan Rp800.000. Ibu pindahkan 2 motor ke sisi bawah "
         "jalan depan kontrakan. Temui Ibu di depan kontrakan untuk bayar."},
        {"collecting, a bike held", Notice{0.0, 0, 800'000, 0, false, true, true},
         "Tenggat sewa sudah tiba. Total tagihan Rp800.000. Pintu Ibu kunci. Motor masih Ibu "
         "tahan sampai tagihan lunas. Temui Ibu di depan kontrakan untuk bayar."},
        {"evicted", Notice{0.0, 0, 800'000, 0, true, false, false}, "Kontrakan sudah dikosongkan."},
        {"locked", Notice{0.0, 0, 800'000, 0, false, false, false},
         "Kontrakan Ibu kunci sampai tunggakan dibayar."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhoneContacts::RentNoticeText(c.notice), c.text) << c.name;
}

TEST(PhoneContactsTest, TheSmsInboxReadsTheNoticesAndTheSmsCopyOnly) {
    RentalGameState s;
    // With nothing in the inbox the result is false; the second call below has messages to mark
    // and returns true.
    EXPECT_FALSE(PhoneContacts::ReadSms(s));
    s.phoneMessages.AddRentalNotice(10.0, 800'000, 800'000, 0, false, false, false);
    // One stored warning counts once in each app, since SMS and WA keep separate read counters
    // over the same list.
    s.phoneMessages.showroomWarnings.push_back({20.0, ShowroomMotor::Matic, 1, 900'000});
    ASSERT_EQ(s.phoneMessages.UnreadShowroomSms(), 1);
    ASSERT_EQ(s.phoneMessages.UnreadShowroomWa(), 1);
    EXPECT_TRUE(PhoneContacts::ReadSms(s));
    EXPECT_EQ(s.phoneMessages.UnreadRentalNotices(), 0);
    EXPECT_EQ(s.phoneMessages.UnreadShowroomSms(), 0);
    EXPECT_EQ(s.phoneMessages.UnreadShowroomWa(), 1);
}

}  // namespace
}  // namespace kv
