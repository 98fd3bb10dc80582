// The player's 3D look in the real outskirts street, drawn headless as the window draws it:
// walking, smoking, riding and pushing his motorbike, sleeping at the road's edge, knocked down
// and dead. Each moment checks what a player would see go wrong (the sprite showing through,
// the wrong clip, hands off the handlebar, no figure drawn) and is cut out of the frame into
// one sheet, written to the test's scratch folder and, with KV_SHOTS_DIR set, as
// docs/player-look.png.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlImageFile.h"
#include "engine/ui/UiSystem.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/menus/PlayerSleepUI.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/effects/WalkingCigarette.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/looks/TovanPlayerVisual.h"
#include "game/player/poses/PlayerDeathAnimation.h"
#include "game/scenes/street/OutskirtsStreet.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/session/SessionWorld.h"
#include "tests/support/ProcessTempDir.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using engine::Vec3;

constexpr int kCellW = 300;
constexpr int kCellH = 330;

struct Moment {
    LifeGameSession* session = nullptr;
    PlayerLocomotion2D* player = nullptr;
    TovanPlayerVisual* look = nullptr;
    session_test::SessionWorld* world = nullptr;
    void Run(double seconds) { world->Run(seconds, 1.0 / 60); }
};

class PlayerLookShots : public ::testing::Test {
protected:
    // Plays `act` on a fresh street with `life`, then cuts the player out of the frame.
    engine::PixelImage Shoot(const char* name, RentalGameState life,
                             const std::function<void(Moment&)>& act) {
        session_test::SessionWorld world;
        engine::UiSystem ui{world.eng()};
        engine::SdlHeadlessBackend backend{1600, 900};
        backend.SetFrameSource([&ui]() -> const engine::DrawList& {
            ui.Render();
            return ui.drawList();
        });
        world.SaveLife(std::move(life));
        Moment m;
        m.world = &world;
        m.session = &world.Load("GamePlay");
        engine::GameObject* go = world.Find(OutskirtsStreet::PlayerObject);
        EXPECT_NE(go, nullptr);
        if (go == nullptr)
            return {};
        m.player = go->GetComponent<PlayerLocomotion2D>();
        m.look = go->GetComponent<TovanPlayerVisual>();
        EXPECT_TRUE(m.look != nullptr && m.look->Available()) << "the generated model must load";
        if (m.look == nullptr || !m.look->Available())
            return {};
        // In front of the houses, away from the screen's edge.
        if (engine::Rigidbody2D* body = m.player->Body())
            body->SetPosition({4.0f, -2.9f});
        go->transform().SetPosition({4.0f, -2.9f, 0.0f});
        m.Run(0.2);
        act(m);
        engine::Input::Main().InjectReleaseAll();
        // What the window would show: the model drawn, the sprite under it switched off.
        EXPECT_TRUE(m.look->UsesModel()) << name;
        EXPECT_TRUE(go->GetComponent<engine::SpriteRenderer>()->forcedOff()) << name;
        const fs::path dir = kv_test::ProcessTempDir("kv-player-look");
        fs::create_directories(dir);
        const std::string file = (dir / (std::string(name) + ".png")).string();
        std::string error;
        EXPECT_TRUE(backend.Screenshot(file, error)) << error;
        engine::RgbaImage png;
        EXPECT_TRUE(engine::SdlImageFile::Load(file, png, error)) << error;
        const engine::WorldCamera* camera = engine::WorldCamera::Main();
        const Vec3 feet = camera->WorldToScreenPoint(go->transform().position());
        return Cut(png, static_cast<int>(feet.x), png.height - static_cast<int>(feet.y));
    }

    // A cell around the feet (x, y from the top), the figure standing on its lower part.
    static engine::PixelImage Cut(const engine::RgbaImage& png, int x, int yFromTop) {
        engine::PixelImage cell(kCellW, kCellH, {0, 0, 0, 255});
        for (int row = 0; row < kCellH; ++row)
            for (int col = 0; col < kCellW; ++col) {
                const int sx = x - kCellW / 2 + col;
                const int sy = yFromTop + 50 - kCellH + row;
                if (sx < 0 || sy < 0 || sx >= png.width || sy >= png.height)
                    continue;
                const std::size_t i = (static_cast<std::size_t>(sy) * png.width + sx) * 4;
                cell.Set(col, kCellH - 1 - row,
                         {png.pixels[i], png.pixels[i + 1], png.pixels[i + 2], 255});
            }
        return cell;
    }

    static RentalGameState WithBike() {
        RentalGameState life;
        test::GiveActiveBike(life);
        life.showroom.motorTank.Refill(1.6);
        return life;
    }

    // The rendered hand lies on the bar: the solver reached the grip the bike art gives.
    static void ExpectHandsOnTheGrip(const Moment& m) {
        const engine::ModelInstance& model = *m.look->Instance();
        for (engine::HumanBone hand : {engine::HumanBone::LeftHand, engine::HumanBone::RightHand}) {
            const Vec3 at = model.WorldPosition(model.Bone(hand));
            const Vec3 onQuad = StageToQuad(at, m.look->StageOrigin());
            const Vec3 world = m.look->Quad()->transform().TransformPoint(onQuad);
            const engine::Transform& art =
                m.player->IsPushingMotor() ? m.player->transform() : m.player->MotorArtTransform();
            const engine::Vec2 grip = m.player->HumanoidMotorGrip();
            const float sign = m.player->Visual()->flipX() ? -1.0f : 1.0f;
            const Vec3 bar = art.TransformPoint({grip.x * sign, grip.y, 0});
            EXPECT_LT(engine::Distance(world, bar), 0.2f * art.lossyScale().y + 0.05f)
                << world.x << "," << world.y << "," << world.z << " bar " << bar.x << "," << bar.y
                << "," << bar.z << " pushing " << m.player->IsPushingMotor();
        }
    }

    std::vector<engine::PixelImage> cells_;
};

TEST_F(PlayerLookShots, TheHumanoidTakesThePlayersPlaceInEveryPose) {
    cells_.push_back(Shoot("walking", RentalGameState{}, [](Moment& m) {
        engine::Input::Main().InjectKey(engine::Key::D, true);
        m.Run(0.9);
        EXPECT_EQ(m.look->CurrentClip(), LookClip::Walk);
        // Feet keep to the road: the clip's stride, drawn at his size, covers what he walks.
        const float drawn =
            m.look->modelScale * LookConstants::DisplayScale * m.player->transform().lossyScale().x;
        const float feet = m.look->ClipRate() * m.look->walkGroundSpeed * drawn;
        EXPECT_NEAR(feet, m.player->Body()->velocity().Magnitude(), 0.02f);
        EXPECT_GT(feet, 1.0f);
    }));
    RentalGameState smoker;
    smoker.cigarettes.sticks.assign(smoker.cigarettes.sticks.size(), 3);
    smoker.cigarettes.litProduct = 0;
    smoker.cigarettes.remainingSeconds = 25.0;
    smoker.cigarettes.durationSeconds = 30;
    cells_.push_back(Shoot("smoking", smoker, [](Moment& m) {
        PlayerSmoking* smoking = m.player->gameObject().GetComponent<PlayerSmoking>();
        smoking->SetActive(true);
        m.Run(1.0);
        EXPECT_TRUE(smoking->IsShowingSmoking());
        EXPECT_EQ(m.look->CurrentClip(), LookClip::Smoke);
        // The drawn cigarette sits in the 3D hand, not at the hidden sprite's mouth.
        const WalkingCigarette* cigarette = m.player->gameObject().GetComponent<WalkingCigarette>();
        ASSERT_TRUE(cigarette->Visible());
        Vec3 held;
        ASSERT_TRUE(m.look->TrySmokingAnchor(false, held));
        EXPECT_LT(engine::Distance(cigarette->Tip(), held), 1e-3f);
    }));
    cells_.push_back(Shoot("riding", WithBike(), [](Moment& m) {
        ASSERT_TRUE(m.player->IsRidingMotor());
        engine::Input::Main().InjectKey(engine::Key::D, true);
        m.Run(0.8);
        EXPECT_TRUE(m.player->ShowsHumanoidMotor());
        EXPECT_FLOAT_EQ(m.look->MotorFeetBlend(), 0.0f) << "moving: feet on the pegs";
        ExpectHandsOnTheGrip(m);
    }));
    cells_.push_back(Shoot("pushing", WithBike(), [](Moment& m) {
        m.player->ToggleMotorPush();
        ASSERT_TRUE(m.player->IsPushingMotor());
        engine::Input::Main().InjectKey(engine::Key::D, true);
        m.Run(0.7);
        EXPECT_EQ(m.look->CurrentClip(), LookClip::Walk);
        ExpectHandsOnTheGrip(m);
    }));
    cells_.push_back(Shoot("sleeping", RentalGameState{}, [](Moment& m) {
        // The game adds the sleep popup as a part of the scene; the bare scene gets it here.
        PlayerSleepUI* sleep = &PlayerSleepUI::Install(m.session->gameObject());
        m.Run(0.1);
        sleep->Open(false);
        sleep->BeginSleep();
        m.Run(3.0);
        EXPECT_TRUE(sleep->IsSleeping());
        EXPECT_EQ(m.look->CurrentClip(), LookClip::Sleep);
        // The night's shade over the screen lifted for the picture, to show the sleeper.
        if (engine::GameObject* shade = sleep->sleepOverlay.get())
            shade->SetActive(false);
    }));
    cells_.push_back(Shoot("knocked-down", RentalGameState{}, [](Moment& m) {
        PlayerDeathAnimation* death = m.player->gameObject().GetComponent<PlayerDeathAnimation>();
        death->BeginKnockdown();
        m.Run(death->Duration() + 0.5);
        EXPECT_TRUE(death->IsKnockedDown());
        EXPECT_TRUE(m.player->IsTakingHit());
        EXPECT_EQ(m.look->CurrentClip(), LookClip::Death);
    }));
    cells_.push_back(Shoot("dead", RentalGameState{}, [](Moment& m) {
        m.session->State().vitals.hp = 0;
        m.session->State().vitals.deathCause = "Kelaparan";
        m.Run(2.0);
        PlayerDeathAnimation* death = m.player->gameObject().GetComponent<PlayerDeathAnimation>();
        EXPECT_TRUE(death->IsComplete());
        EXPECT_EQ(m.look->CurrentClip(), LookClip::Death);
    }));

    engine::PixelImage sheet(kCellW * static_cast<int>(cells_.size()), kCellH);
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        ASSERT_EQ(cells_[i].Width(), kCellW);
        for (int y = 0; y < kCellH; ++y)
            for (int x = 0; x < kCellW; ++x)
                sheet.Set(static_cast<int>(i) * kCellW + x, y, cells_[i].At(x, y));
    }
    const fs::path dir = kv_test::ProcessTempDir("kv-player-look");
    engine::SdlImageFile::SavePng(sheet, (dir / "player-look.png").string());
    if (const char* shots = std::getenv("KV_SHOTS_DIR"))
        engine::SdlImageFile::SavePng(sheet, (fs::path(shots) / "player-look.png").string());
}

}  // namespace
}  // namespace kv
