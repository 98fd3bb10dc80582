// Pak Ujang's window in a scene: the boards' meshes stay small at their busiest, touches turn
// into board units at any window size, and the window answers the soundscape.

#include "game/motorbike_work/workshop/WorkshopUI.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/render/MeshBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "game/motorbike_work/WorkshopShift.h"
#include "game/motorbike_work/workshop/CarburetorMinigameGraphic.h"
#include "game/motorbike_work/workshop/EngineGearMinigameGraphic.h"
#include "game/motorbike_work/workshop/TireMinigameGraphic.h"
#include "tests/game/motorbike_work/workshop/WorkshopMorning.h"
#include "tests/game/shops/ShopWindowFixture.h"

namespace kv {
namespace {

using test::WorkshopMorning;

// The window opened on `life` in a scene of its own.
struct OpenWindow {
    // The window is created in the callback given to Start, so ui is set only once Start has run
    // and Open must come after it. Playing 0.4 seconds lets the window settle before a test
    // measures it.
    explicit OpenWindow(RentalGameState life) {
        shop.Start(std::move(life),
                   [this](LifeGameSession&) { ui = &WorkshopUI::Install(nullptr); });
        shop.world.Do([this] { ui->Open(); });
        shop.Play(0.4);
    }
    shops_test::ShopWindowFixture shop;
    // Not owned: it points to the window in the scene that shop runs, so it must not be used after
    // shop is gone.
    WorkshopUI* ui = nullptr;
};

// One window for a whole test, opened by Start when the test has prepared its life. Tests that
// need a fresh window for every row use OpenWindow instead and leave the fixture's own shop
// unstarted.
class WorkshopUITest : public ::testing::Test {
public:
    void Start(RentalGameState life) {
        shop.Start(std::move(life),
                   [this](LifeGameSession&) { ui = &WorkshopUI::Install(nullptr); });
        shop.world.Do([this] { ui->Open(); });
        shop.Play(0.4);
    }
    // Builds the board's mesh into a builder of its own, apart from normal drawing, and counts it.
    // A quad is two triangles and so six indices, which means 600 indices give 100 quads.
    static float Quads(const WorkshopBoardGraphic& board) {
        engine::MeshBuilder mesh;
        board.OnPopulateMesh(mesh, board.rectTransform()->rect(), 1.0f);
        return static_cast<float>(mesh.IndexCount()) / 6.0f;
    }

