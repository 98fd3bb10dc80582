// Read marks against a failing disk: what the player has read stays read in the life, and the
// next save that works writes it.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/phone/PhoneConversation.h"
#include "game/phone/ui/PhonePages.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/game/phone/ui/FakePhoneHost.h"

namespace kv::pages_test {
namespace {

using session_test::SessionWorld;

TEST(PhoneReadMarksTest, MarksWhoseSaveFailedStayAndReachDiskWithTheNextSave) {
    struct Case {
        const char* name;
        PhonePage page;
        // The contact whose conversation is opened, or -1 for the inbox, which belongs to no
        // single contact.
        int contact;
    } cases[] = {
        {"the loan's chat", PhonePage::Conversation, 8},
        {"the collector's chat", PhonePage::Conversation, 7},
        {"the SMS inbox", PhonePage::Sms, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SessionWorld w;
        LifeGameSession& session = w.Load("GamePlay");
        RentalGameState& s = session.State();
        // Two loan messages, a showroom warning and a rental notice give each of the three pages
        // something unread.
        s.pinjol.messages = {"Pengajuan disetujui.", "Tagihan jatuh tempo besok."};
        s.phoneMessages.showroomWarnings.push_back({0.0, ShowroomMotor::Matic, 1, 900'000});
        s.phoneMessages.AddRentalNotice(0.0, 800'000, 800'000, 0, false, false, false);
        // A working save first, so that the disk holds the messages while they are still unread.
        ASSERT_TRUE(session.TrySave());
        const RentalGameState before = w.Saved();

        // From here each WriteAll fails until Heal, so no retry can slip the marks onto the disk
        // early.
        w.files.FailAlways(engine::FileOp::WriteAll, engine::FileError::Io);
        FakePhoneHost host;
        host.session = &session;
        host.contact = c.contact;
        engine::RectTransform& page = PageBox();
        // Drawing the page is what marks its messages read and tries to save them.
        ASSERT_TRUE(PhonePages::Draw(c.page, host, page));
        EXPECT_TRUE(session.SaveFailing());  // the HUD tells the player
        const RentalGameState read = s.Copy();
        // The three pages move different counters. Comparing the sums lets one check serve all
        // rows: whichever counter moved, the total differs from the saved one.
        EXPECT_NE(read.pinjol.readCount + read.phoneMessages.readShowroomWa +
                      read.phoneMessages.readShowroomSms,
                  before.pinjol.readCount + before.phoneMessages.readShowroomWa +
                      before.phoneMessages.readShowroomSms);

        w.files.Heal();
        // Nothing is read again before this save, so the marks it writes can only be those kept in
        // memory through the failure.
        ASSERT_TRUE(session.TrySave());
        const RentalGameState saved = w.Saved();
        EXPECT_EQ(saved.pinjol.readCount, read.pinjol.readCount);
        EXPECT_EQ(saved.phoneMessages, read.phoneMessages);
    }
}

}  // namespace
}  // namespace kv::pages_test
