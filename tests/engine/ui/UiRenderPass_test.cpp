/*
 * Checks the draw list that UiRenderPass builds from the live scene. Each test sets up a few
 * objects, calls Build and compares commands, vertices, clips or text runs with values worked out
 * by hand, often changing one property and building again into the same list. No frame is stepped
 * in between, so Build itself has to pick up the current state. Two tests use an 800 x 450 screen,
 * half the canvas size, to catch canvas units that were not scaled to pixels.
 */
#include "engine/ui/UiRenderPass.h"

#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using uitest::UiScene;

// The first vertex colour of every triangle command, in drawing order.
std::vector<Color32> CommandColours(const DrawList& list) {
    std::vector<Color32> out;
    for (const DrawCommand& c : list.Commands()) {
        if (c.kind == DrawKind::Triangles) {
            // A quad has six indices, so this steps from quad to quad and takes one colour from
            // each. Images that were merged into one command are therefore still listed
            // separately.
            for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 6)
                out.push_back(list.Vertices()[list.Indices()[i]].color);
        }
    }
    return out;
}

TEST(UiRenderPass, DrawsCanvasesBySortOrderAndObjectsInHierarchyOrder) {
    UiScene ui;
    GameObject& top = ui.MakeCanvas("Top", 3).gameObject();
    // This image is made before those on the root canvas, yet it is expected last, which shows
    // that sort order counts and creation order does not.
    UiScene::ImageBox("Top Image", top, 0, 0, 10, 10).color = {0, 0, 1, 1};
    UiScene::ImageBox("First", ui.root(), 0, 0, 10, 10).color = {1, 0, 0, 1};
    Image& parentImage = UiScene::ImageBox("Parent", ui.root(), 0, 0, 10, 10);
    parentImage.color = {0, 1, 0, 1};
    UiScene::ImageBox("Child", parentImage.gameObject(), 0, 0, 5, 5).color = {1, 1, 0, 1};
    UiScene::ImageBox("Gone", ui.root(), 0, 0, 5, 5).gameObject().SetActive(false);

    DrawList list;
    UiRenderPass pass;
    pass.Build(list);
    // Parent comes before its own child, and the inactive object leaves no entry.
    const std::vector<Color32> expected = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}, {0, 0, 255, 255}};
    EXPECT_EQ(CommandColours(list), expected);

    ui.root().GetComponent<Canvas>()->sortingOrder = 9;
    // The same list is used again, and four colours are still expected rather than eight, so Build
    // must replace what the list held before.
    pass.Build(list);
    const std::vector<Color32> swapped = {
        {0, 0, 255, 255}, {255, 0, 0, 255}, {0, 255, 0, 255}, {255, 255, 0, 255}};
    EXPECT_EQ(CommandColours(list), swapped);
}

TEST(UiRenderPass, GroupAlphaAndTintMultiplyVertexColours) {
    UiScene ui;
    RectTransform& holder = UiScene::Box("Holder", ui.root(), 0, 0, 100, 100);
    holder.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& img = UiScene::ImageBox("Img", holder.gameObject(), 0, 0, 100, 100);
    img.color = {1, 1, 1, 1};
    // A duration of 0 applies the tint at once; a longer fade would need frames to run before the
    // build.
    img.CrossFadeColor({0.5f, 0.5f, 0.5f, 1}, 0, true, true);
    DrawList list;
    UiRenderPass pass;
    pass.Build(list);
    ASSERT_EQ(CommandColours(list).size(), 1u);
    // Colour is 1 x 0.5 from the tint and alpha is 1 x 0.5 from the group; 0.5 x 255 = 127.5
    // rounds up to 128.
    EXPECT_EQ(CommandColours(list)[0], (Color32{128, 128, 128, 128}));
    holder.gameObject().GetComponent<CanvasGroup>()->alpha = 0;
    pass.Build(list);
    EXPECT_TRUE(list.Commands().empty()) << "fully faded groups draw nothing";
}

TEST(UiRenderPass, MasksClipTheirSubtreeOnly) {
    UiScene ui(800, 450);  // scale 0.5
    RectTransform& viewport = UiScene::Box("Viewport", ui.root(), 100, 100, 200, 100);
    viewport.gameObject().AddComponent<RectMask>();
    // The image is 400 high in a viewport of 100, so the clip expected below can come only from
    // the mask and not from the image.
    UiScene::ImageBox("Inside", viewport.gameObject(), 0, 0, 200, 400);
    UiScene::ImageBox("After", ui.root(), 0, 0, 10, 10);
    DrawList list;
    UiRenderPass pass;
    pass.Build(list);
    ASSERT_EQ(list.Commands().size(), 2u);
    // ClipOf gives null for a command that is not clipped, as the last check expects for the image
    // drawn after the masked subtree.
    const RectInt* clip = list.ClipOf(list.Commands()[0]);
    ASSERT_NE(clip, nullptr);
    // Canvas rect x 100..300, y (from the bottom) 700..800, at half scale.
    EXPECT_EQ(*clip, (RectInt{50, 350, 100, 50}));
    EXPECT_EQ(list.ClipOf(list.Commands()[1]), nullptr);
}

