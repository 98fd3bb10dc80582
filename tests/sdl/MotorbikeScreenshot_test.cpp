// The own motorbike drawn headless from its real pictures on a street of our street art:
// riding with the HUD's park button and fuel gauge, pushing (the composite cut from the
// pictures), and bikes parked at the roadside. Written to PNG and checked at pixels a player
// would notice: the bike's paint where the body is, the tyre at each axle.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/Animator.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "engine/world/WorldCamera.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/player/locomotion/MotorWheelVisual.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/motor/PlayerMotorPushVisual.h"
#include "game/player/parking/PlayerMotorParking.h"
#include "game/player/road/RoadBounds2D.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/support/ProcessTempDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
// One world unit is 900 / 5.6, about 160.7 pixels. With the camera at (0, -1) the frame shows x
// from about -4.98 to 4.98 and y from -3.8 to 1.8, so anything a test wants to sample has to stand
// inside that box.
constexpr float kCameraSize = 2.8f;  // 5.6 units over 900 pixels
constexpr Vec3 kCamera{0, -1.0f, -10};

struct Rgb {
    int r, g, b;
};

// Rows run from the top with four bytes a pixel, and the alpha byte is left out. Nothing is
// clamped, so x and yFromTop must lie inside the picture.
Rgb PixelAt(const engine::RgbaImage& image, int x, int yFromTop) {
    const std::size_t i = (static_cast<std::size_t>(yFromTop) * image.width + x) * 4;
    return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]};
}

// A world point to its pixel from the top-left of the screen.
std::pair<int, int> ToScreen(Vec2 world) {
    // World y grows upwards and picture rows grow downwards, hence the minus on y. The player's
    // start at (-1.5, -2.9) becomes pixel (558, 755). It must use the same camera numbers as the
    // scene, or each probe lands beside its target.
    const float perUnit = kHeight / (2 * kCameraSize);
    return {static_cast<int>(kWidth / 2 + (world.x - kCamera.x) * perUnit),
            static_cast<int>(kHeight / 2 - (world.y - kCamera.y) * perUnit)};
}

// Cuts a new sprite from the loaded texture so that the caller picks the pivot and the pixels per
// unit: pivot y 0 stands a picture on its position, 1 hangs it below. If the picture does not
// load, the object is still made, with no sprite set.
engine::SpriteRenderer& Art(const char* name, Vec3 at, Vec2 pivot, float ppu, int layer,
                            int order = 0, Vec3 scale = {1, 1, 1}) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    const engine::SpritePtr whole = engine::LoadSprite(std::string("world/street/") + name);
    if (whole != nullptr)
        r.SetSprite(engine::Sprite::Create(whole->GetTexture(), whole->TextureRect(), pivot, ppu));
    r.SetSortingLayer(layer);
    r.SetSortingOrder(order);
    return r;
}

// Sky, the distant town, shop fronts and houses on the pavement, lamps and the road.
void BuildStreet() {
    // Layers order the street from back to front: sky -10, town -9, road -7, pavement and kerb -6,
    // houses -5, lamps -4. The sky is stretched 60 times sideways to fill the width.
    Art("SkyDay", {0, -0.4f, 0}, {0.5f, 0.5f}, 100, -10, 0, {60, 1.6f, 1});
    for (int i = -2; i <= 2; ++i)
        Art("DistantTown", {i * 5.0f, -0.75f, 0}, {0.5f, 0}, 100, -9);
    Art("House0", {-6.0f, -1.9f, 0}, {0.5f, 0}, 130, -5);
    Art("KelontongOpen", {-2.2f, -1.9f, 0}, {0.5f, 0}, 130, -5);
    Art("WartegOpen", {2.2f, -1.9f, 0}, {0.5f, 0}, 130, -5);
    Art("House2", {6.1f, -1.9f, 0}, {0.5f, 0}, 130, -5);
    Art("StreetLamp", {0.2f, -1.95f, 0}, {0.5f, 0}, 130, -4);
    Art("StreetLamp", {4.6f, -1.95f, 0}, {0.5f, 0}, 130, -4);
    // Nine tiles set 2.56 units apart, the width of 256 pixels at 100 per unit. Their centres run
    // from -10.24 to 10.24, well past both edges of the frame.
    for (int i = -4; i <= 4; ++i) {
        Art("Pavement", {i * 2.56f, -2.15f, 0}, {0.5f, 0}, 100, -6);
        // Pavement and kerb meet at y -2.15, one rising from it and the other hanging below. They
        // share a layer, so order 1 is what puts the kerb in front.
        Art("Kerb", {i * 2.56f, -2.15f, 0}, {0.5f, 1}, 100, -6, 1);
        Art("Road", {i * 2.56f, -2.39f, 0}, {0.5f, 1}, 100, -7);
    }
}

