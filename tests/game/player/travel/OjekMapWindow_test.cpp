/*
 * Checks the travel map from its opening to the arrival in the next scene. A test saves a life,
 * starts a scene, opens the map in one of its forms, selects a destination row and picks a way to
 * travel; a trip that is accepted shows the loading panel, changes the saved life and loads the
 * other scene. The tests follow what each way costs, where the bike is left, and when a trip is
 * refused. They also check that the player's control lock is held while the map is up and released
 * with it. Since a trip replaces the scene, window, session and player have to be looked up again
 * after it.
 */
#include "game/player/travel/OjekMapWindow.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "game/player/controls/PlayerControlLock.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/player/travel/TravelChoiceLayout.h"
#include "game/player/travel/TravelConfirmation.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/player/travel/WalkingTravel.h"
#include "game/room/KontrakanKitchen.h"
#include "game/scenes/AreaPlaces.h"
#include "game/scenes/CityAreaScenes.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/uturn/PakOgahTutorial.h"
#include "game/shops/KelontongStock.h"
#include "game/shops/ShowroomAccount.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;
using Way = TravelLoadingKind;

// Row numbers as Select takes them; Selected gives -1 when no row is chosen.
constexpr int kCityCentre = 0;
constexpr int kResidential = 1;
constexpr int kOutskirts = 2;

// Every scene a trip can lead to in these tests is registered up front, so a test may start in one
// and arrive in another.
class MapWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The arrival data is static and outlives a test, so it is cleared both before and after
        // each one.
        OjekTravelUI::ResetArrival();
        world.Register("GamePlay", [](engine::Scene& s) {
            GamePlay::Build(s);
            AreaPlaces::Build(s, "Buildings", {});
        });
        // The four areas share one builder. The area name is not captured, so the builder has only
        // the scene it is given to tell them apart.
        for (const char* area : {"HighwaySilver", "Perumahan", "HighwayUTurnTopDown", "Derode"}) {
            world.Register(area, [](engine::Scene& s) {
                CityAreaScenes::BuildArea(s);
                CityAreaScenes::BuildPlaces(s);
            });
        }
        world.Register(CityAreaScenes::RoomScene, CityAreaScenes::BuildRoom);
    }
    void TearDown() override {
        engine::Input::Main().InjectReleaseAll();
        // Long enough for a trip still on its loading panel to play out before the arrival data is
        // cleared. Clearing it first could let such a trip write it again for the next test.
        world.Run(8.0);
        OjekTravelUI::ResetArrival();
    }

    // The life is saved before the scene is loaded from it. The returned session belongs to this
    // scene, so after a trip Live has to be used instead.
    LifeGameSession& Start(const char* scene, RentalGameState life = RentalGameState()) {
        world.SaveLife(life);
        LifeGameSession& session = world.Load(scene);
        world.Run(0.5);  // past the direct-arrival cover
        return session;
    }
    // Looks the window up on each call, because loading a scene brings a new one.
    OjekMapWindow& Map() {
        OjekMapWindow* map = OjekMapWindow::FindInScene(world.eng().scenes().activeScene());
        EXPECT_NE(map, nullptr);
        return *map;
    }
    // The session of the scene that is active now, which after a trip is not the one Start
    // returned.
    LifeGameSession& Live() {
        return *LifeGameSession::FindInScene(world.eng().scenes().activeScene());
    }
    PlayerLocomotion2D& Player() {
        return *world.eng().scenes().activeScene()->FindFirstObjectOfType<PlayerLocomotion2D>();
    }
    void PressEscape() {
        engine::Input::Main().InjectKey(engine::Key::Escape, true);
        world.Step();
        engine::Input::Main().InjectKey(engine::Key::Escape, false);
        world.Step();
    }
    // Steps until the loading panel is done. The limit of 10 simulated seconds turns a trip that
    // never ends into a failed scene check instead of an endless loop.
    void RunTrip() {
        for (double t = 0; TravelLoadingPanel::IsBusy() && t < 10.0; t += session_test::Frame)
            world.Step();
    }
    // A life with an active bike, either parked at a fixed spot in the given scene or mounted. A
    // mounted bike is with the player, so a trip without it has to leave it behind; a parked one
    // already has its place.
    static RentalGameState WithBike(bool parkedHere, const char* scene = "GamePlay") {
        RentalGameState life;
        test::GiveActiveBike(life);
        if (parkedHere)
            life.showroom.ParkMotor(scene, {-14.0f, -2.92f}, false, false);
        else
            life.showroom.MountMotor();
        return life;
    }

    // The UI system is built on the world's engine and has to be destroyed before it, which this
    // order of declaration ensures.
    SessionWorld world;
    engine::UiSystem ui{world.eng()};
};

