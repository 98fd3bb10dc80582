/*
 * Drives the weekly leaderboard overlay against a scripted service and reads the result from the
 * scene's objects. A test fills the board, and where needed stores a life, before the view is
 * first asked for, because that first request opens the main menu. Opening the overlay then
 * triggers the loads, settling the world lets the delayed answers arrive, and rows, status and
 * recorded reports are compared. The last test needs no scene and checks the text clean-up alone.
 */
#include "game/online/WeeklyLeaderboardView.h"

#include <gtest/gtest.h>

#include "game/core/menus/MainMenuController.h"
#include "game/online/LocalPlayGamesServices.h"
#include "game/scenes/MainMenuScene.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

// A signed-in service whose weekly board holds what the test puts in it; each load answers
// after its own number of frames and reports are written down.
class BoardService final : public PlayGamesServices {
public:
    // Answers inside the call, so no test here has to wait for a sign-in.
    void SignIn(bool, StatusDone done) override { done(PlayStatus::Success); }
    bool SignedIn() const override { return true; }
    std::string PlayerId() const override { return "p1"; }
    bool Reachable() const override { return true; }
    // The snapshot calls never run their callbacks, so code that waits for one of them would wait
    // for ever under this service.
    void Open(const std::string&, ConflictHandler, MetadataDone) override {}
    void Read(const SnapshotMetadata&, BytesDone) override {}
    void Commit(const SnapshotMetadata&, const engine::Bytes&, MetadataDone) override {}
    void ReportScore(std::int64_t value, const std::string&, const std::string& tag,
                     std::function<void(bool)> done) override {
        // The report is recorded at once and only its answer is delivered later, so the count
        // doesn't depend on the callback having run.
        reports.push_back({value, tag});
        LocalPlayGamesServices::Deliver(0, [done] { done(true); });
    }
    void LoadWeeklyTop(const std::string&, int, ScoresDone done) override {
        // The board is copied when the load is asked for. A test can change it afterwards without
        // altering an answer still under way, which the reopening test relies on. The unnamed
        // arguments are ignored, so the whole board is handed back.
        ScoreData data{true, board};
        LocalPlayGamesServices::Deliver(loadFrames, [done, data] { done(data); });
    }
    void LoadPlayers(const std::vector<std::string>&, PlayersDone done) override {
        LocalPlayGamesServices::Deliver(0, [done] { done({}); });
    }

    std::vector<LeaderboardEntry> board;
    int loadFrames = 0;
    std::vector<std::pair<std::int64_t, std::string>> reports;
};

// Ranks count up from 1 while scores fall from 1000: Entries(3, "x") gives 1000, 999 and 998 for
// x0, x1 and x2.
std::vector<LeaderboardEntry> Entries(int n, const std::string& who) {
    std::vector<LeaderboardEntry> out;
    for (int i = 0; i < n; ++i)
        out.push_back({i + 1, 1000 - i, who + std::to_string(i), ""});
    return out;
}

// The service is owned by PlayGamesServices once it is set, and the plain pointer kept here is
// only for scripting it. It must not be used after the destructor has cleared the current service.
struct Menu {
    Menu() {
        world.Register(MainMenuScene::Name, MainMenuScene::Build);
        world.Register("GamePlay");
        auto fake = std::make_unique<BoardService>();
        service = fake.get();
        PlayGamesServices::SetCurrent(std::move(fake));
    }
    ~Menu() { PlayGamesServices::SetCurrent(nullptr); }
    // Opens the main menu on the first call only, so whatever the menu reads at its start has to
    // be stored before then. Later calls find the view in the scene already open.
    WeeklyLeaderboardView& View() {
        if (world.ActiveScene().empty())
            world.Open(MainMenuScene::Name);
        return *world.Find<WeeklyLeaderboardView>();
    }
    std::vector<engine::GameObject*> Rows() {
        std::vector<engine::GameObject*> rows;
        engine::GameObject& all = View().Rows()->gameObject();
        for (std::size_t i = 0; i < all.childCount(); ++i) {
            // The search from position 0 makes this a test for a leading "Peringkat ", which
            // leaves out other children of the container.
            if (all.GetChild(i)->name().rfind("Peringkat ", 0) == 0)
                rows.push_back(all.GetChild(i));
        }
        return rows;
    }

    menus_test::ScratchData data;
    menus_test::World world;
    BoardService* service = nullptr;
};

