/*
 * Tests the inside of the rental room: which station the player can use where he stands, what the
 * action button or F does there, and how unpaid rent leads to warnings, the landlady's son or
 * eviction. The TEST cases call static functions with plain numbers, while the TEST_F cases build
 * a small scene in code, place the player with StandAt and press keys. Load has to come first,
 * since it writes the save, loads the scene and fills the pointers that the other helpers use.
 */
#include "game/room/interior/KontrakanInterior.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/OjekTravelUI.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/room/interior/RoomSocket.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using test::OpenRoom;
using Station = KontrakanInterior::Station;
using Candidate = KontrakanInterior::Candidate;

TEST(KontrakanInteriorChoice, NearestStationInReachWinsAndTiesGoToTheLaterOne) {
    // Bed and door are 2 apart, so at x = -1 both are 1 away and the tie shows. At x = -1.2 the
    // door wins with 0.8 against 1.2.
    const Candidate bed{Station::Bed, {0, 0}};
    const Candidate door{Station::Door, {-2, 0}};
    struct Case {
        const char* what;
        engine::Vec2 body;
        bool found;
        Station station;
        engine::Vec2 point;
    };
    // The limit of reach lies between 1.3 and 1.4. On a miss the door and its point are still
    // written out, even at x = 1.4 where the bed is nearer, so a caller must go by the returned
    // bool.
    const Case cases[] = {
        {"standing on the bed", {0.2f, 0.1f}, true, Station::Bed, bed.point},
        {"nearer the door, both in reach", {-1.2f, 0}, true, Station::Door, door.point},
        {"halfway: the later station", {-1, 0}, true, Station::Door, door.point},
        {"just inside the reach", {1.3f, 0}, true, Station::Bed, bed.point},
        {"just outside the reach", {1.4f, 0}, false, Station::Door, door.point},
        {"above the bed, out of reach", {0, 1.5f}, false, Station::Door, door.point},
    };
    const Candidate both[] = {bed, door};
    for (const Case& c : cases) {
        // Neither value is what a miss should leave behind, which shows that Nearest writes both
        // outputs even then.
        Station station = Station::Bed;
        engine::Vec2 point{99, 99};
        EXPECT_EQ(KontrakanInterior::Nearest(c.body, both, station, point), c.found) << c.what;
        EXPECT_EQ(station, c.station) << c.what;
        EXPECT_FLOAT_EQ(point.x, c.point.x) << c.what;
        EXPECT_FLOAT_EQ(point.y, c.point.y) << c.what;
    }
}

TEST(KontrakanInteriorChoice, CaptionsAndParkingLayout) {
    EXPECT_EQ(KontrakanInterior::Caption(Station::Bed), "Tidur");
    EXPECT_EQ(KontrakanInterior::Caption(Station::Stove), "Masak");
    EXPECT_EQ(KontrakanInterior::Caption(Station::Socket), "Cas HP");
    EXPECT_EQ(KontrakanInterior::Caption(Station::Door), "Keluar");

    struct Case {
        int count;
        float spacing;
        float firstX;
    };
    // One bike to the right of the mattress; two either side of it, 5.4 apart (under the
    // foreground's 12.4 / 2); three squeezed by the foreground.
    for (const Case& c :
         {Case{1, 5.4f, 2.3f}, Case{2, 5.4f, -2.7f}, Case{3, 12.4f / 3, -12.4f / 3}}) {
        // Spacing is 12.4 divided by the count, but at most 5.4: 12.4 for one and 6.2 for two are
        // cut to 5.4, while three get about 4.13. Two and three bikes are centred on 0, so firstX
        // is -2.7 and about -4.13; a single bike goes to 2.3 instead.
        const KontrakanInterior::ParkingLayout layout = KontrakanInterior::Parking(c.count);
        EXPECT_FLOAT_EQ(layout.slot, 2.7f) << c.count;
        EXPECT_FLOAT_EQ(layout.spacing, c.spacing) << c.count;
        EXPECT_FLOAT_EQ(layout.firstX, c.firstX) << c.count;
    }
}

// A bare room: the bed at the origin, the door 3 units to its left, the sleep popup on the life
// controller and the action button on a canvas.
class KontrakanInteriorTest : public ::testing::Test {
protected:
    // The arrival kept by OjekTravelUI is not tied to a fixture, so it is cleared before and
    // after; a trip out of the room in one test must not reach the next.
    void SetUp() override { OjekTravelUI::ResetArrival(); }
    void TearDown() override {
        // Input::Main() is shared as well: a key left down when a test stops early would still be
        // held in the next one.
        engine::Input::Main().InjectReleaseAll();
        world.Run(1.0);
        OjekTravelUI::ResetArrival();
    }

