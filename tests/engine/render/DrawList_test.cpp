/*
 * Checks how a draw list groups quads and text into commands and how its clip stack narrows or
 * drops drawing. The first test runs one fixed sequence twice on the same list and reads the
 * recorded commands, indices and vertices. The second nests clips and reads the current one while
 * unwinding.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

DrawVertex V(float x, float y) {
    return {{x, y}, {0, 0}, {255, 255, 255, 255}};
}

TEST(DrawList, MergesTrianglesWithSameTextureAndClipAndSplitsOnChange) {
    DrawList list;
    for (int pass = 0; pass < 2; ++pass) {  // a reused list gives the same result
        list.Clear();
        list.AddQuad(1, V(0, 0), V(0, 1), V(1, 1), V(1, 0));
        list.AddQuad(1, V(2, 0), V(2, 1), V(3, 1), V(3, 0));
        list.AddQuad(2, V(0, 0), V(0, 1), V(1, 1), V(1, 0));
        list.PushClip({0, 0, 10, 10});
        list.AddQuad(2, V(0, 0), V(0, 1), V(1, 1), V(1, 0));
        list.PopClip();
        TextRun run;
        list.AddText(run, "Halo");
        list.AddQuad(2, V(0, 0), V(0, 1), V(1, 1), V(1, 0));

        // Five quads and one text give five commands: the two quads of texture 1 share the first,
        // with 2 x 6 = 12 indices, and the clip and the text each split the run of texture 2.
        ASSERT_EQ(list.Commands().size(), 5u);
        EXPECT_EQ(list.Commands()[0].indexCount, 12u);
        EXPECT_EQ(list.Commands()[1].texture, 2u);
        EXPECT_EQ(list.Commands()[2].clip, 0);
        EXPECT_EQ(list.Commands()[3].kind, DrawKind::Text);
        EXPECT_EQ(list.TextOf(list.Texts()[0]), "Halo");
        EXPECT_EQ(list.Commands()[4].clip, -1);
        // Indices of the second quad point at its own vertices.
        EXPECT_EQ(list.Indices()[6], 4u);
        EXPECT_EQ(list.Vertices().size(), 20u);
    }
}

TEST(DrawList, NestedClipsIntersectAndEmptyClipsDropDrawing) {
    DrawList list;
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 60, 100, 100});
    ASSERT_NE(list.CurrentClip(), nullptr);
    // The inner clip spans 50..150 by 60..160; cut at 100 it keeps 50 x 40.
    EXPECT_EQ(*list.CurrentClip(), (RectInt{50, 60, 50, 40}));
    // Shares no area with the clips beneath, so neither the rect nor the text leaves a command.
    list.PushClip({200, 200, 10, 10});
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.AddText(TextRun{}, "x");
    EXPECT_TRUE(list.Commands().empty());
    list.PopClip();
    list.PopClip();
    EXPECT_EQ(*list.CurrentClip(), (RectInt{0, 0, 100, 100}));
    list.PopClip();
    EXPECT_EQ(list.CurrentClip(), nullptr);
}

}  // namespace
}  // namespace engine
