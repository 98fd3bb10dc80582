/*
 * Checks what the Ojol page shows and does for a driver outside the area, waiting, holding an
 * offer or carrying out an order. FakeDriver supplies the situation and records the requests,
 * while FakePhoneHost supplies the connection and counts data, closes and page switches. A test
 * sets up both, draws the page, reads or presses its buttons and then looks at the two fakes.
 * After a change the page is drawn again to see the effect.
 */
#include "game/phone/ui/PhoneOjolPage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Format.h"
#include "game/phone/OjolDriverPort.h"
#include "game/phone/ui/PhonePages.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/phone/ui/FakePhoneHost.h"

namespace kv::pages_test {
namespace ojol {

// A driver that answers what the test sets and counts what the page asked of it.
class FakeDriver final : public OjolDriverPort {
public:
    bool InDerode() const override { return inArea; }
    std::string BlockReason() override { return reason; }
    OjolOrder Order() const override { return order; }
    OjolOrder Offer() const override { return offer; }
    std::string OfferPickupDetails() const override { return "Bu Sri\nPos Ronda"; }
    std::string FindPassenger() override { return Called("find"); }
    std::string AcceptOffer() override { return Called("accept"); }
    void ClearOffer() override { calls.push_back("clear"); }
    std::string CancelOrder() override { return Called("cancel"); }
    std::string OpenPickupMap(std::function<void()> closePhone) override {
        closePhone();
        return Called("map");
    }
    std::string TravelToDerodeArea() override { return Called("travel"); }

    // Each request recorded here returns the same answer, so a test can follow one text from the
    // driver to the page. ClearOffer records itself directly because it has nothing to return.
    std::string Called(const char* what) {
        calls.push_back(what);
        return answer;
    }

