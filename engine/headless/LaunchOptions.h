#pragma once
// Command-line options of the game executable.
//
//   --headless            no window and no sound device; frames are stepped, not timed
//   --script FILE         play a headless script (implies --headless); exit 0, or 1 on failure
//   --data-dir DIR        the persistent data directory (saves) for this run
//   --screenshot FILE     after --frames frames (default 1), write the screen to a PNG and exit
//   --frames N            run N frames, then exit (window: real frames; headless: 1/60 s each)
//   --size WxH            screen size in pixels (default 1600x900)
//   --draw-every-frame    headless: build every frame's draw list as the window does (the 3D
//                         looks still wait for a screenshot), to show that drawing changes
//                         nothing of the game
//   --help                print the usage
//
// Both "--opt VALUE" and "--opt=VALUE" are accepted.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct LaunchOptions {
    bool headless = false;
    bool window = false;  // play the script in the window
    std::string script;
    std::string dataDir;
    std::string screenshot;
    std::optional<int> frames;
    int width = 1600;
    int height = 900;
    bool sizeGiven = false;  // --size was on the command line (a window may then keep it)
    bool drawEveryFrame = false;
    bool help = false;

    static constexpr int kMaxSide = 16384;

    // False with `error` set on an unknown option, a missing or malformed value, or a
    // combination that cannot run (such as --headless with nothing to do).
    static bool Parse(const std::vector<std::string>& args, LaunchOptions& out, std::string& error);

    static std::string Usage(const std::string& program);
};

}  // namespace engine
