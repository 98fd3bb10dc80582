#pragma once
// Plays a headless script (see ScriptParser.h for the steps) against a ScriptWorld.
//
// Step details:
// - Frames last 1/60 s unless `step` gives the delta.
// - `tap` presses pointer 0 on the centre of the object's screen rectangle, runs a frame,
//   releases it and runs another. It fails when the object is missing or inactive, or when
//   the UI raycast at that point does not land on the object or one of its children (the
//   press would go elsewhere). `drag` and `scroll` check their object the same way.
// - `drag` presses pointer 0 on the centre, moves it in kDragFrames even steps (a frame each)
//   to centre + (DX, DY), then releases it: kDragFrames + 2 frames.
// - `scroll` moves the mouse over the centre and turns the wheel by DY in one frame.
// - `tap-text` picks, among active and interactable buttons, those whose text equals TEXT;
//   when none does, those whose text contains it. Exactly one must be left; it is tapped.
// - `key` presses and releases within one frame. `hold` presses, runs the frames of SECONDS
//   with the key held, then releases and runs one more frame for the release.
// - `type` sends text input and runs a frame.
// - `expect` fails when the object is missing or inactive, shows no text, or its text does not
//   contain TEXT.
// - `disk full` makes every file write of the game fail with an I/O error (a full disk) until
//   `disk free`.
// - `online WHAT` steers the game's stand-ins of the online services (adverts, consent, the
//   wall clock) through the handler the game installed; without one it fails.
// - `tree` and `screenshot` create the file's missing folders; relative paths are from the
//   working directory.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/headless/ScriptParser.h"
#include "engine/headless/ScriptWorld.h"

namespace engine {

class ScriptRunner {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kDragFrames = 6;

    explicit ScriptRunner(ScriptWorld& world) : world_(world) {}

    // Runs every step in order and stops at the first failure, returned as an error.
    std::optional<ScriptError> Run(const ParsedScript& script);

    // Handles `online WORDS` (the words as one text); returns empty on success, else the reason.
    // The game sets it at boot; without one the step fails.
    using OnlineHandler = std::function<std::string(const std::string&)>;
    static void SetOnlineHandler(OnlineHandler handler);
    // Another service's `online WORD ...` steps: those whose first word is `word` go to
    // `handler` instead (the whole text, `word` included).
    static void SetOnlineSteps(std::string word, OnlineHandler handler);
    // Runs as every script starts, before its first step (a scripted run sets its stand-ins up to
    // be told what happens).
    static void SetScriptStart(std::function<void()> hook);
    // How often the game's one-shot sound of that name has played in this run, for
    // `expect-sound`; the game sets it at boot, and without one the step fails.
    using SoundCounter = std::function<int(std::string_view)>;
    static void SetSoundCounter(SoundCounter counter);

    // Reads, parses and runs a script file; prints "FILE:LINE: <line>: <reason>" to `errors`
    // on failure. Returns the exit status: 0 when every step held, else 1.
    int RunFile(const std::string& file, std::ostream& errors);

private:
    // Empty on success, else the reason.
    std::string RunStep(const ScriptStep& step);
    // Checks that a press on the centre of `path` would reach it; sets `at` to the centre.
    std::string Aim(const std::string& path, Vec2& at);
    std::string Tap(const std::string& path);
    std::string Drag(const std::string& path, Vec2 offset);
    std::string Scroll(const std::string& path, float amount);
    std::string TapText(const std::string& text);
    std::string Expect(const std::string& path, const std::string& text);
    std::string ExpectPosition(const std::string& path, Vec2 point, double tolerance);
    std::string WriteTree(const std::string& file);
    std::string SetDisk(const std::string& state);
    static std::string ExpectSound(const std::string& name, int plays);
    static OnlineHandler& OnlineHandlerSlot();
    static std::string RunOnline(const std::string& text);
    void Frames(int count);

    ScriptWorld& world_;
};

}  // namespace engine
