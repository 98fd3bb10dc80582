// The shop windows on a street: which window each shop place opens, and a meal left pending
// that the dispatcher reopens by itself.

#include "game/scenes/ShopWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/shops/kelontong/KelontongUI.h"
#include "game/shops/phone/PhoneShopUI.h"
#include "game/shops/showroom/ShowroomPlaceWindow.h"
#include "game/shops/warteg/WartegUI.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

using places_test::PlaceSpec;

class ShopStreet : public places_test::PlaceStreet {
protected:
    // The order matters: the street is loaded first, because the windows are built into whatever
    // scene is active, and the dispatcher is refreshed last, once both the places and their
    // windows exist. A test may call this again to start over on a fresh street with a fresh life;
    // pointers taken from the street before are then no longer good.
    void Build(std::vector<PlaceSpec> places, RentalGameState life = RentalGameState()) {
        Load(std::move(places), std::move(life));
        ShopWindows::Build(world.active());
        dispatcher->RefreshLocations();
    }
    // A street holds one of these windows per eatery, so the id tells them apart. The search
    // includes inactive objects, since a window that is closed must be found too. The result is
    // null when no window serves that id, and callers check for it before use.
    WartegUI* Eatery(const std::string& id) {
        for (WartegUI* ui : world.active().FindObjectsOfType<WartegUI>(true)) {
            if (ui->Serves(id))
                return ui;
        }
        return nullptr;
    }
};

// A meal of rice at the warteg, eaten for 3 of its 5 seconds when the game was closed.
RentalGameState MealLeftAtTheTable() {
    // The bill of 3000 is still unpaid here, so a test that ends the meal without paying expects
    // exactly that sum as debt. The 2 seconds left set the run times below: a run of 0.2 leaves
    // the player eating, and 2.0 more brings the bill.
    RentalGameState life;
    WartegAccount& meal = life.warteg;
    meal.pending = true;
    meal.hasFood = true;
    meal.bill = 3000;
    meal.hunger = 25;
    meal.energy = 6;
    meal.items = "Nasi";
    meal.remainingSeconds = 2.0;
    return life;
}

TEST_F(ShopStreet, EachShopPlaceOpensItsOwnWindow) {
    const std::vector<std::string> ids = {"Warteg",
                                          "NasiPadang",
                                          "WartegHighway",
                                          "WartegPerumahan",
                                          "WartegDerode",
                                          "WarungKelontong",
                                          "KelontongHighway",
                                          ShopWindows::IndomaretId,
                                          ShopWindows::AlfamartId,
                                          ShopWindows::StreetKelontongId,
                                          "ShowroomMotor",
                                          "KonterHP"};
    // The places all share one position and one keeper's name, so the windows can differ only by
    // the id of their place.
    std::vector<PlaceSpec> places;
    for (const std::string& id : ids)
        places.push_back({id, "Penjaga", 0.0f});
    Build(places);
    world.Step();

    // What sets one kiosk apart from another. The two at 100 percent take their title from the
    // place and accept more than cash; the three at 125 or 150 carry a title of their own and take
    // cash only.
    struct Kiosk {
        const char* id;
        const char* title;
        int pricePercent;
        bool cashOnly;
    };
    for (const Kiosk k : {Kiosk{"WarungKelontong", "Tempat WarungKelontong", 100, false},
                          Kiosk{"KelontongHighway", "Tempat KelontongHighway", 100, false},
                          Kiosk{ShopWindows::IndomaretId, "INDOMARET", 125, true},
                          Kiosk{ShopWindows::AlfamartId, "ALFAMART", 125, true},
                          Kiosk{ShopWindows::StreetKelontongId, "WARUNG KELONTONG", 150, true}}) {
        SCOPED_TRACE(k.id);
        ASSERT_TRUE(dispatcher->Resume(Point(k.id)));
        // The cast checks the kind of window as well: a place wired to another shop's window gives
        // null, and the assert stops the test before the pointer is used.
        auto* kiosk = dynamic_cast<KelontongUI*>(dispatcher->OpenWindow());
        ASSERT_NE(kiosk, nullptr);
        EXPECT_TRUE(kiosk->IsOpen());
        EXPECT_EQ(kiosk->title->text, k.title);
        EXPECT_EQ(kiosk->Counter().Basket().PricePercent, k.pricePercent);
        EXPECT_EQ(kiosk->Counter().CashOnly(), k.cashOnly);
        // Closed before the next round, so that each place is opened from a dispatcher with no
        // window of its own still up.
        dispatcher->Close(true);
        EXPECT_FALSE(kiosk->IsOpen());
    }

    struct Diner {
        const char* id;
        bool cashOnly;
    };
    for (const Diner e :
         {Diner{"Warteg", false}, Diner{"NasiPadang", false}, Diner{"WartegHighway", false},
          Diner{"WartegPerumahan", false}, Diner{"WartegDerode", true}}) {
        SCOPED_TRACE(e.id);
        ASSERT_TRUE(dispatcher->Resume(Point(e.id)));
        auto* eatery = dynamic_cast<WartegUI*>(dispatcher->OpenWindow());
        ASSERT_NE(eatery, nullptr);
        // Comparing the pointers shows that the opened window is the one found by its id, and not
        // a single window shared by the eateries and relabelled for each.
        EXPECT_EQ(eatery, Eatery(e.id)) << "one window per eatery";
        EXPECT_EQ(eatery->Counter().LocationId(), e.id);
        EXPECT_EQ(eatery->Counter().CashOnly(), e.cashOnly);
        EXPECT_EQ(eatery->heading->text, std::string("Tempat ") + e.id + "  \u2022  Penjaga");
        dispatcher->Close(true);
        EXPECT_FALSE(eatery->IsOpen());
    }

    ASSERT_TRUE(dispatcher->Resume(Point("ShowroomMotor")));
    // The showroom's place window wraps the list of motorbikes: the title is read from the inner
    // window, while being shown or hidden is asked of the wrapper.
    auto* dealer = dynamic_cast<ShowroomPlaceWindow*>(dispatcher->OpenWindow());
    ASSERT_NE(dealer, nullptr);
    ASSERT_NE(dealer->Window(), nullptr);
    EXPECT_EQ(dealer->Window()->title->text, "Daftar Motor");
    dispatcher->Close(true);
    EXPECT_FALSE(dealer->IsShown());

    ASSERT_TRUE(dispatcher->Resume(Point("KonterHP")));
    auto* counter = dynamic_cast<PhoneShopUI*>(dispatcher->OpenWindow());
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->IsOpen());
    EXPECT_EQ(counter->title->text, "Tempat KonterHP");
    dispatcher->Close(true);
    EXPECT_FALSE(counter->IsOpen());
}