// Compose is a pure function from trip to dialog, so its texts are checked without a scene. When
// the trip carries a refusal, that text replaces the details, the depart button goes and the
// dismiss button becomes a centred "Oke".
TEST(TravelConfirmationText, ClearAndBlockedDialogs) {
    struct Case {
        const char* what;
        // In order: the way, the destination, the refusal, the bike's model, the cost text, the
        // place he leaves, whether a bike is left there, and the fare. The fare shows up in the
        // ojek dialog alone; a walk ignores the 10000 given here.
        TravelConfirmation::Trip trip;
        const char* title;
        const char* details;
        const char* dismiss;
        bool depart;
        // With two buttons the dismiss button sits left of the centre at -145; alone it moves to
        // 0.
        float dismissX;
    };
    const Case cases[] = {
        {"walk, his bike stays",
         {Way::Walking, "Pinggiran Kota", "", "", "COST", "Pusat Kota", true, 10000},
         "Konfirmasi Perjalanan",
         "Jalan Kaki ke Pinggiran Kota\nCOST\nBensin 0 L \u00b7 Motor ditinggal di Pusat Kota.",
         "Batal",
         true,
         -145},
        {"walk without a bike",
         {Way::Walking, "Pinggiran Kota", "", "", "COST", "Perumahan Kota", false, 10000},
         "Konfirmasi Perjalanan",
         "Jalan Kaki ke Pinggiran Kota\nCOST\nBensin 0 L",
         "Batal",
         true,
         -145},
        {"push the named model",
         {Way::PushingMotor, "Metropolitan", "", "Honda Beat", "COST", "Pinggiran Kota", true, 0},
         "Konfirmasi Perjalanan",
         "Dorong Honda Beat ke Metropolitan\nCOST",
         "Batal",
         true,
         -145},
        {"ride without a model",
         {Way::PersonalMotor, "Metropolitan", "", "", "COST", "Pinggiran Kota", true, 0},
         "Konfirmasi Perjalanan",
         "Naik Motor ke Metropolitan\nCOST",
         "Batal",
         true,
         -145},
        {"ojek, the bike stays",
         {Way::Ojek, "Pusat Kota", "", "", "", "Metropolitan", true, 10000},
         "Konfirmasi Perjalanan",
         "Naik Ojek ke Pusat Kota\nOngkos Rp10.000\nMotor ditinggal di Metropolitan.",
         "Batal",
         true,
         -145},
        {"nothing chosen",
         {Way::Walking, "", TravelConfirmation::NothingSelected, "", "", "Pinggiran Kota", false,
          0},
         "Pilih Tujuan Dulu",
         "Pilih tujuan di peta dulu.",
         "Oke",
         false,
         0},
        {"refused with a destination",
         {Way::Ojek, "Pusat Kota", "Uang belum cukup. Ongkos ojek Rp10.000.", "", "", "", false, 0},
         "Belum Bisa Berangkat",
         "Uang belum cukup. Ongkos ojek Rp10.000.",
         "Oke",
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TravelConfirmation::Dialog d = TravelConfirmation::Compose(c.trip);
        EXPECT_EQ(d.title, c.title);
        EXPECT_EQ(d.details, c.details);
        EXPECT_EQ(d.dismiss, c.dismiss);
        EXPECT_EQ(d.departShown, c.depart);
        EXPECT_FLOAT_EQ(d.dismissX, c.dismissX);
    }
    EXPECT_EQ(TravelConfirmation::OjekShort(10000), "Uang belum cukup. Ongkos ojek Rp10.000.");
}

// The shown ways are spread evenly around the centre, so their places depend on how many there
// are. Two or three buttons are 260 wide and 278 apart, which leaves gaps of 18; four shrink to
// 204 at 218 apart, with gaps of 14.
TEST_F(MapWindowTest, TheWayRowOfEachForm) {
    struct Case {
        const char* scene;
        bool bike;
        bool motorMap;  // opened by the parked bike's map button rather than the HUD
        // Both arrays follow the order of TravelChoiceLayout::Ways. The first two ways need his
        // bike, and the map opened from the parked bike leaves out the fourth.
        std::array<bool, 4> shown;
        std::array<float, 4> x;
        float width;
    };
    const Case cases[] = {
        {"Perumahan", false, false, {false, false, true, true}, {0, 0, -139, 139}, 260},
        {"GamePlay", true, false, {true, true, true, true}, {-327, -109, 109, 327}, 204},
        // No bike of his here: only the walk and the ojek are offered.
        {"GamePlay", false, false, {false, false, true, true}, {0, 0, -139, 139}, 260},
        {"HighwaySilver", true, true, {true, true, true, false}, {-278, 0, 278, 0}, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.bike ? " with his bike" : ""));
        Start(c.scene, c.bike ? WithBike(true, c.scene) : RentalGameState());
        OjekMapWindow& map = Map();
        ASSERT_TRUE(c.motorMap ? map.OpenMotorMap() : map.OpenPaidMap());
        world.Step();
        EXPECT_TRUE(map.ChoiceMap());
        for (std::size_t i = 0; i < 4; ++i) {
            const Way way = TravelChoiceLayout::Ways[i];
            EXPECT_EQ(map.WayShown(way), c.shown[i]) << i;
            // The positions listed for hidden ways are fillers and are not compared.
            if (!c.shown[i])
                continue;
            EXPECT_FLOAT_EQ(map.WayX(way), c.x[i]) << i;
            EXPECT_FLOAT_EQ(map.WayWidth(way), c.width) << i;
        }
        map.Close();
        EXPECT_FALSE(map.IsShown());
        // A lock left behind here would keep the player from moving after the map is gone.
        EXPECT_FALSE(Player().HasInteractionLock());
    }
}

