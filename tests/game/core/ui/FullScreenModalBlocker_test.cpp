/*
 * Checks that a modal backdrop shields the whole screen, including the strips outside the safe
 * area. CoverIfModal judges an image by its name, parent and settings, while Cover attaches the
 * blocker directly. A backdrop without children is stretched itself; one with content keeps its
 * place and gets four edge images around it. On later frames the cover follows changes in screen
 * size, backdrop size and touch setting, and a scene hook covers the modal backdrops of loaded
 * scenes. The expected rectangles are for a screen of 1600 by 900 with y growing upwards.
 */
#include "game/core/ui/FullScreenModalBlocker.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiQueries.h"
#include "engine/ui/UiRaycast.h"
#include "tests/game/core/ui/KitScene.h"

namespace {

using engine::GameObject;
using engine::Image;
using engine::Rect;
using kv::FullScreenModalBlocker;
using kv::PhoneScreen;

// Builds a 600 by 400 image in the centre of its parent. The withContent flag settles which form a
// cover takes: with a child the backdrop gets edges, without one it is stretched.
Image& Backdrop(const std::string& name, kv::UiParent parent, bool withContent) {
    auto& rect = PhoneScreen::Centered(name, parent, {0, 0}, {600, 400});
    auto& image = rect.gameObject().AddComponent<Image>();
    image.color = {0, 0, 0, 0.6f};
    if (withContent)
        PhoneScreen::Box("Content", rect, 20, 20, 100, 40);
    return image;
}

// Allows 0.01 for rounding in the layout; the last argument tells the rectangles apart in a
// failure message.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-2) << what;
    EXPECT_NEAR(got.y, want.y, 1e-2) << what;
    EXPECT_NEAR(got.width, want.width, 1e-2) << what;
    EXPECT_NEAR(got.height, want.height, 1e-2) << what;
}

// A cover shows as a blocker component on the image's own object, so that is the only place to
// look.
bool Covered(const Image& image) {
    return image.gameObject().GetComponent<FullScreenModalBlocker>() != nullptr;
}

TEST(FullScreenModalBlockerTest, KnowsTheModalBackdropsByName) {
    struct Case {
        const char* name;
        const char* parent;  // "Safe Area" is the one with the safe-area component
        bool sprite, touchTarget, covered;
    };
    // Dim Background is left alone when it isn't a touch target. Backdrop is covered under
    // Pickpocket Minigame but not under Safe Area, and Window needs both the safe area as its
    // parent and no sprite. Case matters: "Settings window" is not "Settings Window".
    const Case cases[] = {
        {"Settings Window", "Safe Area", false, true, true},
        {"Konfirmasi Perjalanan", "Safe Area", true, true, true},
        {"Silver Paint Required", "Other", false, true, true},
        {"Dim Background", "Safe Area", false, true, true},
        {"Dim Background", "Safe Area", false, false, false},
        {"Backdrop", "Pickpocket Minigame", true, true, true},
        {"Backdrop", "Safe Area", false, true, false},
        {"Window", "Safe Area", false, true, true},
        {"Window", "Safe Area", true, true, false},
        {"Window", "Other", false, true, false},
        {"Settings window", "Safe Area", false, true, false},
        {"Map Panel", "Safe Area", false, true, false},
    };
    engine::TexturePtr texture;
    // One sprite serves all the rows, since what matters is whether an image has one.
    engine::SpritePtr sprite = PhoneScreen::CreateRoundedSprite(texture);
    for (const Case& c : cases) {
        // A new scene for each row, so objects from earlier rows can't affect the result.
        kvtest::KitScene kit;
        GameObject& parent = std::string(c.parent) == "Safe Area"
                                 ? kit.safe()
                                 : PhoneScreen::Stretch(c.parent, kit.safe()).gameObject();
        Image& image = Backdrop(c.name, parent, true);
        if (c.sprite)
            image.sprite = sprite;
        image.raycastTarget = c.touchTarget;
        FullScreenModalBlocker::CoverIfModal(&image);
        EXPECT_EQ(Covered(image), c.covered) << c.name << " under " << c.parent;
    }
}