TEST(UiRenderPass, TextRunsSitOnTheirBaselinesWithShadowsFirst) {
    UiScene ui(800, 450);  // scale 0.5
    RectTransform& box = UiScene::Box("Label", ui.root(), 100, 100, 200, 50);
    Text& text = box.gameObject().AddComponent<Text>();
    text.text = "Halo\nDunia";
    text.fontSize = 20;  // FakeFont: line 24, ascent 18, glyph 10
    text.color = {1, 1, 1, 1};
    text.alignment = TextAnchor::MiddleCenter;
    text.verticalOverflow = VerticalWrapMode::Overflow;
    Shadow& shadow = box.gameObject().AddComponent<Shadow>();
    shadow.effectDistance = {2, -2};
    DrawList list;
    UiRenderPass pass;
    pass.Build(list);
    // Two lines make two runs, and the shadow repeats both. The shadow runs take indices 0 and 1,
    // and the text itself starts at 2.
    ASSERT_EQ(list.Texts().size(), 4u);
    EXPECT_EQ(list.TextOf(list.Texts()[0]), "Halo");
    EXPECT_EQ(list.Texts()[0].color, (Color{0, 0, 0, 0.5f}));
    const TextRun& halo = list.Texts()[2];
    EXPECT_EQ(list.TextOf(halo), "Halo");
    EXPECT_FLOAT_EQ(halo.scale, 0.5f);
    // Block of two lines (48 high) centred in 50: top at 49 in the rect, baseline 18 lower.
    // The rect spans canvas y 750..800 from the bottom; x 100..300; "Halo" is 40 wide.
    EXPECT_NEAR(halo.origin.x, (100 + 80) * 0.5f, 1e-3f);
    // The box is 50 high and the block 48, which leaves 1 above and below. The baseline is at 750
    // + 49 - 18 = 781 canvas units, or 390.5 pixels.
    EXPECT_NEAR(halo.origin.y, (750 + 49 - 18) * 0.5f, 1e-3f);
    EXPECT_NEAR(list.Texts()[0].origin.x - halo.origin.x, 1, 1e-3f) << "2 units = 1 pixel";
    EXPECT_FLOAT_EQ(halo.rotation, 0);
    box.SetLocalRotationZ(30);
    pass.Build(list);
    EXPECT_NEAR(list.Texts()[2].rotation, 30, 1e-3f) << "turned text carries its angle";
}

TEST(UiRenderPass, RichTextDrawsOneRunPerLookSideBySide) {
    UiScene ui;
    Text& text = UiScene::Box("Price", ui.root(), 0, 0, 400, 50).gameObject().AddComponent<Text>();
    text.text = "Harga <b>Rp</b><color=#ff0000>12.000</color>";
    text.supportRichText = true;
    text.fontSize = 10;
    text.color = {0, 0, 0, 1};
    DrawList list;
    UiRenderPass pass;
    pass.Build(list);
    // One run comes from the plain text, one from the bold tag and one from the colour tag. The
    // tags themselves must not appear in any run.
    ASSERT_EQ(list.Texts().size(), 3u);
    EXPECT_EQ(list.TextOf(list.Texts()[0]), "Harga ");
    EXPECT_EQ(list.TextOf(list.Texts()[1]), "Rp");
    EXPECT_TRUE(list.Texts()[1].style.bold);
    EXPECT_EQ(list.TextOf(list.Texts()[2]), "12.000");
    EXPECT_EQ(list.Texts()[2].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(list.Texts()[0].color, (Color{0, 0, 0, 1}));
    // "Harga " is 27.5 wide, bold "Rp" 12.
    EXPECT_NEAR(list.Texts()[1].origin.x - list.Texts()[0].origin.x, 27.5f, 1e-3f);
    // The gaps between origins equal the widths of the runs before them: five letters of 5 and a
    // space of 2.5, then two bold glyphs of 6.
    EXPECT_NEAR(list.Texts()[2].origin.x - list.Texts()[1].origin.x, 12, 1e-3f);
}

TEST(UiRenderPass, MeshGraphicsRebuildOnlyWhenAsked) {
    UiScene ui;
    RectTransform& box = UiScene::Box("Mesh", ui.root(), 0, 0, 100, 100);
    MeshGraphic& mesh = box.gameObject().AddComponent<MeshGraphic>();
    // The callback gets the current rectangle of the box and places its corners from it, so a
    // change of size makes the old mesh wrong.
    mesh.populate = [](MeshBuilder& m, const Rect& r) {
        const uint16_t a = m.AddVert(r.min(), Color{1, 0, 0, 1});
        const uint16_t b = m.AddVert({r.xMax(), r.yMin()}, Color{0, 1, 0, 1});
        const uint16_t c = m.AddVert(r.max(), Color{0, 0, 1, 1});
        m.AddTriangle(a, b, c);
    };
    DrawList list;
    UiRenderPass pass;
    pass.Build(list);
    pass.Build(list);
    // The second build has to reuse the mesh of the first, since nothing changed in between.
    EXPECT_EQ(mesh.RebuildCount(), 1);
    ASSERT_EQ(list.Vertices().size(), 3u);
    EXPECT_EQ(list.Vertices()[1].color, (Color32{0, 255, 0, 255}));
    mesh.SetVerticesDirty();
    pass.Build(list);
    // A resize counts as a change without a call to SetVerticesDirty: one rebuild from the first
    // build, one from the dirty call and one from this make 3.
    box.SetSizeDelta({50, 50});
    pass.Build(list);
    EXPECT_EQ(mesh.RebuildCount(), 3);
}

}  // namespace
}  // namespace engine