TEST_F(MapWindowTest, EscapeClosesTheConfirmationBeforeTheWindow) {
    Start("GamePlay", WithBike(true));
    OjekMapWindow& map = Map();
    ASSERT_TRUE(map.OpenPaidMap());
    EXPECT_TRUE(Player().HasInteractionLock());
    map.Select(kResidential);
    // The second argument tells whether the player has already confirmed. With false the choice
    // asks through the dialog; with true it acts as the dialog's depart button and sets off if
    // nothing stands in the way.
    map.ChooseWay(Way::PersonalMotor, false);
    ASSERT_TRUE(map.ConfirmationShown());
    EXPECT_EQ(map.ConfirmationTitle(), "Belum Bisa Berangkat");
    EXPECT_EQ(map.ConfirmationDetails(), TravelConfirmation::NoBikeToResidential);

    // One press closes one layer. The first takes the dialog alone and keeps the chosen
    // destination, as the title shows; the second closes the map and releases the player.
    PressEscape();
    EXPECT_FALSE(map.ConfirmationShown());
    EXPECT_TRUE(map.IsShown());
    EXPECT_EQ(map.Title(), "Perumahan Kota");
    PressEscape();
    EXPECT_FALSE(map.IsShown());
    EXPECT_FALSE(Player().HasInteractionLock());
}

