/*
 * Opens a dropdown by tapping it, then picks an option or dismisses the list, and checks value,
 * caption, change events and where the list appears. Each test calls Build first, because the
 * dropdown is null until then and the height passed in decides which way the list opens. List
 * items are looked up afresh through Item, since the list is there just while the dropdown is
 * expanded.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/UiQueries.h"

namespace engine {
namespace {

using uitest::UiScene;

class DropdownTest : public ::testing::Test {
public:
    UiScene ui;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;

    void Build(float y) {
        Image& box = UiScene::ImageBox("Unit", ui.root(), 100, y, 300, 40);
        dropdown = &box.gameObject().AddComponent<Dropdown>();
        dropdown->navigation = NavigationMode::None;
        RectTransform& label = RectTransform::Create("Label", &box.gameObject());
        label.Stretch();
        caption = &label.gameObject().AddComponent<Text>();
        // The label is stretched over the whole box, so it must let taps through to the dropdown
        // behind it.
        caption->raycastTarget = false;
        dropdown->captionText.Reset(caption);
        dropdown->AddOptions({"Jam", "Hari", "Minggu"});
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        ui.Frame();
    }
    // Gives null while the list is closed. Rows follow the order of the options, so Item(2) is
    // "Minggu"; i must be a valid row.
    GameObject* Item(int i) {
        GameObject* list = dropdown->List();
        return list == nullptr ? nullptr : list->Find("Viewport/Content")->GetChild(i);
    }
    void TapObject(GameObject& o) { ui.Tap(ScreenRectOf(o).center()); }
};

TEST_F(DropdownTest, PickingAnOptionSetsTheValueTheCaptionAndClosesTheList) {
    Build(100);
    EXPECT_EQ(caption->text, "Jam");
    TapObject(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(Item(2), nullptr);
    EXPECT_EQ(TextOf(*Item(2)), "Minggu");
    const Rect list = ScreenRectOf(*dropdown->List());
    // Screen y grows upwards here, so below means that the list's top edge is no higher than the
    // box's bottom edge. The small margin allows edges that touch.
    EXPECT_LE(list.yMax(), ScreenRectOf(dropdown->gameObject()).yMin() + 1e-3f) << "opens below";
    TapObject(*Item(2));
    EXPECT_EQ(dropdown->value(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_EQ(caption->text, "Minggu");
    EXPECT_FALSE(dropdown->IsExpanded());
    ui.Frame();
    EXPECT_EQ(ui.root().FindChild("Blocker"), nullptr) << "the catcher went with the list";
}

TEST_F(DropdownTest, TappingOutsideClosesWithoutChangeAndSilentSetUpdatesTheCaption) {
    Build(100);
    TapObject(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    ui.Tap(ui.At(1200, 700));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "Hari");
    // Three options make 2 the last index, so 9 becomes 2. The recorded changes then hold just
    // this one entry, which shows that neither the outside tap nor the silent set raised the
    // event.
    dropdown->SetValue(9);
    EXPECT_EQ(dropdown->value(), 2) << "clamped to the last option";
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(DropdownTest, OpensUpwardsNearTheBottomAndDrawsOverLaterCanvases) {
    Build(840);
    // A second canvas exists before the list opens, and the tap further down must still land on
    // the list's item.
    ui.MakeCanvas("Higher", 100);
    TapObject(dropdown->gameObject());
    ASSERT_TRUE(dropdown->IsExpanded());
    const Rect list = ScreenRectOf(*dropdown->List());
    EXPECT_GE(list.yMin(), ScreenRectOf(dropdown->gameObject()).yMax() - 1e-3f);
    TapObject(*Item(1));
    EXPECT_EQ(dropdown->value(), 1);
}

}  // namespace
}  // namespace engine