TEST(FullScreenModalBlockerTest, ChildlessBackdropIsStretchedOverTheWholeCanvas) {
    kvtest::KitScene kit;
    // Leaves 100 units free on the left and right and 50 above and below, so a backdrop that
    // merely filled its parent would fall short of the screen.
    engine::Screen::SetSafeArea({100, 50, 1400, 800});
    kit.Frame();
    Image& dim = Backdrop("Dim Background", kit.safe(), false);
    FullScreenModalBlocker::Cover(&dim);
    FullScreenModalBlocker::Cover(&dim);  // a second cover changes nothing
    EXPECT_EQ(dim.gameObject().GetComponents<FullScreenModalBlocker>().size(), 1u);
    auto* blocker = dim.gameObject().GetComponent<FullScreenModalBlocker>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->stretchBackdrop());
    // No frame has run since Cover, so the stretching has to happen inside the call.
    ExpectRect(engine::ScreenRect(*dim.rectTransform()), {0, 0, 1600, 900}, "at once");
    EXPECT_EQ(dim.gameObject().childCount(), 0u);

    // The 1600 wide rectangle no longer fits; the blocker gets one frame to follow the new size.
    engine::Screen::SetSize(1200, 900);
    kit.Frame();
    ExpectRect(engine::ScreenRect(*dim.rectTransform()), {0, 0, 1200, 900}, "after resize");
}

TEST(FullScreenModalBlockerTest, BackdropWithContentKeepsItsPlaceInsideFourEdges) {
    kvtest::KitScene kit;
    engine::Screen::SetSafeArea({100, 50, 1400, 800});
    kit.Frame();
    Image& window = Backdrop("Settings Window", kit.safe(), true);
    FullScreenModalBlocker::Cover(&window);
    auto* blocker = window.gameObject().GetComponent<FullScreenModalBlocker>();
    ASSERT_NE(blocker, nullptr);
    EXPECT_FALSE(blocker->stretchBackdrop());
    // The window is centred in the safe area: (500, 250) to (1100, 650) on screen.
    ExpectRect(engine::ScreenRect(*window.rectTransform()), {500, 250, 600, 400}, "window");
    struct Want {
        FullScreenModalBlocker::Edge edge;
        Rect rect;
    };
    // Left and right take the full height, and top and bottom fill just the window's width between
    // them. The strips must not overlap, because the colour is see-through and would look darker
    // where two of them met.
    const Want wants[] = {
        {FullScreenModalBlocker::Left, {0, 0, 500, 900}},
        {FullScreenModalBlocker::Right, {1100, 0, 500, 900}},
        {FullScreenModalBlocker::Bottom, {500, 0, 600, 250}},
        {FullScreenModalBlocker::Top, {500, 650, 600, 250}},
    };
    for (const Want& w : wants) {
        Image* edge = blocker->edge(w.edge);
        ASSERT_NE(edge, nullptr) << w.edge;
        EXPECT_EQ(edge->gameObject().name(), "Modal Screen Edge");
        // As children of the window, the edges are hidden and destroyed along with it.
        EXPECT_EQ(edge->gameObject().parent(), &window.gameObject());
        EXPECT_TRUE(edge->gameObject().activeSelf());
        EXPECT_TRUE(edge->raycastTarget);
        EXPECT_EQ(edge->color, window.color);
        ExpectRect(engine::ScreenRect(*edge->rectTransform()), w.rect, "edge");
    }
    // Drawn behind the window's own content, and nothing behind the window can be touched.
    EXPECT_EQ(window.gameObject().GetChild(window.gameObject().childCount() - 1)->name(),
              "Content");
    // These points fall on the left, right, bottom, top and again the left edge. The first four
    // also lie outside the safe area, which spans (100, 50) to (1500, 850).
    for (engine::Vec2 p : {engine::Vec2{5, 5}, {1595, 895}, {800, 10}, {800, 890}, {300, 450}}) {
        const engine::UiHit hit = engine::UiRaycast::RaycastTop(p);
        ASSERT_NE(hit.object, nullptr) << p.x << "," << p.y;
        EXPECT_EQ(hit.object->name(), "Modal Screen Edge") << p.x << "," << p.y;
    }
    // The middle of the window still belongs to the window itself; the edges take no touches
    // there.
    EXPECT_EQ(engine::UiRaycast::RaycastTop({800, 450}).object, &window.gameObject());
}