// A refusal must leave the life untouched. How it is reported depends on the case: an unconfirmed
// choice explains itself in the dialog, while a confirmed one may stay silent, ask again or fill
// the message line.
TEST_F(MapWindowTest, RefusalsOfTheChoiceMapChangeNothing) {
    struct Case {
        const char* what;
        int row;  // -1: nothing chosen
        Way way;
        bool confirmed;
        const char* dialog;   // the dialog's details, or null when none shows
        const char* message;  // the message line afterwards
    };
    const Case cases[] = {
        {"nothing chosen", -1, Way::Walking, false, TravelConfirmation::NothingSelected, ""},
        {"nothing chosen, confirmed", -1, Way::Walking, true, nullptr, ""},
        {"here already", kOutskirts, Way::Walking, false, TravelConfirmation::AlreadyThere, ""},
        {"no paint for the city centre", kCityCentre, Way::Walking, false,
         TravelConfirmation::NeedsPaint, ""},
        {"ojek away from the base", kResidential, Way::Ojek, false,
         TravelConfirmation::OjekFromBase, ""},
        {"ojek away from the base, confirmed", kResidential, Way::Ojek, true,
         TravelConfirmation::OjekFromBase, ""},
        {"bike to the residential area, confirmed", kResidential, Way::PushingMotor, true, nullptr,
         "Jalan kaki atau naik ojek"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case loads the scene afresh, so no selection or message carries over. GamePlay is
        // the outskirts, which is why that row counts as being there already.
        Start("GamePlay", WithBike(true));
        OjekMapWindow& map = Map();
        ASSERT_TRUE(map.OpenPaidMap());
        if (c.row >= 0)
            map.Select(c.row);
        // No step runs between this copy and the comparison below, so the game clock cannot cause
        // a difference and the whole state can be compared.
        const RentalGameState before = Live().State();
        map.ChooseWay(c.way, c.confirmed);
        EXPECT_EQ(map.ConfirmationShown(), c.dialog != nullptr);
        // The guard keeps a null pointer out of the string comparison.
        if (c.dialog != nullptr) {
            EXPECT_EQ(map.ConfirmationDetails(), c.dialog);
        }
        EXPECT_EQ(map.Message(), c.message);
        EXPECT_FALSE(TravelLoadingPanel::IsBusy());
        EXPECT_EQ(Live().State(), before);
        map.CloseConfirmation();
        map.Close();
    }
}

TEST_F(MapWindowTest, AWalkIsConfirmedWithItsCostAndLeavesTheBikeWhereHeStands) {
    // The bike is mounted, so walking away means leaving it at his feet.
    RentalGameState life = WithBike(false);
    LifeGameSession& session = Start("GamePlay", life);
    OjekMapWindow& map = Map();
    ASSERT_TRUE(map.OpenPaidMap());
    map.Select(kResidential);
    map.ChooseWay(Way::Walking, false);
    ASSERT_TRUE(map.ConfirmationShown());
    EXPECT_EQ(map.ConfirmationTitle(), "Konfirmasi Perjalanan");
    std::optional<RentalGameState> preview;
    std::string error;
    // The preview applies the walk to a separate state and leaves the session's own alone. The
    // cost text is the difference between the two, so the expected dialog is built the same way.
    ASSERT_TRUE(WalkingTravel::TryPreview(session.State(), Way::Walking, preview, error));
    EXPECT_EQ(map.ConfirmationDetails(),
              "Jalan Kaki ke Perumahan Kota\n" +
                  WalkingTravel::DescribeCost(&session.State(), &*preview, Way::Walking) +
                  "\nBensin 0 L \u00b7 Motor ditinggal di Pinggiran Kota.");

    // Position and clock are taken before the trip is confirmed, because the scene they belong to
    // is gone on arrival.
    const engine::Vec2 feet = Player().Body()->position();
    const double clock = session.State().gameSeconds;
    map.ChooseWay(Way::Walking, true);
    ASSERT_TRUE(TravelLoadingPanel::IsBusy());
    // The save already names the destination while the loading panel is still up, so the trip
    // counts from the moment it is confirmed.
    EXPECT_EQ(world.Saved().savedScene, "Perumahan");
    RunTrip();
    ASSERT_EQ(world.active().name(), "Perumahan");
    const RentalGameState& arrived = Live().State();
    // The walk's time is added once to the clock. One second of tolerance covers the frames that
    // run around the trip.
    EXPECT_NEAR(arrived.gameSeconds, clock + WalkingTravel::WalkSeconds, 1.0);
    EXPECT_FALSE(arrived.ActiveMotor());
    EXPECT_EQ(arrived.showroom.parkedMotorScene, "GamePlay");
    EXPECT_NEAR(arrived.showroom.parkedMotorPosition.x, feet.x, 0.01f);
}

// Follows a paid ride through its checks: the tutorial blocks the map, the fare is checked again
// on confirming, and the money is taken in the same step that parks the bike.
TEST_F(MapWindowTest, AConfirmedOjekOnTheTopDownMapPaysOnTheCopyAndParksTheBike) {
    RentalGameState life = WithBike(false);
    life.money = 12000;
    LifeGameSession& session = Start("HighwayUTurnTopDown", life);
    // The job's first-time tutorial holds the player until he plays on.
    engine::Scene* road = world.eng().scenes().activeScene();
    auto* tutorial = road->FindFirstObjectOfType<PakOgahTutorial>(true);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->IsOpen());
    // While the tutorial is open the map refuses to open, and BeginPlaying is what frees it.
    EXPECT_FALSE(Map().OpenPaidMap());
    tutorial->BeginPlaying();
    OjekMapWindow& map = Map();
    ASSERT_TRUE(map.OpenPaidMap());
    // The map holds the walker seen from above as it holds the side-view one.
    PlayerControlLock* walker = PlayerControlLock::Find(road);
    // This scene's player is reached through PlayerControlLock and not through PlayerLocomotion2D,
    // so the lock is checked there.
    ASSERT_NE(walker, nullptr);
    EXPECT_TRUE(walker->HasControlLock());
    map.Select(kOutskirts);
    map.ChooseWay(Way::Ojek, false);
    EXPECT_EQ(map.ConfirmationDetails(),
              "Naik Ojek ke Pinggiran Kota\nOngkos Rp10.000\nMotor ditinggal di Metropolitan.");

    // The money dropped below the fare while the dialog showed: "Berangkat" asks again.
    session.State().money = 9000;
    map.CloseConfirmation();
    map.ChooseWay(Way::Ojek, true);
    EXPECT_FALSE(TravelLoadingPanel::IsBusy());
    EXPECT_EQ(map.ConfirmationTitle(), "Belum Bisa Berangkat");
    EXPECT_EQ(map.ConfirmationDetails(), "Uang belum cukup. Ongkos ojek Rp10.000.");
    map.CloseConfirmation();

    session.State().money = 12000;
    const double clock = session.State().gameSeconds;
    const engine::Vec2 feet = walker->StandingPosition();
    map.ChooseWay(Way::Ojek, true);
    ASSERT_TRUE(TravelLoadingPanel::IsBusy());
    // 12000 - 10000 = 2000 is saved before the trip has finished, so the fare is paid once, at
    // departure.
    EXPECT_EQ(world.Saved().money, 2000);
    RunTrip();
    ASSERT_EQ(world.active().name(), "GamePlay");
    const RentalGameState& arrived = Live().State();
    EXPECT_EQ(arrived.money, 2000);
    // Unlike the walk, the ojek adds no travel time to the game clock.
    EXPECT_NEAR(arrived.gameSeconds, clock, 1.0);
    EXPECT_EQ(arrived.showroom.parkedMotorScene, "HighwayUTurnTopDown");
    EXPECT_NEAR(arrived.showroom.parkedMotorPosition.x, feet.x, 0.01f);
    // Seen from above he can stand anywhere in both directions, so y is compared as well as x.
    EXPECT_NEAR(arrived.showroom.parkedMotorPosition.y, feet.y, 0.01f);
    EXPECT_FALSE(arrived.showroom.parkedMotorFacingLeft);
}