// Registers a small street, loads it with a chosen saved life, and reads the drawn frame back as
// pixels. A test calls Load first, since session and player stay null until then, then steps the
// world, then calls Shoot.
class MotorbikeShots : public ::testing::Test {
protected:
    // Used both as the fixed step and as the frame step, so loop counts convert directly to time:
    // 25 steps are half a second.
    static constexpr float Step = 0.02f;

    void SetUp() override {
        engine::Time::SetFixedDeltaTime(Step);
        // This only registers the builder. Load asks for the scene by the same name after saving
        // the life, and the parked bikes must name this scene too.
        world.Register("Perumahan", [](engine::Scene&) {
            engine::GameObject& cam = engine::GameObject::Create("Main Camera");
            cam.transform().SetPosition(kCamera);
            auto& camera = cam.AddComponent<engine::WorldCamera>();
            camera.orthographicSize = kCameraSize;
            camera.backgroundColor = {0.56f, 0.80f, 0.93f, 1};
            camera.isMain = true;
            BuildStreet();
            engine::GameObject& life = engine::GameObject::Create("Life Session");
            life.AddComponent<LifeGameSession>();
            PlayerSleepUI::Install(life);
            engine::GameObject::Create("Road").AddComponent<RoadBounds2D>();
            engine::GameObject& player = engine::GameObject::Create("Player");
            player.transform().SetPosition({-1.5f, -2.9f, 0});
            player.AddComponent<engine::Rigidbody2D>();
            auto& sprite = player.AddComponent<engine::SpriteRenderer>();
            if (auto sheet = engine::SpriteSheet::Load("player/sprites/PlayerSheet"))
                sprite.SetSprite(sheet->Find("player/walk_2"));
            player.AddComponent<engine::Animator>();
            player.AddComponent<PlayerLocomotion2D>();
        });
        // The backend pulls its draw list from here, so the UI is rendered anew for the frame
        // being shot and not taken from an earlier step.
        backend.SetFrameSource([this]() -> const engine::DrawList& {
            ui.Render();
            return ui.drawList();
        });
    }
    void TearDown() override {
        // The tests leave D held in Input::Main(), which is not a member of this fixture. Letting
        // go and stepping once keeps the key from carrying over into the next test.
        engine::Input::Main().InjectReleaseAll();
        world.Step();
    }
    // The life is saved before the scene is loaded so that the session starts from it. The three
    // steps after that let the new components settle before a test looks at them.
    void Load(RentalGameState life) {
        world.SaveLife(std::move(life));
        session = &world.Load("Perumahan");
        player = world.Find("Player")->GetComponent<PlayerLocomotion2D>();
        for (int i = 0; i < 3; ++i)
            world.Step(Step);
    }
    // One bike of each of the four models and some fuel in the tank. The riding and pushing tests
    // count on this life putting him on the bike straight after Load.
    static RentalGameState WithBikes() {
        RentalGameState life;
        life.showroom.maticOwned = 1;
        life.showroom.bebekOwned = 1;
        life.showroom.sportOwned = 1;
        life.showroom.retroOwned = 1;
        life.showroom.lastPurchase = 1;
        life.showroom.motorTank.Refill(1.6);
        return life;
    }
    // Goes through a PNG on disk, so the checks see what was written. It returns a value, which
    // rules out ASSERT here; a failed shot can come back empty, and that is why callers assert the
    // width before reading pixels.
    engine::RgbaImage Shoot(const char* name) {
        const fs::path dir = kv_test::ProcessTempDir("kv-motorbike");
        const std::string file = (dir / name).string();
        std::string error;
        EXPECT_TRUE(backend.Screenshot(file, error)) << error;
        engine::RgbaImage png;
        EXPECT_TRUE(engine::SdlImageFile::Load(file, png, error)) << error;
        return png;
    }
    // The pixel of a wheel's axle: the hub of our wheel pictures is a light grey.
    static bool Tyre(Rgb p) { return p.r < 70 && p.g < 70 && p.b < 80; }

    // The order of these members matters: ui is built from world's engine, so it has to come after
    // world and is destroyed before it.
    engine::SdlHeadlessBackend backend{kWidth, kHeight};
    session_test::SessionWorld world;
    engine::UiSystem ui{world.eng()};
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
};

