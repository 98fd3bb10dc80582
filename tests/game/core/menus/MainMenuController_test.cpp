/*
 * Checks the main menu from its pure rules (nicknames, volume labels, scenes that can be
 * continued) up to whole visits to the real menu scene. A visit usually puts a save on disk, calls
 * Start, presses buttons inside engine frames, then compares the active scene, the error line and
 * the save read back from disk. The save is the state shared between test and menu, so some tests
 * change it behind the menu's back or make the file system fail, to prove that the menu looks
 * again before it acts and loses no life on the way.
 */
#include "game/core/menus/MainMenuController.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/JsonRecord.h"
#include "engine/files/FaultyFileSystem.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiRenderPass.h"
#include "game/core/menus/DeathHistoryView.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/core/life/LifeTestSupport.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::DeadLife;
using menus_test::ScratchData;
using menus_test::World;

TEST(NicknameRulesTest, TrimmedNamesOfOneToTwentyUnitsWithoutMarkupOrControlsPass) {
    const std::string grin = "\xF0\x9F\x98\x80";  // one emoji: a surrogate pair in UTF-16
    // The error is judged on the trimmed text: a tab at the end is cut off, while one inside a
    // name stays and is refused. Length counts UTF-16 units, so 18 letters and the emoji make 18 +
    // 2 = 20 and pass, but 19 letters make 21 and fail. Some literals are split because a hex
    // escape swallows every hex digit after it, and the "d" of "di" is one.
    struct Case {
        std::string input;
        std::string trimmed;
        const char* error;
    } cases[] = {
        {"Budi", "Budi", ""},
        {"  Budi Santoso \t", "Budi Santoso", ""},
        {"\xC2\xA0Sari\xE3\x80\x80", "Sari", ""},  // no-break space and ideographic space
        {"", "", MainMenuController::NicknameLengthError},
        {"     ", "", MainMenuController::NicknameLengthError},
        {std::string(20, 'a'), std::string(20, 'a'), ""},
        {std::string(21, 'a'), std::string(21, 'a'), MainMenuController::NicknameLengthError},
        {std::string(18, 'a') + grin, std::string(18, 'a') + grin, ""},
        {std::string(19, 'a') + grin, std::string(19, 'a') + grin,
         MainMenuController::NicknameLengthError},
        {std::string(20, 'e') + "", std::string(20, 'e'), ""},
        {"Bu<di", "Bu<di", MainMenuController::NicknameCharacterError},
        {"Budi>", "Budi>", MainMenuController::NicknameCharacterError},
        {"Bu\tdi", "Bu\tdi", MainMenuController::NicknameCharacterError},
        {"Bu\x7F"
         "di",
         "Bu\x7F"
         "di",
         MainMenuController::NicknameCharacterError},
        {"Bu\xC2\x85"
         "di",
         "Bu\xC2\x85"
         "di",
         MainMenuController::NicknameCharacterError},
        {"Pak Joko, S.H.!", "Pak Joko, S.H.!", ""},
    };
    for (const Case& c : cases) {
        const std::string trimmed = MainMenuController::TrimNickname(c.input);
        EXPECT_EQ(trimmed, c.trimmed) << c.input;
        EXPECT_EQ(MainMenuController::NicknameProblem(trimmed), c.error) << c.input;
    }
    // Twenty accented letters are twenty units, although forty bytes.
    std::string accents;
    for (int i = 0; i < 20; ++i)
        accents += "\xC3\xA9";
    EXPECT_EQ(MainMenuController::Utf16Length(accents), 20);
    EXPECT_EQ(MainMenuController::NicknameProblem(accents), "");
}

TEST(MainMenuControllerTest, VolumeLabelsRoundHalvesToEven) {
    // 0.125 and 0.375 are exact in binary, so they give true ties: 12.5 goes down to the even 12
    // and 37.5 up to the even 38. Rounding halves upward would show 13% for the first.
    struct Case {
        float value;
        const char* label;
    } cases[] = {{0.125f, "12%"}, {0.375f, "38%"}, {0.65f, "65%"}, {0.0f, "0%"}, {1.0f, "100%"}};
    for (const Case& c : cases)
        EXPECT_EQ(MainMenuController::Percent(c.value), c.label);
}

