/*
 * Checks which UI object a touch at a screen point reaches. The fixture lays out three canvases
 * once per test, with overlapping images placed so that each probe point isolates one rule: canvas
 * order, hierarchy order, raycaster, group, mask or enabled state. The tests then ask for the top
 * hit or for the whole ordered list. A last test without the fixture loads a second scene over
 * several frames and checks that its button is passed over until the scene has finished waking.
 */
#include "engine/ui/UiRaycast.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

using uitest::UiScene;

// Canvas coordinates: x right, y down from the top-left corner; the screen is the canvas.
Vec2 At(float x, float y) {
    // This holds at the default 1600 x 900 screen, where a canvas unit is one pixel. At(160, 130)
    // is the screen point (160, 770).
    return {x, 900 - y};
}

class UiRaycastTest : public ::testing::Test {
protected:
    UiScene ui;
    void SetUp() override {
        GameObject& a = ui.root();
        UiScene::ImageBox("A Back", a, 0, 0, 1600, 900);
        UiScene::ImageBox("A Button", a, 100, 100, 200, 100);

        GameObject& b = ui.MakeCanvas("B", 5).gameObject();
        UiScene::ImageBox("B Panel", b, 150, 120, 100, 50);
        RectTransform& ghostGroup = UiScene::Box("Ghost Group", b, 600, 100, 100, 100);
        ghostGroup.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
        UiScene::ImageBox("Ghost", ghostGroup.gameObject(), 0, 0, 100, 100);
        UiScene::ImageBox("Label", b, 700, 100, 100, 100).raycastTarget = false;

        // This canvas sorts highest and its image covers the whole screen, so if it took touches
        // it would win at every probe point.
        GameObject& c = ui.MakeCanvas("C", 10, /*raycaster=*/false).gameObject();
        UiScene::ImageBox("C Cover", c, 0, 0, 1600, 900);

        RectTransform& nested = UiScene::Box("Nested", a, 400, 100, 100, 100);
        Canvas& nc = nested.gameObject().AddComponent<Canvas>();
        nc.overrideSorting = true;
        nc.sortingOrder = 7;
        nested.gameObject().AddComponent<Image>();
        // It has the same rectangle as Nested and comes later among the siblings, so Nested can
        // win at (450, 150) only through its own order of 7 against 0.
        UiScene::ImageBox("A Late", a, 400, 100, 100, 100);

        RectTransform& viewport = UiScene::Box("Viewport", a, 800, 100, 100, 100);
        viewport.gameObject().AddComponent<RectMask>();
        // The content reaches from y 100 down to 400 but the mask ends at 200, so a probe at y 250
        // is inside the image and outside the mask.
        UiScene::ImageBox("Content", viewport.gameObject(), 0, 0, 100, 300);

        UiScene::ImageBox("First", a, 100, 400, 100, 100);
        // The two images share x 150..200, where the probe at x 175 has to choose between them.
        UiScene::ImageBox("Second", a, 150, 400, 100, 100);
        UiScene::ImageBox("Hidden", a, 1000, 100, 100, 100).gameObject().SetActive(false);
        UiScene::ImageBox("Off", a, 1100, 100, 100, 100).SetEnabled(false);
    }
};

TEST_F(UiRaycastTest, TopmostByCanvasOrderThenHierarchyRespectingTargetsGroupsAndMasks) {
    struct Case {
        Vec2 point;
        const char* expected;
        const char* why;
    } cases[] = {
        {At(120, 110), "A Button", "only canvas A there"},
        {At(160, 130), "B Panel", "canvas B sorts above A"},
        {At(20, 20), "A Back", "the canvas without a raycaster takes nothing"},
        {At(650, 150), "A Back", "a group that lets touches through"},
        {At(750, 150), "A Back", "an image that is no touch target"},
        {At(450, 150), "Nested", "a nested canvas sorting above its parent"},
        {At(850, 150), "Content", "inside the mask"},
        {At(850, 250), "A Back", "content outside the mask is not hit"},
        {At(175, 450), "Second", "the later sibling is drawn on top"},
        {At(1050, 150), "A Back", "an inactive object"},
        {At(1150, 150), "A Back", "a disabled image"},
        {At(100, 100), "A Button", "edges count"},
    };
    for (const Case& c : cases) {
        const UiHit hit = UiRaycast::RaycastTop(c.point);
        // An assertion rather than an expectation, because the next line dereferences the object.
        ASSERT_NE(hit.object, nullptr) << c.why;
        EXPECT_EQ(hit.object->name(), c.expected) << c.why;
    }
}

TEST_F(UiRaycastTest, AllHitsComeTopmostFirst) {
    std::vector<UiHit> hits;
    UiRaycast::RaycastAll(At(160, 130), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->name(), "B Panel");
    EXPECT_EQ(hits[1].object->name(), "A Button");
    EXPECT_EQ(hits[2].object->name(), "A Back");
    // The button starts at (100, 100), so the point (160, 130) lies 60 to the right of its pivot
    // and 30 below it. Local y grows upwards, hence -30.
    EXPECT_NEAR(hits[1].localPosition.x, 60, 1e-3f);  // pivot at the button's top-left
    EXPECT_NEAR(hits[1].localPosition.y, -30, 1e-3f);
}

TEST_F(UiRaycastTest, DisablingACanvasOrItsRaycasterTakesItOut) {
    GameObject* b = ui.eng().scenes().Find("B");
    ASSERT_NE(b, nullptr);
    b->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(UiRaycast::RaycastTop(At(160, 130)).object->name(), "A Button");
    // The raycaster is switched back on first, so that the second check depends on the inactive
    // object alone.
    b->GetComponent<GraphicRaycaster>()->SetEnabled(true);
    b->SetActive(false);
    EXPECT_EQ(UiRaycast::RaycastTop(At(160, 130)).object->name(), "A Button");
}

TEST(UiRaycastWaking, AScenesButtonsTakeNoTouchUntilItsPartsHaveStarted) {
    UiScene ui;
    UiScene::ImageBox("Under", ui.root(), 0, 0, 1600, 900);
    ui.eng().scenes().RegisterScene("Menu", [&ui](Scene&) {
        UiScene::ImageBox("Continue", ui.MakeCanvas("Menu Canvas", 5).gameObject(), 600, 300, 400,
                          200);
    });
    ui.eng().scenes().SetSpreadsBuilds(true);
    ui.eng().scenes().LoadScene("Menu", LoadSceneMode::Additive);
    // The result is dereferenced without a null check. That works because Under covers the whole
    // screen and always leaves something to hit.
    const auto hit = [&] { return UiRaycast::RaycastTop(ui.At(800, 400)).object->name(); };
    const auto menu = [&] { return ui.eng().scenes().GetSceneByName("Menu"); };
    // The scene is not there as soon as LoadScene returns, so frames are run until it can be
    // found. The limit of ten keeps a load that never finishes from hanging the test.
    for (int frame = 0; frame < 10 && menu() == nullptr; ++frame)
        ui.Frame();
    ASSERT_NE(menu(), nullptr);
    ASSERT_TRUE(menu()->waking());
    // The point (800, 400) lies inside Continue on a canvas of order 5, so only the waking state
    // can leave Under on top.
    EXPECT_EQ(hit(), "Under");
    for (int frame = 0; frame < 10 && menu()->waking(); ++frame)
        ui.Frame();
    ASSERT_FALSE(menu()->waking());
    EXPECT_EQ(hit(), "Continue");
}

}  // namespace
}  // namespace engine