TEST_F(MotorbikeShots, RidingTheMaticWithTheParkButtonAndTheFuelGauge) {
    Load(WithBikes());
    ASSERT_NE(player->MotorSprites(), nullptr) << "the picture set must load from the assets";
    ASSERT_TRUE(player->IsRidingMotor());
    engine::Input::Main().InjectKey(engine::Key::D, true);
    for (int i = 0; i < 25; ++i)
        world.Step(Step);
    const engine::RgbaImage png = Shoot("riding.png");
    ASSERT_EQ(png.width, kWidth);
    const engine::Transform& t = player->transform();
    // The bike is laid out in the player's own units, so each offset below is multiplied by his
    // scale.
    const float s = t.localScale().x;
    // The tyre's rim at the rear axle, a quarter diameter below it.
    const Vec2 rear = {t.position().x + s * -0.5975f,
                       t.position().y + s * (0.27f - 0.535f * 0.45f)};
    // The probe sits 0.45 of the 0.535 wheel diameter under the axle, about 0.24 against a radius
    // of 0.27. That is dark rubber just inside the rim's lower edge, 0.03 units (times s) above
    // the player's position.
    const auto [rx, ry] = ToScreen(rear);
    EXPECT_TRUE(Tyre(PixelAt(png, rx, ry))) << rx << "," << ry;
    // The red body panel of the Matic between the wheels.
    const auto [bx, by] = ToScreen({t.position().x - s * 0.45f, t.position().y + s * 0.80f});
    // Red has to be strong and green weak. The camera's clear colour, about (143, 204, 237), fails
    // both limits, so a bike that is not drawn cannot pass against bare background.
    const Rgb body = PixelAt(png, bx, by);
    EXPECT_GT(body.r, 150);
    EXPECT_LT(body.g, 110);
}

TEST_F(MotorbikeShots, PushingTheMaticBesideHim) {
    Load(WithBikes());
    // He is riding after Load, so one toggle gets him off to push. The change is expected at once,
    // before another step.
    player->ToggleMotorPush();
    ASSERT_TRUE(player->IsPushingMotor());
    engine::Input::Main().InjectKey(engine::Key::D, true);
    for (int i = 0; i < 20; ++i)
        world.Step(Step);
    const engine::RgbaImage png = Shoot("pushing.png");
    ASSERT_EQ(png.width, kWidth);
    const PlayerMotorPushVisual* push = player->PushVisual();
    ASSERT_NE(push, nullptr);
    ASSERT_TRUE(push->Torso()->enabled());
    ASSERT_TRUE(push->Legs()->enabled());
    // Here the axle's world position comes from the wheel object itself, so the probe follows the
    // bike wherever pushing has placed it.
    const Vec3 axle = player->RearWheel()->Axle()->position();
    // The wheel is 107 pixels across at 200 pixels per unit, 0.535 units before his scale, the
    // same diameter as in the riding test.
    const float d = 107.0f / 200.0f * player->transform().localScale().y;
    const auto [rx, ry] = ToScreen({axle.x, axle.y - d * 0.45f});
    EXPECT_TRUE(Tyre(PixelAt(png, rx, ry))) << rx << "," << ry;
}

TEST_F(MotorbikeShots, BikesParkedAtTheRoadside) {
    RentalGameState life = WithBikes();
    // The bikes go into the life before Load, because the scene takes them from the saved state.
    life.showroom.ParkMotor("Perumahan", {-3.7f, -2.6f}, false, false);
    const ShowroomMotor others[] = {ShowroomMotor::Bebek, ShowroomMotor::Sport,
                                    ShowroomMotor::Retro};
    // The three others stand at x -0.9, 1.55 and 4.0, all in view. Between them they cover a
    // damaged bike, one lower on the road and one facing left.
    float x = -0.9f;
    for (ShowroomMotor model : others) {
        ShowroomAccount::RoadsideMotor r;
        r.model = model;
        r.scene = "Perumahan";
        r.position = {x, model == ShowroomMotor::Sport ? -3.3f : -2.5f};
        r.facingLeft = model == ShowroomMotor::Retro;
        r.damaged = model == ShowroomMotor::Bebek;
        life.showroom.roadsideMotors.push_back(r);
        x += 2.45f;
    }
    Load(life);
    auto* body = world.Find("Player")->GetComponent<engine::Rigidbody2D>();
    // From here the Matic is about 1.61 units away and the Bebek 1.66. The steps that follow let
    // the parking code see the new position before it is asked for an action.
    body->SetPosition({-2.3f, -3.4f});
    for (int i = 0; i < 3; ++i)
        world.Step(Step);
    auto* parking = world.Find("Life Session")->GetComponent<PlayerMotorParking>();
    ASSERT_NE(parking, nullptr);
    EXPECT_EQ(parking->NearbyMotorAction(), "Naik Motor");
    EXPECT_TRUE(parking->HasMotorInView());
    const engine::RgbaImage png = Shoot("parked.png");
    ASSERT_EQ(png.width, kWidth);
    // The parked Matic's rear tyre, drawn from the parked picture (axle at pixel 67, 210).
    const float s = RoadBounds2D().CharacterScaleAt(-2.6f);
    // The parking spot is taken as pixel (192.5, 264) of the picture. The axle is 125.5 pixels
    // left of it and 54 above; going 45 down from the axle leaves the probe 9 pixels, 0.045 units
    // before scaling, above the ground.
    const auto [rx, ry] =
        ToScreen({-3.7f + s * (67 - 192.5f) / 200, -2.6f + s * (264 - 210 - 45) / 200.0f});
    EXPECT_TRUE(Tyre(PixelAt(png, rx, ry))) << rx << "," << ry;
}

}  // namespace
}  // namespace kv