TEST(MainMenuControllerTest, OnlyTheOutdoorGameplayScenesCanBeContinued) {
    for (const char* yes :
         {"GamePlay", "Perumahan", "HighwaySilver", "HighwayUTurnTopDown", "Derode"})
        EXPECT_TRUE(MainMenuController::IsGameplayScene(yes)) << yes;
    // The match is exact: "gameplay" in lower case fails, as does the empty name. The first two
    // are scenes a save can name, but Continue sends them to the start, as MenuContinueTest shows.
    for (const char* no : {"KontrakanInterior", "IsometricStealth", "MainMenu", "", "gameplay"})
        EXPECT_FALSE(MainMenuController::IsGameplayScene(no)) << no;
}

// The real menu scene over a scratch save directory; "GamePlay" is an empty scene unless a test
// leaves it out.
class MenuTest : public ::testing::Test {
public:
    // A test that needs a save at opening must store it before this call, because the buttons and
    // the error line are first set from what is on disk then.
    void Start(bool withGamePlay = true) {
        world.Register(MainMenuScene::Name, MainMenuScene::Build);
        if (withGamePlay)
            world.Register("GamePlay");
        world.Open(MainMenuScene::Name);
        menu = world.Find<MainMenuController>();
        // An ASSERT in a helper ends only the helper, not the test that called it.
        ASSERT_NE(menu, nullptr);
    }
    void Press(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        // Do runs the press inside one frame and then steps another, so a scene load the press
        // asks for is finished when this returns.
        world.Do([button] { button->Press(); });
    }
    // Expects the name window to be open already. SetText replaces whatever the field held, so an
    // earlier refused name does not mix in.
    void EnterNickname(const std::string& name) {
        ASSERT_TRUE(menu->NicknameOpen());
        menu->Nickname()->SetText(name);
        Press(menu->StartButton());
    }
    // Looks at the button's own active flag, not at its parents, and counts a missing button as
    // hidden.
    bool Shown(engine::Button* b) const { return b != nullptr && b->gameObject().activeSelf(); }

    // Has to stay ahead of world: members are destroyed in reverse, and World's destructor flushes
    // the save writer while the folder must still be the data directory.
    ScratchData data;
    World world;
    // Belongs to the menu scene, so it must not be used once a press has moved on to "GamePlay".
    // From there the tests read only the world and the save.
    MainMenuController* menu = nullptr;
};

TEST_F(MenuTest, ANewLifeStartsAtTheStartingPlaceUnderItsTrimmedName) {
    Start();
    EXPECT_FALSE(Shown(menu->ContinueButton()));
    EXPECT_FALSE(Shown(menu->ReviveButton()));
    Press(menu->NewGameButton());
    ASSERT_TRUE(menu->NicknameOpen()) << "no save: straight to the name";
    EXPECT_FALSE(menu->OverwriteOpen());

    // Three spaces trim to an empty name, so the refusal is the length error.
    menu->Nickname()->SetText("   ");
    Press(menu->StartButton());
    EXPECT_EQ(menu->NicknameError(), MainMenuController::NicknameLengthError);
    menu->Nickname()->SetText("Bu");
    EXPECT_EQ(menu->NicknameError(), "") << "editing clears the error";
    // Neither opening the window nor a refused name may create a save; only an accepted one does.
    EXPECT_FALSE(World::HasSave());

    EnterNickname("  Budi  ");
    EXPECT_EQ(world.ActiveScene(), "GamePlay");
    const RentalGameState life = World::Stored();
    EXPECT_EQ(life.nickname, "Budi");
    EXPECT_EQ(life.money, 12000);
    EXPECT_EQ(life.savedScene, "GamePlay");
    EXPECT_TRUE(life.hasPlayerPosition);
    EXPECT_FALSE(life.facingLeft);
    // Compared exactly, not within a tolerance: the starting position must come through writing
    // and reading without losing a bit.
    EXPECT_EQ(life.playerX, -24.634867f);
    EXPECT_EQ(life.playerY, -2.9192572f);
    EXPECT_EQ(life.vitals.hp, 150.0);
}