TEST(WeeklyLeaderboardView, FewEntriesKeepTheRowHeightOfThree) {
    for (int n : {1, 2, 3, 4}) {
        Menu m;
        m.service->board = Entries(n, "x");
        m.View().Open();
        m.world.Settle(6);
        const std::vector<engine::GameObject*> rows = m.Rows();
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(n));
        // The rows share the lower 0.85 of the height, divided by at least three. One entry gets
        // about 0.283 and leaves the rest empty, while four get 0.2125 each and end exactly at 0.
        const float h = 0.85f / static_cast<float>(std::max(n, 3));
        for (int i = 0; i < n; ++i) {
            const auto& rect = engine::RectTransform::Of(*rows[i]);
            EXPECT_NEAR(rect.anchorMax().y, 0.85f - h * i, 1e-5f) << n;
            EXPECT_NEAR(rect.anchorMin().y, 0.85f - h * (i + 1), 1e-5f) << n;
        }
    }
}

TEST(WeeklyLeaderboardView, OnlyTheAccountsOwnLivingLifeIsReported) {
    // "p1" is the id the service gives for the signed-in player. A life with another owner or with
    // none is not reported, and neither is the player's own once it is dead.
    struct Case {
        const char* owner;
        bool dead;
        bool reported;
    } cases[] = {
        {"p1", false, true}, {"someone", false, false}, {"", false, false}, {"p1", true, false}};
    for (const Case& c : cases) {
        Menu m;
        RentalGameState life;
        life.nickname = "Joko";
        life.money = 4567;
        if (c.dead) {
            life.vitals.hp = 0;
            life.vitals.deathCause = "Kelaparan dan dehidrasi";
        }
        menus_test::World::Store(life);
        LifeSaveStore store = LifeSaveStore::Default();
        // The profile is read back and only its owner replaced, so the other fields stay as they
        // were stored. This has to come before View(), which opens the menu.
        LifeSaveProfile p = store.ReadProfile();
        p.owner = c.owner;
        store.WriteProfile(p);
        m.service->board = Entries(1, "x");
        m.View().Open();
        m.world.Settle(6);
        // Asserted rather than expected, since the lines below index the first report.
        ASSERT_EQ(m.service->reports.size(), c.reported ? 1u : 0u) << c.owner << c.dead;
        if (c.reported) {
            EXPECT_EQ(m.service->reports[0].first, 4567);
            EXPECT_EQ(m.service->reports[0].second, WeeklyLeaderboardView::ScoreMetadata(life));
        }
        EXPECT_EQ(m.Rows().size(), 1u) << "the scores load either way";
    }
}

TEST(WeeklyLeaderboardView, AReopenedOverlayShowsOnlyTheLastLoad) {
    Menu m;
    m.service->board = Entries(4, "old");
    // The first load is still under way when the overlay closes, and the second answers long
    // before it. Settling for 40 frames lets the late answer of four entries arrive as well; it
    // must not replace the two rows of the newer load.
    m.service->loadFrames = 20;
    m.View().Open();
    m.world.Settle(3);
    m.View().Close();
    m.service->board = Entries(2, "new");
    m.service->loadFrames = 1;
    m.View().Open();
    m.world.Settle(40);
    const std::vector<engine::GameObject*> rows = m.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(m.View().Status()->text, "");
    // Names stay "Pejuang" (no profiles came); the money shows the newer board's values.
    engine::GameObject* money = rows[0]->FindChild("Uang");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetComponent<engine::Text>()->text, "Rp 1.000");
    EXPECT_EQ(rows[0]->FindChild("Nama")->GetComponent<engine::Text>()->text, "Pejuang");
}

// Names from other players lose their control characters and are cut to a number of characters,
// here 24. The ellipsis comes on top of the bound, so a cut name has 25 characters, and a name of
// exactly 24 stays whole.
TEST(WeeklyLeaderboardView, PeerTextIsPlainAndBounded) {
    std::string accents;  // 25 two-byte characters: the bound counts characters, not bytes
    for (int i = 0; i < 25; ++i)
        accents += "\xC3\xA9";
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"Budi", "Budi"},
        {"<b>Bos</b>", "<b>Bos</b>"},  // shown as written: labels draw no markup
        {"a\nb\tc", "abc"},
        {std::string(30, 'x'), std::string(24, 'x') + "\xE2\x80\xA6"},
        {std::string(24, 'y'), std::string(24, 'y')},
        {accents, accents.substr(0, 48) + "\xE2\x80\xA6"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeeklyLeaderboardView::PlainBounded(c.in, 24), c.out) << c.in;
}

}  // namespace
}  // namespace kv