TEST_F(MapWindowTest, TheCityCentreMapWalksHomeForTwoHoursAndNoFare) {
    RentalGameState life;
    // Less than the ojek fare of 10000, so the money neither allows a ride nor may change on the
    // walk.
    life.money = 8000;
    LifeGameSession& session = Start("HighwaySilver", life);
    OjekMapWindow& map = Map();
    // Away from any base the city centre's map offers the walk, never the paid ride.
    ASSERT_TRUE(map.OpenPaidMap());
    // This form has no row of ways. It offers Walk and Ride directly, and Ride is refused here
    // even with a destination selected.
    EXPECT_FALSE(map.ChoiceMap());
    // The clock stands still while the map is open.
    const double opened = session.State().gameSeconds;
    world.Run(2.0);
    EXPECT_EQ(session.State().gameSeconds, opened);
    map.Select(kOutskirts);
    EXPECT_EQ(map.FareLine(), "Ongkos: Gratis (Rp0)");
    EXPECT_FALSE(map.Ride());
    std::optional<RentalGameState> preview;
    std::string error;
    ASSERT_TRUE(WalkingTravel::TryPreview(session.State(), Way::Walking, preview, error));
    // The estimate comes from the same preview and cost text as the confirmation dialog on the
    // choice map, here without naming the way.
    EXPECT_EQ(map.Estimate(), WalkingTravel::DescribeCost(&session.State(), &*preview));

    const double clock = session.State().gameSeconds;
    ASSERT_TRUE(map.Walk());
    RunTrip();
    ASSERT_EQ(world.active().name(), "GamePlay");
    EXPECT_NEAR(Live().State().gameSeconds, clock + WalkingTravel::WalkSeconds, 1.0);
    EXPECT_EQ(Live().State().money, 8000);
    // He arrives at a fixed spot on the home street, whatever his position was when he left.
    EXPECT_NEAR(Player().Body()->position().x, 39.4f, 0.05f);
}