TEST_F(MenuTest, ASavedLifeIsReplacedOnlyAfterTheOverwriteIsConfirmed) {
    RentalGameState old;
    old.nickname = "Lama";
    old.money = 777;
    World::Store(old);
    Start();
    EXPECT_TRUE(Shown(menu->ContinueButton()));

    Press(menu->NewGameButton());
    ASSERT_TRUE(menu->OverwriteOpen());
    EXPECT_FALSE(menu->NicknameOpen());
    // Cancelling at this point must leave both the file and the menu as they were.
    Press(menu->CancelOverwriteButton());
    EXPECT_FALSE(menu->ModalOpen());
    EXPECT_EQ(World::Stored().nickname, "Lama");

    Press(menu->NewGameButton());
    Press(menu->ConfirmOverwriteButton());
    // The approval outlives its window. It lets the name window replace the old life without
    // asking a second time; the next test shows what happens when it is absent.
    EXPECT_TRUE(menu->OverwriteApproved());
    EnterNickname("Baru");
    EXPECT_EQ(world.ActiveScene(), "GamePlay");
    EXPECT_EQ(World::Stored().nickname, "Baru");
    EXPECT_EQ(World::Stored().money, 12000);
}

// New Game found no save and skipped the question, so no approval exists. The check therefore has
// to be made again when the name is confirmed: the menu turns back to the overwrite window, and
// the life that arrived meanwhile stays untouched.
TEST_F(MenuTest, ASaveThatAppearsWhileTheNameIsTypedStillNeedsTheConfirmation) {
    Start();
    Press(menu->NewGameButton());
    ASSERT_TRUE(menu->NicknameOpen());
    RentalGameState restored;
    restored.nickname = "Awan";
    World::Store(restored);  // a cloud restore wrote a life meanwhile
    EnterNickname("Budi");
    EXPECT_TRUE(menu->OverwriteOpen());
    EXPECT_FALSE(menu->NicknameOpen());
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    EXPECT_EQ(World::Stored().nickname, "Awan");
}

TEST_F(MenuTest, ReplacingADeadLifeRecordsItsDeathFirst) {
    World::Store(DeadLife("Ani"));
    {
        // Its save at death failed: the history does not know it yet.
        LifeSaveStore store = LifeSaveStore::Default();
        // Makes the count at the end meaningful: storing a dead life adds no history row, so the
        // single row found later was added on the way to the new life.
        ASSERT_TRUE(DeathHistoryStore::Read(store).entries.empty());
    }
    Start();
    Press(menu->NewGameButton());
    ASSERT_TRUE(menu->OverwriteOpen()) << "a dead character is asked about too";
    Press(menu->ConfirmOverwriteButton());
    EnterNickname("Budi");
    LifeSaveStore store = LifeSaveStore::Default();
    // The dead life exists only in the save at first. Were the new life written before the death
    // was recorded, nothing would be left to take the row from.
    const DeathHistory history = DeathHistoryStore::Read(store);
    ASSERT_EQ(history.entries.size(), 1u);
    EXPECT_EQ(history.entries[0].nickname, "Ani");
    EXPECT_EQ(World::Stored().nickname, "Budi");
    EXPECT_FALSE(World::Stored().vitals.IsDead());
}