    void Load(RentalGameState life) {
        world.Register(KontrakanInterior::SceneName, [](engine::Scene&) {
            engine::GameObject& sessionObject = engine::GameObject::Create("Life Session");
            sessionObject.AddComponent<LifeGameSession>();
            PlayerSleepUI::Install(sessionObject);
            RentalDialogueUI::Install(engine::GameObject::Create("Rental Dialogue"));
            engine::GameObject& cam = engine::GameObject::Create("Camera");
            cam.transform().SetPosition({0, 0, -10});
            cam.AddComponent<engine::WorldCamera>().isMain = true;
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.AddComponent<engine::Rigidbody2D>();
            player.AddComponent<engine::SpriteRenderer>();
            player.AddComponent<PlayerLocomotion2D>().keepInsidePreviewCamera = false;

            engine::GameObject& controller = engine::GameObject::Create("Room");
            auto& room = controller.AddComponent<KontrakanInterior>();
            // The spots passed to StandAt rely on these positions: bed at 0, 0, door at -3, 0,
            // stove at 2, 0 and socket at 0, 2.5. Moving one changes which stations are in reach.
            engine::GameObject& bed = engine::GameObject::Create("Bed", &controller);
            engine::GameObject& door = engine::GameObject::Create("Door", &controller);
            door.transform().SetPosition({-3, 0, 0});
            engine::GameObject& stove = engine::GameObject::Create("Stove", &controller);
            stove.transform().SetPosition({2, 0, 0});
            engine::GameObject& socket = engine::GameObject::Create("Socket", &controller);
            socket.transform().SetPosition({0, 2.5f, 0});
            room.stove = &stove;
            room.socket = &socket;
            engine::TexturePtr texture;
            const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
            engine::RectTransform& safe = MenuWindowKit::Screen("Room UI", 15);
            engine::Button& action =
                MenuWindowKit::TextButton("Action", safe, "", {0, 0}, {200, 76}, corners, {});
            engine::Text& notice =
                MenuWindowKit::Label("Notice", safe, "", 30, {}, {0, 300}, {700, 80});
            room.bed = &bed;
            room.door = &door;
            room.action = action.gameObject().GetComponent<engine::RectTransform>();
            room.actionLabel = action.gameObject().FindChild("Label")->GetComponent<engine::Text>();
            room.notice = &notice;
        });
        // The life is saved before the scene loads, so the session starts from it. The pointers
        // below are looked up after that, as they belong to the loaded scene and are not owned
        // here.
        world.SaveLife(std::move(life));
        session = &world.Load(KontrakanInterior::SceneName);
        world.Step();
        room = world.Find("Room")->GetComponent<KontrakanInterior>();
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        sleep = world.Find("Life Session")->GetComponent<PlayerSleepUI>();
    }

    // Moves the physics body and the transform together so the two agree, then runs one frame for
    // the room to choose its station again.
    void StandAt(engine::Vec2 at) {
        player->Body()->SetPosition(at);
        player->transform().SetPosition({at.x, at.y, 0});
        world.Step();
    }
    // The step between down and up lets a frame see the key pressed; the step after the release
    // lets the next Press count as a new one.
    void Press(engine::Key key) {
        engine::Input::Main().InjectKey(key, true);
        world.Step();
        engine::Input::Main().InjectKey(key, false);
        world.Step();
    }
    session_test::SessionWorld world;
    // Has to follow world: members are built in this order and destroyed in reverse, and the UI
    // system is made from world's engine.
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    KontrakanInterior* room = nullptr;
    PlayerLocomotion2D* player = nullptr;
    PlayerSleepUI* sleep = nullptr;
};

TEST_F(KontrakanInteriorTest, TheBedOpensTheShelteredSleepAndTheButtonStepsAside) {
    Load(OpenRoom());
    StandAt({0.5f, 0});
    ASSERT_TRUE(room->ActionShown());
    EXPECT_EQ(room->ActionCaption(), "Tidur");
    // The room camera keeps the room's 12.8 units across a 16:9 screen.
    const engine::WorldCamera* camera = world.Find("Camera")->GetComponent<engine::WorldCamera>();
    // orthographicSize is half the visible height: at 16:9 it comes to 3.6, and 3.6 * 16 / 9 * 2 =
    // 12.8.
    EXPECT_NEAR(camera->orthographicSize * camera->aspect() * 2, 12.8f, 0.01f);

    world.Find("Room UI/Safe Area/Action")->GetComponent<engine::Button>()->Press();
    ASSERT_TRUE(sleep->IsOpen());
    EXPECT_TRUE(sleep->Sheltered());
    world.Step();
    EXPECT_FALSE(room->ActionShown());  // nothing to tap behind the popup
    sleep->Close();
    world.Step();
    EXPECT_TRUE(room->ActionShown());

    // F does the same as the tap.
    Press(engine::Key::F);
    EXPECT_TRUE(sleep->IsOpen());
    EXPECT_TRUE(sleep->Sheltered());
}