// A ride given for free uses the same map with a different kind of trip. The kind passed on
// opening reaches the loading panel, and the money stays as it was.
TEST_F(MapWindowTest, AFreeRideSkipsTheResidentialAreaAndCostsNothing) {
    LifeGameSession& session = Start("HighwaySilver");
    OjekMapWindow& map = Map();
    ASSERT_TRUE(map.OpenFreeRide(Way::Pickup));
    EXPECT_TRUE(map.FreeRide());
    EXPECT_EQ(map.Availability(kResidential), "Jalan kaki atau naik ojek");
    // Selecting a row that is not available leaves the selection empty, so no trip can start
    // towards it.
    map.Select(kResidential);
    EXPECT_EQ(map.Selected(), -1);
    map.Select(kOutskirts);
    EXPECT_EQ(map.FareLine(), "Ongkos: Gratis (Rp0)");
    EXPECT_EQ(map.RideCaption(), "Numpang ke Pinggiran Kota");
    const std::int32_t money = session.State().money;
    ASSERT_TRUE(map.Ride());
    ASSERT_NE(TravelLoadingPanel::Current(), nullptr);
    EXPECT_EQ(TravelLoadingPanel::Current()->Kind(), Way::Pickup);
    // Closing is refused while the ride is under way.
    map.Close();
    EXPECT_TRUE(map.IsShown());
    RunTrip();
    ASSERT_EQ(world.active().name(), "GamePlay");
    EXPECT_EQ(Live().State().money, money);
}

