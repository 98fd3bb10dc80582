/*
 * Checks the list of past deaths from the stored history to the text and size on screen. Tests
 * first write deaths or a save to the store, then open a small scene whose view reads them; deaths
 * added after that need a Refresh to appear. The results are read from the text component, the
 * content height and the range of entries shown, covering order, empty and unreadable data, and a
 * history far too long to lay out whole.
 */
#include "game/core/menus/DeathHistoryView.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/ui/PhoneScreen.h"
#include "tests/game/core/menus/MenuTestSupport.h"

namespace kv {
namespace {

using menus_test::DeadLife;
using menus_test::ScratchData;
using menus_test::World;

// The list's rows text in a 640 x 100 content rectangle under a plain canvas, with the view on
// the canvas.
class DeathListTest : public ::testing::Test {
public:
    // Call this after the store has been filled, since the view shows what it finds when the scene
    // opens. The text and view pointers are null until then.
    void Start() {
        world.Register("List", [this](engine::Scene&) {
            engine::GameObject& root = engine::GameObject::Create("Canvas");
            engine::RectTransform::Of(root);
            root.AddComponent<engine::Canvas>();
            engine::RectTransform& content = PhoneScreen::Box("Entries", root, 0, 0, 640, 100);
            engine::RectTransform& rows = PhoneScreen::Box("Rows", content, 0, 0, 640, 100);
            text = &rows.gameObject().AddComponent<engine::Text>();
            text->fontSize = 27;
            text->horizontalOverflow = engine::HorizontalWrapMode::Overflow;
            text->verticalOverflow = engine::VerticalWrapMode::Overflow;
            // The view sits on the canvas object, so the tests on activeSelf look at that object
            // and not at the rows.
            view = &root.AddComponent<DeathHistoryView>();
            view->Configure(text);
        });
        world.Open("List");
    }
    // A life that died, recorded in the history as its save at death would.
    static void Die(const std::string& nickname, int day, std::int32_t money) {
        RentalGameState s = DeadLife(nickname);
        // Whole days keep the time of day unchanged, so the expected entry reads 08:00 whatever
        // day is passed.
        s.gameSeconds = day * 86400.0;
        s.money = money;
        LifeSaveStore store = LifeSaveStore::Default();
        DeathHistoryStore::Finish(store, s);
    }
    float Height() const { return view->ContentRect()->sizeDelta().y; }

