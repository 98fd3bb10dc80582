/*
 * Turns script text into a list of steps with typed arguments. Parse walks the lines, looks each
 * verb up in kVerbs, cuts the rest of the line with SplitArguments and converts the numeric
 * arguments into the step's fields. Load works on files: it parses one, then recursively puts the
 * steps of its includes where the include lines stood. The first error drops the steps gathered so
 * far, so a malformed script yields an error and no steps.
 */
#include "engine/headless/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {
namespace {

// How each argument is read: text, or one of the numeric kinds.
enum class Arg { Text, Frames, Seconds, PixelsX, PixelsY, WorldX, WorldY, Tolerance };

// One row of the verb table. Only the first argCount entries of kinds are read; the ones left out
// of a row are zero, which is Arg::Text.
struct VerbForm {
    std::string_view name;
    ScriptVerb verb;
    std::size_t argCount;
    Arg kinds[4];
};

// A new verb needs an enumerator, a row here and a case in ScriptRunner::RunStep. The kind decides
// which field of the step receives the number, so two arguments of the same numeric kind in one
// row would overwrite each other. seed and expect-sound use Arg::Frames to get their whole number
// into step.frames.
constexpr VerbForm kVerbs[] = {
    {"frames", ScriptVerb::Frames, 1, {Arg::Frames}},
    {"advance", ScriptVerb::Advance, 1, {Arg::Seconds}},
    {"step", ScriptVerb::Step, 1, {Arg::Seconds}},
    {"steps", ScriptVerb::Steps, 2, {Arg::Frames, Arg::Seconds}},
    {"tap", ScriptVerb::Tap, 1, {Arg::Text}},
    {"tap-text", ScriptVerb::TapText, 1, {Arg::Text}},
    {"drag", ScriptVerb::Drag, 3, {Arg::Text, Arg::PixelsX, Arg::PixelsY}},
    {"scroll", ScriptVerb::Scroll, 2, {Arg::Text, Arg::PixelsY}},
    {"key", ScriptVerb::Key, 1, {Arg::Text}},
    {"hold", ScriptVerb::Hold, 2, {Arg::Text, Arg::Seconds}},
    {"expect-drawn", ScriptVerb::ExpectDrawn, 1, {Arg::Text}},
    {"expect-hidden", ScriptVerb::ExpectHidden, 1, {Arg::Text}},
    {"key-down", ScriptVerb::KeyDown, 1, {Arg::Text}},
    {"key-up", ScriptVerb::KeyUp, 1, {Arg::Text}},
    {"type", ScriptVerb::Type, 1, {Arg::Text}},
    {"expect", ScriptVerb::Expect, 2, {Arg::Text, Arg::Text}},
    {"expect-scene", ScriptVerb::ExpectScene, 1, {Arg::Text}},
    {"expect-position",
     ScriptVerb::ExpectPosition,
     4,
     {Arg::Text, Arg::WorldX, Arg::WorldY, Arg::Tolerance}},
    {"tree", ScriptVerb::Tree, 1, {Arg::Text}},
    {"screenshot", ScriptVerb::Screenshot, 1, {Arg::Text}},
    {"crash", ScriptVerb::Crash, 0, {}},
    {"disk", ScriptVerb::Disk, 1, {Arg::Text}},
    {"expect-panels", ScriptVerb::ExpectPanels, 1, {Arg::Text}},
    {"seed", ScriptVerb::Seed, 1, {Arg::Frames}},
    {"include", ScriptVerb::Include, 1, {Arg::Text}},
    {"online", ScriptVerb::Online, 1, {Arg::Text}},
    {"expect-sound", ScriptVerb::ExpectSound, 2, {Arg::Text, Arg::Frames}},
};

// '\n' is not listed because Parse has already cut the text at line breaks.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Only moves the ends of the view, so the result still points into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Reads a quoted argument starting at s[0] == '"'; advances s past the closing quote.
bool ReadQuoted(std::string_view& s, std::string& out, std::string& reason) {
    out.clear();
    std::size_t i = 1;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            s.remove_prefix(i + 1);
            // Refuses "a"b, which would otherwise read as two arguments with no blank between
            // them.
            if (!s.empty() && !IsBlank(s.front())) {
                reason = "text right after a closing quote";
                return false;
            }
            return true;
        }
        if (c == '\\' && i + 1 < s.size() && (s[i + 1] == '"' || s[i + 1] == '\\')) {
            out.push_back(s[i + 1]);
            i += 2;
            continue;
        }
        // A line break, so that a check can hold text across the lines of a list.
        if (c == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out.push_back('\n');
            i += 2;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    reason = "unterminated quote";
    return false;
}

// The sign is tested after the number is stored, so "-3" returns false with -3 in out.
bool ParseFrames(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// Reads a double and limits it to a million either way before narrowing to float. from_chars
// accepts "nan", and NaN would pass the size test because comparisons with it are false, hence the
// isfinite check.
bool ParseOffset(const std::string& text, float& out) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > 1e6) {
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Also reads the tolerance of expect-position, which follows the same rule: finite and not
// negative. Fractions and exponents such as 1e-3 are accepted.
bool ParseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0;
}

}  // namespace