TEST_F(MenuTest, AnUnreadableSaveLeavesOnlyANewGameThatReplacesIt) {
    {
        // Written straight to the save path, past the store, which would only produce a readable
        // profile. The block closes the stream, so the bytes are on disk before the menu opens.
        std::ofstream out(LifeSaveStore::Default().SavePath(), std::ios::binary);
        out << "KVN2 this is not a profile";
    }
    Start();
    EXPECT_FALSE(Shown(menu->ContinueButton()));
    EXPECT_FALSE(Shown(menu->ReviveButton()));
    // The player is told why there is nothing to continue, before pressing anything.
    EXPECT_EQ(menu->MenuError(), MainMenuController::UnreadableSaveError);
    Press(menu->NewGameButton());
    // The file cannot be read, yet it still counts as something to overwrite, so the question
    // comes before the name.
    ASSERT_TRUE(menu->OverwriteOpen());
    Press(menu->CancelOverwriteButton());
    EXPECT_EQ(menu->MenuError(), MainMenuController::UnreadableSaveError) << "said again";
    Press(menu->NewGameButton());
    Press(menu->ConfirmOverwriteButton());
    EnterNickname("Budi");
    EXPECT_EQ(world.ActiveScene(), "GamePlay");
    EXPECT_EQ(World::Stored().nickname, "Budi");
    int copies = 0;
    // Starting over must set the unreadable file aside, not destroy it: one .bak in the data
    // folder, read in binary mode so that the comparison is byte for byte.
    for (const auto& e : std::filesystem::directory_iterator(data.path())) {
        if (e.path().filename().string().ends_with(".bak")) {
            ++copies;
            std::ifstream in(e.path(), std::ios::binary);
            const std::string kept((std::istreambuf_iterator<char>(in)), {});
            EXPECT_EQ(kept, "KVN2 this is not a profile") << "the unreadable file, kept as it was";
        }
    }
    EXPECT_EQ(copies, 1);
}

TEST_F(MenuTest, AHugeNameInTheSaveAndTheHistoryStillOpensTheMenuAtOnce) {
    // A save edited by hand: a living character and a dead one both named with 64,000
    // characters. The menu opens, draws every text and offers its buttons without delay.
    const std::string huge(64000, 'W');
    {
        LifeSaveStore store = LifeSaveStore::Default();
        RentalGameState dead = DeadLife(huge);
        // Puts the dead character into the history first; the profile read next is then given the
        // living one, so both huge names are in the file at the same time.
        DeathHistoryStore::Finish(store, dead);
        LifeSaveProfile profile = store.ReadProfile();
        RentalGameState alive;
        alive.nickname = huge;
        // The life goes in as JSON text, not through Save, to stand for a file edited by hand.
        profile.life = engine::Json(alive).dump();
        store.WriteProfile(profile);
    }
    const auto began = std::chrono::steady_clock::now();
    Start();
    // The clock also covers this build, not just the opening, because the cost of a huge name may
    // lie in laying out the text.
    engine::DrawList frame;
    engine::UiRenderPass pass;
    pass.Build(frame);  // lays out every text on screen
    const auto took = std::chrono::steady_clock::now() - began;
    EXPECT_LT(took, std::chrono::seconds(5)) << "a generous bound: the old layout took minutes";
    EXPECT_TRUE(Shown(menu->ContinueButton()));
    EXPECT_TRUE(Shown(menu->NewGameButton()));
    auto* list = world.Find<DeathHistoryView>();
    ASSERT_NE(list, nullptr);
    // rfind from position 0 is a "starts with" test: the first row must be the name cut to 24
    // characters and then a line break. The cap for names read from a file is thus wider than the
    // 20 units allowed when typing.
    EXPECT_EQ(list->Content()->text.rfind(std::string(24, 'W') + "\n", 0), 0u);
    EXPECT_EQ(World::Stored().nickname, std::string(24, 'W'));
}

TEST_F(MenuTest, TheNameWindowTakesTheKeyboardAndEnterConfirms) {
    Start();
    Press(menu->NewGameButton());
    ASSERT_TRUE(menu->NicknameOpen());
    EXPECT_TRUE(menu->Nickname()->isFocused()) << "typing goes to the field at once";
    // Injected as keyboard input and not by SetText, so it reaches the field only if the field
    // really has the focus.
    engine::Input::Main().InjectText("Bu<di");
    world.Frame();
    world.Key(engine::Key::Enter);
    EXPECT_EQ(menu->NicknameError(), MainMenuController::NicknameCharacterError);
    EXPECT_TRUE(menu->NicknameOpen());
    EXPECT_TRUE(menu->Nickname()->isFocused()) << "a refused name can be mended at once";
    menu->Nickname()->SetText("Budi");
    // Key steps two frames: the first handles Enter, the second leaves room for the scene load.
    world.Key(engine::Key::Enter);
    EXPECT_EQ(world.ActiveScene(), "GamePlay");
    EXPECT_EQ(World::Stored().nickname, "Budi");
}

