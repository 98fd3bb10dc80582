/*
 * Drives the phone around one live content page: the body is built once, while the page under the
 * bars is destroyed and drawn again by Show, the path for a page change and for a redraw alike.
 * BuildDevice has to come before Open, because Show does nothing without a display and a life.
 * Open stores the life and goes Home; after that RefreshClock, called per frame, compares battery,
 * Wi-Fi, showroom warnings and minute with the values last displayed and touches the screen when
 * one differs. Charging for data runs as an action on the life, and a refusal ends on Home with
 * the reason on its card.
 */
#include "game/phone/ui/PhoneDevice.h"

#include <array>
#include <cmath>

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/ResourcePrefetch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/life/AreaTable.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "game/phone/OjolDriverPort.h"
#include "game/phone/PhoneConnection.h"
#include "game/phone/PhoneContacts.h"
#include "game/phone/ui/PhoneHomePage.h"
#include "game/phone/ui/PhonePageKit.h"
#include "game/phone/ui/PhonePages.h"

namespace kv {

using engine::Color;
using engine::RectTransform;
using Kit = PhonePageKit;

namespace {

// Indexed by the numeric value of PhonePage, so the order here has to follow the enum; a page
// added there needs its name at the same position.
constexpr std::array<const char*, 13> PageNames{
    "Home",       "Chats", "Conversation", "Contacts", "Wallet", "Calendar", "Ojol",
    "MobileData", "Calls", "Sms",          "Pinjol",   "Pln",    "Dating"};

constexpr float StatusHeight = 46;
constexpr const char* PhoneAppFolder = "phone";
// The width BuildStatusBar gives the battery level, standing for 100 percent. RefreshBattery
// scales from it, so the two have to change together.
constexpr float BatteryFillWidth = 21;
constexpr Color KeyGrey = PhoneRgb(105, 129, 144);
constexpr Color BatteryGood = PhoneRgb(58, 178, 133);
constexpr Color BatteryLow = PhoneRgb(238, 104, 89);

// The cast to an unsigned index lets one comparison catch values past either end of the table. The
// result goes into the content object's name, such as "Page Home".
const char* NameOf(PhonePage page) {
    const auto i = static_cast<std::size_t>(page);
    return i < PageNames.size() ? PageNames[i] : "Unknown";
}

}  // namespace

// Builds nothing on screen yet. The session pointer is kept without ownership, and a hook may be
// left empty because each use tests it first.
PhoneDevice::PhoneDevice(LifeGameSession* session, std::string scene, Hooks hooks)
    : session_(session), scene_(std::move(scene)), hooks_(std::move(hooks)) {}

PhoneDevice::~PhoneDevice() = default;

double PhoneDevice::UnscaledNow() const {
    return engine::Time::unscaledTimeAsDouble();
}

// The hook takes precedence, which lets the owner decide how a change is carried out; without one
// the host's own Run does it.
LifeActionResult PhoneDevice::Run(const LifeAction& action) {
    if (hooks_.run)
        return hooks_.run(action);
    return PhonePageHost::Run(action);
}

void PhoneDevice::ClosePhone() {
    if (hooks_.close)
        hooks_.close();
}

void PhoneDevice::ReopenPhone() {
    if (hooks_.open)
        hooks_.open();
}

// Has to run while the device is still showing: once its layer is hidden IsOpen is false and the
// page gets no Leave from here. The driver's offer is cleared in either case.
void PhoneDevice::PutAway() {
    // An offer lives only while the phone is out.
    if (ojol_ != nullptr)
        ojol_->ClearOffer();
    if (state_ && IsOpen())
        PhonePages::Leave(page_, *this);
}

double PhoneDevice::Now() const {
    return state_ ? state_->gameSeconds : 0.0;
}

// The range test must stay ahead of the indexing, so a contact of -1 simply has no messages. The
// life is used unchecked, which holds because Show, the caller, has already tested it.
bool PhoneDevice::HasMessages(int contact) const {
    const auto& people = PhoneContacts::People();
    if (contact < 0 || contact >= PhoneContacts::Count)
        return false;
    return PhoneContacts::MessagesFor(*state_, people[static_cast<std::size_t>(contact)]).Any();
}

std::size_t PhoneDevice::ShowroomWarnings() const {
    return state_ ? state_->phoneMessages.ShowroomWarnings().size() : 0;
}

bool PhoneDevice::InDerode() const {
    return scene_ == areas::Derode;
}

// Asks about the whole hierarchy, so the phone counts as closed when a parent layer is hidden even
// though the body itself was never switched off.
bool PhoneDevice::IsOpen() const {
    const RectTransform* body = body_.get();
    return body && body->gameObject().activeInHierarchy();
}

// A Wi-Fi name is enough by itself. Without one there must be a life whose mobile data is valid at
// the present game second.
bool PhoneDevice::HasInternet() const {
    return !availableWifi_.empty() ||
           (state_ && state_->phoneMobileData.HasInternetAt(state_->gameSeconds));
}

std::string PhoneDevice::InternetHelp() const {
    return PhoneConnection::InternetHelp(InDerode());
}

// From the moment body_ is set, Built answers true and a second call returns at once, so the
// widgets and their button callbacks exist a single time.
void PhoneDevice::BuildDevice(RectTransform& safeArea) {
    if (Built())
        return;
    corners_ = Kit::Corners();
    // The loan camera's strip and the dating portraits decode on the workers while the player
    // is still on Home, so that opening those apps does not stall a frame on them.
    engine::ResourcePrefetch::Folders({PhoneAppFolder});
    RectTransform& body = PhoneScreen::Centered("Phone Body", safeArea, {}, {412, 756});
    auto& fit = body.gameObject().AddComponent<UIPanelSafeFit>();
    fit.fillAvailableSpace = true;
    fit.edgePadding = 0;
    body_.Reset(&body);
    Kit::Fill("Frame", body, 0, 0, 412, 756, PhoneRgb(113, 135, 145), true);
    Kit::Fill("Bezel", body, 3, 3, 406, 750, Kit::Chrome, true);
    Kit::Fill("Volume", body, -3, 137, 5, 67, KeyGrey, true);
    Kit::Fill("Power", body, 410, 168, 5, 44, KeyGrey, true);
    // Inset 12 units on each side of the body: 12 + 388 + 12 = 412 across and 12 + 732 + 12 = 756
    // down. The bars and pages are placed in this display's units.
    RectTransform& display = Kit::Fill("Display", body, 12, 12, 388, 732, Kit::Chrome, true);
    display_.Reset(&display);
    BuildStatusBar(display);
    BuildNavigationBar(display);
}

// The labels start empty. RefreshMinute, RefreshConnectionStatus and RefreshBattery fill them
// through the references kept here.
void PhoneDevice::BuildStatusBar(RectTransform& display) {
    RectTransform& bar = Kit::Fill("Status Bar", display, 0, 0, 388, StatusHeight, Kit::Chrome);
    clock_.Reset(&PhoneScreen::Label("Status Time", bar, "", 17, Color::White(), 20, 7, 83, 28,
                                     engine::TextAnchor::MiddleLeft, true));
    Kit::Fill("Camera Cutout", bar, 143, 8, 102, 23, Color::Black(), true);
    Kit::Fill("Camera Lens", bar, 223, 15, 8, 8, PhoneRgb(43, 71, 91), true);
    connectionStatus_.Reset(&PhoneScreen::Label("Connection Status", bar, "", 13, Color::White(),
                                                255, 8, 66, 28, engine::TextAnchor::MiddleRight));
    Kit::Fill("Battery", bar, 330, 14, 28, 13, Color::White(), true);
    RectTransform& level = Kit::Fill("Battery Level", bar, 332, 16, 21, 9, BatteryGood, true);
    batteryFill_.Reset(level.gameObject().GetComponent<engine::Image>());
    Kit::Fill("Battery Cap", bar, 360, 18, 3, 5, Color::White());
    batteryText_.Reset(
        &PhoneScreen::Label("Battery Percent", bar, "", 12, Color::White(), 321, 29, 62, 15));
}

void PhoneDevice::BuildNavigationBar(RectTransform& display) {
    // Takes the bottom 52 units of the display, from 680 to 732.
    RectTransform& bar = Kit::Fill("Navigation Bar", display, 0, 680, 388, 52, Kit::Chrome);
    // The bar's buttons sit on the display in its own units, as the status bar's do.
    engine::Button& back =
        Kit::SymbolButton("Back", display, "back", 15, 685, 44, 40, [this] { Back(); });
    // Kept so that Show can hide the button on Home, where there is no page to go back to.
    backButton_.Reset(&back.gameObject());
    RectTransform& home = PhoneScreen::Box("Home", display, 118, 686, 152, 38);
    // The button is transparent and larger than the thin line drawn in it, so a touch near the
    // line counts too. The line is centred: 18 + 116 + 18 = 152.
    PhoneScreen::MakeButton(home, corners_, Color::Clear(), [this] { Show(PhonePage::Home); });
    Kit::Fill("Home Indicator", home, 18, 17, 116, 4, PhoneRgb(206, 219, 227), true);
    Kit::SymbolButton("Close Phone", display, "close", 329, 685, 44, 40, [this] {
        if (hooks_.close)
            hooks_.close();
    });
    (void)bar;
}

// The life is kept by pointer, so it has to outlive the opening. Feedback from the last opening is
// wiped before Home is drawn, or its card would show an old refusal.
void PhoneDevice::Open(RentalGameState& state, int ram, const std::string& wifi) {
    state_ = &state;
    ram_ = ram;
    // Set before Show, so that Home is drawn with it and RefreshClock, given the same name below,
    // sees no Wi-Fi change to react to.
    availableWifi_ = wifi;
    connectionFeedback_.clear();
    apps_.ojolFeedback.clear();
    // A reading of -1 matches no real minute or charge, so the RefreshClock at the end writes both
    // even when they equal those of the last opening.
    displayedMinute_ = -1;
    displayedBattery_ = -1;
    Show(PhonePage::Home);
    RefreshClock(wifi);
}

// Asking for the page already showing redraws it without calling its Leave. The old content goes
// first, then the page hooks run, then the new content is drawn from the life as it stands.
void PhoneDevice::Show(PhonePage next, int contact) {
    if (!display_ || !state_)
        return;
    // Remembers which list to return to. A redraw of the conversation, or one opened from another
    // page, leaves the earlier answer in place.
    if (next == PhonePage::Conversation &&
        (page_ == PhonePage::Chats || page_ == PhonePage::Contacts))
        conversationFrom_ = page_;
    // A chat with nothing in it stays on the list it was asked from.
    if (next == PhonePage::Conversation && !HasMessages(contact))
        next = conversationFrom_;
    if (RectTransform* old = content_.get()) {
        // Hidden first, so the old page is neither seen nor touched beside the new one should its
        // object outlast this call.
        old->gameObject().SetActive(false);
        engine::Destroy(&old->gameObject());
    }
    if (next != page_)
        PhonePages::Leave(page_, *this);
    // page_ starts out as Home, so on the very first showing no page change is seen; the missing
    // content is what brings Enter then.
    if (next != page_ || !content_)
        PhonePages::Enter(next, *this);
    // Changed after both hooks, so while they run ActiveContact still answers for the page being
    // left.
    page_ = next;
    activeContact_ = contact;
    // Records the count this drawing reflects. RefreshClock compares against it, and a stale value
    // would make it redraw the page every frame.
    displayedShowroomWarnings_ = ShowroomWarnings();
    RefreshConnectionStatus();
    RectTransform& content = PhoneScreen::Box(std::string("Page ") + NameOf(next), *display_, 0,
                                              StatusHeight, Kit::PageWidth, Kit::PageHeight);
    // Under the bars, so a page never covers Back, Home or Close.
    content.SetSiblingIndex(1);
    content_.Reset(&content);
    if (engine::GameObject* back = backButton_.get())
        back->SetActive(next != PhonePage::Home);
    DrawPage();
}

void PhoneDevice::DrawPage() {
    RectTransform& content = *content_;
    apps_.displayedPinjolMessages = state_->pinjol.messages.size();
    // These labels belonged to the content just destroyed. They are set again below when Home is
    // drawn and stay empty on other pages.
    homeTime_.Reset();
    homeDate_.Reset();
    if (page_ == PhonePage::Home) {
        PhoneHomePage::Badges badges;
        badges.chats = PhoneContacts::UnreadMessageCount(*state_);
        const PhoneMessageReceipts& receipts = state_->phoneMessages;
        // Two kinds of unread message share the SMS badge: 2 rental notices and 1 from the
        // showroom show as 3.
        badges.sms = receipts.UnreadRentalNotices() + receipts.UnreadShowroomSms();
        badges.dating = state_->dating.unread ? 1 : 0;
        const PhoneHomePage::Drawn drawn =
            PhoneHomePage::Draw(*this, content, wallpaper_, badges, InDerode());
        homeTime_.Reset(drawn.time);
        homeDate_.Reset(drawn.date);
        // Home has just written today's date, so RefreshMinute leaves that label alone until the
        // day number changes.
        displayedDay_ = state_->CurrentDay();
        return;
    }
    if (!PhonePages::Draw(page_, *this, content))
        DrawPlaceholder(content);
}

// Borrows title, colour and icon from the page's Home tile. A page without a tile, such as
// Conversation, falls back to a general title in teal with no icon.
void PhoneDevice::DrawPlaceholder(RectTransform& content) {
    const PhoneHomePage::Tile* tile = nullptr;
    for (const PhoneHomePage::Tile& t : PhoneHomePage::Tiles()) {
        if (t.page == page_)
            tile = &t;
    }
    Kit::DrawHeader(content, tile ? tile->title : "Aplikasi", tile ? tile->colour : Kit::Teal);
    if (tile)
        Kit::DrawIcon(content, tile->icon, 154, 200, 80, Kit::Muted);
    PhoneScreen::Label("Unavailable", content, UnavailableText, 22, Kit::Muted, 34, 310, 320, 60);
}

void PhoneDevice::CallRatna() {
    if (hooks_.callRatna)
        hooks_.callRatna();
}

// Closes the phone from Home. A conversation returns to its list while there is internet, at no
// data charge because Show is called directly; offline it goes Home like the other pages.
void PhoneDevice::Back() {
    if (!IsOpen() || page_ == PhonePage::Home) {
        if (hooks_.close)
            hooks_.close();
        return;
    }
    if (page_ == PhonePage::Conversation && HasInternet())
        Show(conversationFrom_);
    else
        Show(PhonePage::Home);
}

// False means the charge was refused and the phone is already on Home, so a caller must stop there
// instead of showing its own page.
bool PhoneDevice::TryUseInternet(int megabytes) {
    if (!state_)
        return false;
    std::string refusal;
    const std::string wifi = availableWifi_;
    const double now = Now();
    const bool inDerode = InDerode();
    // The lambda writes to locals by reference, so the action has to be run before this function
    // returns. It reports whether data was spent, and Pay's reason comes out through refusal.
    const LifeAction pay = LifeAction::RollBack(
        [&](RentalGameState& state) {
            bool spent = false;
            refusal =
                PhoneConnection::Pay(state.phoneMobileData, wifi, megabytes, now, inDerode, spent);
            return spent;
        },
        PhoneConnection::UseNotSaved);
    const LifeActionResult result =
        hooks_.run ? hooks_.run(pay) : pay.RunOn(*state_, [] { return false; });
    // Pay's own reason comes first; otherwise the text of the action's result is used, such as a
    // change that could not be saved. Success therefore needs both to be empty.
    if (refusal.empty())
        refusal = result.text;
    if (refusal.empty()) {
        if (availableWifi_.empty() && megabytes > 0) {
            connectionFeedback_.clear();
            RefreshConnectionStatus();
        }
        return true;
    }
    // Stored before Show, because Home's card reads it while being drawn.
    connectionFeedback_ = refusal;
    Show(PhonePage::Home);
    return false;
}

void PhoneDevice::RefreshConnectionStatus() {
    if (!state_)
        return;
    std::int64_t expiring = 0;
    // Remembered so that RefreshConnectivity can tell when this moment has passed.
    displayedExpiry_ = state_->phoneMobileData.NextExpiryAt(Now(), expiring);
    if (engine::Text* status = connectionStatus_.get()) {
        const char* text = !availableWifi_.empty() ? "Wi-Fi"
                           : HasInternet()         ? "Seluler"
                                                   : "Offline";
        if (status->text != text)
            status->text = text;
    }
}

// The order matters: connectivity and warnings may call Show and replace the page, so the content
// is looked up again afterwards and the page's own refresh gets the new one.
void PhoneDevice::RefreshClock(const std::string& wifi) {
    if (!state_ || !display_)
        return;
    RefreshBattery();
    RefreshConnectivity(wifi);
    // A new warning from the showroom shows at once on whatever page it concerns.
    if (ShowroomWarnings() != displayedShowroomWarnings_)
        Show(page_, activeContact_);
    RefreshMinute();
    if (RectTransform* content = content_.get())
        PhonePages::Refresh(page_, *this, *content);
}

void PhoneDevice::RefreshBattery() {
    const PhoneBattery& battery = state_->phoneBattery;
    const int percent = battery.Percent();
    const bool onMotor = battery.OnMotor();
    // Both values are compared because a change in OnMotor at the same percent still has to
    // rewrite the text.
    if (percent == displayedBattery_ && onMotor == displayedCharging_)
        return;
    displayedBattery_ = percent;
    displayedCharging_ = onMotor;
    if (engine::Text* text = batteryText_.get())
        text->text = PhoneConnection::BatteryText(battery);
    if (engine::Image* fill = batteryFill_.get()) {
        fill->color = PhoneConnection::BatteryLow(battery) ? BatteryLow : BatteryGood;
        // At 50 percent the fill is 50 * 21 / 100 = 10.5 units wide.
        fill->rectTransform()->SetSizeDelta(
            {static_cast<float>(percent) * BatteryFillWidth / 100.0f, 9});
    }
}

void PhoneDevice::RefreshConnectivity(const std::string& wifi) {
    bool wifiChanged = false;
    // Read before the new Wi-Fi name is stored, since HasInternet depends on it. Walking out of
    // Wi-Fi with no data package gives true here and false afterwards.
    bool hadInternet = HasInternet();
    if (wifi != availableWifi_) {
        wifiChanged = true;
        availableWifi_ = wifi;
        connectionFeedback_.clear();
    } else if (!(displayedExpiry_ > 0 && displayedExpiry_ <= Now())) {
        // Same Wi-Fi and no expiry reached, which is the usual frame. An expiry of 0 counts as
        // none; one stored as 3600 lets the code go on once Now() is 3600 or more.
        return;
    }
    // Each reaction below ends up in RefreshConnectionStatus, directly or through Show, which
    // looks up the next expiry. A passed time left standing would bring the code back here every
    // frame.
    switch (PhoneConnection::OnConnectionChange(page_, wifiChanged, hadInternet, HasInternet())) {
        case PhoneConnection::Reaction::Redraw:
            Show(page_, 0);
            break;
        case PhoneConnection::Reaction::RefreshStatus:
            RefreshConnectionStatus();
            break;
        case PhoneConnection::Reaction::GoHome:
            Show(PhonePage::Home);
            break;
    }
}

void PhoneDevice::RefreshMinute() {
    // Whole game minutes: 3725 seconds give 62, and the labels are left alone until 3780.
    const auto minute = static_cast<std::int64_t>(std::floor(Now() / 60.0));
    if (minute == displayedMinute_)
        return;
    displayedMinute_ = minute;
    const engine::DateTime now = state_->Now();
    const std::string time = engine::FormatDate(now, "HH:mm");
    if (engine::Text* clock = clock_.get())
        clock->text = time;
    if (page_ != PhonePage::Home) {
        // A page that counts down in game minutes (the data package's expiry) turns with them.
        if (engine::RectTransform* content = content_.get())
            PhonePages::MinuteChanged(page_, *this, *content);
        return;
    }
    if (engine::Text* big = homeTime_.get())
        big->text = time;
    // The date is written once a day, not every minute.
    const std::int32_t day = state_->CurrentDay();
    engine::Text* date = homeDate_.get();
    // A day that turns while another page shows needs nothing here, as DrawPage writes the new
    // date on the return to Home.
    if (date && day != displayedDay_) {
        displayedDay_ = day;
        date->text = engine::FormatDate(now, "dddd, d MMMM");
    }
}

}  // namespace kv