    // Declared before the world, so it is built first and destroyed last: the scratch data
    // outlasts the scenes that use it.
    ScratchData data;
    World world;
    engine::Text* text = nullptr;
    DeathHistoryView* view = nullptr;
};

TEST_F(DeathListTest, ListsEveryDeathNewestFirst) {
    Die("Ani", 1, 500);
    Die("Budi", 3, 12000);
    Die("Citra", 7, 1250000);
    Start();
    ASSERT_TRUE(view->gameObject().activeSelf());
    const std::string& t = text->text;
    const auto citra = t.find("Citra"), budi = t.find("Budi"), ani = t.find("Ani");
    ASSERT_NE(citra, std::string::npos);
    EXPECT_LT(citra, budi);
    EXPECT_LT(budi, ani);
    // As the newest comes first, the text before Budi is Citra's whole entry, including the blank
    // line that parts the two.
    EXPECT_EQ(t.substr(0, t.find("Budi")),
              "Citra\nTgl kematian: 08/11/2026 08:00\nPinggiran Kota \u2022 Kelaparan dan "
              "dehidrasi\nSaldo terakhir: Rp1.250.000\n\n");
    EXPECT_TRUE(t.ends_with("Saldo terakhir: Rp500\n\n"));
}

TEST_F(DeathListTest, AnEmptyHistoryHidesTheList) {
    RentalGameState alive;
    // The store does hold a save, but of a living player, so it must not be taken for a death.
    World::Store(alive);
    Start();
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(DeathListTest, ADeathTheSaveMissedIsRecordedAndShownOnTop) {
    Die("Ani", 1, 500);
    World::Store(DeadLife("Dewi"));  // its save at death did not reach the history
    Start();
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with Dewi. The count below is read from the store again, showing that the entry
    // was saved and not just displayed.
    EXPECT_EQ(text->text.rfind("Dewi", 0), 0u) << text->text;
    LifeSaveStore store = LifeSaveStore::Default();
    EXPECT_EQ(DeathHistoryStore::Read(store).entries.size(), 2u);
}

TEST_F(DeathListTest, TheListIsNeverShorterThanTheScrollViewAndGrowsWithItsText) {
    Die("Ani", 1, 500);
    Start();
    EXPECT_FLOAT_EQ(Height(), DeathHistoryView::MinimumHeight);
    for (int i = 0; i < 12; ++i)
        Die("Korban " + std::to_string(i), 2 + i, i);
    // The view still shows the one death it opened with; Refresh makes it read the twelve new
    // ones.
    world.Do([this] { view->Refresh(); });
    // As high as the whole list laid out in the rows' look, whatever part of it is shown.
    LifeSaveStore store = LifeSaveStore::Default();
    const std::string whole = DeathHistoryView::Describe(DeathHistoryStore::Read(store));
    // The height is that of the full text wrapped at 640, the width of the rows, plus 16 of
    // padding.
    EXPECT_FLOAT_EQ(Height(),
                    engine::TextLayout::PreferredHeight(whole, text->Settings(), 640) + 16.0f);
    EXPECT_GT(Height(), DeathHistoryView::MinimumHeight);
    EXPECT_FLOAT_EQ(view->ContentRect()->sizeDelta().x, 640.0f) << "the width stays";
}

TEST_F(DeathListTest, AnUnreadableProfileShowsTheFixedLine) {
    {
        // The inner block closes the stream, so the bytes are in the file before the view reads
        // it.
        std::ofstream out(LifeSaveStore::Default().SavePath(), std::ios::binary);
        out << "not a save";
    }
    Start();
    // A failed read keeps the view visible with its message, unlike an empty history, which hides
    // it.
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(text->text, DeathHistoryView::ReadError);
}

TEST_F(DeathListTest, AHistoryOfAnyLengthLaysOutOnlyTheEntriesInView) {
    // 100,000 deaths, the newest with a name of 64,000 characters written by hand into the file.
    LifeSaveStore store = LifeSaveStore::Default();
    LifeSaveProfile profile;
    for (int i = 0; i < 100000; ++i) {
        // Entries are stored oldest first, so back() is the newest and appears on top of the list.
        profile.history.entries.push_back({"run" + std::to_string(i), "Korban " + std::to_string(i),
                                           "01/11/2026 08:00", "Kelaparan", "GamePlay", i});
    }
    profile.history.entries.back().nickname = std::string(64000, 'x');
    store.WriteProfile(profile);
    Start();
    ASSERT_EQ(view->EntryCount(), 100000u);
    EXPECT_LT(view->EndShown() - view->FirstShown(), 10u);
    EXPECT_LT(text->text.size(), 2000u) << "only the entries in view are written out";
    EXPECT_EQ(text->text.rfind(std::string(24, 'x') + "\nTgl kematian", 0), 0u)
        << "the stored name is held to the nickname length";
    // The average height of an entry, used below as the tolerance for the position of the rows.
    const float entry = Height() / 100000.0f;
    // An entry takes five lines, the blank one included, at a font size of 27: 5 x 27 x 100000 =
    // 13500000.
    EXPECT_GT(Height(), 100000.0f * 5 * 27) << "the content still spans every entry";

    // Scrolled to the end, the oldest entries are shown, at the bottom of the content.
    world.Do([&] {
        engine::RectTransform* content = view->ContentRect();
        content->SetAnchoredPosition({0, Height() - 100});
    });
    EXPECT_EQ(view->EndShown(), 100000u);
    EXPECT_NE(text->text.find("Korban 0\n"), std::string::npos);
    // Rows move down with negative y, hence the minus sign. Their offset is the number of entries
    // skipped times the height per entry, without the 16 of padding. Floats this large are at
    // least one unit apart, so an exact match cannot be expected.
    EXPECT_NEAR(-text->rectTransform()->anchoredPosition().y,
                static_cast<float>(view->FirstShown()) * (Height() - 16.0f) / 100000.0f, entry)
        << "the rows sit where their entries fall";
}

}  // namespace
}  // namespace kv
