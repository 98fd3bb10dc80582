/*
 * Checks how the player meets the keepers of places: which point is picked, when the marker shows,
 * what opens and what closes it again. On a world step the dispatcher picks the nearest point in
 * range. Opening then goes to the window registered for that place if there is one, or else to the
 * generic dialog with the point's own texts. An open dialog hides the marker and locks the player.
 * A window in the middle of something can refuse to close unless it is forced.
 */
#include "game/player/places/LocationInteraction2D.h"

#include <gtest/gtest.h>

#include "game/player/places/LocationBusinessHours.h"
#include "tests/game/player/places/PlaceStreet.h"

namespace kv {
namespace {

using engine::Key;
using places_test::FakeWindow;
using places_test::PlaceStreet;

TEST(LocationRange, EllipseAndCircle) {
    struct Case {
        engine::Vec2 player;
        float radius, vertical;
        bool inside;
    };
    const Case cases[] = {
        {{2.1f, 0.0f}, 2.1f, 0.65f, true},   // the end of the long axis
        {{0.0f, 0.65f}, 2.1f, 0.65f, true},  // the end of the short axis
        {{0.0f, 0.7f}, 2.1f, 0.65f, false},  // just above the ellipse
        {{1.5f, 0.5f}, 2.1f, 0.65f, false},  // inside the box, outside the ellipse
        {{0.0f, 2.0f}, 2.1f, 0.0f, true},    // no vertical radius: a circle of 2.1
        {{1.5f, 1.5f}, 2.1f, -1.0f, false},  // 1.5·√2 > 2.1
        {{1.4f, 1.4f}, 2.1f, 0.0f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocationPoint2D::WithinEllipse(c.player, {0, 0}, c.radius, c.vertical), c.inside)
            << c.player.x << "," << c.player.y << " r=" << c.radius << " v=" << c.vertical;
    }
}

TEST_F(PlaceStreet, MarkerNamesTheNearestKeeperAndTiesKeepTheFirstCollected) {
    Load({{"Warteg", "Bu Sari", -1.0f},
          {"WarungKelontong", "Pak Dedi", 1.0f},
          {"KonterHP", "", 3.0f}});
    world.Step();
    ASSERT_TRUE(dispatcher->MarkerVisible());
    EXPECT_EQ(dispatcher->Current(), Point("Warteg"));  // equal distances: first one wins
    EXPECT_EQ(world.Find("Hud/Marker/Label")->GetComponent<engine::Text>()->text,
              "Bicara: Bu Sari");

    // At 0.2 the distances are 1.2 and 0.8, so the tie is gone and the second place takes over.
    MovePlayer(0.2f);
    world.Step();
    EXPECT_EQ(dispatcher->Current(), Point("WarungKelontong"));
    EXPECT_EQ(world.Find("Hud/Marker/Label")->GetComponent<engine::Text>()->text,
              "Bicara: Pak Dedi");

    MovePlayer(3.0f);  // a keeper without a name: the place's name alone
    world.Step();
    EXPECT_EQ(world.Find("Hud/Marker/Label")->GetComponent<engine::Text>()->text,
              "Tempat KonterHP");

    MovePlayer(6.0f);
    world.Step();
    EXPECT_FALSE(dispatcher->MarkerVisible());
    EXPECT_FALSE(world.Find("Hud/Marker")->activeSelf());
}

TEST_F(PlaceStreet, EOpensOnlyWhileTheMarkerShows) {
    // The anchor lies far above the camera's view: selected, but no marker.
    Load({{"Warteg", "Bu Sari", 0.0f, 40.0f}});
    world.Step();
    EXPECT_EQ(dispatcher->Current(), Point("Warteg"));
    EXPECT_FALSE(dispatcher->MarkerVisible());
    Press(Key::E);
    EXPECT_FALSE(dispatcher->DialogOpen());

    // Bringing the anchor down into view is the only change made, so it alone brings the marker up
    // and lets the key work.
    world.Find("Warteg/Anchor")->transform().SetPosition({0, 1.5f, 0});
    world.Step();
    ASSERT_TRUE(dispatcher->MarkerVisible());
    Press(Key::E);
    EXPECT_TRUE(dispatcher->GenericDialogOpen());
    EXPECT_EQ(dispatcher->Opened(), Point("Warteg"));
    EXPECT_FALSE(dispatcher->MarkerVisible());
    EXPECT_TRUE(player->HasInteractionLock());
    EXPECT_FALSE(dispatcher->ControlsShown());
}

TEST_F(PlaceStreet, TheTableFallsThroughToTheGenericDialog) {
    Load({{"Warteg", "Bu Sari", 0.0f},
          {"Kontrakan", "Bu Ratna", 20.0f},
          {"KonterHP", "Mas Rian", 40.0f}});
    FakeWindow& eatery = AddWindow(PlaceWindowRow::Eatery, "Warteg");
    FakeWindow& phone = AddWindow(PlaceWindowRow::PhoneShop, "KonterHP");
    world.Step();

    dispatcher->OpenCurrent();
    EXPECT_EQ(eatery.opens, 1);
    EXPECT_EQ(dispatcher->OpenWindow(), &eatery);
    EXPECT_FALSE(dispatcher->GenericDialogOpen());
    eatery.close();  // the window's own close button
    EXPECT_FALSE(dispatcher->DialogOpen());
    EXPECT_FALSE(player->HasInteractionLock());

    // The room door without its conversation panel answers with the point's own texts.
    MovePlayer(20.0f);
    world.Step();
    dispatcher->OpenCurrent();
    EXPECT_TRUE(dispatcher->GenericDialogOpen());
    EXPECT_EQ(Text("Title"), "Tempat Kontrakan");
    EXPECT_EQ(Text("Keeper"), "Bu Ratna");
    EXPECT_EQ(Text("Body"), "Halo, mampir dulu.");
    EXPECT_EQ(Text("Services"), "Layanan: makan");
    dispatcher->Close();

    // A window that has gone from the scene is passed over.
    engine::Destroy(&phone);
    // The step lets the destruction take effect before the dispatcher looks for the window again.
    world.Step();
    MovePlayer(40.0f);
    world.Step();
    dispatcher->OpenCurrent();
    EXPECT_TRUE(dispatcher->GenericDialogOpen());
    EXPECT_EQ(dispatcher->OpenWindow(), nullptr);
    EXPECT_EQ(Text("Keeper"), "Mas Rian");
}

TEST_F(PlaceStreet, EscapeAndWalkingAwayCloseAnOrdinaryWindowButNotAMealInProgress) {
    Load({{"Warteg", "Bu Sari", 0.0f}});
    FakeWindow& eatery = AddWindow(PlaceWindowRow::Eatery, "Warteg");
    world.Step();
    for (bool eating : {false, true}) {
        SCOPED_TRACE(eating ? "eating" : "browsing");
        MovePlayer(0.0f);
        world.Step();
        dispatcher->OpenCurrent();
        ASSERT_TRUE(eatery.shown);
        // While blocks is set, neither Escape nor standing 5 units away closes the window.
        // Distance is looked at again on later steps, so the first step after the meal shuts it
        // without another key press or move.
        eatery.blocks = eating;
        Press(Key::Escape);
        EXPECT_EQ(eatery.shown, eating);
        MovePlayer(5.0f);
        world.Step();
        EXPECT_EQ(eatery.shown, eating);
        eatery.blocks = false;
        world.Step();  // the meal is over and he is away: it closes
        EXPECT_FALSE(eatery.shown);
    }
}

// A keeper who is switched off takes the window with him, and his return brings the marker back.
// The player's death goes further: it shuts even a window that blocks, and no marker is offered
// afterwards.
TEST_F(PlaceStreet, TheKeeperLeavingClosesTheWindowAndDeathForcesAMealShut) {
    Load({{"Warteg", "Bu Sari", 0.0f}});
    FakeWindow& eatery = AddWindow(PlaceWindowRow::Eatery, "Warteg");
    world.Step();
    dispatcher->OpenCurrent();
    world.Find("Warteg/Keeper")->SetActive(false);
    world.Step();
    EXPECT_FALSE(eatery.shown);
    world.Find("Warteg/Keeper")->SetActive(true);
    world.Step();
    EXPECT_TRUE(dispatcher->MarkerVisible());

    dispatcher->OpenCurrent();
    eatery.blocks = true;
    session->State().vitals.hp = 0;
    world.Step();
    EXPECT_FALSE(eatery.shown);
    EXPECT_FALSE(dispatcher->MarkerVisible());
}

TEST_F(PlaceStreet, TheBathingPanelRefusesAnOrdinaryCloseWhileItAnimates) {
    Load({{"TempatMandi", "Pak Ujang", 0.0f}});
    FakeWindow& bath = AddWindow(PlaceWindowRow::Bath, "");
    world.Step();
    dispatcher->OpenCurrent();
    ASSERT_TRUE(bath.shown);
    // While busy is set an ordinary Close changes nothing; passing true forces the panel shut and
    // frees the player from his lock.
    bath.busy = true;
    dispatcher->Close();
    EXPECT_TRUE(bath.shown);
    dispatcher->Close(true);
    EXPECT_FALSE(bath.shown);
    EXPECT_FALSE(player->HasInteractionLock());
}

TEST_F(PlaceStreet, AnOpenPlaceStopsTheLifeClock) {
    Load({{"Warteg", "Bu Sari", 0.0f}});
    world.Step();
    const double before = session->State().gameSeconds;
    dispatcher->OpenCurrent();
    ASSERT_TRUE(dispatcher->DialogOpen());
    world.Run(1.0);
    // The comparison is exact because the clock must not move at all while the dialog is open.
    // After closing, one second of play adds more than 20 game seconds.
    EXPECT_EQ(session->State().gameSeconds, before);
    dispatcher->Close();
    world.Run(1.0);
    EXPECT_GT(session->State().gameSeconds, before + 20.0);
}

TEST_F(PlaceStreet, ClosingTimeShutsAWindowEvenMidMeal) {
    RentalGameState life;
    life.gameSeconds = MinuteSeconds(21, 29) + 30.0;  // 21:29:30
    Load({{"Warteg", "Bu Sari", 0.0f}}, life);
    auto& hours = world.Find("Warteg")->AddComponent<LocationBusinessHours>();
    // The keeper is listed here so that closing time switches him off together with the place.
    hours.Configure(Point("Warteg"), false, nullptr, nullptr, {world.Find("Warteg/Keeper")});
    FakeWindow& eatery = AddWindow(PlaceWindowRow::Eatery, "Warteg");
    world.Step();
    dispatcher->OpenCurrent();
    ASSERT_TRUE(eatery.shown);
    // Blocking holds off Escape and walking away, but not closing time: 60 seconds on from
    // 21:29:30 is 21:30:30, past the 21:30 limit.
    eatery.blocks = true;
    // The open window holds the clock; another window (a night's sleep) moves it on.
    session->State().gameSeconds += 60.0;
    world.Step();
    EXPECT_FALSE(eatery.shown);
    EXPECT_FALSE(world.Find("Warteg/Keeper")->activeSelf());
    EXPECT_FALSE(Point("Warteg")->IsOpen());
    EXPECT_FALSE(dispatcher->MarkerVisible());
}

}  // namespace
}  // namespace kv
