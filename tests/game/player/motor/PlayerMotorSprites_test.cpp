/*
 * Loads the real side file of the motorbike pictures but feeds it stand-alone sprites of the right
 * sizes, so the numbers are tested without any texture. LoadOurSet passes the parsed JSON and
 * FakeLoad to FromJson, and the tests read the resulting poses per model. One test compares them
 * with the push layout's pixel tables, since both describe the same bikes; the others cover
 * unknown models and absent pictures.
 */
#include "game/player/motor/PlayerMotorSprites.h"
#include "engine/base/Json.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/resources/Resources.h"
#include "game/player/motor/PlayerMotorPushVisual.h"

namespace kv {
namespace {

using engine::Vec2;

// The sizes our bike pictures are drawn at (centred, at the loaders' default density).
const std::map<std::string, Vec2> kDrawnSizes = {
    {"Matic", {417, 368}}, {"Bebek", {414, 347}}, {"Sport", {458, 352}}, {"Retro", {386, 353}}};
// Needs the same keys as the map above, because FakeLoad looks models up here with at(), which
// throws on a missing key.
const std::map<std::string, Vec2> kParkedSizes = {
    {"Matic", {385, 264}}, {"Bebek", {382, 227}}, {"Sport", {426, 248}}, {"Retro", {354, 233}}};

// Works on the last path segment: "SportParked" splits into model Sport and pose Parked, giving
// 426 by 248. A path without a slash is taken whole, since npos + 1 wraps to 0.
engine::SpritePtr FakeLoad(std::string_view path) {
    const std::string name(path.substr(path.find_last_of('/') + 1));
    for (const auto& [model, size] : kDrawnSizes) {
        if (name.rfind(model, 0) != 0)
            continue;
        const std::string pose = name.substr(model.size());
        Vec2 s = size;
        if (pose == "Parked" || pose == "Damaged")
            s = kParkedSizes.at(model);
        else if (pose == "RearWheel" || pose == "FrontWheel")
            s = {100, 100};
        // Density 100 and a centred pivot differ from the set's 200 and bottom centre, so the
        // checks below pass only if FromJson applies its own.
        return engine::Sprite::Create(nullptr, {0, 0, s.x, s.y}, {0.5f, 0.5f}, 100.0f);
    }
    return nullptr;
}

PlayerMotorSprites LoadOurSet() {
    const auto file = engine::Resources::Load<engine::JsonAsset>(PlayerMotorSprites::ResourcePath);
    // ASSERT can't be used in a function that returns a value, so a missing file is reported here
    // and an empty set returned.
    EXPECT_NE(file, nullptr);
    return file != nullptr ? PlayerMotorSprites::FromJson(engine::JsonOf(file->json), FakeLoad)
                           : PlayerMotorSprites();
}

TEST(PlayerMotorSprites, OurSideFileGivesEveryModelItsPicturesAtTheSetsDensityAndPivot) {
    const PlayerMotorSprites set = LoadOurSet();
    for (ShowroomMotor model :
         {ShowroomMotor::Matic, ShowroomMotor::Bebek, ShowroomMotor::Sport, ShowroomMotor::Retro}) {
        SCOPED_TRACE(static_cast<int>(model));
        const PlayerMotorSprites::Poses& poses = set.For(model);
        ASSERT_TRUE(poses.IsReady());
        ASSERT_NE(poses.parked, nullptr);
        ASSERT_NE(poses.damaged, nullptr);
        EXPECT_EQ(poses.moving->PixelsPerUnit(), 200.0f);
        EXPECT_EQ(poses.parked->Pivot(), Vec2(0.5f, 0.0f));
        ASSERT_NE(poses.rearWheel.sprite, nullptr);
        EXPECT_EQ(poses.rearWheel.sprite->Pivot(), Vec2(0.5f, 0.5f));
    }
    // The torso source takes no model: it is the Matic's riding picture.
    EXPECT_EQ(set.PushTorsoSource(), set.matic.moving);
}

// The riding pictures' wheels (the side file) and the push layout (the parked pictures' pixel
// tables) must describe the same bike: the same wheelbase and the same tyres.
TEST(PlayerMotorSprites, RidingWheelsAgreeWithTheParkedLayout) {
    const PlayerMotorSprites set = LoadOurSet();
    for (ShowroomMotor model :
         {ShowroomMotor::Matic, ShowroomMotor::Bebek, ShowroomMotor::Sport, ShowroomMotor::Retro}) {
        SCOPED_TRACE(static_cast<int>(model));
        const PlayerMotorSprites::Poses& poses = set.For(model);
        const PlayerMotorPushVisual::Layout layout(model, poses.parked, poses.parked);
        // Times 200 turns units into the layout's pixels. With the Matic's axles at -0.5975 and
        // 0.7125 this gives 262, equal to 329 - 67.
        const float wheelbase = (poses.frontWheel.axle.x - poses.rearWheel.axle.x) * 200.0f;
        EXPECT_NEAR(wheelbase, layout.Front().x - layout.Rear().x, 0.01f);
        // The z of Rear and Front holds the tyre's diameter in pixels, such as 107 for 0.535
        // units.
        EXPECT_NEAR(poses.rearWheel.diameter.y * 200.0f, layout.Rear().z, 0.01f);
        EXPECT_NEAR(poses.frontWheel.diameter.y * 200.0f, layout.Front().z, 0.01f);
        // Both axles of the parked picture sit at the riding picture's axle height.
        const PlayerMotorSprites::Wheel rear = layout.PlaceWheel(poses.rearWheel, true);
        EXPECT_NEAR(rear.axle.y, poses.rearWheel.axle.y, 0.03f);
    }
}

TEST(PlayerMotorSprites, AnUnknownModelHasNoPicturesAndTheBodyFallsBackToParked) {
    const PlayerMotorSprites set = LoadOurSet();
    // An unknown model gets empty poses here, whereas the push layout falls back to the Matic's
    // data.
    const PlayerMotorSprites::Poses& none = set.For(static_cast<ShowroomMotor>(7));
    EXPECT_FALSE(none.IsReady());
    EXPECT_EQ(none.parked, nullptr);
    EXPECT_EQ(none.rearWheel.sprite, nullptr);

    // A copy, so that clearing the damaged picture below leaves the loaded set as it was.
    PlayerMotorSprites::Poses poses = set.matic;
    EXPECT_EQ(poses.Body(true), poses.damaged);
    EXPECT_EQ(poses.Body(false), poses.parked);
    EXPECT_EQ(poses.AtSpeed(true), poses.moving);
    EXPECT_EQ(poses.AtSpeed(false), poses.stopped);
    poses.damaged = nullptr;
    EXPECT_EQ(poses.Body(true), poses.parked);
}

TEST(PlayerMotorSprites, MissingPicturesLeaveTheModelNotReady) {
    const auto file = engine::Resources::Load<engine::JsonAsset>(PlayerMotorSprites::ResourcePath);
    ASSERT_NE(file, nullptr);
    const PlayerMotorSprites set = PlayerMotorSprites::FromJson(
        engine::JsonOf(file->json), [](std::string_view path) -> engine::SpritePtr {
            // Withholds a single picture; Sport must become not ready while Retro, read from the
            // same file, is unaffected.
            return path.find("SportMoving") != std::string_view::npos ? nullptr : FakeLoad(path);
        });
    EXPECT_FALSE(set.sport.IsReady());
    EXPECT_TRUE(set.retro.IsReady());
    // An array in place of the expected object must give an unready set, not an exception.
    EXPECT_FALSE(PlayerMotorSprites::FromJson(engine::Json::array(), FakeLoad).matic.IsReady());
}

}  // namespace
}  // namespace kv
