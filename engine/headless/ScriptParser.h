#pragma once
// Reads a headless test script: one step a line.
//
//   # a comment (a line whose first non-blank character is '#'); blank lines are skipped
//   frames N              N frames of 1/60 s
//   advance SECONDS       frames of 1/60 s until at least SECONDS of real time have passed
//   step DELTA            one frame of DELTA seconds
//   tap PATH              press and release the pointer on the centre of the object at PATH
//   tap-text TEXT         tap the one active, interactable button showing TEXT
//   drag PATH DX DY       press on the centre of PATH, move by DX, DY screen pixels (y up)
//                         over several frames, release
//   scroll PATH DY        turn the mouse wheel by DY over the centre of PATH (DY > 0 moves
//                         the content towards its start, as a wheel turned away from you)
//   key NAME              press and release a key within one frame
//   hold NAME SECONDS     keep a key down for SECONDS (frames of 1/60 s), then release it
//   key-down NAME         press a key and keep it down (one frame); the steps after it play
//                         with the key held until key-up NAME releases it (one frame)
//   type TEXT             text input to the focused field
//   expect PATH TEXT      the text shown at PATH contains TEXT
//   expect-scene NAME     the active scene is NAME
//   expect-position PATH X Y TOLERANCE
//                         the object at PATH stands within TOLERANCE world units of (X, Y)
//   expect-drawn PATH     the object at PATH draws something now (a world renderer or a UI
//                         graphic of its own, active and enabled)
//   expect-hidden PATH    the object at PATH is missing or draws nothing now
//   tree FILE             write the hierarchy of every loaded scene to FILE
//   screenshot FILE       render the current frame to a PNG file
//   crash                 end the game at once, as a killed process: no quit hooks run
//   expect-panels PATHS   the panels under the objects at PATHS (comma-separated) lie inside
//                         the screen and do not overlap
//   disk full|free        from now on every file write fails as on a full disk, or works again
//   seed N                restart the shared random source from seed N (a whole number), so
//                         that what it picks repeats from run to run
//   online WORDS          a control step of the online services' stand-in (offline, sign-in
//                         fails, another device writes, ...), handled by the game
//   include FILE          the steps of FILE (relative to the including script's folder) in
//                         place of the line; read with the script, before anything runs
//
// Arguments are separated by blanks. An argument holding blanks is written in double quotes;
// inside quotes \" is a quote, \\ a backslash and \n a line break. The LAST argument of a step may
// instead be left unquoted: it then runs to the end of the line (blanks at its ends dropped). So
// these two lines are the same step:
//   expect "Gameplay HUD/Safe Area/Player Status" "Rp12.000"
//   expect "Gameplay HUD/Safe Area/Player Status" Rp12.000
// and `tap-text Mulai Baru` taps the button showing "Mulai Baru".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

enum class ScriptVerb {
    Frames,
    Advance,
    Step,
    Tap,
    TapText,
    Drag,
    Scroll,
    Key,
    Hold,
    Type,
    Expect,
    ExpectScene,
    Tree,
    Screenshot,
    Steps,
    Crash,
    Disk,
    ExpectPanels,
    ExpectPosition,
    KeyDown,
    KeyUp,
    ExpectDrawn,
    ExpectHidden,
    Seed,
    Include,
    Online,
    ExpectSound,
};

struct ScriptStep {
    int line = 0;        // 1-based line number in the file
    std::string file;    // the included file the step comes from; empty for the script itself
    std::string source;  // the line as written, without its line break
    ScriptVerb verb = ScriptVerb::Frames;
    std::vector<std::string> args;  // text arguments, unquoted
    int frames = 0;                 // frames, steps (the count), expect-sound (the plays)
    double seconds = 0;             // advance, step and steps (the delta) and hold
    Vec2 offset;                    // drag (x and y) and scroll (y), screen pixels
    Vec2 point;                     // expect-position: the world point
    double tolerance = 0;           // expect-position: the largest distance from it
};

struct ScriptError {
    int line = 0;
    std::string source;
    std::string reason;
    std::string file;  // as ScriptStep::file
};

struct ParsedScript {
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;  // the first malformed line; no steps run when set
};

class ScriptParser {
public:
    static ParsedScript Parse(std::string_view text);
    // Reads and parses a script file with its includes expanded (an include nested deeper than
    // MaxIncludeDepth, as a file including itself, is a malformed line).
    static ParsedScript Load(const std::string& file);
    static constexpr int MaxIncludeDepth = 8;

    // Splits the arguments after the verb by the quoting rule above. `count` is the number of
    // arguments the step takes; false with `reason` set when the line does not fit.
    static bool SplitArguments(std::string_view rest, std::size_t count,
                               std::vector<std::string>& out, std::string& reason);

    // Frames of 1/60 s needed for `seconds` to have passed (a tiny tolerance absorbs
    // decimal-to-binary noise, so 0.5 is exactly 30 frames).
    static int FramesFor(double seconds);

    // "FILE:LINE: <line>: <reason>", the form a failed script prints.
    static std::string Describe(std::string_view file, const ScriptError& error);
};

}  // namespace engine