// The starting scene has to be looked for before the save is written. In the other order the
// player would be left with a new life, and perhaps without the old one, but with no scene to play
// it in.
TEST_F(MenuTest, WithoutTheStartingSceneNothingIsWritten) {
    Start(/*withGamePlay=*/false);
    Press(menu->NewGameButton());
    EnterNickname("Budi");
    EXPECT_EQ(menu->NicknameError(), MainMenuController::StartMissingError);
    EXPECT_FALSE(World::HasSave());
    EXPECT_TRUE(menu->NicknameOpen());
}

TEST_F(MenuTest, AFailedWriteKeepsThePlayerOnTheNameWindow) {
    Start();
    // Installed after Start, so the menu opens normally and only the write of the new life meets
    // the fault.
    engine::FaultyFileSystem faulty(engine::DefaultFileSystem());
    faulty.FailAlways(engine::FileOp::WriteAll);
    engine::SetSharedFileSystem(&faulty);
    Press(menu->NewGameButton());
    EnterNickname("Budi");
    engine::SetSharedFileSystem(nullptr);
    EXPECT_EQ(menu->NicknameError(), MainMenuController::NewGameSaveError);
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    // The failed start has to release the busy state, or the buttons would stay disabled and the
    // player could not try again.
    EXPECT_FALSE(menu->Busy());
    EXPECT_TRUE(menu->NewGameButton()->interactable());
}