TEST_F(KontrakanInteriorTest, ALockedRoomOffersOnlyTheWayOut) {
    RentalGameState locked = OpenRoom();
    locked.phase = RentalPhase::WaitingPayment;
    locked.debt = locked.requiredPayment = 800'000;
    locked.deadline = test::Day;
    Load(locked);
    ASSERT_FALSE(session->State().DoorOpen());
    // Found inside with the rent due, he is warned first; closing the warning counts as staying.
    RentalDialogueUI* talk = RentalDialogueUI::FindInScene(&world.active());
    ASSERT_TRUE(talk->IsOpen());
    talk->Close();
    world.Step();
    EXPECT_EQ(room->EvictionStep(), RoomEviction::Step::SecondWarning);
    // He stands right on the bed, which an open room would offer; here neither the button nor F
    // reacts.
    StandAt({0, 0});
    EXPECT_FALSE(room->ActionShown());
    Press(engine::Key::F);
    EXPECT_FALSE(sleep->IsOpen());

    StandAt({-2.5f, 0});
    ASSERT_TRUE(room->ActionShown());
    EXPECT_EQ(room->ActionCaption(), "Keluar");
}

TEST_F(KontrakanInteriorTest, NothingInReachHidesTheButtonAndARefusedExitSaysSo) {
    Load(OpenRoom());
    StandAt({-1.5f, 0});  // between the two, out of reach of both
    EXPECT_FALSE(room->ActionShown());
    Press(engine::Key::F);
    EXPECT_FALSE(sleep->IsOpen());

    // A way out that cannot be saved first is refused, and he stays.
    StandAt({-3, 0});
    ASSERT_EQ(room->ActionCaption(), "Keluar");
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    Press(engine::Key::F);
    EXPECT_EQ(room->Notice(), KontrakanInterior::LeaveFailed);
    EXPECT_FALSE(TravelLoadingPanel::IsBusy());
    world.Run(4.1);
    EXPECT_EQ(room->Notice(), "");
    EXPECT_EQ(world.active().name(), KontrakanInterior::SceneName);

    world.files.Heal();
    Press(engine::Key::F);
    // Loading spreads over several frames. The 10 s limit keeps a stuck load from hanging the
    // test, and the check of the scene name then fails.
    for (double t = 0; TravelLoadingPanel::IsBusy() && t < 10.0; t += session_test::Frame)
        world.Step();
    EXPECT_EQ(world.active().name(), "GamePlay");
}

TEST_F(KontrakanInteriorTest, BetweenBedAndStoveTheStoveWinsAndALockedRoomKeepsOnlyTheDoor) {
    Load(OpenRoom());
    // 1 away from both bed and stove, so the tie goes to the later candidate.
    StandAt({1, 0});
    ASSERT_TRUE(room->ActionShown());
    EXPECT_EQ(room->ActionCaption(), "Masak");
    // 1.1 from the socket and 1.4 from the bed, which is just out of reach.
    StandAt({0, 1.4f});
    EXPECT_EQ(room->ActionCaption(), "Cas HP");
    // No phone yet: the socket says so and nothing is saved.
    const int writes = world.Writes();
    Press(engine::Key::F);
    EXPECT_EQ(room->Notice(), "Kamu belum punya HP.");
    EXPECT_EQ(world.Writes(), writes);
}

TEST_F(KontrakanInteriorTest, ABeatenSonSaysGoodbyeWalksOutAndTheRoomStaysHis) {
    RentalGameState due = OpenRoom();
    due.phase = RentalPhase::WaitingPayment;
    due.debt = due.requiredPayment = 800'000;
    due.deadline = test::Day;
    Load(due);
    RentalDialogueUI* talk = RentalDialogueUI::FindInScene(&world.active());
    // Both warnings answered by staying, five game minutes apart.
    for (int warning = 0; warning < 2; ++warning) {
        ASSERT_TRUE(talk->IsOpen()) << warning;
        // The first step takes in the closed talk; then the clock jumps by the full delay, so that
        // the next step brings the following stage: the second warning, then the son.
        talk->Close();
        world.Step();
        session->State().gameSeconds += RoomEviction::WarningDelay;
        world.Step();
    }
    ASSERT_EQ(room->EvictionStep(), RoomEviction::Step::Son);
    ASSERT_NE(room->Son(), nullptr);
    EXPECT_EQ(talk->SpeakerText(), "ANAK BU RATNA");
    // No duel engine in the room yet: "Ajak ribut" is refused and asked again later.
    talk->FinishAnimations();
    talk->Choose(1);
    EXPECT_EQ(room->Notice(), KontrakanInterior::DuelRefused);
    EXPECT_EQ(room->EvictionStep(), RoomEviction::Step::Son);

    // The duel engine reports the son beaten.
    room->ResolveSonDuel(true);
    // Beating the son opens the door although no payment was made, and leaves a police report
    // pending.
    EXPECT_TRUE(session->State().DoorOpen());
    EXPECT_TRUE(session->State().policeRentalReportPending);
    world.Step();
    ASSERT_TRUE(talk->IsOpen());
    talk->FinishAnimations();
    EXPECT_EQ(talk->DialogueText(), KontrakanInterior::SonWonFarewell);
    talk->Next();
    // Four seconds cover his walk out; the player stays in the room's scene.
    world.Run(4.0);
    EXPECT_EQ(room->EvictionStep(), RoomEviction::Step::Resolved);
    EXPECT_EQ(room->Son(), nullptr) << "gone through the door";
    EXPECT_EQ(world.active().name(), KontrakanInterior::SceneName);
}

