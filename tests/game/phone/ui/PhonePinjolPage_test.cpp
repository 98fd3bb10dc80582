/*
 * Drives the loan page through a fake host: a test sets the life and app state, draws the page,
 * presses its button, then reads both the stored stage and the texts on the redrawn page. The
 * helpers hand back the page they drew last, and the next step works on that one. Time is
 * host.unscaled, moved by hand, so the photo pause takes no real waiting and ends when Refresh
 * sees its deadline reached. The last test leaves buttons aside and looks at which pages Refresh
 * asks the host to show again.
 */
#include "game/phone/ui/PhonePinjolPage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/PhoneContacts.h"
#include "game/phone/ui/PhonePages.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/phone/ui/FakePhoneHost.h"

namespace kv::pages_test {
namespace pinjol {

using Stage = PinjolAccount::Stage;

engine::RectTransform& Draw(FakePhoneHost& host) {
    return DrawnPage(PhonePage::Pinjol, host);
}

// Presses the page's one button and draws the page again, as the device does on Show.
engine::RectTransform& Press(FakePhoneHost& host, engine::RectTransform& page,
                             const std::string& caption) {
    engine::GameObject* button = First(page, "Pinjol Button");
    // EXPECT with a hand-written guard, because the ASSERT macros cannot be used in a function
    // that returns a value. A missing button is recorded as a failure and the old page comes back,
    // so the caller still holds a valid reference.
    EXPECT_NE(button, nullptr) << caption;
    if (button == nullptr)
        return page;
    // Checking the caption first makes a page drawn for the wrong stage fail here, under the step
    // that caused it.
    EXPECT_EQ(TextNamed(page, "Text"), caption);
    button->GetComponent<engine::Button>()->Press();
    return Draw(host);
}

// Takes the camera's photo, taps "Kirim Foto" twice, and waits out the pause on real time.
engine::RectTransform& PhotoThrough(FakePhoneHost& host, engine::RectTransform& page,
                                    const std::string& takeCaption) {
    // The first press only takes the photo: the same button then reads "Kirim Foto", and the stage
    // has not moved yet.
    engine::RectTransform& taken = Press(host, page, takeCaption);
    engine::GameObject* send = First(taken, "Pinjol Button");
    EXPECT_EQ(TextNamed(taken, "Text"), "Kirim Foto");
    if (send == nullptr)
        return taken;
    // Pressed directly and not through Press, so no redraw comes between and the second tap lands
    // on this same button.
    send->GetComponent<engine::Button>()->Press();
    const double until = host.apps.pinjolLoadingUntil;
    EXPECT_DOUBLE_EQ(until, host.unscaled + 1.5);
    // One second into the pause the second tap must change nothing. If it restarted the pause, the
    // deadline would move from 1.5 to 2.5 seconds after the first tap.
    host.unscaled += 1.0;
    send->GetComponent<engine::Button>()->Press();
    EXPECT_DOUBLE_EQ(host.apps.pinjolLoadingUntil, until);
    // A page drawn during the pause offers no button at all, so the photo cannot be sent again
    // from there.
    engine::RectTransform& waiting = Draw(host);
    EXPECT_EQ(TextNamed(waiting, "Processing"), "Memproses foto\u2026");
    EXPECT_EQ(First(waiting, "Pinjol Button"), nullptr);
    // 1.0 + 0.4 is 1.4 seconds, still short of 1.5, so this Refresh must leave the deadline
    // standing.
    host.unscaled += 0.4;
    PhonePages::Refresh(PhonePage::Pinjol, host, waiting);
    EXPECT_GT(host.apps.pinjolLoadingUntil, 0.0);
    // The last 0.1 reaches the deadline. Refresh then finishes the photo and sets the deadline
    // back to 0, the value that means no pause is running.
    host.unscaled += 0.1;
    PhonePages::Refresh(PhonePage::Pinjol, host, waiting);
    EXPECT_EQ(host.apps.pinjolLoadingUntil, 0.0);
    return Draw(host);
}

TEST(PhonePinjolPageTest, RegisteringPassesThroughTheRefusedHatSelfieToTheWait) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    // A pointer, because every step returns the page it drew and a reference could not be pointed
    // at the next one.
    engine::RectTransform* page = &Draw(host);
    EXPECT_EQ(TextNamed(*page, "Pinjol Status"), "Limit tinggi, cair ke dompet");
    page = &Press(host, *page, "Daftar");
    // The stages are asserted, since each later step presses a caption that exists only in the
    // stage reached here.
    ASSERT_EQ(host.life.pinjol.stage, Stage::HatSelfie);
    EXPECT_EQ(TextNamed(*page, "Photo Instructions"), "Ambil foto selfie");
    page = &PhotoThrough(host, *page, "Ambil Foto");
    // The first selfie is sent without trouble and still refused: the stage goes to RetrySelfie,
    // and only the second photo leads on to IdentityPhoto.
    ASSERT_EQ(host.life.pinjol.stage, Stage::RetrySelfie);
    EXPECT_EQ(TextNamed(*page, "Photo Instructions"),
              "Verifikasi gagal. Lepaskan topi lalu foto ulang.");
    page = &PhotoThrough(host, *page, "Foto Ulang");
    ASSERT_EQ(host.life.pinjol.stage, Stage::IdentityPhoto);
    page = &PhotoThrough(host, *page, "Ambil Foto");
    EXPECT_EQ(host.life.pinjol.stage, Stage::Pending);
    EXPECT_EQ(TextNamed(*page, "Pinjol Status"), "Pengajuan sedang diproses");
    // A pending request has nothing to press, so the player's part of the registration ends here.
    EXPECT_EQ(First(*page, "Pinjol Button"), nullptr);
}

TEST(PhonePinjolPageTest, LeavingThePageDuringThePauseAbandonsThePhotoAndKeepsTheStage) {
    kvtest::KitScene kit;
    FakePhoneHost host;
    host.life.pinjol.stage = Stage::RetrySelfie;
    engine::RectTransform& taken = Press(host, Draw(host), "Foto Ulang");
    First(taken, "Pinjol Button")->GetComponent<engine::Button>()->Press();
    ASSERT_GT(host.apps.pinjolLoadingUntil, 0.0);
    PhonePages::Leave(PhonePage::Pinjol, host);
    // Well past the 1.5 second deadline. Had Leave kept the pause, the Refresh below would
    // complete the photo and move the stage on to IdentityPhoto.
    host.unscaled += 5;
    engine::RectTransform& back = Draw(host);
    PhonePages::Refresh(PhonePage::Pinjol, host, back);
    EXPECT_EQ(host.life.pinjol.stage, Stage::RetrySelfie);
    // The caption is back to taking a photo. "Kirim Foto" here would mean that the abandoned photo
    // was still held.
    EXPECT_EQ(TextNamed(Draw(host), "Text"), "Foto Ulang");
}

TEST(PhonePinjolPageTest, PaymentsAndStageChangesSayWhatTheAccountAnswered) {
    struct Case {
        const char* name;
        Stage stage;
        // Instalments already paid before the press. With 1 paid, the press pays the second and
        // the page then asks for "Cicilan 3 dari 4"; with 3 paid, it pays the last and the account
        // returns to New.
        int paid;
        std::int32_t money;
        // Whether the host's save succeeds. A false here must undo the whole change, not just
        // report it.
        bool saves;
        const char* caption;
        Stage after;
        // The exact feedback left after the press; empty when the redrawn status already tells the
        // result.
        const char* feedback;
        const char* status;
    } cases[] = {
        {"the fourth instalment", Stage::Active, 3, 700'000, true, "Bayar Cicilan", Stage::New,
         "Pinjaman lunas. Kamu bisa daftar lagi.", "Limit tinggi, cair ke dompet"},
        {"the second instalment", Stage::Active, 1, 700'000, true, "Bayar Cicilan", Stage::Active,
         "", "Cicilan 3 dari 4"},
        {"too little money", Stage::Active, 0, 599'999, true, "Bayar Cicilan", Stage::Active,
         "Saldo kurang atau pembayaran gagal disimpan.", "Cicilan 1 dari 4"},
        {"a payment not saved", Stage::Active, 0, 700'000, false, "Bayar Cicilan", Stage::Active,
         "Saldo kurang atau pembayaran gagal disimpan.", "Cicilan 1 dari 4"},
        {"a payout not saved", Stage::Approved, 0, 0, false, "Transfer ke Dompet", Stage::Approved,
         "Perubahan gagal disimpan. Coba lagi.", "Rp2.000.000 disetujui"},
        {"a registration not saved", Stage::New, 0, 0, false, "Daftar", Stage::New,
         "Perubahan gagal disimpan. Coba lagi.", "Limit tinggi, cair ke dompet"},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.life.pinjol.stage = c.stage;
        host.life.pinjol.installmentsPaid = c.paid;
        // The loan is paid out at this very moment, so no game time has passed since the transfer
        // when the button is pressed.
        host.life.pinjol.transferredAt = host.life.gameSeconds;
        host.life.money = c.money;
        host.saves = c.saves;
        // A copy taken before the press, to compare with when the action is refused.
        const RentalGameState before = host.life;
        engine::RectTransform& after = Press(host, Draw(host), c.caption);
        EXPECT_EQ(host.life.pinjol.stage, c.after) << c.name;
        EXPECT_EQ(host.apps.pinjolFeedback, c.feedback) << c.name;
        EXPECT_EQ(TextNamed(after, "Pinjol Status"), c.status) << c.name;
        // Both refusal texts contain "gagal" and the success text does not, so this picks the four
        // refused rows. In those the money and the whole loan account must be exactly as before.
        if (std::string(c.feedback).find("gagal") != std::string::npos) {
            EXPECT_EQ(host.life.money, before.money) << c.name;
            EXPECT_EQ(host.life.pinjol, before.pinjol) << c.name;
        }
    }
}

TEST(PhonePinjolPageTest, TheIdentityCardPrintsTheNicknameAsPlainTextShrunkToFit) {
    kvtest::KitScene kit;
    // Nine pixels for the 3 by 3 texture below; the count has to match width times height.
    const std::vector<engine::Color32> pixels(9, engine::Color32{200, 200, 200, 255});
    // Registered under the page's own key before the first Draw, so that the page finds a strip to
    // draw the card with.
    engine::Resources::Provide<engine::Texture>(PhonePinjolPage::SelfieStrip,
                                                PhoneScreen::Upload("Strip", 3, 3, pixels));
    FakePhoneHost host;
    host.life.nickname = "<b>Bambang Sutrisno</b>";
    host.life.pinjol.stage = Stage::IdentityPhoto;
    engine::RectTransform& page = Draw(host);
    engine::GameObject* name = First(page, "Nama di KTP");
    ASSERT_NE(name, nullptr);
    const engine::Text* text = name->GetComponent<engine::Text>();
    EXPECT_EQ(text->text, "<b>Bambang Sutrisno</b>");
    // With rich text on, the tags would be taken as markup: the name would turn bold and its "<b>"
    // would vanish from the card.
    EXPECT_FALSE(text->supportRichText);
    EXPECT_TRUE(text->resizeTextForBestFit);
    // Best fit picks a size from 4 to 9, so a long nickname shrinks to stay inside the card's
    // line.
    EXPECT_EQ(text->resizeTextMaxSize, 9);
    EXPECT_EQ(text->resizeTextMinSize, 4);
    // The selfies before it carry no card.
    host.life.pinjol.stage = Stage::RetrySelfie;
    EXPECT_EQ(First(Draw(host), "Nama di KTP"), nullptr);
}

}  // namespace pinjol
}  // namespace kv::pages_test

namespace kv::pages_test::pinjol {

TEST(PhonePinjolPageTest, ANewLoanMessageRedrawsThePagesThatShowIt) {
    // Looked up by location id, so the test does not depend on the order of the contacts.
    int pinjolContact = -1;
    for (int i = 0; i < PhoneContacts::Count; ++i) {
        if (std::string(PhoneContacts::People()[static_cast<std::size_t>(i)].locationId) ==
            "Pinjol")
            pinjolContact = i;
    }
    // A -1 left over would turn the matching conversation row into a page without a contact.
    ASSERT_GE(pinjolContact, 0);
    struct Case {
        PhonePage page;
        // The open conversation's contact, or -1 for pages that have none. The row with the next
        // contact wraps round by the modulo, so it stays a valid index even if the loan's contact
        // is the last.
        int contact;
        bool redrawn;
    } cases[] = {{PhonePage::Home, -1, true},
                 {PhonePage::Chats, -1, true},
                 {PhonePage::Contacts, -1, true},
                 {PhonePage::Conversation, pinjolContact, true},
                 {PhonePage::Conversation, (pinjolContact + 1) % PhoneContacts::Count, false},
                 {PhonePage::Wallet, -1, false}};
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakePhoneHost host;
        host.contact = c.contact;
        // Zero messages displayed against one in the account: this difference is what Refresh has
        // to notice.
        host.apps.displayedPinjolMessages = 0;
        host.life.pinjol.messages = {"Pengajuan pinjaman disetujui."};
        PhonePages::Refresh(c.page, host, PageBox());
        // A redraw is one request to show the same page with the same contact, so the player stays
        // where they were.
        const std::vector<FakePhoneHost::Switch> expected =
            c.redrawn ? std::vector<FakePhoneHost::Switch>{{c.page, c.contact}}
                      : std::vector<FakePhoneHost::Switch>{};
        EXPECT_EQ(host.shown, expected) << static_cast<int>(c.page);
        // Once drawn, the same count redraws nothing more.
        host.shown.clear();
        PhonePages::Refresh(c.page, host, PageBox());
        EXPECT_TRUE(host.shown.empty()) << static_cast<int>(c.page);
    }
}

}  // namespace kv::pages_test::pinjol
