/*
 * Checks the script language line by line: which text gives which step, and which text is refused
 * with what line number and reason. Two tables hold the accepted and refused lines, and each row
 * is parsed as a script of its own. Further tests cover world positions, line counting, empty
 * scripts, the conversion of seconds to frames and the wording of a failure. Parsing is all or
 * nothing: one bad line leaves no steps to run.
 */
#include "engine/headless/ScriptParser.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Expected result of one accepted line. The args keep each argument as text even when it is a
// number; the decoded number goes into frames, seconds or offset as well.
struct GoodLine {
    const char* line;
    ScriptVerb verb;
    std::vector<std::string> args;
    // Holds whichever whole number the verb takes: a frame count, or for expect-sound the number
    // of plays.
    int frames;
    double seconds;
    // Stays zero unless the verb moves something. Drag fills both axes, while scroll fills only y.
    Vec2 offset{};
};

class ScriptParserGood : public ::testing::TestWithParam<GoodLine> {};

TEST_P(ScriptParserGood, ReadsStep) {
    const GoodLine& c = GetParam();
    ParsedScript parsed = ScriptParser::Parse(c.line);
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->reason;
    // Fatal on purpose, since steps[0] is read right after it.
    ASSERT_EQ(parsed.steps.size(), 1u);
    const ScriptStep& s = parsed.steps[0];
    EXPECT_EQ(s.verb, c.verb);
    EXPECT_EQ(s.args, c.args);
    EXPECT_EQ(s.frames, c.frames);
    EXPECT_DOUBLE_EQ(s.seconds, c.seconds);
    EXPECT_FLOAT_EQ(s.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(s.offset.y, c.offset.y);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserGood,
    ::testing::Values(
        GoodLine{"frames 10", ScriptVerb::Frames, {"10"}, 10, 0},
        GoodLine{"  frames\t0  ", ScriptVerb::Frames, {"0"}, 0, 0},
        GoodLine{"advance 2.5", ScriptVerb::Advance, {"2.5"}, 0, 2.5},
        GoodLine{"step 0.02", ScriptVerb::Step, {"0.02"}, 0, 0.02},
        GoodLine{"steps 120 0.25", ScriptVerb::Steps, {"120", "0.25"}, 120, 0.25},
        // The last argument runs to the end of the line, inner blanks kept.
        GoodLine{"tap Main Menu/Panel/Mulai  Baru ",
                 ScriptVerb::Tap,
                 {"Main Menu/Panel/Mulai  Baru"},
                 0,
                 0},
        GoodLine{"tap-text Mulai Baru", ScriptVerb::TapText, {"Mulai Baru"}, 0, 0},
        GoodLine{"key Escape", ScriptVerb::Key, {"Escape"}, 0, 0},
        GoodLine{"expect-sound MoneyIn 1", ScriptVerb::ExpectSound, {"MoneyIn", "1"}, 1, 0},
        GoodLine{"hold Right 1.5", ScriptVerb::Hold, {"Right", "1.5"}, 0, 1.5},
        GoodLine{"type Budi Santoso", ScriptVerb::Type, {"Budi Santoso"}, 0, 0},
        GoodLine{R"(type "  padded  ")", ScriptVerb::Type, {"  padded  "}, 0, 0},
        GoodLine{R"(type "")", ScriptVerb::Type, {""}, 0, 0},
        GoodLine{R"(expect "Gameplay HUD/Safe Area/Player Status" "Rp12.000")",
                 ScriptVerb::Expect,
                 {"Gameplay HUD/Safe Area/Player Status", "Rp12.000"},
                 0,
                 0},
        GoodLine{R"(expect "Gameplay HUD/Safe Area/Player Status" Rp12.000 hari ini)",
                 ScriptVerb::Expect,
                 {"Gameplay HUD/Safe Area/Player Status", "Rp12.000 hari ini"},
                 0,
                 0},
        GoodLine{
            "expect Canvas/Title Kalvanor", ScriptVerb::Expect, {"Canvas/Title", "Kalvanor"}, 0, 0},
        GoodLine{R"(expect "Say \"halo\"" "a\\b # not a comment")",
                 ScriptVerb::Expect,
                 {"Say \"halo\"", "a\\b # not a comment"},
                 0,
                 0},
        GoodLine{R"(expect List "Rp0\n\nAni" )", ScriptVerb::Expect, {"List", "Rp0\n\nAni"}, 0, 0},
        GoodLine{"expect-scene MainMenu", ScriptVerb::ExpectScene, {"MainMenu"}, 0, 0},
        GoodLine{"tree out/tree.txt", ScriptVerb::Tree, {"out/tree.txt"}, 0, 0},
        GoodLine{"screenshot menu shot.png", ScriptVerb::Screenshot, {"menu shot.png"}, 0, 0},
        GoodLine{"crash", ScriptVerb::Crash, {}, 0, 0},
        GoodLine{R"(drag "Panel/Volume Slider/Handle" 120 -8.5)",
                 ScriptVerb::Drag,
                 {"Panel/Volume Slider/Handle", "120", "-8.5"},
                 0,
                 0,
                 Vec2{120, -8.5f}},
        GoodLine{
            "scroll Panel/List -3", ScriptVerb::Scroll, {"Panel/List", "-3"}, 0, 0, Vec2{0, -3}}));