    shops_test::ShopWindowFixture shop;
    WorkshopUI* ui = nullptr;
};

TEST_F(WorkshopUITest, EachBoardStaysUnderAThousandQuadsAtItsBusiest) {
    struct Row {
        const char* what;
        WorkshopJob job;
        void (*set)(WorkshopAccount&);
    };
    const Row rows[] = {
        // The leak under water: the tyre, its tread and seven rising bubbles.
        {"bubbling tyre", WorkshopJob::Tire,
         [](WorkshopAccount& w) {
             // Turns the tyre until its own angle and the leak's add up to 270, or to 630 when the
             // leak lies beyond 270, so the angle never goes below zero. A leak at 100 needs 170;
             // one at 300 needs 270 - 300 + 360 = 330.
             w.angle = 270.0f - w.leakAngle + (w.leakAngle > 270 ? 360 : 0);
         }},
        // All six gears on the board, one of them in the hand.
        {"full gear train", WorkshopJob::Engine,
         [](WorkshopAccount& w) {
             w.repairStep = 1;
             w.engineGears.slots = {0, 1, 2, 3};
         }},
        {"dirty carburettor", WorkshopJob::Carburetor,
         [](WorkshopAccount& w) { w.repairStep = 1; }},
    };
    for (const Row& row : rows) {
        RentalGameState life = WorkshopMorning();
        if (row.job == WorkshopJob::Tire)
            ASSERT_TRUE(WorkshopShift::Begin(life, 123.0f));
        else
            ASSERT_TRUE(WorkshopShift::BeginRepair(life, row.job));
        // The row changes the account only after the job has begun, because the tyre row reads
        // leakAngle from it, and before the window opens, because OpenWindow takes the life by
        // value and would not see later changes.
        row.set(life.workshop);
        OpenWindow open(life);
        WorkshopUI* window = open.ui;
        ASSERT_FALSE(window->InConversation()) << row.what;
        const WorkshopBoardGraphic* board = window->table.get();
        if (row.job == WorkshopJob::Carburetor)
            board = window->carburetor.get();
        else if (row.job == WorkshopJob::Engine)
            board = window->engineBoard.get();
        // Quads fills a mesh whether or not the board is showing, so this check is what ties the
        // count to the board the player has in front of him.
        ASSERT_TRUE(board->gameObject().activeInHierarchy()) << row.what;
        const float quads = Quads(*board);
        // The lower limit catches a board that draws next to nothing, which would otherwise pass
        // the upper limit easily.
        EXPECT_GT(quads, 100.0f) << row.what;
        EXPECT_LT(quads, 1000.0f) << row.what;
    }
}

TEST_F(WorkshopUITest, TouchesTurnIntoBoardUnitsAtAnyWindowSize) {
    RentalGameState life = WorkshopMorning();
    ASSERT_TRUE(WorkshopShift::Begin(life, 0.0f));
    Start(life);
    const TireMinigameGraphic& board = *ui->table;
    // The first two sizes have almost the same shape, while 1000 x 700 is clearly narrower for its
    // height, so the board has to fit by a different ratio and not just by a different scale.
    for (const auto& [w, h] : {std::pair{1366, 768}, std::pair{1600, 900}, std::pair{1000, 700}}) {
        engine::Screen::SetSize(w, h);
        // The layout needs some frames to follow the new screen size; the rectangle read next
        // would otherwise still be the old one.
        shop.Play(0.1);
        const engine::Rect rect = engine::ScreenRect(*board.rectTransform());
        // The whole 600 x 460 board is drawn inside the window, centred in its rectangle.
        const float pixels = std::min(rect.width / 600.0f, rect.height / 460.0f);
        EXPECT_GE(rect.x, 0.0f) << w;
        EXPECT_LE(rect.x + rect.width, static_cast<float>(w)) << w;
        const engine::Vec2 centre = rect.center();
        // The smaller of the two ratios is the scale. In a rectangle of 1200 x 690 it is min(2,
        // 1.5) = 1.5, so the board point (90, 30) lies 135 and 45 pixels from the centre. The
        // point (-300, -230) is the very corner of the board and must still count as inside.
        for (const engine::Vec2 at : {engine::Vec2{0, 0}, engine::Vec2{90, 30},
                                      engine::Vec2{-300, -230}, engine::Vec2{215, -120}}) {
            engine::Vec2 got;
            ASSERT_TRUE(board.ToBoard(centre + at * pixels, got)) << w;
            EXPECT_NEAR(got.x, at.x, 0.5f) << w << "x" << h;
            EXPECT_NEAR(got.y, at.y, 0.5f) << w << "x" << h;
        }
    }
    // The screen size is shared by the whole process, so it is set back for the tests that follow.
    engine::Screen::SetSize(1600, 900);
}

// The debt button reads on one line beside the wallet whatever he owes: a day's usual debt at the
// button's full size, one in the hundreds of millions shrunk to fit.
TEST_F(WorkshopUITest, DebtButtonReadsOnOneLine) {
    struct Row {
        std::int32_t debt;
        // False only drops the check of the font size; the text must still stay on one line.
        bool fullSize;
    };
    for (const Row row : {Row{150'000, true}, Row{2'500'000, true}, Row{999'999'999, false}}) {
        RentalGameState life = WorkshopMorning();
        ASSERT_TRUE(WorkshopShift::Begin(life, 0.0f));
        life.workshop.debt = row.debt;
        // Opened anew for each debt, since the window gets its own copy of the life and the debt
        // has to be in it beforehand.
        OpenWindow open(life);
        for (const auto& [w, h] :
             {std::pair{1600, 900}, std::pair{1366, 768}, std::pair{1000, 700}}) {
            SCOPED_TRACE(std::to_string(row.debt) + " " + std::to_string(w));
            engine::Screen::SetSize(w, h);
            open.shop.Play(0.1);
            engine::GameObject* label = open.ui->reviewDebt->gameObject().FindChild("Label");
            ASSERT_NE(label, nullptr);
            const auto* text = label->GetComponent<engine::Text>();
            ASSERT_NE(text->text.find("Utang bengkel"), std::string::npos) << text->text;
            EXPECT_EQ(text->Layout().Lines().size(), 1u) << text->text;
            if (row.fullSize) {
                EXPECT_EQ(text->ResolvedFontSize(), text->fontSize) << text->text;
            }
            const engine::Rect button = engine::ScreenRectOf(open.ui->reviewDebt->gameObject());
            const engine::Rect wallet = engine::ScreenRect(*open.ui->wallet->rectTransform());
            // The wallet stands to the left, and its right edge may touch the button's left edge
            // but not pass it. This is checked at each size because both move with the layout.
            EXPECT_LE(wallet.x + wallet.width, button.x);
        }
    }
    engine::Screen::SetSize(1600, 900);
}

TEST_F(WorkshopUITest, SoundscapeHearsTheBoardOnlyWhileTheWindowIsOpen) {
    RentalGameState life = WorkshopMorning();
    ASSERT_TRUE(WorkshopShift::BeginRepair(life, WorkshopJob::Engine));
    life.workshop.repairStep = 1;
    // Gear 0 sits in the first slot and -1 marks the other three as empty. Two gears still turn,
    // so one of those counted is not in a slot.
    life.workshop.engineGears.slots = {0, -1, -1, -1};
    Start(life);
    std::optional<WorkshopUI::SoundFrame> frame = ui->Sound();
    ASSERT_TRUE(frame.has_value());
    EXPECT_TRUE(frame->canArrangeEngine);
    EXPECT_EQ(frame->turningGears, 2);
    EXPECT_FALSE(frame->jammed);
    shop.world.Do([this] { ui->Hide(); });
    // A closed window gives no frame at all, not one with zero gears, so the sound side must test
    // for a value before reading it.
    EXPECT_FALSE(ui->Sound().has_value());
}

}  // namespace
}  // namespace kv