// Takes one argument off the front of rest in each round until there are count of them. With count
// 2, the text "A B" hello there gives A B and then, as the last argument, hello there. With count
// 0 the loop does not run and any text at all is an error.
bool ScriptParser::SplitArguments(std::string_view rest, std::size_t count,
                                  std::vector<std::string>& out, std::string& reason) {
    out.clear();
    rest = Trim(rest);
    while (out.size() < count) {
        // Tests the text that is left, not the argument, so a quoted empty string "" still counts
        // as an argument.
        if (rest.empty()) {
            reason = "expects " + std::to_string(count) + (count == 1 ? " argument" : " arguments");
            return false;
        }
        std::string arg;
        if (rest.front() == '"') {
            if (!ReadQuoted(rest, arg, reason))
                return false;
        } else if (out.size() + 1 == count) {
            // Only a quote as the first character starts quoting, so an unquoted last argument
            // such as say "hi" keeps its quotes.
            arg = std::string(rest);
            rest = {};
        } else {
            std::size_t end = 0;
            while (end < rest.size() && !IsBlank(rest[end]))
                ++end;
            arg = std::string(rest.substr(0, end));
            rest.remove_prefix(end);
        }
        out.push_back(std::move(arg));
        rest = Trim(rest);
    }
    // Text can be left here only after a quoted last argument, or for a verb that takes none,
    // since an unquoted last argument swallows the whole rest.
    if (!rest.empty()) {
        reason = "unexpected text after the last argument";
        return false;
    }
    return true;
}