struct BadLine {
    const char* script;
    // Counted from 1, with blank and comment lines included.
    int line;
    const char* reasonPart;
};

class ScriptParserBad : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptParserBad, ReportsLineAndReason) {
    const BadLine& c = GetParam();
    ParsedScript parsed = ScriptParser::Parse(c.script);
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_EQ(parsed.error->line, c.line);
    EXPECT_NE(parsed.error->reason.find(c.reasonPart), std::string::npos) << parsed.error->reason;
    EXPECT_TRUE(parsed.steps.empty()) << "a bad script must run nothing";
}

// As the last argument takes the rest of the line, "hold Right 1 2" fails because "1 2" is no
// number, not because of an extra argument. Text after the last argument is reported only where
// that argument was quoted or the verb takes none. Verbs are case-sensitive. Numbers are strict:
// counts refuse signs, fractions and values too big for an int, while times and pixels refuse
// infinity, NaN or extreme sizes such as 1e9.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptParserBad,
    ::testing::Values(BadLine{"jump 3", 1, "unknown step 'jump'"},
                      BadLine{"frames 1\n\n# note\nframes", 4, "expects 1 argument"},
                      BadLine{"frames -1", 1, "whole number"},
                      BadLine{"frames 2.5", 1, "whole number"},
                      BadLine{"frames 99999999999", 1, "whole number"},
                      BadLine{"advance soon", 1, "number of seconds"},
                      BadLine{"step -0.1", 1, "number of seconds"},
                      BadLine{"step inf", 1, "number of seconds"},
                      BadLine{"hold Right", 1, "expects 2 arguments"},
                      BadLine{"hold Right 1 2", 1, "number of seconds"},
                      BadLine{"expect \"a b", 1, "unterminated quote"},
                      BadLine{"expect \"a\"b c", 1, "after a closing quote"},
                      BadLine{"tap \"a\" \"b\"", 1, "after the last argument"},
                      BadLine{"Frames 1", 1, "unknown step"},
                      BadLine{"drag Panel 10", 1, "drag expects 3 arguments"},
                      BadLine{"drag Panel left 10", 1, "'left' is not a number of pixels"},
                      BadLine{"drag Panel 1 2 3", 1, "'2 3' is not a number of pixels"},
                      BadLine{"scroll Panel nan", 1, "not a number of pixels"},
                      BadLine{"scroll Panel 1e9", 1, "not a number of pixels"},
                      BadLine{"crash now", 1, "after the last argument"},
                      BadLine{"expect-position Player 1 2", 1, "expects 4 arguments"},
                      BadLine{"expect-position Player x 2 1", 1, "'x' is not a world coordinate"},
                      BadLine{"expect-position Player 1 2 -1", 1, "'-1' is not a distance"},
                      BadLine{"seed -4", 1, "'-4' is not a seed"},
                      BadLine{"seed lucky", 1, "'lucky' is not a seed"},
                      BadLine{"include", 1, "include expects 1 argument"},
                      BadLine{"expect-sound MoneyIn", 1, "expects 2 arguments"},
                      BadLine{"expect-sound MoneyIn once", 1, "'once' is not a number of plays"}));