TEST(FullScreenModalBlockerTest, EdgesFollowTheBackdropAndDisappearWithIt) {
    kvtest::KitScene kit;
    engine::Screen::SetSafeArea({100, 50, 1400, 800});
    Image& window = Backdrop("Tutorial Window", kit.safe(), true);
    FullScreenModalBlocker::Cover(&window);
    kit.Frame();
    auto* blocker = window.gameObject().GetComponent<FullScreenModalBlocker>();
    ASSERT_NE(blocker->edge(FullScreenModalBlocker::Left), nullptr);

    window.raycastTarget = false;  // no longer blocking: every edge goes
    kit.Frame();
    // The edges are switched off, not destroyed, so edge() still returns them and they can come
    // back later.
    for (int e = 0; e < 4; ++e) {
        auto* edge = blocker->edge(static_cast<FullScreenModalBlocker::Edge>(e));
        ASSERT_NE(edge, nullptr);
        EXPECT_FALSE(edge->gameObject().activeSelf()) << e;
    }
    window.raycastTarget = true;
    // Centred in the safe area, a width of 1400 spans x 100 to 1500, so the left edge shrinks to
    // the 100 units outside it.
    window.rectTransform()->SetSizeDelta({1400, 400});  // touches the safe area's sides
    kit.Frame();
    ExpectRect(engine::ScreenRect(*blocker->edge(FullScreenModalBlocker::Left)->rectTransform()),
               {0, 0, 100, 900}, "left");
    EXPECT_TRUE(blocker->edge(FullScreenModalBlocker::Left)->gameObject().activeSelf());
    // Each strip would now have no width or no height, and such an edge is switched off rather
    // than left active.
    window.rectTransform()->SetSizeDelta({1600, 900});  // as large as the screen: no edge left
    kit.Frame();
    for (int e = 0; e < 4; ++e) {
        auto* edge = blocker->edge(static_cast<FullScreenModalBlocker::Edge>(e));
        EXPECT_FALSE(edge->gameObject().activeSelf()) << e;
    }
    // The window's own image and its four edges, inactive ones included: hiding and showing them
    // has created no extra images.
    EXPECT_EQ(window.gameObject().GetComponentsInChildren<Image>(true).size(), 5u);
}

TEST(FullScreenModalBlockerTest, LeavesImagesOutsideAScreenCanvasAlone) {
    kvtest::KitScene kit;
    GameObject& loose = GameObject::Create("Loose");
    // A modal name isn't enough: with no canvas above the image there is no screen area to cover.
    Image& noCanvas = Backdrop("Dim Background", loose, false);
    FullScreenModalBlocker::Cover(&noCanvas);
    EXPECT_FALSE(Covered(noCanvas));

    engine::Canvas& world = kvtest::KitScene::MakeScreen("World Canvas", 0);
    // A world-space canvas is placed in the scene rather than laid over the screen, so its images
    // are left alone too.
    world.renderMode = engine::RenderMode::WorldSpace;
    Image& inWorld = Backdrop("Dim Background", world.gameObject(), false);
    FullScreenModalBlocker::Cover(&inWorld);
    EXPECT_FALSE(Covered(inWorld));

    // A null image is ignored; the test passes if the call returns.
    FullScreenModalBlocker::Cover(nullptr);
}

TEST(FullScreenModalBlockerTest, SceneHookCoversEveryLoadedModalBackdrop) {
    kvtest::KitScene kit;
    FullScreenModalBlocker::RegisterSceneHook();
    // Registering twice must do no harm: the tutorial backdrop still ends up with a single
    // blocker.
    FullScreenModalBlocker::RegisterSceneHook();
    Image* tutorial = nullptr;
    Image* plain = nullptr;
    Image* blocker = nullptr;
    // The builder fills the three pointers when the scene loads, so they can't be used before
    // LoadScene.
    kit.eng().scenes().RegisterScene("Hooked", [&](engine::Scene&) {
        engine::Canvas& canvas = kvtest::KitScene::MakeScreen("Hooked UI", 5);
        auto& safe = PhoneScreen::Stretch("Safe Area", canvas.gameObject());
        tutorial = &Backdrop("Tutorial Window", safe, true);
        // Hidden while the scene loads, so the hook has to look through inactive objects as well.
        tutorial->gameObject().SetActive(false);
        plain = &Backdrop("Plain Panel", safe, true);
        blocker = &Backdrop("Touch Blocker", safe, false);
    });
    // Additive loading keeps the kit's own scene open beside this one.
    kit.eng().scenes().LoadScene("Hooked", engine::LoadSceneMode::Additive);
    EXPECT_TRUE(Covered(*tutorial));
    EXPECT_TRUE(Covered(*blocker));
    EXPECT_FALSE(Covered(*plain));
    EXPECT_EQ(tutorial->gameObject().GetComponents<FullScreenModalBlocker>().size(), 1u);
    // Shown for a frame before its children are counted, so the blocker can run on an active
    // window.
    tutorial->gameObject().SetActive(true);
    kit.Frame();
    ExpectRect(engine::ScreenRect(*blocker->rectTransform()), {0, 0, 1600, 900}, "blocker");
    EXPECT_EQ(tutorial->gameObject().childCount(), 5u);  // its content and four edges
}

}  // namespace