TEST(MenuContinueTest, ContinueGoesToTheSavedOutdoorSceneOrElseToTheStart) {
    // registerSaved says whether the saved scene exists in this run; "GamePlay" is false only
    // because it is registered for every case below. An outdoor scene that does not exist keeps
    // the menu open with an error, while an indoor one leads to the start even though it is
    // registered.
    struct Case {
        const char* saved;
        bool registerSaved;
        const char* scene;  // where play continues, or null when the menu stays
        const char* error;
    } cases[] = {
        {"GamePlay", false, "GamePlay", ""},
        {"Perumahan", true, "Perumahan", ""},
        {"Perumahan", false, nullptr, MainMenuController::ContinueMissingError},
        {"KontrakanInterior", true, "GamePlay", ""},
        {"IsometricStealth", true, "GamePlay", ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own folder and engine, so no save, scene or error line carries over.
        // The folder again comes first, to outlive the world.
        ScratchData scratch;
        World w;
        RentalGameState life;
        life.savedScene = c.saved;
        World::Store(life);
        w.Register(MainMenuScene::Name, MainMenuScene::Build);
        w.Register("GamePlay");
        if (c.registerSaved)
            w.Register(c.saved);
        w.Open(MainMenuScene::Name);
        auto* m = w.Find<MainMenuController>();
        ASSERT_NE(m, nullptr);
        engine::Button* resume = m->ContinueButton();
        w.Do([resume] { resume->Press(); });
        if (c.scene != nullptr) {
            EXPECT_EQ(w.ActiveScene(), c.scene) << c.saved;
        } else {
            EXPECT_EQ(w.ActiveScene(), MainMenuScene::Name) << c.saved;
            EXPECT_EQ(m->MenuError(), c.error) << c.saved;
        }
    }
}

TEST_F(MenuTest, ReviveBringsTheDeadBackWithFullHealthAndEverythingElseKept) {
    RentalGameState dead = DeadLife("Ani");
    dead.money = 4500;
    // Odd values on purpose: a field that the revival reset to its default would show up in the
    // comparisons below.
    dead.debt = 90000;
    dead.vitals.energy = 12.5;
    dead.vitals.stamina = 30;
    dead.caughtPickpocket = true;
    dead.savedScene = "HighwaySilver";
    dead.gameSeconds = 5 * 86400.0;
    // Kept because the revival must replace this id, and the old death is looked up by it at the
    // end.
    const std::string oldRun = dead.runId;
    World::Store(dead);
    Start();
    EXPECT_FALSE(Shown(menu->ContinueButton()));
    ASSERT_TRUE(Shown(menu->ReviveButton()));
    EXPECT_EQ(menu->ReviveLabel()->text, "Bangkitkan Ani");

    Press(menu->ReviveButton());
    EXPECT_EQ(world.ActiveScene(), "GamePlay");
    const RentalGameState life = World::Stored();
    EXPECT_EQ(life.vitals.hp, 150.0);
    EXPECT_EQ(life.vitals.deathCause, "");
    // Only health is refilled; hunger and thirst come back as empty as they were at death.
    EXPECT_EQ(life.vitals.hunger, 0.0);
    EXPECT_EQ(life.vitals.hydration, 0.0);
    EXPECT_EQ(life.vitals.energy, 12.5);
    EXPECT_EQ(life.vitals.stamina, 30.0);
    EXPECT_EQ(life.money, 4500);
    EXPECT_EQ(life.debt, 90000);
    EXPECT_EQ(life.gameSeconds, 5 * 86400.0);
    EXPECT_FALSE(life.caughtPickpocket);
    // The saved "HighwaySilver" is not returned to, although it could be continued: a revived
    // character begins at the starting place.
    EXPECT_EQ(life.savedScene, "GamePlay");
    EXPECT_EQ(life.playerX, MainMenuController::StartX);
    // The new id is what separates the two deaths in the history; both belong to the same
    // nickname.
    EXPECT_NE(life.runId, oldRun);
    EXPECT_EQ(life.runId.size(), 32u);

    // The next death of the revived character is a new row.
    LifeSaveStore store = LifeSaveStore::Default();
    RentalGameState again = life;
    again.vitals.hp = 0;
    DeathHistoryStore::Finish(store, again);
    const DeathHistory history = DeathHistoryStore::Read(store);
    // One row comes from Finish just above, the other from the revival itself, since storing the
    // dead life adds none. The old run comes first.
    ASSERT_EQ(history.entries.size(), 2u);
    EXPECT_EQ(history.entries[0].runId, oldRun);
    EXPECT_EQ(history.entries[1].runId, life.runId);
}

TEST_F(MenuTest, ReviveParksTheMotorbikesAtTheRentedRoom) {
    RentalGameState dead = DeadLife("Ani");
    test::GiveActiveBike(dead);
    // The expected showroom is worked out on a copy with the same parking call and the same game
    // time. Parking the original would put an already parked bike into the save and prove nothing.
    RentalGameState expected = dead.Copy();
    expected.showroom.ParkOwnedMotorsAfterRevival(expected.gameSeconds);
    World::Store(dead);
    Start();
    Press(menu->ReviveButton());
    EXPECT_EQ(World::Stored().showroom, expected.showroom);
    EXPECT_FALSE(World::Stored().ActiveMotor().has_value());
}

TEST_F(MenuTest, TheReviveButtonIsItsOwnCopyOfContinue) {
    World::Store(DeadLife("Ani"));
    Start();
    engine::Button* revive = menu->ReviveButton();
    engine::Button* resume = menu->ContinueButton();
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->gameObject().name(), "REVIVE");
    EXPECT_EQ(revive->gameObject().parent(), resume->gameObject().parent());
    // Same parent and the very next sibling index: the button sits directly after Continue in the
    // hierarchy.
    EXPECT_EQ(revive->gameObject().GetSiblingIndex(), resume->gameObject().GetSiblingIndex() + 1);
    // The label contains the nickname, so its length varies; best fit shrinks a long one, but not
    // below size 16.
    EXPECT_TRUE(menu->ReviveLabel()->resizeTextForBestFit);
    EXPECT_EQ(menu->ReviveLabel()->resizeTextMinSize, 16);
}

TEST_F(MenuTest, ReviveOfALivingCharacterOnlyRefreshesTheButtons) {
    World::Store(DeadLife("Ani"));
    Start();
    RentalGameState alive;
    alive.nickname = "Hidup";
    World::Store(alive);  // restored from the cloud meanwhile
    // The button is still on screen from the earlier look at the save. Pressing it has to read the
    // save again, find a living character and change nothing but the buttons.
    Press(menu->ReviveButton());
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    EXPECT_TRUE(Shown(menu->ContinueButton()));
    EXPECT_FALSE(Shown(menu->ReviveButton()));
    EXPECT_EQ(World::Stored().nickname, "Hidup");
}

