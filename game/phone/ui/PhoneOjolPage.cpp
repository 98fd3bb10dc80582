/*
 * Draws the motorbike-taxi page from one snapshot of the driver: Read takes it, and the title,
 * message, fare and buttons are chosen from it, so they agree within a drawing. A press first pays
 * its data charge in Button, then goes to Run, which calls the driver and either shows the page
 * again with the answer or puts the phone away. The answer travels through the host's app state,
 * because a drawing keeps nothing of its own.
 */
#include "game/phone/ui/PhoneOjolPage.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/OjolDriverPort.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {
namespace {

using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using Kit = PhonePageKit;

constexpr Color SkipBlue = PhoneRgb(52, 77, 110);
constexpr Color CancelRed = PhoneRgb(158, 56, 62);

// What the driver says about the job right now, read once per drawing.
struct Situation {
    std::string reason;
    bool ready = false;
    bool inArea = false;
    OjolOrder order;
    OjolOrder offer;
    bool offerShown = false;
    bool awaitingMap = false;
};

Situation Read(OjolDriverPort& driver) {
    Situation s;
    s.reason = driver.BlockReason();
    // No reason means the driver may work. Otherwise the same text becomes the message on the
    // card.
    s.ready = s.reason.empty();
    s.inArea = driver.InDerode();
    s.order = driver.Order();
    s.offer = driver.Offer();
    // An offer gives way to an active order, to a block and to being outside the area, so the page
    // never presents an offer and an order together.
    s.offerShown = s.ready && s.inArea && !s.order.IsActive() && s.offer.IsActive();
    // True from taking the order until the pickup map is done. A passenger aboard ends it whatever
    // the map flag says.
    s.awaitingMap = s.order.IsActive() && !s.order.pickupMapComplete && !s.order.hasPassenger;
    return s;
}

std::string TitleOf(const Situation& s) {
    // Place is tested before readiness, so a blocked driver outside the area gets the area's
    // title; MessageOf then adds the block reason to its text, and neither problem is hidden.
    if (!s.inArea)
        return "Area Derode";
    if (!s.ready)
        return "Motor diperlukan";
    if (s.offerShown)
        return "Penawaran penumpang";
    if (s.order.IsActive())
        return s.order.hasPassenger ? "Antar penumpang" : "Penumpang ditemukan";
    return "Siap menerima pesanan";
}

std::string MessageOf(const Situation& s, OjolDriverPort& driver) {
    constexpr const char* OnlyThere = "Pesanan OJOL hanya tersedia di area Derode. ";
    if (!s.inArea) {
        return s.ready ? std::string(OnlyThere) + "Ketuk Ke Area Derode untuk berangkat."
                       : std::string(OnlyThere) + s.reason;
    }
    if (!s.ready)
        return s.reason;
    // Below this point the driver is ready and in the area. The tests run from offer to no order
    // to the stages of an order, and the last line is what remains: the map is done but nobody is
    // aboard yet.
    if (s.offerShown)
        return driver.OfferPickupDetails();
    if (!s.order.IsActive())
        return "Cari pesanan untuk menjemput penumpang di area ini.";
    if (s.awaitingMap)
        return "Penumpang menunggu di Pos Ronda. Ketuk Jemput untuk membuka peta.";
    if (s.order.hasPassenger)
        return "Tujuan ada di kanan dari titik jemput. Turunkan penumpang saat tiba.";
    return "Dekati penumpang yang menunggu di titik jemput.";
}

std::string FareOf(const Situation& s) {
    // The offer's distance and fare are used while it is shown, the order's otherwise. Empty when
    // blocked or when there is neither, and Draw then leaves the label out.
    const OjolOrder& shown = s.offerShown ? s.offer : s.order;
    if (!s.ready || !shown.IsActive())
        return {};
    return "Antar " + std::to_string(shown.DistanceKm()) + " km  \u2022  Tarif " +
           engine::FormatRupiah(shown.Fare());
}

// A row carries its action as a value, so the rows can be chosen without the host or the driver at
// hand.
enum class Act { Accept, Skip, ClearOffer, Find, Pickup, Continue, Cancel, ChangeArea };

// One button to build. The two texts are plain pointers, so they must outlive the row; RowsOf
// gives literals. `megabytes` is the charge for a press, and `y` is the top of a box 60 units
// high.
struct Row {
    const char* name;
    const char* title;
    float y;
    Color colour;
    int megabytes;
    Act act;
};

std::vector<Row> RowsOf(const Situation& s) {
    std::vector<Row> rows;
    const bool active = s.order.IsActive();
    // The three offer buttons sit 66 apart, leaving 6 units between boxes: the first ends at 367 +
    // 60 = 427 and the next starts at 433.
    if (s.offerShown) {
        rows.push_back({"Accept Offer", "AMBIL", 367, Kit::Teal, Kit::OjolAppCost, Act::Accept});
        rows.push_back(
            {"Skip Offer", "SKIP \u00b7 CARI LAGI", 433, SkipBlue, Kit::OjolSearchCost, Act::Skip});
        rows.push_back({"Cancel Offer", "BATAL", 499, CancelRed, 0, Act::ClearOffer});
    } else if (s.ready && s.inArea && !active) {
        rows.push_back(
            {"Find Passenger", "CARI PENUMPANG", 367, Kit::Teal, Kit::OjolSearchCost, Act::Find});
    } else if (s.ready && s.awaitingMap) {
        rows.push_back({"Continue Order", "JEMPUT", 367, Kit::Teal, Kit::OjolMapCost, Act::Pickup});
    } else if (s.ready && active) {
        rows.push_back({"Continue Order", "LANJUTKAN PESANAN", 367, Kit::Teal, 0, Act::Continue});
    }
    // Cancelling depends on the order alone, so a driver who becomes blocked in the middle of a
    // job can still give it up.
    if (active)
        rows.push_back(
            {"Cancel Order", "BATALKAN PESANAN", 441, CancelRed, Kit::OjolAppCost, Act::Cancel});
    // Readiness is not asked for here: a blocked driver with no order can still leave the area.
    if (!s.offerShown && s.inArea && !active)
        rows.push_back({"Change Area", "KELUAR AREA DERODE", 441, Kit::Teal, 0, Act::ChangeArea});
    if (!s.inArea && s.ready)
        rows.push_back({"Change Area", "KE AREA DERODE", 367, Kit::Teal, 0, Act::ChangeArea});
    return rows;
}

void Answered(PhonePageHost& host, std::string text) {
    // Stored before the switch, so that the drawing it brings finds the new text. An empty text
    // clears the previous answer.
    host.Apps().ojolFeedback = std::move(text);
    host.Show(PhonePage::Ojol);
}

void ChangeArea(PhonePageHost& host, OjolDriverPort& driver) {
    host.ClosePhone();
    // An empty answer means the trip went ahead, and the phone stays away. Any other text is the
    // refusal to show.
    std::string refusal = driver.TravelToDerodeArea();
    if (refusal.empty())
        return;
    // Opening starts on Home and forgets the last answer; the refusal is shown after it.
    host.ReopenPhone();
    host.Apps().ojolFeedback = std::move(refusal);
    // Offline, the phone is left on Home, with the refusal kept in the app state.
    if (host.HasInternet())
        host.Show(PhonePage::Ojol);
}

void Run(PhonePageHost& host, OjolDriverPort& driver, Act act) {
    switch (act) {
        case Act::Accept:
            return Answered(host, driver.AcceptOffer());
        case Act::Skip:
        case Act::Find:
            return Answered(host, driver.FindPassenger());
        case Act::ClearOffer:
            driver.ClearOffer();
            return Answered(host, "");
        case Act::Cancel:
            return Answered(host, driver.CancelOrder());
        case Act::Pickup: {
            // The driver is given the means to put the phone away itself. An empty answer must not
            // go through Answered, which would show the page in every case; here only a text to
            // read brings it back.
            std::string text = driver.OpenPickupMap([&host] { host.ClosePhone(); });
            host.Apps().ojolFeedback = text;
            if (!text.empty())
                host.Show(PhonePage::Ojol);
            return;
        }
        case Act::Continue:
            return host.ClosePhone();
        case Act::ChangeArea:
            return ChangeArea(host, driver);
    }
}

void Button(PhonePageHost& host, OjolDriverPort& driver, RectTransform& content, const Row& row) {
    RectTransform& box = PhoneScreen::Box(row.name, content, 20, row.y, 348, 60);
    // Copied out because the row belongs to a list that is gone once Draw returns, while the press
    // comes later. The host and the driver are held by reference and must outlive the button.
    const int megabytes = row.megabytes;
    const Act act = row.act;
    engine::Button& button =
        PhoneScreen::MakeButton(box, Kit::Corners(), row.colour, [&host, &driver, megabytes, act] {
            // The charge comes before the action, so a refused one leaves the offer and the order
            // untouched.
            if (host.TryUseInternet(megabytes))
                Run(host, driver, act);
        });
    // Applies to the free rows too: without a connection even a button costing 0 cannot be
    // pressed.
    button.SetInteractable(host.HasInternet());
    PhoneScreen::Label("Title", box, row.title, 18, Color::White(), 10, 0, 328, 60,
                       TextAnchor::MiddleCenter, true);
}

}  // namespace

