/*
 * Checks how a save profile is turned into JSON and back, and which profiles count as valid. The
 * JSON tests fix the key order, the defaults and the exact values, and expect a shape error for
 * values of the wrong type. The rule table then reads small JSON texts over a new profile and asks
 * the validator about the result. The two stages are separate: a null section reads without an
 * error and is refused only by the validator, while a wrong type already fails during reading.
 */
#include "game/core/save/LifeSaveProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveValidator.h"

namespace kv {
namespace {

using engine::Json;

// Lists keys in iteration order, so comparing the result with a vector checks the order as well as
// the names.
std::vector<std::string> Keys(const Json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Values differ from the defaults and several are hard to store, so a field lost in either
// direction shows up. It is meant for JSON tests and is not run through the validator here.
LifeSaveProfile FullProfile() {
    LifeSaveProfile p;
    p.owner = "g123";
    p.lifeRevision = 638'000'000'000'000'001;
    p.progressRevision = 638'000'000'000'000'002;
    p.historyRevision = 9'007'199'254'740'993;  // not representable as a double
    p.preferencesRevision = 1;
    // The life is itself JSON text with escaped quotes and a non-ASCII letter. Stored as a string
    // it is escaped a second time, and it must come back character for character.
    p.life = R"({"nickname":"Budi \"B\" ü"})";
    p.history.entries.push_back({"0123456789abcdef0123456789abcdef", "Budi", "01/11/2026 09:00",
                                 "Kelaparan", "Pinggiran Kota", 3500});
    p.pendingId = "receipt";
    p.pendingAmount = 100000;
    p.offlineAidDueUtcTicks = -5;
    p.preferences = {0.3f, 0.1f, true, false, true};
    return p;
}

TEST(LifeSaveProfileJson, WritesTheStoredKeysInTheirFixedOrder) {
    const Json j = FullProfile();
    // The order holds only while the Json type keeps insertion order and the writer adds keys in
    // this sequence.
    EXPECT_EQ(Keys(j), (std::vector<std::string>{
                           "format", "owner", "lifeRevision", "progressRevision", "historyRevision",
                           "preferencesRevision", "life", "history", "pendingId", "pendingAmount",
                           "offlineAidDueUtcTicks", "preferences"}));
    EXPECT_EQ(Keys(j["preferences"]),
              (std::vector<std::string>{"effects", "music", "hideFight", "hidePocongFight",
                                        "hidePakOgahTutorial"}));
    EXPECT_EQ(Keys(j["history"]), std::vector<std::string>{"entries"});
    EXPECT_EQ(Keys(j["history"]["entries"][0]),
              (std::vector<std::string>{"runId", "nickname", "date", "cause", "scene", "balance"}));
    // The life stays an opaque string inside the profile and is not expanded into a nested object.
    EXPECT_TRUE(j["life"].is_string());
}

TEST(LifeSaveProfileJson, ANewProfileHoldsTheDefaults) {
    const LifeSaveProfile p;
    // Compares the full text. The music volume must appear as 0.65, although the float 0.65f
    // widened directly to a double would print as 0.6499999761581421.
    EXPECT_EQ(Json(p).dump(),
              R"({"format":3,"owner":"","lifeRevision":0,"progressRevision":0,)"
              R"("historyRevision":0,"preferencesRevision":0,"life":"","history":{"entries":[]},)"
              R"("pendingId":"","pendingAmount":0,"offlineAidDueUtcTicks":0,"preferences":)"
              R"({"effects":1.0,"music":0.65,"hideFight":false,"hidePocongFight":false,)"
              R"("hidePakOgahTutorial":false}})");
    EXPECT_FALSE(p.HasLife());
    EXPECT_FALSE(p.Pending().has_value());
    EXPECT_TRUE(SaveValidator::ProfileIsValid(p));
}

TEST(LifeSaveProfileJson, EveryValueReadsBackExactly) {
    const LifeSaveProfile original = FullProfile();
    // Goes through text, not just a Json value, so number formatting and string escaping are part
    // of the check.
    const LifeSaveProfile back = Json::parse(Json(original).dump()).get<LifeSaveProfile>();
    EXPECT_EQ(Json(back), Json(original));
    EXPECT_EQ(back.historyRevision, original.historyRevision);
    EXPECT_EQ(back.preferences, original.preferences);
    EXPECT_EQ(back.history, original.history);
    EXPECT_EQ(back.life, original.life);
}

TEST(LifeSaveProfileJson, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // Defaults apply key by key inside nested records too: giving music alone leaves effects at
    // 1.0.
    const auto p = Json::parse(R"({"owner":"x","extra":[1,2],"preferences":{"music":0.2}})")
                       .get<LifeSaveProfile>();
    EXPECT_EQ(p.owner, "x");
    EXPECT_EQ(p.format, 3);
    EXPECT_FLOAT_EQ(p.preferences.music, 0.2f);
    EXPECT_FLOAT_EQ(p.preferences.effects, 1.0f);
    EXPECT_TRUE(p.history.entries.empty());
}

TEST(LifeSaveProfileJson, WrongShapesThrow) {
    // Nothing is converted to fit: "3" is not a number, 3.5 and 1.5 are not cut to integers, and 1
    // is not a bool. 4294967296 is 2^32, too large for a 32-bit amount, where wrapping would give
    // 0.
    const char* cases[] = {
        R"([])",
        R"("profile")",
        R"({"format":"3"})",
        R"({"format":3.5})",
        R"({"lifeRevision":1.5})",
        R"({"pendingAmount":4294967296})",
        R"({"life":5})",
        R"({"history":[]})",
        R"({"history":{"entries":{}}})",
        R"({"history":{"entries":[5]}})",
        R"({"history":{"entries":[{"balance":"10"}]}})",
        R"({"preferences":5})",
        R"({"preferences":{"effects":"loud"}})",
        R"({"preferences":{"hideFight":1}})",
    };
    for (const char* text : cases) {
        EXPECT_THROW(Json::parse(text).get<LifeSaveProfile>(), engine::JsonShapeError) << text;
    }
}

TEST(LifeSaveProfileJson, PendingPairsTheIdWithItsAmount) {
    LifeSaveProfile p;
    // The receipt is kept as two plain fields that must change together. SetPending writes both or
    // clears both, since the rules below refuse an id without a positive amount and an amount
    // without an id.
    p.SetPending(CashAidReceipt{"abc", 5000});
    EXPECT_EQ(p.pendingId, "abc");
    EXPECT_EQ(p.pendingAmount, 5000);
    EXPECT_EQ(p.Pending(), (CashAidReceipt{"abc", 5000}));
    p.SetPending(std::nullopt);
    EXPECT_EQ(p.pendingId, "");
    EXPECT_EQ(p.pendingAmount, 0);
    EXPECT_FALSE(p.Pending().has_value());
}

struct ProfileRuleCase {
    const char* name;
    const char* json;  // read over a new profile
    bool valid;
};

class ProfileRules : public testing::TestWithParam<ProfileRuleCase> {};

// Checks that the two entry points agree: ProfileIsValid answers with a bool, and ValidateProfile
// throws for the same profiles.
TEST_P(ProfileRules, DecideValidity) {
    const ProfileRuleCase& c = GetParam();
    // Read outside the try block, so a row with the wrong shape fails the test instead of passing
    // as an invalid profile.
    const auto p = Json::parse(c.json).get<LifeSaveProfile>();
    EXPECT_EQ(SaveValidator::ProfileIsValid(p), c.valid);
    if (c.valid) {
        EXPECT_NO_THROW(SaveValidator::ValidateProfile(p));
    } else {
        try {
            SaveValidator::ValidateProfile(p);
            ADD_FAILURE() << "accepted";
        } catch (const SaveError& e) {
            EXPECT_EQ(e.Kind(), SaveErrorKind::InvalidData);
            EXPECT_STREQ(e.what(), "Profil save tidak valid.");
        }
    }
}

// Bounds come in pairs. Volumes 0 and 1 pass while -0.01 and 1.5 fail; a revision ending in 998
// passes while the next one, ending in 999, fails. The progress revision may equal the life
// revision but not fall below it, so 5 with 5 passes and 5 with 4 does not. An empty history
// object is valid because its entries keep their default, unlike entries that are explicitly null.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileRules,
    testing::Values(
        ProfileRuleCase{"Empty", R"({})", true},
        ProfileRuleCase{"Format2", R"({"format":2})", false},
        ProfileRuleCase{"Format4", R"({"format":4})", false},
        ProfileRuleCase{"MusicAboveOne", R"({"preferences":{"music":1.5}})", false},
        ProfileRuleCase{"EffectsNegative", R"({"preferences":{"effects":-0.01}})", false},
        ProfileRuleCase{"VolumesAtBounds", R"({"preferences":{"effects":0,"music":1}})", true},
        ProfileRuleCase{"VolumeBeyondFloat", R"({"preferences":{"music":1e300}})", false},
        ProfileRuleCase{"ProgressBelowLife", R"({"lifeRevision":5,"progressRevision":4})", false},
        ProfileRuleCase{"ProgressEqualsLife", R"({"lifeRevision":5,"progressRevision":5})", true},
        ProfileRuleCase{"NegativeHistoryRevision", R"({"historyRevision":-1})", false},
        ProfileRuleCase{"NegativePreferencesRevision", R"({"preferencesRevision":-1})", false},
        ProfileRuleCase{"RevisionAtLastInstant", R"({"preferencesRevision":3155378975999999999})",
                        false},
        ProfileRuleCase{"RevisionBelowLastInstant",
                        R"({"lifeRevision":3155378975999999998,)"
                        R"("progressRevision":3155378975999999998})",
                        true},
        ProfileRuleCase{"PendingWithoutAmount", R"({"pendingId":"x","pendingAmount":0})", false},
        ProfileRuleCase{"PendingNegativeAmount", R"({"pendingId":"x","pendingAmount":-3})", false},
        ProfileRuleCase{"AmountWithoutPending", R"({"pendingAmount":5})", false},
        ProfileRuleCase{"PendingWithAmount", R"({"pendingId":"x","pendingAmount":5})", true},
        ProfileRuleCase{"NullHistory", R"({"history":null})", false},
        ProfileRuleCase{"NullEntries", R"({"history":{"entries":null}})", false},
        ProfileRuleCase{"NullEntry", R"({"history":{"entries":[{"runId":"a"},null]}})", false},
        ProfileRuleCase{"NullPreferences", R"({"preferences":null})", false},
        ProfileRuleCase{"EmptyHistoryObject", R"({"history":{}})", true}),
    [](const testing::TestParamInfo<ProfileRuleCase>& i) { return i.param.name; });

}  // namespace
}  // namespace kv
