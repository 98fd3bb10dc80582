// The outskirts street of "GamePlay": the life controller places the player where the save
// says (inside the road strip), the camera with him, and stores where he went.
#include "game/scenes/street/OutskirtsStreet.h"

#include <gtest/gtest.h>

#include "engine/base/Json.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/player/effects/PlayerNicknameLabel.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "tests/game/core/session/SessionWorld.h"

namespace kv {
namespace {

using session_test::SessionWorld;

// What a loaded street shows of the player, copied out so the checks need no scene pointers.
struct Placed {
    engine::Vec3 at;
    bool facingLeft;
    float cameraX;
};

// Saves the life, loads the street and reads the result straight away, with no frame stepped here,
// so it is the placing itself that is seen. Facing left is read from the sprite's horizontal flip.
Placed LoadWith(SessionWorld& w, RentalGameState life) {
    w.SaveLife(std::move(life));
    w.Load("GamePlay");
    engine::GameObject* player = w.Find(OutskirtsStreet::PlayerObject);
    EXPECT_NE(player, nullptr);
    const auto* camera = engine::WorldCamera::Main();
    EXPECT_NE(camera, nullptr);
    return {player->transform().position(), player->GetComponent<engine::SpriteRenderer>()->flipX(),
            camera->transform().position().x};
}

// The cigarette's points on the player's sheet: a point of the wrong shape is left out and
// counted (for one warning), the good ones around it still read, nothing throws.
TEST(OutskirtsStreetTest, CigarettePointsOfTheWrongShapeAreLeftOutAndCounted) {
    // Each sheet gives the number of points that are read and the number of faults counted as
    // skipped.
    struct Case {
        const char* what;
        const char* json;
        std::size_t marks;
        int skipped;
    };
    // Two kinds of fault differ. A point of the wrong shape is lost and counted, while a bad
    // density is counted but its point is still kept, hence 1 and 1. Entries without a usable
    // name, and a sheet that is no object, are passed over without being counted.
    const Case cases[] = {
        {"whole", R"({"pixelsPerUnit": 10, "sprites": [{"name": "player/idle", "mouth": [10, 20]},
            {"name": "player/smoke_0", "tip": [5, 5]}, {"name": "house"}]})",
         2, 0},
        {"mouth null", R"({"sprites": [{"name": "player/walk_1", "mouth": null},
            {"name": "player/idle", "mouth": [1, 2]}]})",
         1, 1},
        {"tip a text", R"({"sprites": [{"name": "player/smoke_0", "tip": "hand"}]})", 0, 1},
        {"point of three", R"({"sprites": [{"name": "player/idle", "mouth": [1, 2, 3]}]})", 0, 1},
        {"density a list", R"({"pixelsPerUnit": [100], "sprites": [{"name": "player/idle",
            "mouth": [10, 20]}]})",
         1, 1},
        {"density zero", R"({"pixelsPerUnit": 0, "sprites": [{"name": "player/idle",
            "mouth": [10, 20]}]})",
         1, 1},
        {"sprites an object", R"({"sprites": {"player/idle": [1, 2]}})", 0, 1},
        {"entries not objects", R"({"sprites": [7, null, "player/idle"]})", 0, 0},
        {"name a number", R"({"sprites": [{"name": 3, "mouth": [1, 2]}]})", 0, 0},
        {"not an object", "[1, 2]", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the macro, so the result can still be read after the no-throw check.
        OutskirtsStreet::CigaretteMarks marks;
        EXPECT_NO_THROW(marks = OutskirtsStreet::ReadCigaretteMarks(engine::Json::parse(c.json)));
        EXPECT_EQ(marks.marks.size(), c.marks);
        EXPECT_EQ(marks.skipped, c.skipped);
    }
    const auto whole = OutskirtsStreet::ReadCigaretteMarks(engine::Json::parse(cases[0].json));
    ASSERT_EQ(whole.marks.size(), 2u);
    EXPECT_FALSE(whole.marks[0].inHand);
    // The mouth's y of 20 pixels at 10 pixels a unit is 2 units. A "mouth" point gives a mark that
    // is not in the hand, a "tip" point one that is.
    EXPECT_NEAR(whole.marks[0].point.y, 2.0f, 1e-6f);
    EXPECT_TRUE(whole.marks[1].inHand);
}