bool PhoneOjolPage::Draw(PhonePageHost& host, RectTransform& content) {
    OjolDriverPort* driver = host.Ojol();
    // Answered before anything is drawn, so the content box is still as it was when the caller
    // gets false.
    if (driver == nullptr)
        return false;
    const Situation s = Read(*driver);
    Kit::DrawHeader(content, "OJOL", Kit::Teal);
    RectTransform& card =
        Kit::Fill("Driver Status", content, 20, 102, 348, 240, Color::White(), true);
    PhoneScreen::Label("Order Title", card, TitleOf(s), 22, Kit::Ink, 16, 12, 316, 62,
                       TextAnchor::MiddleLeft, true);
    PhoneScreen::Label("Driver Message", card, MessageOf(s, *driver), 18, Kit::Muted, 16, 75, 316,
                       112, TextAnchor::MiddleLeft);
    if (std::string fare = FareOf(s); !fare.empty()) {
        PhoneScreen::Label("Fare", card, std::move(fare), 17, Kit::Teal, 16, 188, 316, 40,
                           TextAnchor::MiddleLeft, true);
    }
    for (const Row& row : RowsOf(s))
        Button(host, *driver, content, row);
    const std::string& feedback = host.Apps().ojolFeedback;
    // Starts at 573, clear of the lowest possible button, which ends at 499 + 60 = 559.
    if (!feedback.empty()) {
        PhoneScreen::Label("Driver Feedback", content, feedback, 16, Kit::Muted, 25, 573, 338, 58,
                           TextAnchor::MiddleLeft);
    }
    return true;
}

}  // namespace kv