TEST_F(KontrakanInteriorTest, EvictedByForceHeLeavesAFreshKitchenAndHisBikesOutside) {
    RentalGameState due = OpenRoom();
    due.phase = RentalPhase::WaitingPayment;
    due.debt = due.requiredPayment = 800'000;
    due.deadline = test::Day;
    test::GiveStoredBike(due);
    due.kitchen.gasPercent = 40;
    due.kitchen.ingredients = {0, 600, 0, 0, 0};
    due.kitchen.regulatorMisaligned = true;
    Load(due);
    ASSERT_EQ(session->State().showroom.StoredMotorCount(), 1);
    room->EvictPlayer();
    const RentalGameState& s = session->State();
    EXPECT_EQ(room->EvictionStep(), RoomEviction::Step::Resolved);
    EXPECT_EQ(s.phase, RentalPhase::Evicted);
    // Equal to a newly built kitchen, so gas, ingredients and regulator are all back at their
    // defaults.
    EXPECT_EQ(s.kitchen, KontrakanKitchen{});
    EXPECT_EQ(s.showroom.StoredMotorCount(), 0);
    // The bike is not lost: it moves from storage to the roadside list.
    EXPECT_EQ(s.showroom.roadsideMotors.size(), 1u);
}

TEST(KontrakanInteriorSon, HeStandsAtTheDoorOrBesideAPlayerStandingByIt) {
    const engine::Vec2 door{-3, -3};
    struct Case {
        float playerX;
        float centre;
        float x;
    };
    // With the player 1.21 from the door the son gets the door itself; at 1.0 or less he goes 1.6
    // to the player's side, towards the centre: -2.0 + 1.6 = -0.4 with the centre to the right,
    // -4.0 - 1.6 = -5.6 with it to the left. If the player stands on the centre, the right side is
    // taken: -3.0 + 1.6 = -1.4.
    for (const Case& c : {Case{0, 0, -3}, Case{-1.79f, 0, -3}, Case{-2.0f, 0, -0.4f},
                          Case{-4.0f, -8, -5.6f}, Case{-3.0f, -3, -1.4f}}) {
        const engine::Vec2 at = KontrakanInterior::SonSpawn(door, c.playerX, c.centre);
        EXPECT_FLOAT_EQ(at.x, c.x) << c.playerX;
        EXPECT_FLOAT_EQ(at.y, door.y) << c.playerX;
    }
}

TEST_F(KontrakanInteriorTest, TheSocketKeepsHisPhoneOnlyWhenThePlugIsSaved) {
    RentalGameState life = OpenRoom();
    test::GivePhone(life, 4);
    life.phoneBattery.ram = 4;
    life.phoneBattery.level = 0.42;
    Load(life);
    StandAt({0, 2.5f});
    ASSERT_EQ(room->ActionCaption(), "Cas HP");
    const std::int32_t money = session->State().money;
    world.files.FailAlways(engine::FileOp::ReplaceAtomic);
    Press(engine::Key::F);
    EXPECT_EQ(room->Notice(), RoomSocket::SaveFailed);
    // The plug is undone as a whole: the phone is not at the socket, does not charge and has cost
    // nothing, and the action is still on offer.
    EXPECT_FALSE(RoomSocket::PhoneAtSocket(session->State().phoneBattery));
    EXPECT_FALSE(session->State().phoneBattery.IsCharging());
    EXPECT_EQ(session->State().money, money);
    EXPECT_EQ(room->ActionCaption(), "Cas HP");

    world.files.Heal();
    Press(engine::Key::F);
    EXPECT_EQ(room->Notice(), RoomSocket::Charging);
    // Read from the save, as the phone may stay at the socket only once that is written.
    EXPECT_TRUE(RoomSocket::PhoneAtSocket(world.Saved().phoneBattery));
}

}  // namespace
}  // namespace kv
