/*
 * Plays the passenger job in the loaded Derode street: finding and accepting an offer, solving the
 * pickup map, carrying, dropping off and cancelling. Each test writes a life to the save, loads
 * the scene through Start and then talks to the OjolDriver it returns. Results are read both from
 * the live session and from the save, because an order step must change the two together. Making
 * the atomic file replace fail shows that a refused save leaves the live order as it was.
 */
#include "game/scenes/derode/OjolDriver.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/motorbike_work/ojol/OjolDriverRules.h"
#include "game/motorbike_work/ojol/OjolPickupMap.h"
#include "game/player/MotorFuelTank.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/scenes/CityAreaScenes.h"
#include "game/scenes/derode/DerodeScene.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;
using Rules = OjolDriverRules;

class OjolDriverTest : public ::testing::Test {
protected:
    // Only registers the scene. Start loads it later, so each test can first save the life it
    // wants.
    void SetUp() override {
        world.Register("Derode", [](engine::Scene& s) {
            CityAreaScenes::BuildArea(s);
            CityAreaScenes::BuildPlaces(s);
        });
    }
    void TearDown() override {
        // Input::Main() is not owned by the fixture, so a key still held here could reach the next
        // test.
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }

    // A life that may work: one bike owned, fuel in the tank, and no stored Derode position.
    static RentalGameState Rider() {
        RentalGameState life;
        life.showroom.maticOwned = 1;
        life.showroom.lastPurchase = 1;
        life.showroom.motorTank = MotorFuelTank{};
        life.showroom.motorTank.Refill(3.0);
        life.money = 5000;
        life.hasDerodePosition = false;
        return life;
    }
    // Seven kilometres with a passenger picked up at the origin, the map long solved.
    static OjolOrder CarriedTrip() {
        OjolOrder trip("Derode", {10.0f, -2.05f}, 7, 1);
        // The map is completed before the pickup, the same order the street goes through.
        trip.CompletePickupMap();
        trip.PickUp({0.0f, -3.0f});
        return trip;
    }
    OjolDriver& StartCarrying(const OjolOrder& trip) {
        RentalGameState life = Rider();
        life.ojolOrder = trip;
        return Start(std::move(life));
    }
    OjolDriver& Start(RentalGameState life) {
        // The save has to be written before the load, which is when the session takes up the life.
        world.SaveLife(std::move(life));
        session = &world.Load("Derode");
        player = world.active().FindFirstObjectOfType<PlayerLocomotion2D>();
        player->SetMotorPosesReady(true);
        world.Run(0.5);
        street = world.active().FindFirstObjectOfType<DerodeScene>();
        // EXPECT and not ASSERT, because ASSERT macros only work in functions that return void.
        EXPECT_NE(street, nullptr);
        EXPECT_NE(street->Driver(), nullptr);
        return *street->Driver();
    }
    RentalGameState& Life() { return session->State(); }
    engine::Vec2 At() const { return player->Body()->position(); }
    void Teleport(engine::Vec2 to) {
        player->Body()->SetPosition(to);
        world.Step();
    }
    // Drives the map's rider node by node to the pin, as the arrow keys would.
    void DriveToPin(OjolPickupMap& map) {
        const OjolRouteMap& route = map.Route();
        const auto& roads = route.Map().roads;
        // Breadth-first search from the rider's node, so the path has the fewest roads. The map
        // also serves as the visited set: emplace fails for a node already reached, and that node
        // is not queued again.
        std::map<int, int> cameFrom{{route.Current(), -1}};
        std::deque<int> queue{route.Current()};
        while (!queue.empty()) {
            const int node = queue.front();
            queue.pop_front();
            for (const auto& road : roads) {
                // A road can be driven both ways; -1 marks the end that does not touch this node.
                for (const int next : {road.a == node ? road.b : -1, road.b == node ? road.a : -1})
                    if (next >= 0 && cameFrom.emplace(next, node).second)
                        queue.push_back(next);
            }
        }
        std::vector<int> path;
        // Walks back from the pin to the start, inserting at the front to get driving order. A pin
        // that cannot be reached makes at() throw instead of looping for ever.
        for (int n = route.Target(); n != route.Current(); n = cameFrom.at(n))
            path.insert(path.begin(), n);
        for (const int next : path) {
            int slot = -1;
            for (int i = 0; i < 4; ++i)
                if (route.Branches()[static_cast<std::size_t>(i)].next == next)
                    slot = i;
            // A failed ASSERT leaves only this helper; the calling test goes on.
            ASSERT_GE(slot, 0) << "no slot toward node " << next;
            map.Choose(slot);
            // The 600 steps are a limit, so a rider who never arrives cannot hang the test.
            for (int i = 0; i < 600 && route.IsDriving(); ++i)
                world.Step();
        }
    }