    bool inArea = false;
    std::string reason;
    OjolOrder order;
    OjolOrder offer;
    std::string answer;
    std::vector<std::string> calls;
};

constexpr const char* NoMotor = "Kamu wajib memiliki motor untuk menjadi pengemudi OJOL.";
constexpr const char* NoFuel = "Bensin habis. Motor belum bisa dipakai untuk OJOL.";

// The flags take an order through its stages: false and false waits for the map, true and false
// has the map solved, true and true has the passenger aboard. The distance is 3 km, which the fare
// test reads back.
OjolOrder AnOrder(bool mapSolved, bool passenger) {
    OjolOrder order(OjolOrder::DerodeScene, {10, -2.05f}, 3, 1);
    order.pickupMapComplete = mapSolved;
    order.hasPassenger = passenger;
    return order;
}

// A title with its top edge, so that one comparison covers the buttons' order, wording and place.
// The tops are compared exactly, without a tolerance.
struct Shown {
    std::string title;
    float y;
    friend bool operator==(const Shown&, const Shown&) = default;
};

// Lets a failed comparison print titles and tops instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.title << " @" << s.y;
}

// The page's buttons in drawing order, with their tops.
std::vector<Shown> ButtonsOf(engine::RectTransform& page) {
    std::vector<Shown> out;
    for (std::size_t i = 0; i < page.gameObject().childCount(); ++i) {
        engine::GameObject* child = page.gameObject().GetChild(i);
        if (child->GetComponent<engine::Button>() == nullptr)
            continue;
        engine::RectTransform& box = *engine::RectTransform::Find(*child);
        out.push_back({TextNamed(box, "Title"), TopOf(*child)});
    }
    return out;
}

// Walks the same direct children in the same order as ButtonsOf, but returns the buttons
// themselves for pressing.
std::vector<engine::Button*> Buttons(engine::RectTransform& page) {
    std::vector<engine::Button*> out;
    for (std::size_t i = 0; i < page.gameObject().childCount(); ++i) {
        if (auto* b = page.gameObject().GetChild(i)->GetComponent<engine::Button>())
            out.push_back(b);
    }
    return out;
}

engine::RectTransform& Draw(FakePhoneHost& host) {
    return DrawnPage(PhonePage::Ojol, host);
}

// The rows show which condition wins: being outside the area comes before a reason that blocks the
// driver, and that reason comes before an order. A driver blocked on the street keeps only the way
// out, cancelling with an order and leaving without one, and this button stays at 441 instead of
// moving up to 367.
TEST(PhoneOjolPageTest, TheSituationDecidesTheTitleTheMessageAndTheButtons) {
    struct Case {
        const char* name;
        bool inArea;
        const char* reason;
        OjolOrder order;
        bool offer;
        const char* title;
        std::string message;
        std::vector<Shown> buttons;
    } cases[] = {
        {"outside, a motorbike ready",
         false,
         "",
         {},
         false,
         "Area Derode",
         "Pesanan OJOL hanya tersedia di area Derode. Ketuk Ke Area Derode untuk berangkat.",
         {{"KE AREA DERODE", 367}}},
        {"outside, no motorbike",
         false,
         NoMotor,
         {},
         false,
         "Area Derode",
         std::string("Pesanan OJOL hanya tersedia di area Derode. ") + NoMotor,
         {}},
        {"street, ready",
         true,
         "",
         {},
         false,
         "Siap menerima pesanan",
         "Cari pesanan untuk menjemput penumpang di area ini.",
         {{"CARI PENUMPANG", 367}, {"KELUAR AREA DERODE", 441}}},
        {"street, empty tank, no order",
         true,
         NoFuel,
         {},
         false,
         "Motor diperlukan",
         NoFuel,
         {{"KELUAR AREA DERODE", 441}}},
        {"street, empty tank, an order",
         true,
         NoFuel,
         AnOrder(false, false),
         false,
         "Motor diperlukan",
         NoFuel,
         {{"BATALKAN PESANAN", 441}}},
        {"street, an offer",
         true,
         "",
         {},
         true,
         "Penawaran penumpang",
         "Bu Sri\nPos Ronda",
         {{"AMBIL", 367}, {"SKIP \u00b7 CARI LAGI", 433}, {"BATAL", 499}}},
        {"an order awaiting the map",
         true,
         "",
         AnOrder(false, false),
         false,
         "Penumpang ditemukan",
         "Penumpang menunggu di Pos Ronda. Ketuk Jemput untuk membuka peta.",
         {{"JEMPUT", 367}, {"BATALKAN PESANAN", 441}}},
        {"the map solved",
         true,
         "",
         AnOrder(true, false),
         false,
         "Penumpang ditemukan",
         "Dekati penumpang yang menunggu di titik jemput.",
         {{"LANJUTKAN PESANAN", 367}, {"BATALKAN PESANAN", 441}}},
        {"the passenger aboard",
         true,
         "",
         AnOrder(true, true),
         false,
         "Antar penumpang",
         "Tujuan ada di kanan dari titik jemput. Turunkan penumpang saat tiba.",
         {{"LANJUTKAN PESANAN", 367}, {"BATALKAN PESANAN", 441}}},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakeDriver driver;
        driver.inArea = c.inArea;
        driver.reason = c.reason;
        driver.order = c.order;
        if (c.offer)
            driver.offer = AnOrder(false, false);
        FakePhoneHost host;
        host.ojol = &driver;
        engine::RectTransform& page = Draw(host);
        EXPECT_EQ(TextNamed(page, "Order Title"), c.title) << c.name;
        EXPECT_EQ(TextNamed(page, "Driver Message"), c.message) << c.name;
        EXPECT_EQ(ButtonsOf(page), c.buttons) << c.name;
        // The fare line needs an unblocked driver as well as something to price: with an empty
        // tank and an order in hand, no fare is shown.
        const bool fare = c.reason[0] == '\0' && (c.offer || c.order.IsActive());
        EXPECT_EQ(First(page, "Fare") != nullptr, fare) << c.name;
        // Off Wi-Fi without data nothing can be tapped.
        host.online = false;
        // Drawn again so the buttons take up the lost connection. This covers leaving and
        // cancelling too; a row without buttons has nothing to check.
        for (engine::Button* button : Buttons(Draw(host)))
            EXPECT_FALSE(button->interactable()) << c.name;
    }
}

// Only the offer is set, so the line must take its distance from there. The fare is computed with
// the order's own function, which keeps the test valid when the tariff changes.
TEST(PhoneOjolPageTest, TheFareLineReadsTheOrderShown) {
    kvtest::KitScene kit;
    FakeDriver driver;
    driver.inArea = true;
    driver.offer = AnOrder(false, false);
    FakePhoneHost host;
    host.ojol = &driver;
    EXPECT_EQ(TextNamed(Draw(host), "Fare"),
              "Antar 3 km  \u2022  Tarif " + engine::FormatRupiah(OjolOrder::FareForKilometers(3)));
}

// Traces a press through the page: the host is charged, the driver gets exactly one request, and
// its answer is kept as feedback for the next drawing. SKIP searches again without clearing the
// offer first, at the same 5 MB as a first search. BATAL costs nothing and leaves no feedback,
// even though the fake has an answer set.
TEST(PhoneOjolPageTest, EachButtonSpendsItsDataAndShowsTheDriversAnswer) {
    struct Case {
        const char* button;
        bool offer;
        OjolOrder order;
        int megabytes;
        const char* call;
        int closes;
        std::string feedback;
    } cases[] = {
        {"AMBIL", true, {}, 2, "accept", 0, "refused"},
        {"SKIP \u00b7 CARI LAGI", true, {}, 5, "find", 0, "refused"},
        {"BATAL", true, {}, 0, "clear", 0, ""},
        {"CARI PENUMPANG", false, {}, 5, "find", 0, "refused"},
        {"JEMPUT", false, AnOrder(false, false), 8, "map", 1, "refused"},
        {"BATALKAN PESANAN", false, AnOrder(false, false), 2, "cancel", 0, "refused"},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakeDriver driver;
        driver.inArea = true;
        driver.order = c.order;
        if (c.offer)
            driver.offer = AnOrder(false, false);
        driver.answer = "refused";
        FakePhoneHost host;
        host.ojol = &driver;
        engine::RectTransform& page = Draw(host);
        engine::Button* pressed = nullptr;
        for (engine::Button* b : Buttons(page)) {
            if (TextNamed(*engine::RectTransform::Find(b->gameObject()), "Title") == c.button)
                pressed = b;
        }
        ASSERT_NE(pressed, nullptr) << c.button;
        pressed->Press();
        EXPECT_EQ(host.charged, c.megabytes) << c.button;
        EXPECT_EQ(driver.calls, std::vector<std::string>{c.call}) << c.button;
        EXPECT_EQ(host.closes, c.closes) << c.button;
        EXPECT_EQ(host.apps.ojolFeedback, c.feedback) << c.button;
        // With no feedback the line is not drawn at all, and TextNamed then returns its marker for
        // a missing object.
        EXPECT_EQ(TextNamed(Draw(host), "Driver Feedback"),
                  c.feedback.empty() ? "<none: Driver Feedback>" : c.feedback)
            << c.button;
    }
}

// Travelling closes the phone in both rows. If the driver accepts, it stays closed; a refusal
// reopens it on the Ojol page, so that the player can read why.
TEST(PhoneOjolPageTest, ARefusedTripReopensThePhoneOnThePageWithTheRefusal) {
    struct Case {
        std::string answer;
        bool online;
        int reopens;
        std::vector<FakePhoneHost::Switch> shown;
    } cases[] = {
        {"", true, 0, {}},
        {"Naik motor dulu untuk menuju area Derode.", true, 1, {{PhonePage::Ojol, 0}}},
    };
    for (const Case& c : cases) {
        kvtest::KitScene kit;
        FakeDriver driver;
        driver.answer = c.answer;
        FakePhoneHost host;
        host.ojol = &driver;
        host.online = c.online;
        // Text from an earlier request, so the check at the end proves that the refusal replaced
        // it.
        host.apps.ojolFeedback = "older";
        // The fake starts outside the area, where the travel button is the only one and so the
        // first.
        Buttons(Draw(host)).front()->Press();
        EXPECT_EQ(host.closes, 1) << c.answer;
        EXPECT_EQ(host.reopens, c.reopens) << c.answer;
        EXPECT_EQ(driver.calls, std::vector<std::string>{"travel"});
        EXPECT_EQ(host.shown, c.shown) << c.answer;
        if (c.reopens > 0) {
            EXPECT_EQ(host.apps.ojolFeedback, c.answer);
        }
    }
}

}  // namespace ojol
}  // namespace kv::pages_test
