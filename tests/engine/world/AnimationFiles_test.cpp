// Clip and controller files that are missing or malformed: one line that names the file and
// the field, and an animator that does nothing.

#include <gtest/gtest.h>

#include <string>

#include "AnimatorTestSupport.h"
#include "engine/core/Log.h"
#include "engine/world/Animator.h"

using namespace engine;
using animtest::AnimationAssets;

namespace {

// Swaps the first occurrence only. If `from` is not found, the mismatch is reported and the text
// comes back unchanged, so a reworded sample file cannot quietly turn a case into a test of a
// valid file.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

struct BadFile {
    // Becomes part of the test's name, so it must be unique in the list and made of letters and
    // digits.
    const char* name;
    const char* file;  // relative to the asset root
    std::string text;
    // A path into the JSON with indices from 0: states[2].transitions[0].to is the target of the
    // first transition of the third state.
    const char* field;  // what the first log line must name
    // A refused clip is named by its own line, then by the controller that needs it.
    std::size_t lines = 1;
};

class BadAnimationFileTest : public ::testing::TestWithParam<BadFile> {};

// Writes one bad file over the sample assets, then always loads the same controller. A bad clip is
// thus reached through the controller that refers to it, and it must make the whole load fail.
TEST_P(BadAnimationFileTest, IsRefusedWithTheFileAndFieldNamed) {
    const BadFile& c = GetParam();
    AnimationAssets assets;
    assets.Write(c.file, c.text);
    animtest::HeroScene scene;
    Animator& animator = scene.hero->AddComponent<Animator>();
    // Capturing starts after the set-up, so that only lines logged by the load and the calls after
    // it are counted.
    LogCapture log;
    EXPECT_FALSE(animator.LoadController("hero/Hero"));
    // This has to stop the test when nothing was logged, because front() on an empty list is
    // undefined.
    ASSERT_EQ(log.Count(LogLevel::Error), c.lines);
    const std::string line = log.Lines().front().message;
    EXPECT_NE(line.find(c.file), std::string::npos) << line;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;

    // The animator does nothing, and asking again does not log again.
    animator.SetFloat("speed", 3);
    animator.Update(1);
    scene.engine.Step(0.1);
    EXPECT_EQ(scene.renderer->sprite(), nullptr);
    EXPECT_EQ(animator.currentStateName(), "");
    // The failure has to be remembered: the second request is refused again, but the error count
    // stays the same.
    EXPECT_FALSE(animator.LoadController("hero/Hero"));
    EXPECT_EQ(log.Count(LogLevel::Error), c.lines);
}

// Replace takes its text by value, so these two stay intact and each case spoils its own copy.
const std::string kController = animtest::kHeroController;
const std::string kHurt = animtest::kHurtClip;

// The entries that use Replace spoil one spot of a working file, so the reported path can come
// only from that spot. The clip files expect 2 lines, one for the clip and one for the controller.
// MissingClip expects 1, because there is no clip file to report and only the controller's clip
// field is named. ClipKeysBackwards moves a later key to -0.3, which breaks the rising order of
// key times.
INSTANTIATE_TEST_SUITE_P(
    Files, BadAnimationFileTest,
    ::testing::Values(
        BadFile{"NotJson", "hero/Hero.json", "{\"states\": [", "not JSON"},
        BadFile{"UnknownTarget", "hero/Hero.json",
                Replace(kController, "\"to\": \"Idle\", \"exitTime\"",
                        "\"to\": \"Idel\", \"exitTime\""),
                "states[2].transitions[0].to"},
        BadFile{"UnknownParameter", "hero/Hero.json",
                Replace(kController, "\"parameter\": \"armed\"", "\"parameter\": \"arm\""),
                "states[3].transitions[0].conditions[0].parameter"},
        BadFile{"ModeForAnotherType", "hero/Hero.json",
                Replace(kController, "\"mode\": \"ifNot\"", "\"mode\": \"greater\""),
                "states[3].transitions[0].conditions[0].mode"},
        BadFile{"ThresholdMissing", "hero/Hero.json",
                Replace(kController, ", \"threshold\": 2", ""),
                "states[1].transitions[1].conditions[0].threshold"},
        BadFile{"ParameterType", "hero/Hero.json",
                Replace(kController, "\"type\": \"trigger\"", "\"type\": \"pulse\""),
                "parameters[1].type"},
        BadFile{"AlwaysFiring", "hero/Hero.json",
                Replace(kController, "\"exitTime\": 1", "\"offset\": 0"),
                "states[2].transitions[0]"},
        BadFile{"TwoStatesOneName", "hero/Hero.json",
                Replace(kController, "{\"name\": \"Wave\"", "{\"name\": \"Walk\""),
                "states[3].name"},
        BadFile{"NoStates", "hero/Hero.json", "{\"states\": []}", "states"},
        BadFile{"MissingClip", "hero/Hero.json",
                Replace(kController, "\"hero/Wave\"", "\"hero/Waev\""), "states[3].clip"},
        BadFile{"ClipPropertyName", "hero/Hurt.json",
                Replace(kHurt, "\"property\": \"rotation\"", "\"property\": \"spin\""),
                "properties[2].property", 2},
        BadFile{"ClipValueSize", "hero/Hurt.json",
                Replace(kHurt, "\"value\": [1, 2]", "\"value\": [1]"),
                "properties[1].keys[1].value", 2},
        BadFile{
            "ClipKeysBackwards", "hero/Hurt.json",
            Replace(kHurt, "{\"time\": 0.3, \"value\": [0.5", "{\"time\": -0.3, \"value\": [0.5"),
            "properties[3].keys[1].time", 2},
        BadFile{"ClipSpriteName", "hero/Hurt.json",
                Replace(kHurt, "\"sprite\": \"hero/hurt\"", "\"sprite\": 7"),
                "sprites[0].keys[0].sprite", 2},
        // a value of the wrong kind where a number, a text or a list belongs
        BadFile{"ThresholdNull", "hero/Hero.json",
                Replace(kController, "\"threshold\": 2", "\"threshold\": null"),
                "states[1].transitions[1].conditions[0].threshold"},
        BadFile{"StateNameList", "hero/Hero.json",
                Replace(kController, "{\"name\": \"Wave\"", "{\"name\": [\"Wave\"]"),
                "states[3].name"},
        BadFile{"StatesAnObject", "hero/Hero.json", "{\"states\": {\"Idle\": 1}}", "states"},
        BadFile{"ClipLengthNull", "hero/Wave.json",
                Replace(animtest::kWaveClip, "\"length\": 1", "\"length\": null"), "length", 2},
        BadFile{
            "ClipKeysAText", "hero/Hurt.json",
            Replace(kHurt, "\"sprites\": [{\"keys\": [{\"time\": 0, \"sprite\": \"hero/hurt\"}]}]",
                    "\"sprites\": [{\"keys\": \"hero/hurt\"}]"),
            "sprites[0].keys", 2},
        BadFile{"ClipLengthless", "hero/Wave.json",
                "{\"sprites\": [{\"keys\": [{\"time\": 0, \"sprite\": \"hero/wave\"}]}]}", "length",
                2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AnimationFileTest, MissingControllerIsNamedOnceAndTheAnimatorDoesNothing) {
    AnimationAssets assets;
    animtest::HeroScene scene;
    Animator& animator = scene.hero->AddComponent<Animator>();
    LogCapture log;
    EXPECT_FALSE(animator.LoadController("hero/Heroine"));
    // Counts lines of all levels, so a stray warning next to the error would fail the test as
    // well.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].message.find("'hero/Heroine' not found"), std::string::npos);
    animator.Update(1);
    // Playing a state on an animator without a controller must be ignored silently; the line count
    // below is still 1.
    animator.Play("Idle");
    EXPECT_EQ(animator.GetCurrentClipInfo().clip, nullptr);
    EXPECT_EQ(log.Lines().size(), 1u);
}

// A sprite name the resolver does not know shows nothing and is named once, not every frame.
TEST(AnimationFileTest, UnknownSpriteIsNamedOnceAndShowsNothing) {
    AnimationAssets assets;
    // The file has to be replaced before the controller loads, since that is when the clip is
    // read. The unknown sprite name does not make the load fail; it matters only once the sprite
    // is to be shown.
    assets.Write("hero/Wave.json",
                 R"({"length": 1, "sprites": [{"keys": [{"time": 0, "sprite": "hero/wink"}]}]})");
    animtest::HeroScene scene;
    Animator& animator = scene.hero->AddComponent<Animator>();
    ASSERT_TRUE(animator.LoadController("hero/Hero"));
    animator.Update(0);
    // A sprite must be visible first, or the later check for none would pass even if the animator
    // never cleared it.
    ASSERT_NE(scene.renderer->sprite(), nullptr);
    LogCapture log;
    // The transition out of Wave fires when armed is false, so setting it keeps the state in place
    // for all the updates below.
    animator.SetBool("armed", true);  // stays in Wave
    animator.Play("Wave");
    // Five updates of 0.3 cover 1.5 seconds of a clip 1 second long. The name is thus looked at
    // several times and past the clip's end, yet only one warning may appear.
    for (int i = 0; i < 5; ++i)
        animator.Update(0.3f);
    EXPECT_EQ(scene.renderer->sprite(), nullptr);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_NE(log.Lines()[0].message.find("hero/wink"), std::string::npos);
}

// Without a resolver, sprite names are sprite resources: a sheet that provides its rects by
// name is found. Changing the resolver makes clips ask again.
TEST(AnimationFileTest, DefaultLookupFindsProvidedSpritesAndResolverChangesAreSeen) {
    AnimationAssets assets;
    animtest::HeroScene scene;
    Animator& animator = scene.hero->AddComponent<Animator>();
    ASSERT_TRUE(animator.LoadController("hero/Hero"));
    animator.Update(0);
    // The sprite from the first resolver is on show before the switch, so the animator has already
    // resolved this name once and must drop that result.
    ASSERT_EQ(AnimationAssets::Shown(*scene.renderer), "hero/idle_0");

    SpritePtr provided = Sprite::Create(nullptr, {0, 0, 4, 4}, {0.5f, 0}, 4, {}, "sheet idle");
    Resources::Provide<Sprite>("hero/idle_0", provided);
    AnimationSprites::SetResolver(nullptr);
    // No time passes, so the clip stays on the same key and a new sprite can come only from a
    // fresh lookup.
    animator.Update(0);
    EXPECT_EQ(scene.renderer->sprite(), provided);
    // Resources are shared by the whole process, so the entry is cleared here to keep it from
    // other tests.
    Resources::Provide<Sprite>("hero/idle_0", nullptr);
}

// Sampling poses an object from a clip at a time without an animator, as the caught panic's
// frozen pose does; times outside the clip are held at its ends.
TEST(AnimationClipTest, SamplingPosesTheObjectAtTheGivenTime) {
    AnimationAssets assets;
    animtest::HeroScene scene;
    std::shared_ptr<const AnimationClip> hurt = AnimationClip::Load("hero/Hurt");
    ASSERT_NE(hurt, nullptr);
    struct Sample {
        // The arm moves from 0 to 1 over the clip's half second, so 0.1 gives 0.2 and 0.4 gives
        // 0.8. The times -1 and 9 lie outside and take the first and last values.
        float time;
        float armX;
        float red, green;
        float shadow;
    };
    const Sample samples[] = {
        {0.1f, 0.2f, 1, 0.2f, 1},
        {0.4f, 0.8f, 1, 0.8f, 0.5f},
        {-1.0f, 0.0f, 1, 0.0f, 1},
        {9.0f, 1.0f, 1, 1.0f, 0.5f},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        hurt->SampleAnimation(*scene.hero, s.time);
        EXPECT_NEAR(scene.arm->transform().localPosition().x, s.armX, 1e-5);
        EXPECT_NEAR(scene.renderer->color().r, s.red, 1e-5);
        EXPECT_NEAR(scene.renderer->color().g, s.green, 1e-5);
        // Compared without a tolerance because the shadow's scale is expected to be one of its key
        // values, 1 or 0.5, and not a blend of them.
        EXPECT_EQ(scene.shadow->transform().localScale().x, s.shadow);
        EXPECT_EQ(AnimationAssets::Shown(*scene.renderer), "hero/hurt");
    }
}

TEST(AnimationClipTest, LoopingClipsWrapAndOnceClipsHoldTheirEnd) {
    AnimationAssets assets;
    auto walk = AnimationClip::Load("hero/Walk");
    auto hurt = AnimationClip::Load("hero/Hurt");
    ASSERT_TRUE(walk && hurt);
    EXPECT_FLOAT_EQ(walk->length(), 1.0f) << "four frames at four a second";
    struct Case {
        // The time put in, then the local time expected from the looping clip and from the one
        // that plays once.
        float seconds, walk, hurt;
    };
    // Walk is 1 second long and wraps: 2.5 becomes 0.5, and -0.25 counts back from the end to
    // 0.75. Hurt is 0.5 long and is held at its ends, so 2.5 becomes 0.5 and -0.25 becomes 0. At
    // 2.0 the looping clip has to return 0 and not its full length.
    for (const Case& c : {Case{0.25f, 0.25f, 0.25f}, Case{2.0f, 0.0f, 0.5f}, Case{2.5f, 0.5f, 0.5f},
                          Case{-0.25f, 0.75f, 0.0f}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_NEAR(walk->LocalTime(c.seconds), c.walk, 1e-5);
        EXPECT_NEAR(hurt->LocalTime(c.seconds), c.hurt, 1e-5);
    }
    // SpriteAt is given a time already wrapped by LocalTime.
    EXPECT_EQ(walk->SpriteAt(walk->spriteTracks()[0], walk->LocalTime(2.0f))->Name(), "hero/walk_0")
        << "twice the length is the first frame again";
}

}  // namespace