TEST_F(MenuTest, AFailedRevivalSaysSoAndStaysOnTheMenu) {
    World::Store(DeadLife("Ani"));
    Start();
    engine::FaultyFileSystem faulty(engine::DefaultFileSystem());
    // Only the step that puts the new file in place fails, and reading still works. The old save
    // must survive whole, with the character still dead, so that the player can try again.
    faulty.FailAlways(engine::FileOp::ReplaceAtomic);
    engine::SetSharedFileSystem(&faulty);
    Press(menu->ReviveButton());
    engine::SetSharedFileSystem(nullptr);
    EXPECT_EQ(menu->MenuError(), MainMenuController::ReviveError);
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    EXPECT_TRUE(World::Stored().vitals.IsDead());
}

TEST_F(MenuTest, WhileTheCloudCheckRunsTheSaveActionsOnlyShowTheWaitingLine) {
    World::Store(DeadLife("Ani"));
    Start();
    // Only the flag changes here, with no Changed event, so the menu has to ask for the state at
    // the moment of the press.
    PlayGamesCloudSave::SetChecking(true);
    Press(menu->NewGameButton());
    EXPECT_FALSE(menu->ModalOpen());
    EXPECT_EQ(menu->MenuError(), MainMenuController::CloudWaitMessage);
    Press(menu->ReviveButton());
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    EXPECT_TRUE(World::Stored().vitals.IsDead());

    // The name window was open before the check began: confirming waits too.
    PlayGamesCloudSave::SetChecking(false);
    world.Do([] { PlayGamesCloudSave::Changed().Invoke(); });
    EXPECT_EQ(menu->MenuError(), "");
    Press(menu->NewGameButton());
    Press(menu->ConfirmOverwriteButton());
    PlayGamesCloudSave::SetChecking(true);
    // Even with the overwrite already approved, confirming the name is refused while the check
    // runs, because a restore could still bring another life.
    EnterNickname("Budi");
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    EXPECT_EQ(World::Stored().nickname, "Ani");

    // A status change while the check still runs keeps the line; the end of the check drops it.
    PlayGamesCloudSave::SetChecking(false);
    // The refused start left the name window open; it has to go before New Game can be tried
    // afresh.
    Press(menu->CancelNicknameButton());
    PlayGamesCloudSave::SetChecking(true);
    Press(menu->NewGameButton());
    // The event alone is not the end of the check: the handler must look at the flag, which is
    // still set.
    world.Do([] { PlayGamesCloudSave::Changed().Invoke(); });
    EXPECT_EQ(menu->MenuError(), MainMenuController::CloudWaitMessage);
    PlayGamesCloudSave::SetChecking(false);
    world.Do([] { PlayGamesCloudSave::Changed().Invoke(); });
    EXPECT_EQ(menu->MenuError(), "");
}

TEST_F(MenuTest, ACloudRestoreBringsButtonsListAndOpenSlidersUpToDate) {
    Start();
    Press(menu->SettingsButton());
    ASSERT_TRUE(menu->SettingsOpen());
    int fired = 0;
    // Counts what the sliders report. Setting them from a restore must stay silent, or the values
    // would pass for the player's own and be queued for saving again.
    menu->EffectsSlider()->onValueChanged.AddListener([&](float) { ++fired; });

    RentalGameState dead = DeadLife("Ani");
    LifeSaveStore store = LifeSaveStore::Default();
    // The life and the volumes both have to be on disk before Restored is raised, because that
    // event is what makes the menu read them again.
    store.Save(dead);
    ASSERT_TRUE(store.UpdatePreferences([](LifeSavePreferences& p) {
        p.effects = 0.25f;
        p.music = 0.375f;
    }));
    world.Do([] { PlayGamesCloudSave::Restored().Invoke(); });
    EXPECT_TRUE(Shown(menu->ReviveButton()));
    EXPECT_FLOAT_EQ(menu->EffectsSlider()->value(), 0.25f);
    EXPECT_FLOAT_EQ(menu->MusicSlider()->value(), 0.375f);
    EXPECT_EQ(fired, 0) << "the restored values are not a change of the player's";
    EXPECT_FALSE(GameAudioPreferences::HasPending());
    auto* list = world.Find<DeathHistoryView>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->gameObject().activeSelf());
    // Nothing in this test wrote a history row, so Ani reaches the list through what the menu does
    // with the restored dead life.
    EXPECT_NE(list->Content()->text.find("Ani"), std::string::npos);
}