TEST_F(MapWindowTest, TheTaxiStreetMapStaysShutWhileAStreetOrderRuns) {
    struct Case {
        const char* what;
        OjolOrder order;
        bool opens;
    };
    OjolOrder carrying("Derode", {30.0f, -2.05f}, 3, 1);
    // An order moves in steps: it starts out accepted, then its pickup map is solved, then the
    // passenger is picked up. Both calls are needed to get from the second case to the third.
    carrying.CompletePickupMap();
    carrying.PickUp({31.0f, -2.6f});
    const Case cases[] = {
        {"no order", OjolOrder{}, true},
        {"accepted, map not solved", OjolOrder("Derode", {30.0f, -2.05f}, 3, 1), false},
        {"carrying the passenger", carrying, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RentalGameState life;
        life.ojolOrder = c.order;
        Start("Derode", life);
        OjekMapWindow& map = Map();
        EXPECT_EQ(map.OpenPaidMap(), c.opens);
        EXPECT_EQ(map.IsShown(), c.opens);
        // A refused map must not take the control lock, or the player would be stuck with no
        // window to close.
        EXPECT_EQ(Player().HasInteractionLock(), c.opens);
        // Only an opened map needs closing; in the other cases there is nothing for Escape to
        // close.
        if (c.opens)
            PressEscape();
    }
}

// Carrying a gas cylinder or groceries keeps him from travelling. Opening the map then reports
// failure but still shows a notice in its place; with both carried, the cylinder's line comes
// first and the groceries' line follows after a line break.
TEST_F(MapWindowTest, WhatStaysInTheRoomShowsTheCarryNoticeInsteadOfTheMap) {
    struct Case {
        bool cylinder, groceries;
        const char* message;
    };
    const Case cases[] = {
        {true, false, "Pasang tabung gas dulu di dapur kontrakan."},
        {false, true,
         "Taruh kantong belanjaan di Inventori Kontrakan lewat tombol Simpan Belanjaan."},
        {true, true,
         "Pasang tabung gas dulu di dapur kontrakan.\nTaruh kantong belanjaan di Inventori "
         "Kontrakan lewat tombol Simpan Belanjaan."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RentalGameState life;
        life.kitchen.cylinderCarried = c.cylinder;
        if (c.groceries) {
            // The notice depends on what is in the inventory, so an ingredient is added under the
            // kitchen's own category.
            ASSERT_TRUE(life.inventory.Add("beras-dapur", "Beras 1 kg",
                                           KontrakanKitchen::IngredientCategory, 1,
                                           std::string_view("Beras untuk dimasak.")));
        }
        Start("GamePlay", life);
        OjekMapWindow& map = Map();
        EXPECT_FALSE(map.OpenPaidMap());
        ASSERT_TRUE(map.CarryNoticeShown());
        EXPECT_FALSE(map.ChoiceMap());
        engine::GameObject* text = world.active().Find(std::string(GamePlay::HudObject) +
                                                       "/Safe Area/Travel Map/Barang bawaan/Pesan");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetComponent<engine::Text>()->text, c.message);
        // The notice holds the player just as the map does, although OpenPaidMap returned false,
        // so it has to release him on Escape too.
        EXPECT_TRUE(Player().HasInteractionLock());
        PressEscape();
        EXPECT_FALSE(map.IsShown());
        EXPECT_FALSE(Player().HasInteractionLock());
    }
}

TEST_F(MapWindowTest, TheRoomIsEnteredWalkedAndLeftThroughItsDoor) {
    // The rent paid: a room locked to him would send him straight back out.
    RentalGameState paid;
    paid.phase = RentalPhase::SettledUntilNextBill;
    paid.deadline = -1;
    LifeGameSession& street = Start("GamePlay", paid);
    ASSERT_TRUE(OjekTravelUI::TryLoadRentalRoom(&street, CityAreaScenes::RoomScene, nullptr));
    RunTrip();
    ASSERT_EQ(world.active().name(), CityAreaScenes::RoomScene);
    EXPECT_TRUE(Live().State().RentalRoomOccupied);
    // He comes in beside the door, close to the left wall.
    EXPECT_NEAR(Player().Body()->position().x, -13.6f, 0.05f);

    // He walks, but not out through the walls.
    engine::Input::Main().InjectKey(engine::Key::Right, true);
    // Held far longer than the room is wide. Passing -10 shows that he really walked from -13.6,
    // and the upper limit of -2.4 that the right wall stopped him.
    world.Run(12.0);
    engine::Input::Main().InjectKey(engine::Key::Right, false);
    const float x = Player().Body()->position().x;
    EXPECT_GT(x, -10.0f);
    EXPECT_LE(x, -2.4f + 0.01f);

    // Back at the door on the left wall, its button leads out.
    engine::Input::Main().InjectKey(engine::Key::Left, true);
    // Long enough to cross the room again; the left wall stops him within reach of the door, where
    // its button becomes active.
    world.Run(6.0);
    engine::Input::Main().InjectKey(engine::Key::Left, false);
    world.Step();
    engine::GameObject* door = world.active().Find("Room UI/Safe Area/Action");
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(door->activeInHierarchy());
    EXPECT_EQ(door->FindChild("Label")->GetComponent<engine::Text>()->text, "Keluar");
    // Pressed directly on the component, so the test does not depend on where the button lies on
    // the screen.
    door->GetComponent<engine::Button>()->Press();
    RunTrip();
    ASSERT_EQ(world.active().name(), "GamePlay");
    // Leaving puts him back on the street at the room's entrance, not at the place where he stood
    // before going in.
    EXPECT_NEAR(Player().Body()->position().x, -10.0f, 0.05f);
}

}  // namespace
}  // namespace kv
