/*
 * Feeds hand-made SDL events to the translator and checks both places they end up: pointers, keys
 * and text in an Input, and focus, pause and quit notices in a Sink that logs them. Events sent
 * are read only after BeginFrame, and EndFrame closes a frame before the next begins. Finger
 * numbers, held keys and the minimised state carry over between events, so the order of sending is
 * part of each test. The key table is checked separately, without a translator.
 */
#include "engine/sdl/SdlEventTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdl/SdlKeyMap.h"

namespace engine {
namespace {

TEST(SdlKeyMap, MapsTheKeysScriptsAndTheGameUse) {
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Keypad digits become the plain digits while keypad Enter keeps its own key. Android's back
    // button counts as Escape, and keys without a mapping give None.
    const Case cases[] = {
        {SDLK_a, Key::A},
        {SDLK_e, Key::E},
        {SDLK_z, Key::Z},
        {SDLK_0, Key::Digit0},
        {SDLK_9, Key::Digit9},
        {SDLK_KP_0, Key::Digit0},
        {SDLK_KP_7, Key::Digit7},
        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},
        {SDLK_SPACE, Key::Space},
        {SDLK_RETURN, Key::Enter},
        {SDLK_KP_ENTER, Key::KeypadEnter},
        {SDLK_ESCAPE, Key::Escape},
        {SDLK_AC_BACK, Key::Escape},
        {SDLK_LEFT, Key::Left},
        {SDLK_RIGHT, Key::Right},
        {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},
        {SDLK_LSHIFT, Key::LeftShift},
        {SDLK_RSHIFT, Key::RightShift},
        {SDLK_BACKSPACE, Key::Backspace},
        {SDLK_CAPSLOCK, Key::None},
        {SDLK_F13, Key::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
    }
}

// One log for all notices, so a comparison catches a wrong order or a repeated notice as well as a
// missing one.
struct Sink : SdlEventSink {
    void OnFocusChanged(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
    void OnPauseChanged(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnQuitRequested() override { log.push_back("quit"); }
    std::vector<std::string> log;
};

class SdlEventTranslatorTest : public ::testing::Test {
protected:
    // The drawable is twice the window each way, as on a high-density screen, so a position that
    // was not scaled shows up as a wrong number.
    void SetUp() override { translator.SetScreen(800, 450, 1600, 900); }

    void Send(const SDL_Event& e) { translator.Handle(e, sink); }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Send(e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1 with y downwards, not in
    // pixels like the mouse.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }
    // Fills the button member of the event union, so type has to be a mouse button event; motion
    // events are laid out differently.
    void Mouse(Uint32 type, Uint32 which, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }

    // The translator is constructed with this input, so input must be declared first.
    Input input;
    SdlEventTranslator translator{input};
    Sink sink;
};

TEST_F(SdlEventTranslatorTest, MousePositionsBecomePixelsWithYUp) {
    Mouse(SDL_MOUSEBUTTONDOWN, 0, 100, 50, SDL_BUTTON_RIGHT);
    input.BeginFrame();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    const PointerEvent& e = input.PointerEvents()[0];
    EXPECT_EQ(e.id, kMousePointer);
    EXPECT_EQ(e.action, PointerAction::Down);
    // SDL numbers the right button 3; here it comes out as 1.
    EXPECT_EQ(e.button, 1);
    EXPECT_FLOAT_EQ(e.position.x, 200);  // window 800 wide, drawable 1600
    EXPECT_FLOAT_EQ(e.position.y, 800);  // 900 - 50 * 2
}

TEST_F(SdlEventTranslatorTest, MouseEventsMadeFromTouchesAreDropped) {
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    // SDL also reports a touch as a mouse press with this special id. It is the same spot as the
    // finger, the middle of the window, and would count as a second press if let through.
    Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 400, 225);
    input.BeginFrame();
    ASSERT_EQ(input.PointerEvents().size(), 1u);
    EXPECT_EQ(input.PointerEvents()[0].id, 0);
    EXPECT_FLOAT_EQ(input.PointerEvents()[0].position.x, 800);
    EXPECT_FLOAT_EQ(input.PointerEvents()[0].position.y, 450);
}

// All six events arrive in one frame. Finger 1001 takes index 0 and 2002 takes 1; once 1001 lifts,
// 3003 gets 0 while 2002 keeps 1. That leaves two fingers down, and the unknown 4004 adds no
// event.
TEST_F(SdlEventTranslatorTest, FingersGetTheLowestFreeIndexWhileTheyTouch) {
    Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.9f);
    Finger(SDL_FINGERDOWN, 2002, 0.2f, 0.9f);
    Finger(SDL_FINGERUP, 1001, 0.1f, 0.9f);
    Finger(SDL_FINGERDOWN, 3003, 0.3f, 0.9f);  // reuses index 0
    Finger(SDL_FINGERMOTION, 2002, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 4004, 0.5f, 0.5f);  // never went down: ignored
    input.BeginFrame();
    std::vector<std::pair<PointerAction, int>> got;
    for (const PointerEvent& e : input.PointerEvents())
        got.emplace_back(e.action, e.id);
    const std::vector<std::pair<PointerAction, int>> want = {{PointerAction::Down, 0},
                                                             {PointerAction::Down, 1},
                                                             {PointerAction::Up, 0},
                                                             {PointerAction::Down, 0},
                                                             {PointerAction::Move, 1}};
    EXPECT_EQ(got, want);
    EXPECT_EQ(translator.ActiveFingers(), 2);
    EXPECT_FLOAT_EQ(input.PointerEvents()[4].position.y, 450);
}

TEST_F(SdlEventTranslatorTest, KeysTextAndRepeats) {
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_e;
    Send(down);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "é");
    Send(text);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::E));
    EXPECT_EQ(input.TextThisFrame(), "é");
    input.EndFrame();
    // The same event is sent again with its repeat field still zero and no key-up between, so the
    // repeat is recognised from the key already being held.
    Send(down);  // auto-repeat while held
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::E));
    EXPECT_TRUE(input.KeyRepeated(Key::E));
    EXPECT_TRUE(input.GetKey(Key::E));
}

TEST_F(SdlEventTranslatorTest, WindowStateBecomesApplicationNotices) {
    // Right is pressed and its key-up never sent, as happens when the window loses focus
    // mid-press. Only the focus loss can release it.
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = SDLK_RIGHT;
    Send(down);
    input.BeginFrame();
    ASSERT_TRUE(input.GetKey(Key::Right));
    input.EndFrame();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_MINIMIZED);  // reported once
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_RESTORED);  // not minimised any more: no second resume
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Send(quit);
    const std::vector<std::string> want = {"blur", "pause", "resume", "focus", "quit"};
    EXPECT_EQ(sink.log, want);
    // The release is read in a new frame.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKey(Key::Right)) << "keys held when focus went must be released";
}

}  // namespace
}  // namespace engine