// Neither the phone counter nor the ojek stand needs one of the three kinds searched for. Inactive
// objects are counted, so a window that was built but left closed would fail this too.
TEST_F(ShopStreet, AStreetWithoutShopsGetsNoShopWindow) {
    Build({{"KonterHP", "Mbak Rina", 0.0f}, {"PangkalanOjek", "Bang Jali", 3.0f}});
    world.Step();
    EXPECT_TRUE(world.active().FindObjectsOfType<WartegUI>(true).empty());
    EXPECT_TRUE(world.active().FindObjectsOfType<KelontongUI>(true).empty());
    EXPECT_TRUE(world.active().FindObjectsOfType<ShowroomPlaceWindow>(true).empty());
}

// Nothing here calls Resume: the dispatcher has to find the pending meal and open its window,
// though the warteg stands at 30, far from the player.
TEST_F(ShopStreet, AMealLeftPendingReopensAtItsPlaceWhereverThePlayerStands) {
    Build({{"Warteg", "Bu Sari", 30.0f}}, MealLeftAtTheTable());
    world.Run(0.2);
    WartegUI* warteg = Eatery("Warteg");
    ASSERT_NE(warteg, nullptr);
    EXPECT_TRUE(warteg->IsConsuming());
    EXPECT_EQ(dispatcher->Opened(), Point("Warteg"));
    EXPECT_TRUE(player->InteractionLocked());

    // Far from the cook, neither Escape nor the dispatcher's own close ends the meal.
    Press(engine::Key::Escape);
    dispatcher->Close();
    EXPECT_TRUE(warteg->IsConsuming());
    // With the 0.2 seconds above this makes 2.2, more than the 2.0 left of the meal, so eating
    // gives way to the bill. The bill holds the window open just as the meal did.
    world.Run(2.0);
    ASSERT_TRUE(warteg->IsBillOpen());
    dispatcher->Close();
    EXPECT_TRUE(warteg->IsBillOpen());

    // Leaving without paying is what finally frees the player: the whole 3000 becomes debt, the
    // meal is no longer pending, and the dispatcher has no place open.
    warteg->Resolve(false);
    EXPECT_FALSE(warteg->IsOpen());
    EXPECT_EQ(dispatcher->Opened(), nullptr);
    EXPECT_FALSE(player->InteractionLocked());
    EXPECT_EQ(session->State().warteg.debt, 3000);
    EXPECT_FALSE(session->State().warteg.pending);
}

TEST_F(ShopStreet, APendingMealWaitsForAnOpenPlaceAndAFreeDispatcher) {
    struct Case {
        const char* what;
        // Kept as functions because they must run after Build: the place, the session and the
        // dispatcher they touch belong to the street of the current case. An assert that fails
        // inside one leaves only that function, not the test.
        std::function<void()> hold, release;
    };
    const Case cases[] = {
        {"the warteg is closed", [this] { Point("Warteg")->SetKeeperArriving(true); },
         [this] { Point("Warteg")->SetKeeperArriving(false); }},
        {"the kiosk's window is open",
         [this] { ASSERT_TRUE(dispatcher->Resume(Point("WarungKelontong"))); },
         [this] { dispatcher->Close(); }},
        {"the player is dead", [this] { session->State().vitals.hp = 0; },
         [this] { session->State().vitals.hp = 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build({{"Warteg", "Bu Sari", 30.0f}, {"WarungKelontong", "Pak Dedi", 0.0f}},
              MealLeftAtTheTable());
        // The obstacle has to be in place before any time runs, since a free dispatcher would
        // reopen the meal within 0.2 seconds.
        c.hold();
        world.Run(0.5);
        WartegUI* warteg = Eatery("Warteg");
        ASSERT_NE(warteg, nullptr);
        EXPECT_FALSE(warteg->IsOpen());
        // An exact comparison is right, as nothing may be taken off while the meal waits; had its
        // clock run during the hold, 1.5 would be left.
        EXPECT_DOUBLE_EQ(session->State().warteg.remainingSeconds, 2.0) << "the meal waits";
        c.release();
        world.Run(0.2);
        EXPECT_TRUE(warteg->IsConsuming());
        EXPECT_EQ(dispatcher->Opened(), Point("Warteg"));
        // Settled, so that leaving the street does not save this meal over the next case's.
        world.Run(2.5);
        // By now 2.7 seconds have run against the 2.0 left, so the meal is eaten and its bill can
        // be settled.
        warteg->Resolve(true);
        EXPECT_FALSE(session->State().warteg.pending);
    }
}

}  // namespace
}  // namespace kv