TEST_F(MenuTest, SettingsShowStoredVolumesAndSaveTheMovedOnesOnClose) {
    Start();
    Press(menu->SettingsButton());
    // No save exists yet, so these are the default volumes.
    EXPECT_FLOAT_EQ(menu->EffectsSlider()->value(), 1.0f);
    EXPECT_FLOAT_EQ(menu->MusicSlider()->value(), 0.65f);
    // Found by its full path in the scene, so renaming any object on the way breaks this lookup.
    auto* effectsValue =
        engine::SceneManager::Get().Find("Main Menu/Safe Area/Settings Window/Card/Effects Value");
    ASSERT_NE(effectsValue, nullptr);
    EXPECT_EQ(effectsValue->GetComponent<engine::Text>()->text, "100%");
    // Moving a slider works in two stages: the label and the volume in memory change at once, the
    // stored value only when the window closes.
    menu->EffectsSlider()->SetValue(0.125f);
    EXPECT_EQ(effectsValue->GetComponent<engine::Text>()->text, "12%");
    EXPECT_FLOAT_EQ(GameAudioPreferences::EffectsVolume(), 0.125f);
    EXPECT_FLOAT_EQ(LifeSaveStore::Default().ReadPreferences().effects, 1.0f) << "not yet";
    Press(menu->CloseSettingsButton());
    EXPECT_FALSE(menu->SettingsOpen());
    EXPECT_FLOAT_EQ(LifeSaveStore::Default().ReadPreferences().effects, 0.125f);
}

TEST_F(MenuTest, OneWindowAtATimeAndNothingWhileBusy) {
    RentalGameState life;
    World::Store(life);
    Start();
    Press(menu->SettingsButton());
    Press(menu->NewGameButton());
    EXPECT_FALSE(menu->OverwriteOpen()) << "settings are open";
    // Called directly, past the button, to show that the action itself refuses while a window is
    // open.
    world.Do([this] { menu->Continue(); });
    EXPECT_EQ(world.ActiveScene(), MainMenuScene::Name);
    Press(menu->CloseSettingsButton());

    // A load under way: every button is disabled and the actions are refused.
    world.Do([this] {
        menu->Continue();
        EXPECT_TRUE(menu->Busy());
        EXPECT_FALSE(menu->NewGameButton()->interactable());
        EXPECT_FALSE(menu->SettingsButton()->interactable());
        EXPECT_FALSE(menu->ContinueButton()->interactable());
        menu->OpenSettings();
        EXPECT_FALSE(menu->SettingsOpen());
    });
    EXPECT_EQ(world.ActiveScene(), "GamePlay");
}

TEST_F(MenuTest, TheLeaderboardKeepsItsPlaceBelowSettings) {
    Start();
    engine::RectTransform* place = menu->WeeklyLeaderboardButton();
    ASSERT_NE(place, nullptr);
    const auto& settings = engine::RectTransform::Of(menu->SettingsButton()->gameObject());
    // Vertical positions grow upward, so taking 71 away places it lower. The two numbers can be
    // compared because both objects share a parent, as checked next.
    EXPECT_FLOAT_EQ(place->anchoredPosition().y, settings.anchoredPosition().y - 71.0f);
    EXPECT_EQ(place->gameObject().parent(), settings.gameObject().parent());
    EXPECT_FALSE(menu->WeeklyLeaderboardOpen());
}

}  // namespace
}  // namespace kv
