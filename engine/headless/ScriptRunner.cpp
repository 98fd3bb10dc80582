/*
 * Plays a parsed script against the world step by step and stops at the first step that fails.
 * RunStep answers with a string: empty means success, anything else is the reason, which Run joins
 * to the step's line and file. Steps that act put input into the world's Input and then step the
 * world so that a frame sees it; the checks read state without stepping. The online handlers,
 * sound counter and start hook live in function-local statics shared by the whole process, so they
 * must be set before a script that needs them runs.
 */
#include "engine/headless/ScriptRunner.h"

#include "engine/files/FaultyFileSystem.h"
#include "engine/files/FileSystem.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/base/Random.h"
#include "engine/core/StopSignal.h"
#include "engine/input/Input.h"

namespace engine {

namespace {

// Handlers keyed by the first word of an online step. The map is built on first use, so it exists
// however early a handler is registered.
std::map<std::string, ScriptRunner::OnlineHandler, std::less<>>& OnlineSteps() {
    static std::map<std::string, ScriptRunner::OnlineHandler, std::less<>> steps;
    return steps;
}

// Setter and reader share this one slot through the reference; an empty function means that no
// counter was set.
ScriptRunner::SoundCounter& SoundCounterSlot() {
    static ScriptRunner::SoundCounter counter;
    return counter;
}

std::function<void()>& ScriptStart() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

// Registering a word again replaces its handler. An empty handler makes RunOnline pass the word on
// to the general handler.
void ScriptRunner::SetOnlineSteps(std::string word, OnlineHandler handler) {
    OnlineSteps()[std::move(word)] = std::move(handler);
}

void ScriptRunner::SetSoundCounter(SoundCounter counter) {
    SoundCounterSlot() = std::move(counter);
}

// The count must match exactly, so too many plays fail just as too few do. A mismatch reads like:
// "ding" played 1 time.
std::string ScriptRunner::ExpectSound(const std::string& name, int plays) {
    if (!SoundCounterSlot())
        return "no sound counter in this run";
    const int played = SoundCounterSlot()(name);
    if (played == plays)
        return {};
    return "\"" + name + "\" played " + std::to_string(played) + (played == 1 ? " time" : " times");
}

void ScriptRunner::SetScriptStart(std::function<void()> hook) {
    ScriptStart() = std::move(hook);
}

// The first word picks the handler, but the handler receives the whole text: "offline now" looks
// up "offline" and passes on "offline now". A word without a handler of its own goes to the
// general one, and if that is not set either, the step fails.
std::string ScriptRunner::RunOnline(const std::string& text) {
    std::istringstream in(text);
    std::string word;
    in >> word;
    if (auto it = OnlineSteps().find(word); it != OnlineSteps().end() && it->second)
        return it->second(text);
    return OnlineHandlerSlot() ? OnlineHandlerSlot()(text)
                               : std::string("no online services in this run");
}

namespace {

// Used for taps and drags; Scroll moves kMousePointer instead.
constexpr int kTapPointer = 0;

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

std::string Point(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return buf;
}

// A bare file name has no parent and needs no folder. A folder that already exists is not an error
// for create_directories, so this can run before each write.
bool CreateParent(const std::string& file, std::string& error) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (parent.empty())
        return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec)
        error = "cannot create folder " + parent.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

// The stop signal is tested before each frame, so a long run ends early; Run then turns the signal
// into a failure of the step.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !StopSignal::Requested(); ++i)
        world_.Step(kFrame);
}

// Shared first half of Tap, Drag and Scroll: finds the centre of the object on screen, then asks
// the world whether a press there would reach it. The checks run from missing to inactive to
// covered, so the message names the most basic cause. `at` is written before the hit test and may
// be set even when a reason is returned.
std::string ScriptRunner::Aim(const std::string& path, Vec2& at) {
    const std::optional<ScriptObject> object = world_.Inspect(path);
    if (!object) {
        return "no object at " + Quoted(path);
    }
    if (!object->activeInHierarchy) {
        return Quoted(path) + " is inactive";
    }
    if (!object->screenCentre) {
        return Quoted(path) + " has no screen rectangle";
    }
    at = *object->screenCentre;
    const ScriptHit hit = world_.HitTest(path, at);
    if (!hit.onTarget) {
        return Quoted(path) + " is not hit at " + Point(at) + ": " +
               (hit.top.empty() ? std::string("nothing takes the press")
                                : Quoted(hit.top) + " is on top");
    }
    return {};
}

// Press and release each get a frame of their own, so the game sees them apart. The release uses
// the point found before the press, even if the object has moved in between.
std::string ScriptRunner::Tap(const std::string& path) {
    Vec2 at;
    if (std::string failure = Aim(path, at); !failure.empty()) {
        return failure;
    }
    Input& input = world_.ScriptInput();
    input.InjectPointer(PointerAction::Down, kTapPointer, at);
    world_.Step(kFrame);
    input.InjectPointer(PointerAction::Up, kTapPointer, at);
    world_.Step(kFrame);
    return {};
}

std::string ScriptRunner::Drag(const std::string& path, Vec2 offset) {
    Vec2 from;
    if (std::string failure = Aim(path, from); !failure.empty()) {
        return failure;
    }
    Input& input = world_.ScriptInput();
    input.InjectPointer(PointerAction::Down, kTapPointer, from);
    world_.Step(kFrame);
    Vec2 at = from;
    for (int i = 1; i <= kDragFrames; ++i) {
        // Each position is worked out from the start point, so rounding errors do not add up.
        // Halfway through the frames an offset of 100 has moved the pointer 50, and the last frame
        // has t = 1, the full offset.
        const float t = static_cast<float>(i) / kDragFrames;
        at = {from.x + offset.x * t, from.y + offset.y * t};
        input.InjectPointer(PointerAction::Move, kTapPointer, at);
        world_.Step(kFrame);
    }
    input.InjectPointer(PointerAction::Up, kTapPointer, at);
    world_.Step(kFrame);
    return {};
}

std::string ScriptRunner::Scroll(const std::string& path, float amount) {
    Vec2 at;
    if (std::string failure = Aim(path, at); !failure.empty()) {
        return failure;
    }
    Input& input = world_.ScriptInput();
    // InjectScroll takes only an amount, so the mouse pointer is put over the target first; both
    // reach the same frame.
    input.InjectPointer(PointerAction::Move, kMousePointer, at);
    input.InjectScroll({0, amount});
    world_.Step(kFrame);
    return {};
}

// An exact match beats a partial one: with buttons "Play" and "Play again", the text "Play" taps
// the first and "again" the second. Several candidates of the chosen kind fail the step with a
// list of their paths, instead of one being picked by its place in the list.
std::string ScriptRunner::TapText(const std::string& text) {
    const std::vector<ScriptButton> buttons = world_.ActiveButtons();
    // Both lists point into `buttons`, which must therefore stay unchanged until the tap has been
    // sent.
    std::vector<const ScriptButton*> exact;
    std::vector<const ScriptButton*> partial;
    for (const ScriptButton& b : buttons) {
        if (b.text == text)
            exact.push_back(&b);
        if (b.text.find(text) != std::string::npos)
            partial.push_back(&b);
    }
    const std::vector<const ScriptButton*>& chosen = exact.empty() ? partial : exact;
    if (chosen.empty())
        return "no active, interactable button shows " + Quoted(text);
    if (chosen.size() > 1) {
        std::string list;
        for (const ScriptButton* b : chosen) {
            list += (list.empty() ? "" : ", ") + Quoted(b->path);
        }
        return std::to_string(chosen.size()) + " buttons show " + Quoted(text) + ": " + list;
    }
    // Going through Tap means that the button must also pass the hit test, not just be listed as
    // active.
    return Tap(chosen.front()->path);
}

// A missing object, an inactive one and one without text each fail with their own reason. An empty
// `text` is contained in anything, so it only checks that the object shows text at all.
std::string ScriptRunner::Expect(const std::string& path, const std::string& text) {
    const std::optional<ScriptObject> object = world_.Inspect(path);
    if (!object)
        return "no object at " + Quoted(path);
    if (!object->activeInHierarchy)
        return Quoted(path) + " is inactive";
    if (!object->text)
        return Quoted(path) + " shows no text";
    if (object->text->find(text) == std::string::npos) {
        return Quoted(path) + " shows " + Quoted(*object->text) + ", not containing " +
               Quoted(text);
    }
    return {};
}

// The general handler, asked when no handler is registered for the first word of an online step.
ScriptRunner::OnlineHandler& ScriptRunner::OnlineHandlerSlot() {
    static OnlineHandler handler;
    return handler;
}

void ScriptRunner::SetOnlineHandler(OnlineHandler handler) {
    OnlineHandlerSlot() = std::move(handler);
}

std::string ScriptRunner::SetDisk(const std::string& state) {
    // One faulty layer over the real disk for the whole process, never taken down: a save still
    // on its way may hold it.
    static FaultyFileSystem* const disk = new FaultyFileSystem(DefaultFileSystem());
    if (state == "full") {
        disk->FailAlways(FileOp::WriteAll, FileError::Io);
    } else if (state == "free") {
        disk->Heal();
    } else {
        return "disk takes full or free, not " + Quoted(state);
    }
    // "free" heals the layer but leaves it installed, so both states go through the same object. A
    // wrong word has returned above without changing the shared file system.
    SetSharedFileSystem(disk);
    return {};
}

// Compares x and y only, and the edge counts as inside: an object at (3, 4) checked against (0, 0)
// is 5 away, so a tolerance of 5 passes and 4.9 fails. A distance that is NaN fails too, because
// the test asks for <=.
std::string ScriptRunner::ExpectPosition(const std::string& path, Vec2 point, double tolerance) {
    const std::optional<ScriptObject> object = world_.Inspect(path);
    if (!object)
        return "no object at " + Quoted(path);
    const Vec2 at{object->worldPosition.x, object->worldPosition.y};
    const double distance = (at - point).Magnitude();
    if (distance <= tolerance)
        return {};
    std::ostringstream out;
    out << Quoted(path) << " stands at (" << at.x << ", " << at.y << "), " << distance << " from ("
        << point.x << ", " << point.y << ")";
    return out.str();
}

std::string ScriptRunner::WriteTree(const std::string& file) {
    std::string error;
    if (!CreateParent(file, error))
        return error;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << world_.DescribeTree();
    // Closing flushes the stream, so the test below catches a failed open, a failed write and a
    // failed flush alike.
    out.close();
    if (!out)
        return "cannot write " + file;
    return {};
}

// Reads a[0] and a[1] without checking the size. The parser guarantees as many arguments as the
// verb's row in kVerbs states, and a step built by hand has to supply the same.
std::string ScriptRunner::RunStep(const ScriptStep& step) {
    const std::vector<std::string>& a = step.args;
    Input& input = world_.ScriptInput();
    switch (step.verb) {
        case ScriptVerb::Frames:
            Frames(step.frames);
            return {};
        case ScriptVerb::Advance:
            Frames(ScriptParser::FramesFor(step.seconds));
            return {};
        case ScriptVerb::Step:
            world_.Step(step.seconds);
            return {};
        case ScriptVerb::Steps:
            for (int i = 0; i < step.frames && !StopSignal::Requested(); ++i)
                world_.Step(step.seconds);
            return {};
        case ScriptVerb::Tap:
            return Tap(a[0]);
        case ScriptVerb::TapText:
            return TapText(a[0]);
        case ScriptVerb::Drag:
            return Drag(a[0], step.offset);
        case ScriptVerb::Scroll:
            return Scroll(a[0], step.offset.y);
        case ScriptVerb::Key:
        case ScriptVerb::Hold: {
            const Key key = KeyFromName(a[0]);
            if (key == Key::None)
                return "unknown key " + Quoted(a[0]);
            // For `key` no frame runs between press and release, so both reach the single step
            // below. `hold` with 0.5 runs 30 frames with the key down and then one more for the
            // release; with 0 seconds it acts like `key`.
            input.InjectKey(key, true);
            if (step.verb == ScriptVerb::Hold)
                Frames(ScriptParser::FramesFor(step.seconds));
            input.InjectKey(key, false);
            world_.Step(kFrame);
            return {};
        }
        case ScriptVerb::KeyDown:
        case ScriptVerb::KeyUp: {
            const Key key = KeyFromName(a[0]);
            if (key == Key::None)
                return "unknown key " + Quoted(a[0]);
            // key-down leaves the key pressed when the step ends; nothing here releases it if the
            // script has no matching key-up.
            input.InjectKey(key, step.verb == ScriptVerb::KeyDown);
            world_.Step(kFrame);
            return {};
        }
        case ScriptVerb::Type:
            input.InjectText(a[0]);
            world_.Step(kFrame);
            return {};
        case ScriptVerb::Expect:
            return Expect(a[0], a[1]);
        case ScriptVerb::ExpectScene: {
            const std::string active = world_.ActiveSceneName();
            if (active == a[0])
                return {};
            return "the active scene is " + (active.empty() ? std::string("none") : Quoted(active));
        }
        case ScriptVerb::ExpectDrawn:
        case ScriptVerb::ExpectHidden: {
            const std::optional<ScriptObject> object = world_.Inspect(a[0]);
            // A missing object counts as not drawn: it satisfies expect-hidden, while expect-drawn
            // reports it with a message of its own.
            const bool drawn = object && object->drawn;
            if (step.verb == ScriptVerb::ExpectDrawn && !object)
                return "no object at " + Quoted(a[0]);
            if (step.verb == ScriptVerb::ExpectDrawn && !drawn)
                return Quoted(a[0]) + " draws nothing";
            if (step.verb == ScriptVerb::ExpectHidden && drawn)
                return Quoted(a[0]) + " is drawn";
            return {};
        }
        case ScriptVerb::ExpectPosition:
            return ExpectPosition(a[0], step.point, step.tolerance);
        case ScriptVerb::Tree:
            return WriteTree(a[0]);
        case ScriptVerb::Crash:
            world_.Kill();
            return {};
        case ScriptVerb::Disk:
            return SetDisk(a[0]);
        case ScriptVerb::Online:
            return RunOnline(a[0]);
        case ScriptVerb::ExpectSound:
            return ExpectSound(a[0], step.frames);
        case ScriptVerb::ExpectPanels: {
            std::vector<std::string> paths;
            std::string_view rest = a[0];
            // Cuts at the commas without trimming, so "A, B" gives "A" and " B". An empty entry
            // between two commas is kept, while a comma at the very end adds nothing.
            while (!rest.empty()) {
                const std::size_t comma = rest.find(',');
                paths.emplace_back(rest.substr(0, comma));
                rest =
                    comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
            return world_.CheckPanels(paths);
        }
        case ScriptVerb::Seed:
            // The parser lets only 0 or more through, so the cast keeps the value.
            SeedSharedRandom(static_cast<std::uint32_t>(step.frames));
            return {};
        case ScriptVerb::Include:
            // Expanded when the script is read; a step list built by hand may still hold one.
            return "include is expanded when the script is read";
        case ScriptVerb::Screenshot: {
            std::string error;
            if (!CreateParent(a[0], error))
                return error;
            if (!world_.Screenshot(a[0], error))
                return "screenshot failed: " + error;
            return {};
        }
    }
    // Every enumerator returns from its own case, so only a value outside the enum gets here. The
    // switch has no default, which lets a compiler warn about a verb without a case.
    return "unhandled step";
}

// A script that failed to parse comes back at once, before the start hook or any step has run.
std::optional<ScriptError> ScriptRunner::Run(const ParsedScript& script) {
    if (script.error)
        return script.error;
    if (ScriptStart())
        ScriptStart()();
    for (const ScriptStep& step : script.steps) {
        std::string reason;
        // A std::exception thrown by a step becomes that step's failure, so the report still names
        // the script line.
        try {
            reason = RunStep(step);
        } catch (const std::exception& e) {
            reason = std::string("exception: ") + e.what();
        }
        // The frame loops end early on a signal and still return success, so the signal is checked
        // here. A reason given by the step itself is kept instead.
        if (reason.empty() && StopSignal::Requested())
            reason = "stopped by signal " + std::to_string(StopSignal::Number());
        if (!reason.empty())
            return ScriptError{step.line, step.source, reason, step.file};
        // Steps after a crash are not played, and the script counts as passed.
        if (step.verb == ScriptVerb::Crash)
            break;
    }
    return std::nullopt;
}

// The result serves as an exit code: 0 for success, 1 for any failure. The file is opened once
// beforehand so that an unreadable script gives a short message, without the empty source field
// that Describe would print for it.
int ScriptRunner::RunFile(const std::string& file, std::ostream& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors << file << ":0: cannot read the script\n";
        return 1;
    }
    in.close();
    const ParsedScript script = ScriptParser::Load(file);
    if (const std::optional<ScriptError> error = Run(script)) {
        errors << ScriptParser::Describe(file, *error) << "\n";
        return 1;
    }
    return 0;
}

}  // namespace engine