// Rounds up, so that at least the wanted time passes: 0.51 s is 30.6 frames and gives 31. A
// product that lands a hair above 30 still gives 30.
int ScriptParser::FramesFor(double seconds) {
    double frames = std::ceil(seconds * 60.0 - 1e-6);
    if (frames <= 0)
        return 0;
    // Converting a double outside the range of int is undefined, so very long times are capped
    // first.
    if (frames >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(frames);
}

// `file` is used when the error names none, which means the fault lies in the top script. A
// typical result is "a.txt:3: jump: unknown step 'jump'".
std::string ScriptParser::Describe(std::string_view file, const ScriptError& error) {
    return (error.file.empty() ? std::string(file) : error.file) + ":" +
           std::to_string(error.line) + ": " + error.source + ": " + error.reason;
}

// Works on text alone: an include line becomes an ordinary step here, and LoadNested replaces it
// later.
ParsedScript ScriptParser::Parse(std::string_view text) {
    ParsedScript result;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++lineNumber;
        std::size_t nl = text.find('\n', pos);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::string_view raw = text.substr(pos, end - pos);
        // On a last line without a line break this goes one past the end of the text, which ends
        // the loop.
        pos = end + 1;
        if (!raw.empty() && raw.back() == '\r')
            raw.remove_suffix(1);

        std::string_view line = Trim(raw);
        if (line.empty() || line.front() == '#')
            continue;
        // Keeps the untrimmed line for the message and leaves the file empty for LoadNested to
        // fill in. It does not leave Parse, so each use is followed by a return.
        auto fail = [&](std::string reason) {
            result.error = ScriptError{lineNumber, std::string(raw), std::move(reason), {}};
            result.steps.clear();
        };

        std::size_t verbEnd = 0;
        while (verbEnd < line.size() && !IsBlank(line[verbEnd]))
            ++verbEnd;
        std::string_view name = line.substr(0, verbEnd);
        const VerbForm* form = nullptr;
        // Compares whole names, so "tap-text" is never taken for "tap"; the names in the table are
        // unique.
        for (const VerbForm& v : kVerbs) {
            if (v.name == name)
                form = &v;
        }
        if (form == nullptr) {
            fail("unknown step '" + std::string(name) + "'");
            return result;
        }

        ScriptStep step;
        step.line = lineNumber;
        step.source = std::string(raw);
        step.verb = form->verb;
        std::string reason;
        if (!SplitArguments(line.substr(verbEnd), form->argCount, step.args, reason)) {
            fail(std::string(form->name) + " " + reason);
            return result;
        }
        for (std::size_t i = 0; i < form->argCount; ++i) {
            const std::string& arg = step.args[i];
            const Arg kind = form->kinds[i];
            // The two verb-specific checks come first so that a bad number is described in the
            // verb's own terms. When they pass, the general check below reads the same text again
            // and stores the same value.
            if (kind == Arg::Frames && form->verb == ScriptVerb::Seed &&
                !ParseFrames(arg, step.frames)) {
                fail("'" + arg + "' is not a seed (a whole number, 0 or more)");
                return result;
            }
            if (kind == Arg::Frames && form->verb == ScriptVerb::ExpectSound &&
                !ParseFrames(arg, step.frames)) {
                fail("'" + arg + "' is not a number of plays (a whole number, 0 or more)");
                return result;
            }
            if (kind == Arg::Frames && !ParseFrames(arg, step.frames)) {
                fail("'" + arg + "' is not a whole number of frames (0 or more)");
                return result;
            }
            if (kind == Arg::Seconds && !ParseSeconds(arg, step.seconds)) {
                fail("'" + arg + "' is not a number of seconds (0 or more)");
                return result;
            }
            if ((kind == Arg::WorldX && !ParseOffset(arg, step.point.x)) ||
                (kind == Arg::WorldY && !ParseOffset(arg, step.point.y))) {
                fail("'" + arg + "' is not a world coordinate");
                return result;
            }
            if (kind == Arg::Tolerance && !ParseSeconds(arg, step.tolerance)) {
                fail("'" + arg + "' is not a distance (0 or more)");
                return result;
            }
            if ((kind == Arg::PixelsX && !ParseOffset(arg, step.offset.x)) ||
                (kind == Arg::PixelsY && !ParseOffset(arg, step.offset.y))) {
                fail("'" + arg + "' is not a number of pixels");
                return result;
            }
        }
        result.steps.push_back(std::move(step));
    }
    return result;
}

namespace {

// Returns false only when the file cannot be opened. An empty file gives empty text, and so a
// script without steps.
bool ReadText(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::stringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Parses `file` and puts the steps of its includes in place of their lines. An error keeps
// the file it was found in (empty for the top script).
ParsedScript LoadNested(const std::string& file, const std::string& shownAs, int depth) {
    ParsedScript result;
    std::string text;
    if (!ReadText(file, text)) {
        result.error = ScriptError{0, {}, "cannot read the script", shownAs};
        return result;
    }
    ParsedScript own = ScriptParser::Parse(text);
    if (own.error) {
        own.error->file = shownAs;
        return own;
    }
    // Empty for a bare file name, in which case includes resolve against the working directory. An
    // absolute include path replaces the folder when the two are joined.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    for (ScriptStep& step : own.steps) {
        step.file = shownAs;
        if (step.verb != ScriptVerb::Include) {
            result.steps.push_back(std::move(step));
            continue;
        }
        // depth is 0 for the top script, so a chain of eight includes loads and a ninth is
        // refused. Without this limit a file including itself would recurse without end.
        if (depth >= ScriptParser::MaxIncludeDepth) {
            result.error = ScriptError{
                step.line, step.source,
                "includes nested deeper than " + std::to_string(ScriptParser::MaxIncludeDepth),
                shownAs};
            result.steps.clear();
            return result;
        }
        const std::string included = (folder / step.args[0]).lexically_normal().string();
        ParsedScript inner = LoadNested(included, included, depth + 1);
        if (inner.error) {
            // An unreadable include is the including line's fault.
            if (inner.error->line == 0)
                inner.error =
                    ScriptError{step.line, step.source, "cannot read " + included, shownAs};
            result.error = std::move(inner.error);
            result.steps.clear();
            return result;
        }
        // These steps already carry the name of the file they came from, so a failure at run time
        // still points to the right place.
        for (ScriptStep& s : inner.steps)
            result.steps.push_back(std::move(s));
    }
    return result;
}

}  // namespace

// The empty shown name marks steps and errors as belonging to the top script.
ParsedScript ScriptParser::Load(const std::string& file) {
    return LoadNested(file, {}, 0);
}

}  // namespace engine
