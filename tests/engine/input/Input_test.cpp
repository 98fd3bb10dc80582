/*
 * Checks how Input turns injected events into per-frame state. Inject calls queue keys, text and
 * pointer events, and BeginFrame applies the queue in order, so a test injects, begins a frame and
 * then reads. Presses, releases, text and pointer events last for that frame, while held keys and
 * pressed pointers carry over until they are released. The last test covers the mapping between
 * keys and their names.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Input, KeysTakeEffectAtTheNextFrameAndLastOneFrame) {
    Input in;
    in.InjectKey(Key::E, true);
    EXPECT_FALSE(in.GetKeyDown(Key::E)) << "nothing before the frame begins";
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::E));
    EXPECT_TRUE(in.GetKey(Key::E));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::E));
    EXPECT_TRUE(in.GetKey(Key::E));
    // A second press without a release between them counts as a repeat, not as a new press, so
    // actions bound to GetKeyDown do not fire again while a key is held.
    in.InjectKey(Key::E, true);  // platform repeat
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::E));
    EXPECT_TRUE(in.KeyRepeated(Key::E));
    in.InjectKey(Key::E, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::E));
    EXPECT_FALSE(in.GetKey(Key::E));
}

TEST(Input, TapWithinOneFrameIsPressedAndReleasedButNotHeld) {
    Input in;
    // Both edges are kept although the key ends the frame up; reading only the final state would
    // lose a quick tap.
    in.InjectKey(Key::Escape, true);
    in.InjectKey(Key::Escape, false);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_TRUE(in.GetKeyUp(Key::Escape));
    EXPECT_FALSE(in.GetKey(Key::Escape));
    EXPECT_TRUE(in.AnyKeyDown());
    in.BeginFrame();
    EXPECT_FALSE(in.AnyKeyDown());
}

TEST(Input, TextAndPointerEventsBelongToOneFrame) {
    Input in;
    in.InjectText("12");
    in.InjectPointer(PointerAction::Down, 3, {10, 20});
    in.InjectPointer(PointerAction::Move, 3, {15, 20});
    in.BeginFrame();
    EXPECT_EQ(in.TextThisFrame(), "12");
    ASSERT_EQ(in.PointerEvents().size(), 2u);
    const PointerState* p = in.FindPointer(3);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->down);
    EXPECT_TRUE(p->pressedThisFrame);
    // The movement is measured from the press at x 10 to the move at x 15, and pressPosition stays
    // at the start.
    EXPECT_EQ(p->delta, (Vec2{5, 0})) << "the press itself is no movement";
    EXPECT_EQ(p->pressPosition, (Vec2{10, 20}));
    in.InjectPointer(PointerAction::Up, 3, {15, 20});
    in.BeginFrame();
    EXPECT_TRUE(in.TextThisFrame().empty());
    // A lifted pointer can still be looked up during the frame of its release, so callers can
    // react to it, and is gone a frame later.
    ASSERT_NE(in.FindPointer(3), nullptr);
    EXPECT_TRUE(in.FindPointer(3)->releasedThisFrame);
    in.BeginFrame();
    EXPECT_EQ(in.FindPointer(3), nullptr) << "a lifted finger is forgotten";
}

TEST(Input, ReleaseAllLiftsKeysAndPointers) {
    Input in;
    in.InjectKey(Key::A, true);
    in.InjectPointer(PointerAction::Down, 0, {1, 1});
    in.BeginFrame();
    in.InjectReleaseAll();
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyUp(Key::A));
    EXPECT_FALSE(in.GetKey(Key::A));
    // The release reaches pointer users as an ordinary Up event, though none was injected.
    ASSERT_EQ(in.PointerEvents().size(), 1u);
    EXPECT_EQ(in.PointerEvents()[0].action, PointerAction::Up);
    EXPECT_FALSE(in.FindPointer(0)->down);
}

// Within one frame the focus can go and come back: what was pressed before the window lost
// focus is released (its release happens in another window and never comes), what is pressed
// after it regained focus stays down.
TEST(Input, ReleaseAllInTheMiddleOfAFrameKeepsTheOrderOfEvents) {
    Input in;
    in.InjectKey(Key::A, true);
    in.InjectPointer(PointerAction::Down, 0, {1, 1});
    in.InjectReleaseAll();
    in.InjectKey(Key::D, true);
    in.InjectPointer(PointerAction::Down, 1, {5, 5});
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::A));
    EXPECT_TRUE(in.GetKeyUp(Key::A));
    EXPECT_FALSE(in.GetKey(Key::A)) << "a key pressed before the focus left must not stick";
    EXPECT_TRUE(in.GetKey(Key::D));
    ASSERT_NE(in.FindPointer(0), nullptr);
    EXPECT_FALSE(in.FindPointer(0)->down);
    ASSERT_NE(in.FindPointer(1), nullptr);
    EXPECT_TRUE(in.FindPointer(1)->down);
    // The Up for pointer 0 is put in at the place of the release, between the two presses.
    // Applying the release after the whole queue would lift D and pointer 1 as well.
    ASSERT_EQ(in.PointerEvents().size(), 3u);
    EXPECT_EQ(in.PointerEvents()[0].action, PointerAction::Down);
    EXPECT_EQ(in.PointerEvents()[1].action, PointerAction::Up);
    EXPECT_EQ(in.PointerEvents()[1].id, 0);
    EXPECT_EQ(in.PointerEvents()[2].id, 1);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKey(Key::D));
    EXPECT_FALSE(in.GetKeyUp(Key::D));
}

TEST(Key, NamesRoundTripAndAliasesResolve) {
    // The round trip also fails if two keys share a name, since the name could lead back to only
    // one of them.
    for (int k = 1; k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
    }
    // Covers names in another case, second names for a key and a digit; an unknown name gives
    // Key::None.
    struct Case {
        const char* name;
        Key key;
    } cases[] = {{"escape", Key::Escape}, {"Return", Key::Enter}, {"shift", Key::LeftShift},
                 {"e", Key::E},           {"7", Key::Digit7},     {"Nope", Key::None}};
    for (const Case& c : cases)
        EXPECT_EQ(KeyFromName(c.name), c.key) << c.name;
}

}  // namespace
}  // namespace engine