TEST(OutskirtsStreetTest, TheSavedPlaceIsTakenInsideTheRoadStripWithTheCamera) {
    // The camera's centre stays half a view, 8 units, inside the scenery: from -15 + 8 = -7 to 75
    // - 8 = 67. The player is held to his own limits, so a saved x of -40 becomes -14.4 while the
    // camera stops at -7. His y is kept between -3.85 and -2.15.
    struct Case {
        const char* what;
        float x, y;
        bool left;
        engine::Vec2 expected;
        float cameraX;
    };
    // The view is 16 units wide; the scenery runs from -15 to 75.
    for (const Case c :
         {Case{"inside", 30.0f, -3.0f, true, {30.0f, -3.0f}, 30.0f},
          Case{"beyond the far kerb", 30.0f, -1.0f, false, {30.0f, -2.15f}, 30.0f},
          Case{"past the street's end", -40.0f, -5.0f, false, {-14.4f, -3.85f}, -7.0f},
          Case{"by the last house", 74.0f, -2.5f, true, {74.0f, -2.5f}, 67.0f}}) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so no save or scene carries over from the one before.
        SessionWorld w;
        RentalGameState life;
        // Without this flag the saved coordinates do not count and he starts at StartSpot, as the
        // next test shows.
        life.hasPlayerPosition = true;
        life.playerX = c.x;
        life.playerY = c.y;
        life.facingLeft = c.left;
        const Placed p = LoadWith(w, life);
        EXPECT_NEAR(p.at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.at.y, c.expected.y, 1e-4f);
        EXPECT_EQ(p.facingLeft, c.left);
        EXPECT_NEAR(p.cameraX, c.cameraX, 1e-3f);
        // The body keeps a position of its own beside the transform, so both must have been moved.
        const auto* body =
            w.Find(OutskirtsStreet::PlayerObject)->GetComponent<engine::Rigidbody2D>();
        EXPECT_NEAR(body->position().x, c.expected.x, 1e-4f);
    }
}

TEST(OutskirtsStreetTest, WithoutASavedPlaceHeStandsAtTheRentedRooms) {
    SessionWorld w;
    // A default life has no saved position, which is what a new game looks like to the street.
    const Placed p = LoadWith(w, RentalGameState());
    EXPECT_NEAR(p.at.x, OutskirtsStreet::StartSpot.x, 1e-4f);
    EXPECT_NEAR(p.at.y, OutskirtsStreet::StartSpot.y, 1e-4f);
    EXPECT_FALSE(p.facingLeft);
}

TEST(OutskirtsStreetTest, ASaveStoresWhereHeWalkedAndWhichWayHeFaces) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    engine::GameObject* player = w.Find(OutskirtsStreet::PlayerObject);
    // Body and transform are set to the same spot, so the save finds one answer whichever it
    // reads.
    player->GetComponent<engine::Rigidbody2D>()->SetPosition({12.5f, -3.1f});
    player->transform().SetPosition({12.5f, -3.1f, 0});
    player->GetComponent<engine::SpriteRenderer>()->SetFlipX(true);
    ASSERT_TRUE(s.TrySave());
    const RentalGameState saved = w.Saved();
    EXPECT_TRUE(saved.hasPlayerPosition);
    EXPECT_FLOAT_EQ(saved.playerX, 12.5f);
    EXPECT_FLOAT_EQ(saved.playerY, -3.1f);
    EXPECT_TRUE(saved.facingLeft);
}

TEST(OutskirtsStreetTest, TheNicknameFloatsOverThePlayerOnTheHudCanvas) {
    SessionWorld w;
    LifeGameSession& s = w.Load("GamePlay");
    engine::GameObject* label = w.Find("Gameplay HUD/Player Overhead Nickname");
    ASSERT_NE(label, nullptr);
    // The same component, not just an equal one: the session must hold the label that is on the
    // canvas.
    EXPECT_EQ(label->GetComponent<PlayerNicknameLabel>(), s.NicknameLabel());
    w.Step();
    EXPECT_EQ(label->GetComponent<engine::Text>()->text, "Udin");
    EXPECT_TRUE(label->GetComponent<engine::Text>()->enabled());
}

}  // namespace
}  // namespace kv
