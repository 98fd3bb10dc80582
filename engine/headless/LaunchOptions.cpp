/*
 * Turns the argument list into a LaunchOptions, or into one error message. Parse reads the
 * arguments left to right, filling fields and stopping at the first bad one, and only then looks
 * at the finished set: it refuses combinations that cannot run and fills in what one option
 * implies for another. Since those checks follow the loop, the order of the options does not
 * matter to them.
 */
#include "engine/headless/LaunchOptions.h"

#include <charconv>

namespace engine {
namespace {

// The whole text must be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves ptr short of end and fails. Empty text, a leading '+' or blank, and a value too
// large for int fail as well.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "1600x900" gives 1600 and 900, while "1x2x3" fails because "2x3" is no
// whole number. On failure width may already be overwritten, as with "800xabc".
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) &&
           width > 0 && height > 0 && width <= LaunchOptions::kMaxSide &&
           height <= LaunchOptions::kMaxSide;
}

}  // namespace

bool LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out,
                          std::string& error) {
    out = LaunchOptions{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so a value may hold more of them: "--script=a=b" gives "a=b".
        if (const std::size_t eq = name.find('=');
            name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // Takes the text after '=' if there was one, otherwise consumes the next argument,
        // whatever it looks like, by moving the loop's own i past it.
        auto value = [&](std::string& into) {
            if (inlineValue) {
                into = *inlineValue;
            } else if (i + 1 < args.size()) {
                into = args[++i];
            } else {
                error = name + " needs a value";
                return false;
            }
            // An empty value is refused because the checks after the loop read an empty string as
            // "option not given".
            if (into.empty()) {
                error = name + " needs a value";
                return false;
            }
            return true;
        };
        auto flag = [&]() {
            if (!inlineValue)
                return true;
            error = name + " takes no value";
            return false;
        };

        std::string v;
        if (name == "--headless") {
            if (!flag())
                return false;
            out.headless = true;
        } else if (name == "--help" || name == "-h") {
            if (!flag())
                return false;
            out.help = true;
        } else if (name == "--window") {
            if (!flag())
                return false;
            out.window = true;
        } else if (name == "--draw-every-frame") {
            if (!flag())
                return false;
            out.drawEveryFrame = true;
        } else if (name == "--script") {
            if (!value(out.script))
                return false;
        } else if (name == "--data-dir") {
            if (!value(out.dataDir))
                return false;
        } else if (name == "--screenshot") {
            if (!value(out.screenshot))
                return false;
        } else if (name == "--frames") {
            if (!value(v))
                return false;
            int n = 0;
            if (!ParseInt(v, n) || n < 1) {
                error = "--frames needs a whole number of 1 or more, got '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (name == "--size") {
            if (!value(v))
                return false;
            if (!ParseSize(v, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels (1.." + std::to_string(kMaxSide) +
                        "), got '" + v + "'";
                return false;
            }
            out.sizeGiven = true;
        } else {
            // No value has been consumed in this branch, so args[i] is still the whole argument,
            // with any '=' part.
            error = "unknown option '" + args[i] + "'";
            return false;
        }
    }
    // Help skips the combination checks, but a bad argument anywhere in the list has already
    // failed in the loop.
    if (out.help)
        return true;
    if (out.window && out.headless) {
        error = "--window and --headless exclude each other";
        return false;
    }
    if (!out.script.empty()) {
        // --window together with --headless was refused above, so this never overrides an explicit
        // --headless.
        out.headless = !out.window;
        if (!out.screenshot.empty() || out.frames) {
            error =
                "--script cannot be combined with --screenshot or --frames (use the "
                "script's own frames and screenshot steps)";
            return false;
        }
    }
    // Has to come before the next check: it gives "--headless --screenshot a.png" its one frame,
    // which then counts as something to do.
    if (!out.screenshot.empty() && !out.frames)
        out.frames = 1;
    if (out.headless && out.script.empty() && !out.frames) {
        error = "--headless needs --script, --frames or --screenshot (there is nothing to show)";
        return false;
    }
    return true;
}

// The default size and frame count are written out as text here, so a change to the defaults must
// be repeated in this string.
std::string LaunchOptions::Usage(const std::string& program) {
    return "usage: " + program +
           " [--headless] [--script FILE] [--data-dir DIR] [--screenshot FILE] [--frames N]"
           " [--size WxH] [--window] [--draw-every-frame]\n"
           "  --headless         run without a window or sound device\n"
           "  --script FILE      play a test script headless; exit 0, or 1 with the failing line\n"
           "  --window           play the script in the window instead\n"
           "  --data-dir DIR     keep saves and preferences in DIR\n"
           "  --screenshot FILE  write the screen to a PNG after --frames frames (default 1)\n"
           "  --frames N         run N frames and exit\n"
           "  --size WxH         screen size in pixels (default 1600x900)\n"
           "  --draw-every-frame headless: build every frame's draw list, as the window does\n";
}

}  // namespace engine