    SessionWorld world;
    // Built from the world's engine, so it must stay declared after world; it is then also
    // destroyed first.
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    DerodeScene* street = nullptr;
};

TEST_F(OjolDriverTest, WithoutABikeTheJobIsRefusedFirst) {
    RentalGameState life;
    OjolDriver& driver = Start(life);
    EXPECT_EQ(driver.BlockReason(), Rules::NoMotor);
    EXPECT_EQ(driver.FindPassenger(), Rules::NoMotor);
}

TEST_F(OjolDriverTest, AnAcceptedOfferIsSolvedOnTheMapAndWaitsOnTheStreet) {
    OjolDriver& driver = Start(Rider());
    ASSERT_TRUE(player->CanDriveMotor());
    ASSERT_EQ(driver.FindPassenger(), "");
    // A copy, since accepting clears the driver's own offer and the saved order is compared with
    // this one.
    const OjolOrder offer = driver.Offer();
    ASSERT_TRUE(offer.IsActive());
    EXPECT_FALSE(driver.OfferPickupDetails().empty());
    ASSERT_EQ(driver.AcceptOffer(), "");
    EXPECT_FALSE(driver.Offer().IsActive());
    EXPECT_EQ(world.Saved().ojolOrder, offer);
    // Accepted but not solved: nothing on the street yet.
    world.Step();
    EXPECT_FALSE(driver.PlateShown());
    bool phoneClosed = false;
    ASSERT_EQ(driver.OpenPickupMap([&] { phoneClosed = true; }), "");
    EXPECT_TRUE(phoneClosed);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(player->HasInteractionLock());
    // The map is already open, so a second opening is refused.
    EXPECT_EQ(driver.OpenPickupMap({}), Rules::PickupUnavailable);
    OjolPickupMap* map = driver.PickupMap();
    ASSERT_NE(map, nullptr);
    // A refused save keeps the map open at the pin, asking for another tap.
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    // The rider reaches the pin although the time scale is 0, so the map must not depend on scaled
    // time.
    DriveToPin(*map);
    EXPECT_TRUE(map->IsShown());
    EXPECT_EQ(map->StatusText(), OjolRouteMap::ArrivalRefused);
    EXPECT_FALSE(Life().ojolOrder.PickupMapComplete());
    world.files.Heal();
    // He already stands at the pin, so one more try after the disk recovers is enough, with no
    // driving.
    map->TryArrive();
    EXPECT_FALSE(map->IsShown());
    EXPECT_FALSE(driver.MapOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(player->HasInteractionLock());
    EXPECT_TRUE(world.Saved().ojolOrder.PickupMapComplete());
    world.Step();
    EXPECT_TRUE(driver.PlateShown());
    EXPECT_NE(driver.PlateText().find("JEMPUT PENUMPANG\n"), std::string::npos);
}

TEST_F(OjolDriverTest, EscapeClosesOnlyTheMapAndGivesTheClockBack) {
    OjolDriver& driver = Start(Rider());
    ASSERT_EQ(driver.FindPassenger(), "");
    ASSERT_EQ(driver.AcceptOffer(), "");
    // Half speed tells a restored clock from one simply set to 1.
    engine::Time::SetTimeScale(0.5f);
    ASSERT_EQ(driver.OpenPickupMap({}), "");
    engine::Input::Main().InjectKey(engine::Key::Escape, true);
    world.Step();
    engine::Input::Main().InjectKey(engine::Key::Escape, false);
    world.Step();
    EXPECT_FALSE(driver.MapOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(Life().ojolOrder.IsActive());
    // The time scale is static and would otherwise stay with later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(OjolDriverTest, AnAfterMidnightPassengerOfferedAt0559HasGoneAt0600) {
    RentalGameState life = Rider();
    // 1 November 08:00 is second 0: 05:59 is 21 h 59 min later.
    life.gameSeconds = (21.0 * 60.0 + 59.0) * 60.0;
    OjolDriver& driver = Start(life);
    const OjolPickupPassenger* list = driver.Passengers();
    ASSERT_NE(list, nullptr);
    bool found = false;
    // The passenger is not chosen here, so offers are drawn again, at most 200 times, until one is
    // for after midnight only. Asking again simply replaces the offer that was not accepted.
    for (int i = 0; i < 200 && !found; ++i) {
        ASSERT_EQ(driver.FindPassenger(), "");
        found = list->For(driver.Offer().PassengerIndex()).afterMidnightOnly;
    }
    ASSERT_TRUE(found);
    // One minute on, the clock reads exactly 06:00, which is already too late: the end of the
    // hours is exclusive.
    Life().gameSeconds += 60.0;
    EXPECT_EQ(driver.AcceptOffer(), Rules::OfferExpired);
    EXPECT_FALSE(driver.Offer().IsActive());
    EXPECT_FALSE(Life().ojolOrder.IsActive());
}

TEST_F(OjolDriverTest, AFailedAcceptKeepsTheOfferAndTheWallet) {
    OjolDriver& driver = Start(Rider());
    ASSERT_EQ(driver.FindPassenger(), "");
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    EXPECT_EQ(driver.AcceptOffer(), Rules::OrderNotSaved);
    EXPECT_TRUE(driver.Offer().IsActive());
    EXPECT_FALSE(Life().ojolOrder.IsActive());
    world.files.Heal();
    // The kept offer can be accepted as it is, without a new search.
    EXPECT_EQ(driver.AcceptOffer(), "");
}

TEST_F(OjolDriverTest, TheDropOffPaysTheFareOnceAndCancellingPaysNothing) {
    const OjolOrder trip = CarriedTrip();
    OjolDriver& driver = StartCarrying(trip);
    ASSERT_TRUE(player->CanDriveMotor());
    // 650 units short reads as 6,5 km, so 100 street units make a kilometre.
    Teleport({trip.destination.x - 650.0f, -3.0f});
    world.Step();
    EXPECT_EQ(driver.PlateText(), "ANTAR PENUMPANG\nKe kanan  |  6,5 km lagi");
    Teleport({trip.destination.x - 3.0f, -3.0f});
    world.Step();
    EXPECT_EQ(driver.PlateText(), "SAMPAI TUJUAN\nKetuk untuk turunkan penumpang");
    const std::int32_t money = Life().money;
    driver.AdvanceOrder();
    // Seven kilometres pay 14000, which is 2000 a kilometre.
    EXPECT_EQ(Life().money, money + 14000);
    EXPECT_FALSE(Life().ojolOrder.IsActive());
    EXPECT_EQ(driver.DepartingVariant(), 1);
    EXPECT_EQ(driver.Departure(), DepartureReason::Arrival);
    // The order is no longer active, so a second tap must not pay again.
    driver.AdvanceOrder();
    EXPECT_EQ(Life().money, money + 14000);
    EXPECT_FALSE(world.Saved().ojolOrder.IsActive());
    EXPECT_EQ(world.Saved().money, money + 14000);
}

TEST_F(OjolDriverTest, TheArrivalWordsLastThreeSecondsAfterTheDropOffZone) {
    const OjolOrder trip = CarriedTrip();
    OjolDriver& driver = StartCarrying(trip);
    Teleport({trip.destination.x - 5.0f, -3.0f});
    world.Step();
    ASSERT_TRUE(driver.ArrivalSpeechShown());
    // Out of the zone (the street may have moved its world back by now): the words stay for
    // 3 s, then go.
    Teleport({Life().ojolOrder.destination.x - 12.0f, -3.0f});
    // The words are still there after 2.8 s and gone after 3.2 s, on either side of the limit.
    world.Run(2.8);
    EXPECT_TRUE(driver.ArrivalSpeechShown());
    world.Run(0.4);
    EXPECT_FALSE(driver.ArrivalSpeechShown());
    // Twelve units are 0.12 km and show as 0,2, so the tenth is rounded up.
    EXPECT_EQ(driver.PlateText(), "ANTAR PENUMPANG\nKe kanan  |  0,2 km lagi");
}

TEST_F(OjolDriverTest, CancellingWhileCarryingPaysNothing) {
    OjolDriver& driver = StartCarrying(CarriedTrip());
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    EXPECT_EQ(driver.CancelOrder(), Rules::CancelNotSaved);
    EXPECT_TRUE(Life().ojolOrder.IsActive());
    world.files.Heal();
    const std::int32_t money = Life().money;
    EXPECT_EQ(driver.CancelOrder(), "");
    EXPECT_EQ(Life().money, money);
    EXPECT_FALSE(world.Saved().ojolOrder.IsActive());
    // -1 means that no passenger is walking off, unlike after a paid arrival.
    EXPECT_EQ(driver.DepartingVariant(), -1);
}

}  // namespace
}  // namespace kv
