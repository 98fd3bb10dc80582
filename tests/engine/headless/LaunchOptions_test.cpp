/*
 * Checks how command-line arguments become launch options. Parse either fills the options and
 * returns true, or returns false with a message that names the problem. The tests go from the
 * defaults through both ways of writing a value to options that imply others, and end with a table
 * of refused command lines.
 */
#include "engine/headless/LaunchOptions.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LaunchOptions, DefaultsOpenTheWindowAt1600x900) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse({}, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 1600);
    EXPECT_EQ(o.height, 900);
    EXPECT_FALSE(o.frames.has_value());
}

// A value may follow as its own argument or after "=". Blanks inside it survive, since the
// arguments arrive already split.
TEST(LaunchOptions, ReadsEveryOptionInBothSpellings) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(
        LaunchOptions::Parse({"--data-dir", "/tmp/kv data", "--screenshot=out/a.png", "--frames",
                              "12", "--size=1280x720", "--headless", "--draw-every-frame"},
                             o, error))
        << error;
    // Accepted here without a script, next to --frames and --screenshot; on its own the option is
    // refused below.
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.drawEveryFrame);
    EXPECT_EQ(o.dataDir, "/tmp/kv data");
    EXPECT_EQ(o.screenshot, "out/a.png");
    EXPECT_EQ(o.frames, 12);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
}

TEST(LaunchOptions, ScriptImpliesHeadlessAndScreenshotDefaultsToOneFrame) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse({"--script", "smoke.kvs"}, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "smoke.kvs");
    ASSERT_TRUE(LaunchOptions::Parse({"--screenshot", "a.png"}, o, error)) << error;
    // A screenshot without --frames gets a count of one, where a plain start leaves frames unset.
    EXPECT_EQ(o.frames, 1);
}

TEST(LaunchOptions, RefusesWhatCannotRun) {
    struct Case {
        std::vector<std::string> args;
        // Only a part of the message, so the text around it may change freely.
        const char* errorPart;
    };
    // An empty value after "=" counts as no value, and a flag refuses any value, even "yes". Both
    // sides of a size must be positive and within a limit that 99999 exceeds.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--script"}, "--script needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--size", "1600"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "0x900"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1600x-9"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "99999x900"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless"}, "--headless needs --script"},
        {{"--headless=yes"}, "takes no value"},
        {{"--script", "a.kvs", "--draw-every-frame=1"}, "takes no value"},
        {{"--script", "a.kvs", "--frames", "3"}, "cannot be combined"},
    };
    for (const Case& c : cases) {
        LaunchOptions o;
        std::string error;
        // Reading args[0] needs at least one argument in each case, which holds for every row
        // above.
        EXPECT_FALSE(LaunchOptions::Parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine
