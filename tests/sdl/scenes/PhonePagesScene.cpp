/*
 * Draws the app pages inside a mock phone and acts as the host those pages talk to. A side button
 * or a page calls Show, which records the page and contact, drops the old page box and has the
 * page drawn into a new one. The drawn page reads its state back through the host's getters, all
 * served from this one component's fields. Build must make the label and the display before the
 * first Show, which writes through both.
 */
#include "PhonePagesScene.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"
#include "game/phone/ui/PhonePages.h"
#include "tests/game/phone/ui/PhoneSampleLife.h"
#include "tests/support/UiBox.h"

namespace engine::testscenes {
namespace {

using kv::PhonePage;
using kv::PhonePageKit;
using kv::PhoneScreen;

const char* PageName(PhonePage page) {
    switch (page) {
        case PhonePage::Home:
            return "Home";
        case PhonePage::Chats:
            return "WA";
        case PhonePage::Conversation:
            return "Percakapan";
        case PhonePage::Contacts:
            return "Kontak";
        case PhonePage::Wallet:
            return "Dompet";
        case PhonePage::Calendar:
            return "Kalender";
        case PhonePage::MobileData:
            return "Data Seluler";
        case PhonePage::Calls:
            return "Telepon";
        case PhonePage::Sms:
            return "SMS";
        // A page without a case still gets a readable label instead of failing.
        default:
            return "?";
    }
}

// The stand-in phone: it owns the life and switches pages as the device would, on mobile data.
class PhonePagesStage : public Component, public kv::PhonePageHost {
public:
    kv::RentalGameState& State() override { return life_; }
    kv::LifeGameSession* Session() override { return nullptr; }
    int Ram() const override { return 2; }
    double Now() const override { return life_.gameSeconds; }
    bool HasInternet() const override { return true; }
    const std::string& AvailableWifi() const override { return wifi_; }
    // Charges the life's own mobile data at its current game time and passes the result on,
    // whatever HasInternet says.
    bool TryUseInternet(int megabytes) override {
        return life_.phoneMobileData.TryUse(megabytes, life_.gameSeconds);
    }
    const std::string& ConnectionFeedback() const override { return feedback_; }
    void Show(PhonePage page, int contact) override {
        // Must run before page_ is overwritten. Only a step from a list counts: Contacts to
        // Conversation stores Contacts, and showing Conversation again, even with another contact,
        // keeps it.
        if (page == PhonePage::Conversation &&
            (page_ == PhonePage::Chats || page_ == PhonePage::Contacts))
            from_ = page_;
        page_ = page;
        contact_ = contact;
        // Null only on the first Show; afterwards it is the previous page's box.
        if (content_ != nullptr)
            Destroy(&content_->gameObject());
        // The box starts 46 down to clear the status labels, the lower of which ends at 8 + 28 =
        // 36.
        content_ = &PhoneScreen::Box("Page", *display_, 0, 46, PhonePageKit::PageWidth,
                                     PhonePageKit::PageHeight);
        kv::PhonePages::Draw(page, *this, *content_);
        // Also replaces any call count on show; calls_ itself is kept, so the next call continues
        // the numbering.
        shown_->text = std::string("Halaman: ") + PageName(page);
    }
    PhonePage ConversationFrom() const override { return from_; }
    int ActiveContact() const override { return contact_; }
    void CallRatna() override { shown_->text = "Panggilan: " + std::to_string(++calls_); }
    kv::PhoneAppState& Apps() override { return apps_; }

    void Build(GameObject& canvas) {
        // Filled before the first page is drawn, since pages read it through State.
        life_ = kv::pages_test::PhoneSampleLife();
        shown_ = &PhoneScreen::Label("Shown", canvas, "Halaman: -", 28, Color::White(), 60, 660,
                                     420, 50, TextAnchor::MiddleLeft, true);
        RectTransform& body = kv_test::Box("Phone", canvas, 585, 38, 412, 756);
        // The parts below keep unscaled units; on the canvas the body measures about 453 x 832.
        body.SetLocalScale({1.1f, 1.1f, 1.0f});
        // The three fills are nested by inset: 3 a side gives 412 - 6 = 406 wide, and 12 a side
        // gives 412 - 24 = 388.
        PhonePageKit::Fill("Frame", body, 0, 0, 412, 756, kv::PhoneRgb(113, 135, 145), true);
        PhonePageKit::Fill("Bezel", body, 3, 3, 406, 750, PhonePageKit::Chrome, true);
        display_ =
            &PhonePageKit::Fill("Display", body, 12, 12, 388, 732, PhonePageKit::Chrome, true);
        PhoneScreen::Label("Status Time", *display_, "09:00", 17, Color::White(), 20, 7, 83, 28,
                           TextAnchor::MiddleLeft, true);
        PhoneScreen::Label("Connection Status", *display_, "Seluler", 13, Color::White(), 255, 8,
                           66, 28, TextAnchor::MiddleRight);
        PhonePageKit::Fill("Home Indicator", *display_, 136, 703, 116, 4,
                           kv::PhoneRgb(206, 219, 227), true);
        const PhonePage pages[] = {PhonePage::Chats,     PhonePage::Contacts, PhonePage::Sms,
                                   PhonePage::Calls,     PhonePage::Wallet,   PhonePage::Calendar,
                                   PhonePage::MobileData};
        float y = 60;
        for (PhonePage page : pages) {
            RectTransform& box = kv_test::Box(PageName(page), canvas, 60, y, 300, 64);
            // The page is captured by value because the loop variable is gone by the time of a
            // tap.
            PhoneScreen::MakeButton(box, PhonePageKit::Corners(), PhonePageKit::Teal,
                                    [this, page] { Show(page, 0); });
            PhoneScreen::Label("Label", box, PageName(page), 26, Color::White(), 0, 0, 300, 64,
                               TextAnchor::MiddleCenter, true);
            // 64 of button and 16 of gap. The seventh starts at 60 + 6 x 80 = 540 and ends at 604,
            // above the label at 660.
            y += 80;
        }
        Show(PhonePage::Chats, 0);
    }

private:
    kv::RentalGameState life_;
    kv::PhoneAppState apps_;
    std::string wifi_;
    std::string feedback_;
    PhonePage page_ = PhonePage::Home;
    // Stands until a conversation is opened from a list, so one reached any other way first
    // reports Chats.
    PhonePage from_ = PhonePage::Chats;
    int contact_ = 0;
    int calls_ = 0;
    RectTransform* display_ = nullptr;
    RectTransform* content_ = nullptr;
    Text* shown_ = nullptr;
};

}  // namespace

void BuildPhonePagesScene(Scene& scene) {
    GameObject& canvas = kv_test::ScreenCanvas(scene);
    kv_test::Box("Backdrop", canvas, 0, 0, 1600, 900).gameObject().AddComponent<Image>().color =
        kv::PhoneRgb(30, 41, 52);
    // Build is called directly, so the first page is already drawn when this function returns.
    canvas.AddComponent<PhonePagesStage>().Build(canvas);
}

}  // namespace engine::testscenes
