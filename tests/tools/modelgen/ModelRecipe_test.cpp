/*
 * Feeds small JSON rigs written as strings to ParseRecipe and checks both what it rejects and what
 * BuildMesh and BakeClip make of the result. One base recipe, a straight vertical limb, is shared,
 * and a case varies it by splicing in clips or a second part. The rejected recipes sit in a table
 * that pairs each with the text its error must contain. The other tests parse a valid recipe first
 * and then compare weights, angles and positions with values worked out by hand from the rig.
 */
#include "tools/modelgen/ModelRecipe.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "tools/modelgen/ClipBaker.h"
#include "tools/modelgen/MeshBuilder.h"

namespace kv::modelgen {
namespace {

// A two-bone arm: enough rig to build a limb across a joint and to bake clips on.
std::string Recipe(const std::string& clips, const std::string& extraPart = "") {
    // `clips` goes between the braces of "clips", while `extraPart` follows the arm and so must
    // bring its own leading comma; it becomes parts[1] in error paths. Offsets add up along the
    // chain: Root and Upper at height 1, Lower at 0.7, LeftFoot at 0.4. The opening brace must
    // stay the first character, because the planted-foot test inserts its poses at index 1.
    return R"({
      "bones": [{"name": "Root", "at": [0, 1, 0]},
                {"name": "Upper", "parent": "Root", "at": [0, 0, 0]},
                {"name": "Lower", "parent": "Upper", "at": [0, -0.3, 0]},
                {"name": "LeftFoot", "parent": "Lower", "at": [0, -0.3, 0]}],
      "parts": [{"name": "arm", "shape": "limb", "bone": "Upper", "to": "Lower", "blendStart": true,
                 "rings": [[0, 0.05, 0.05], [1, 0.04, 0.04]], "color": "skin"}
                )" +
           extraPart + R"(],
      "clips": {)" +
           clips + R"(},
      "variants": [{"name": "Arm", "palette": {"skin": "#c08060"}}]
    })";
}

// A valid clip that bends Lower by 90 degrees in one second. Error cases about something else use
// it so that the clip itself is not what gets rejected.
const std::string kWave = R"("wave": {"length": 1, "keys": [{"t": 0, "rot": {"Lower": [0, 0, 0]}},
                                                          {"t": 1, "rot": {"Lower": [-90, 0, 0]}}]})";

// `what` also becomes the test's name, so two cases must not reduce to the same letters and
// digits.
struct BadRecipe {
    const char* what;
    std::string text;
    const char* message;  // must appear in the error, after the file name
};

class RecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeErrors, NameTheFileAndTheField) {
    const BadRecipe& c = GetParam();
    try {
        // A RecipeError is the one accepted outcome. Parsing without an error reaches FAIL, and an
        // exception of another type leaves the test and is reported by gtest as a failure.
        ParseRecipe(c.text, "fixture.json");
        FAIL() << c.what << ": parsed without an error";
    } catch (const RecipeError& e) {
        const std::string message = e.what();
        // rfind with position 0 can match at the very start only, which makes this a "starts with"
        // check.
        EXPECT_EQ(message.rfind("fixture.json: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    ModelRecipe, RecipeErrors,
    ::testing::Values(
        BadRecipe{
            "unknown bone in a key",
            Recipe(R"("wave": {"length": 1, "keys": [{"t": 0, "rot": {"Elbow": [0, 0, 1]}}]})"),
            "clips.wave.keys[0].rot.Elbow: unknown bone \"Elbow\""},
        BadRecipe{"clip without a length",
                  Recipe(R"("wave": {"keys": [{"t": 0, "rot": {"Lower": [0, 0, 1]}}]})"),
                  "clips.wave.length: missing field"},
        BadRecipe{
            "keys out of order",
            Recipe(
                R"("wave": {"length": 1, "keys": [{"t": 0.5, "rot": {}}, {"t": 0.2, "rot": {}}]})"),
            "clips.wave.keys[1].t: keys must be in increasing time"},
        BadRecipe{"event after the end",
                  Recipe(R"("hit": {"length": 0.5, "keys": [{"t": 0, "rot": {}}],
                                    "events": [{"function": "Check4Hit", "time": 0.7}]})"),
                  "clips.hit.events[0].time: event outside the clip's length"},
        BadRecipe{
            "misspelt field",
            Recipe(kWave,
                   R"(, {"shape": "box", "bone": "Root", "sise": [1, 1, 1], "color": "skin"})"),
            "parts[1].sise: unknown field"},
        BadRecipe{
            "part on a missing bone",
            Recipe(kWave,
                   R"(, {"shape": "box", "bone": "Hand", "size": [1, 1, 1], "color": "skin"})"),
            "parts[1].bone: unknown bone \"Hand\""},
        BadRecipe{
            "colour the variant lacks",
            Recipe(
                kWave,
                R"(, {"name": "cap", "shape": "box", "bone": "Root", "size": [1, 1, 1], "color": "hair"})"),
            "variants[0].palette: no colour \"hair\" for the part \"cap\""},
        BadRecipe{"unknown pose",
                  Recipe(R"("wave": {"length": 1, "keys": [{"t": 0, "pose": "salute"}]})"),
                  "clips.wave.keys[0].pose: unknown pose \"salute\""},
        BadRecipe{"alias of a missing clip", Recipe(kWave + R"(, "greet": {"sameAs": "bow"})"),
                  "clips.greet.sameAs: unknown clip \"bow\""},
        BadRecipe{
            "humanoid without its bones",
            R"({"humanoid": true, "bones": [{"name": "Hips", "at": [0, 1, 0]}], "variants": []})",
            "bones: humanoid rig lacks the bone \"Spine\""},
        BadRecipe{"broken JSON", "{\"bones\": [", "not valid JSON"}),
    [](const auto& param) {
        // gtest allows only letters, digits and underscores here, so "unknown bone in a key"
        // becomes unknown_bone_in_a_key. The cast matters because isalnum is undefined for
        // negative char values.
        std::string name = param.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST(ModelRecipe, LimbSharesItsWeightWithTheNextBoneAtTheJoint) {
    const ModelRecipe r = ParseRecipe(Recipe(kWave), "arm.json");
    const auto groups = BuildMesh(r, r.variants[0]);
    ASSERT_EQ(groups.size(), 1u);
    const int lower = r.FindBone("Lower");
    bool sawElbow = false;
    for (const auto& v : groups[0].vertices) {
        // The four slots are added up rather than searched for one match, so the result holds even
        // if a bone fills more than one slot.
        float sum = 0, onLower = 0;
        for (int k = 0; k < 4; ++k) {
            sum += v.weights[static_cast<std::size_t>(k)];
            if (v.joints[static_cast<std::size_t>(k)] == lower)
                onLower += v.weights[static_cast<std::size_t>(k)];
        }
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
        // Root's height of 1 less Lower's offset of 0.3 puts the elbow at 0.7. The weight there is
        // shared equally, so the bend does not follow one bone alone.
        if (std::fabs(v.position.y - 0.7f) < 1e-4f) {  // the ring at the elbow
            sawElbow = true;
            EXPECT_NEAR(onLower, 0.5f, 1e-5f);
        }
        if (std::fabs(v.position.y - 1.0f) < 1e-4f) {  // the shoulder ring: nothing on the forearm
            EXPECT_EQ(onLower, 0.0f);
        }
    }
    // Guards the check inside the loop: if no ring lay at the elbow, it would never have run.
    EXPECT_TRUE(sawElbow);
}

TEST(ModelRecipe, KeysEaseFromRestToTheirValue) {
    const ModelRecipe r = ParseRecipe(Recipe(kWave), "arm.json");
    const BakedClip clip = BakeClip(r, *r.FindClip("wave"), 1.0f);
    const auto& lower = clip.rot[static_cast<std::size_t>(r.FindBone("Lower"))];
    ASSERT_EQ(clip.times.size(), 31u);  // 30 frames a second, both ends
    // Recovers the size of the turn from w, the cosine of half the angle: 0.7071 gives 90 degrees.
    // The absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
    // rounding from making acos return NaN. The direction is lost, so the -90 key reads as 90.
    auto angle = [](engine::Quat q) {
        return 2 * std::acos(std::min(1.0f, std::fabs(q.w))) * engine::kRad2Deg;
    };
    EXPECT_NEAR(angle(lower.front()), 0.0f, 0.01f);
    EXPECT_NEAR(angle(lower[15]), 45.0f, 0.5f);  // eased, symmetric about the middle
    EXPECT_LT(angle(lower[3]), 4.0f);            // slow out of the first key (a straight line: 9)
    EXPECT_NEAR(angle(lower.back()), 90.0f, 0.01f);
}

TEST(ModelRecipe, PlantedFootReachesItsTargetAndAFreedFootKeepsItsKeys) {
    // The leg Upper-Lower-LeftFoot: planted at 0.1 m forward, then freed and swung by its keys.
    const ModelRecipe r = ParseRecipe(Recipe(R"("step": {"length": 1, "keys": [
        {"t": 0, "rot": {"Upper": [0, 0, 0]}, "feet": {"LeftFoot": [0, 0.05, 0.1]}},
        {"t": 1, "pose": "free", "rot": {"Upper": [-60, 0, 0]}}]})")
                                          .insert(1, R"("poses": {"free": {"rot": {}}},)"),
                                      "leg.json");
    // The first key pins the foot and the second names no foot target, so the two ends of the clip
    // show both behaviours.
    const BakedClip clip = BakeClip(r, *r.FindClip("step"), 1.0f);
    // Rebuilds the ankle's position from the baked rotations, going from the root down.
    auto ankle = [&](std::size_t frame) {
        engine::Quat rot;
        engine::Vec3 at;
        for (const char* name : {"Root", "Upper", "Lower", "LeftFoot"}) {
            const auto b = static_cast<std::size_t>(r.FindBone(name));
            // The offset is turned by the parents' rotation, so it must be added before this
            // bone's own rotation joins in.
            at = at + rot * r.bones[b].offset;
            rot = rot * clip.rot[b][frame];
        }
        return at;
    };
    const engine::Vec3 start = ankle(0);
    // Upper's key alone would leave the foot at z 0, so reaching 0.1 shows that the target
    // overrides it. The target lies about 0.56 from the hip, within reach of the 0.6 leg, so the
    // knee has to bend.
    EXPECT_NEAR(start.z, 0.1f, 1e-3f);
    EXPECT_NEAR(start.y, 0.4f + 0.05f, 1e-3f);  // the rest ankle at 0.4, lifted 5 cm
    const engine::Vec3 end = ankle(clip.times.size() - 1);
    // A straight leg of 0.6 turned by 60 degrees ends at z 0.52; a foot still held by the first
    // key would be at 0.1.
    EXPECT_NEAR(end.z, 0.6f * std::sin(60 * engine::kDeg2Rad), 1e-3f);  // swung forward by the key
}

}  // namespace
}  // namespace kv::modelgen