// The point and the tolerance have fields of their own. Coordinates may be negative; the tolerance
// may not, as the table above shows.
TEST(ScriptParser, ExpectPositionReadsThePointAndTheTolerance) {
    ParsedScript parsed = ScriptParser::Parse("expect-position Player -3.5 2 0.25");
    ASSERT_FALSE(parsed.error.has_value()) << parsed.error->reason;
    ASSERT_EQ(parsed.steps.size(), 1u);
    EXPECT_EQ(parsed.steps[0].verb, ScriptVerb::ExpectPosition);
    EXPECT_EQ(parsed.steps[0].args[0], "Player");
    EXPECT_FLOAT_EQ(parsed.steps[0].point.x, -3.5f);
    EXPECT_FLOAT_EQ(parsed.steps[0].point.y, 2.0f);
    EXPECT_DOUBLE_EQ(parsed.steps[0].tolerance, 0.25);
}

TEST(ScriptParser, KeepsLineNumbersAcrossCommentsBlanksAndCrLf) {
    ParsedScript parsed =
        ScriptParser::Parse("# start\r\n\r\nframes 1\r\n   # indented comment\n\tkey E\nframes 2");
    ASSERT_FALSE(parsed.error.has_value());
    ASSERT_EQ(parsed.steps.size(), 3u);
    EXPECT_EQ(parsed.steps[0].line, 3);
    // The carriage return is gone from the stored source, but the leading tab further down is
    // kept.
    EXPECT_EQ(parsed.steps[0].source, "frames 1");
    EXPECT_EQ(parsed.steps[1].line, 5);
    EXPECT_EQ(parsed.steps[1].source, "\tkey E");
    EXPECT_EQ(parsed.steps[2].line, 6);
}

// An empty script is valid and does nothing; it is not an error.
TEST(ScriptParser, EmptyScriptHasNoSteps) {
    for (const char* text : {"", "\n\n", "# only a comment\n"}) {
        ParsedScript parsed = ScriptParser::Parse(text);
        EXPECT_FALSE(parsed.error.has_value());
        EXPECT_TRUE(parsed.steps.empty());
    }
}

TEST(ScriptParser, FramesForSeconds) {
    struct Case {
        double seconds;
        int frames;
    };
    // At 60 frames per second a part of a frame counts as a whole one: 1.01 s is 60.6 frames and
    // gives 61, and 0.01 s gives 1. Times that fit exactly, such as 0.1 s for 6 frames, must not
    // gain one through floating-point error.
    for (Case c : {Case{0, 0}, Case{0.5, 30}, Case{1.0 / 60, 1}, Case{0.01, 1}, Case{0.1, 6},
                   Case{1.01, 61}, Case{3, 180}}) {
        EXPECT_EQ(ScriptParser::FramesFor(c.seconds), c.frames) << c.seconds;
    }
}

TEST(ScriptParser, DescribesFailureAsFileLineSourceReason) {
    // The fields are the line, the source text and the reason; the file name is passed separately,
    // as the error doesn't hold it.
    ScriptError e{7, "tap Menu/Start", "no object at this path"};
    EXPECT_EQ(ScriptParser::Describe("smoke.kvs", e),
              "smoke.kvs:7: tap Menu/Start: no object at this path");
}

}  // namespace
}  // namespace engine
