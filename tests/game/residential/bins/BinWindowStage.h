/*
 * Builds an engine with a UI system, loads one scene that installs the two windows, and steps it
 * with a fixed frame time. Tests reach the windows through two pointers filled in while the scene
 * loads. Screen size, time scale and input belong to the process, so the destructor puts size and
 * scale back for the next test.
 */
#pragma once
// A loaded scene holding both bin-game windows, driven frame by frame with the process's own
// input, as the residential street will hold them.

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/residential/bins/BinCarromView.h"
#include "game/residential/bins/BinSnakesView.h"

namespace kvtest {

class BinWindowStage {
public:
    explicit BinWindowStage(int width = 1600, int height = 900) {
        engine::Screen::SetSize(width, height);
        engine::Screen::SetSafeAreaProvider(nullptr);
        engine::SetBuiltinFont(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine_.scenes().RegisterScene("Bins", [this](engine::Scene&) {
            carrom = &kv::BinCarromView::Install();
            snakes = &kv::BinSnakesView::Install();
        });
        engine_.scenes().LoadScene("Bins");
        // This frame comes before the constructor returns, so derived stages can use the windows
        // in their own constructors.
        Frame();
    }
    ~BinWindowStage() {
        // The scene is taken down while the engine and UI system still exist, since members are
        // destroyed after this body.
        engine_.scenes().UnloadAll();
        engine::Screen::SetSize(1600, 900);
        engine::Time::SetTimeScale(1.0f);
    }
    BinWindowStage(const BinWindowStage&) = delete;
    BinWindowStage& operator=(const BinWindowStage&) = delete;

    void Frame(double dt = 1.0 / 60.0) { engine_.Step(dt); }
    void Run(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t < seconds; t += dt)
            Frame(dt);
    }
    // Press and release each get a frame of their own, so a press is seen as down and then up. It
    // moves the game on by two frames, about 0.033 s.
    void Press(engine::Key key) {
        engine::Input::Main().InjectKey(key, true);
        Frame();
        engine::Input::Main().InjectKey(key, false);
        Frame();
    }

    kv::BinCarromView* carrom = nullptr;
    kv::BinSnakesView* snakes = nullptr;

private:
    engine::Engine engine_;
    // Declared after the engine because it is built from it. Destruction runs in reverse, so the
    // UI system goes first.
    engine::UiSystem ui_{engine_};
};

// Counts the result function's calls and answers with a fixed text.
struct ResolveLog {
    int calls = 0;
    bool sawCancelled = false;
    std::string answer = "Dapat Kardus";
    template <class Round>
    std::string operator()(Round& round) {
        ++calls;
        sawCancelled = round.Cancelled();
        return answer;
    }
};

}  // namespace kvtest
