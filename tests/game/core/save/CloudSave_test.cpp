// The cloud copy's bytes and the merge of two profiles.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "engine/files/RealFileSystem.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/CloudSaveCodec.h"
#include "game/core/save/CloudSaveMerge.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveError.h"
#include "tests/game/core/save/SaveTestSupport.h"

namespace kv {
namespace {

using engine::Bytes;
using engine::Json;
using save_test::FrozenClock;
using save_test::Payload;

// Follows a profile to its cloud bytes and back, then through a merge with a second profile. Small
// builders set the life, the revisions and the pending receipt and leave the rest at defaults; two
// tables run one check over many inputs, each built only when its case runs. The merge tests
// change a target profile in place and read its revisions afterwards, so their steps depend on
// order. Where a merge makes a new revision the clock is frozen, which keeps the expected numbers
// exact.
constexpr std::int64_t kCloudNow = 639'100'000'000'000'000;

// A profile holds its life as JSON text, so the state is dumped here and decoding has to parse it
// again. The receipt goes into the life as already credited, unlike a pending one, which
// SetPending puts on the profile. Keep progressRevision at or above lifeRevision for profiles that
// are encoded: life 9 with progress 1 breaks a profile rule.
LifeSaveProfile WithLife(std::int64_t lifeRevision, std::int64_t progressRevision,
                         const std::string& creditedReceipt = "") {
    RentalGameState s;
    s.cashAidReceipt = creditedReceipt;
    LifeSaveProfile p;
    p.life = Json(s).dump();
    p.lifeRevision = lifeRevision;
    p.progressRevision = progressRevision;
    return p;
}

// Passes only if f throws a SaveError of the given kind. Another exception type is not caught
// here, so it leaves the helper and fails the test. A null message compares the kind alone.
void ExpectFailure(const std::function<void()>& f, SaveErrorKind kind, const char* message) {
    try {
        f();
        ADD_FAILURE() << "no failure";
    } catch (const SaveError& e) {
        EXPECT_EQ(e.Kind(), kind) << e.what();
        if (message != nullptr) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

// ---- encoding

TEST(CloudEncoding, IsTheFileWithoutTheOfflineAidTime) {
    LifeSaveProfile p = WithLife(5, 6);
    p.offlineAidDueUtcTicks = kCloudNow;
    const Bytes bytes = CloudSaveCodec::EncodeCloud(p);
    EXPECT_EQ(p.offlineAidDueUtcTicks, kCloudNow);
    EXPECT_EQ(engine::ToString(engine::ByteView(bytes).first(4)), "KVN2");

    const LifeSaveProfile back = CloudSaveCodec::DecodeCloud(bytes);
    EXPECT_EQ(back.offlineAidDueUtcTicks, 0);
    LifeSaveProfile expected = p;
    expected.offlineAidDueUtcTicks = 0;
    EXPECT_EQ(Json(back), Json(expected));

    // The very bytes the save file holds for the same profile.
    save_test::ScratchDir dir;
    engine::RealFileSystem disk;
    LifeSaveStore store(dir.path(), disk);
    // The profile with the time cleared is written, because the cloud bytes carry 0 there. Equal
    // bytes need both paths to serialise and compress alike, so a change to only one of them shows
    // here.
    store.WriteProfile(expected);
    EXPECT_EQ(save_test::ReadFile(store.SavePath()), bytes);
}

TEST(CloudEncoding, RefusesAnInvalidProfile) {
    LifeSaveProfile p;
    p.pendingId = "x";
    ExpectFailure([&] { CloudSaveCodec::EncodeCloud(p); }, SaveErrorKind::InvalidData,
                  "Profil save tidak valid.");
}

TEST(CloudEncoding, RefusesACopyAboveTheSlotSize) {
    // Text gzip cannot shrink: more than 3 MiB even compressed.
    std::string noise(6'000'000, 'a');
    std::uint32_t x = 7;
    for (char& c : noise) {
        x = x * 1664525u + 1013904223u;
        // The top five bits give 0 to 31, so a to f come up twice as often as the other letters;
        // the first x is 1025555898, its top bits are 7, and the letter is 'h'. That is about 4.6
        // bits per letter, some 3.47 million bytes in all. Much shorter or more regular text would
        // fit the slot.
        c = static_cast<char>('a' + (x >> 27) % 26);
    }
    LifeSaveProfile p;
    p.owner = noise;
    ExpectFailure([&] { CloudSaveCodec::EncodeCloud(p); }, SaveErrorKind::InvalidData,
                  "File DAT melebihi batas Saved Games.");
}

// ---- decoding

struct DecodeCase {
    const char* name;
    std::function<Bytes()> bytes;
    std::optional<SaveErrorKind> kind;  // nullopt: decodes
    const char* message;
};

class CloudDecoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(CloudDecoding, AcceptsOnlyASoundCurrentCopy) {
    const DecodeCase& c = GetParam();
    // Built outside ExpectFailure, so an error thrown while encoding fails the test and is not
    // taken for a refusal by DecodeCloud.
    const Bytes bytes = c.bytes();
    if (!c.kind) {
        EXPECT_NO_THROW(CloudSaveCodec::DecodeCloud(bytes));
        return;
    }
    ExpectFailure([&] { CloudSaveCodec::DecodeCloud(bytes); }, *c.kind, c.message);
}

// Pads a valid copy with zero bytes up to n, leaving its letters and gzip data intact. An n below
// the encoded size would cut the copy instead.
Bytes Sized(std::size_t n) {
    Bytes b = CloudSaveCodec::EncodeCloud(WithLife(1, 1));
    b.resize(n, 0);
    return b;
}

// The limit is 3 * 1024 * 1024 = 3'145'728 bytes; one more is refused for its size, and a copy of
// exactly that length is refused for the zeros after its gzip data. KVN1 is refused by its letters
// before unpacking, since junk behind it gives the same message. Empty input is EndOfStream, text
// that does not parse is Argument, and the other refusals are InvalidData.
INSTANTIATE_TEST_SUITE_P(
    Table, CloudDecoding,
    testing::Values(
        DecodeCase{"Sound", [] { return CloudSaveCodec::EncodeCloud(WithLife(1, 2)); },
                   std::nullopt, nullptr},
        DecodeCase{"WithoutLife", [] { return CloudSaveCodec::EncodeCloud(LifeSaveProfile{}); },
                   std::nullopt, nullptr},
        DecodeCase{"OneByteTooMany", [] { return Sized(3'145'729); }, SaveErrorKind::InvalidData,
                   "Save cloud terlalu besar."},
        DecodeCase{"AtTheLimitButPadded", [] { return Sized(3'145'728); },
                   SaveErrorKind::InvalidData, nullptr},
        DecodeCase{"Empty", [] { return Bytes{}; }, SaveErrorKind::EndOfStream, nullptr},
        DecodeCase{"OlderLifeFormat", [] { return Payload("KVN1", "{}"); },
                   SaveErrorKind::InvalidData, "Format save cloud tidak dikenal."},
        DecodeCase{"OlderLifeFormatNotEvenGzip", [] { return engine::ToBytes("KVN1junk"); },
                   SaveErrorKind::InvalidData, "Format save cloud tidak dikenal."},
        DecodeCase{"OtherLetters", [] { return Payload("PK\x03\x04", "{}"); },
                   SaveErrorKind::InvalidData, "Format save tidak dikenal."},
        DecodeCase{"BrokenGzip", [] { return engine::ToBytes("KVN2\x1f\x8b\x08junk"); },
                   SaveErrorKind::InvalidData, nullptr},
        DecodeCase{"GzipBomb",
                   [] {
                       // 64u << 20 is 67'108'864 spaces, which gzip packs to far below the size
                       // limit. Between braces they are still valid JSON, so it is the unpacked
                       // size that has to be refused. The static keeps the result for later calls.
                       static const Bytes bomb =
                           Payload("KVN2", "{" + std::string(64u << 20, ' ') + "}");
                       return bomb;
                   },
                   SaveErrorKind::InvalidData, nullptr},
        DecodeCase{"NotJson", [] { return Payload("KVN2", "]["); }, SaveErrorKind::Argument,
                   nullptr},
        DecodeCase{"BrokenProfileRule",
                   [] { return Payload("KVN2", R"({"lifeRevision":9,"progressRevision":1})"); },
                   SaveErrorKind::InvalidData, "Profil save tidak valid."},
        DecodeCase{"LifeBreaksARule",
                   [] {
                       LifeSaveProfile p = WithLife(1, 1);
                       Json life = Json::parse(p.life);
                       life["fuelCredit"]["debt"] = 50'001;
                       p.life = life.dump();
                       // EncodeCloud takes this profile because it does not check what the life
                       // holds; DecodeCloud does. The same goes for the life below that is not
                       // JSON at all.
                       return CloudSaveCodec::EncodeCloud(p);
                   },
                   SaveErrorKind::InvalidData, "Data utang bensin tidak valid."},
        DecodeCase{"LifeNotJson",
                   [] {
                       LifeSaveProfile p;
                       p.life = "{oops";
                       return CloudSaveCodec::EncodeCloud(p);
                   },
                   SaveErrorKind::Argument, nullptr}),
    [](const testing::TestParamInfo<DecodeCase>& i) { return i.param.name; });

TEST(CloudDecodingFormats, AFormat2CopyIsUpgradedWithItsProgressDropped) {
    // Written by hand because the encoder makes the current format. The leading letters are KVN2
    // here too, so only the format key inside the JSON marks the copy as older.
    const std::string old = R"({"format":2,"owner":"g","lifeRevision":8,"progressRevision":9,)"
                            R"("life":"{}","pendingId":"p","pendingAmount":3,)"
                            R"("preferencesRevision":4,"preferences":{"music":0.1}})";
    const LifeSaveProfile p = CloudSaveCodec::DecodeCloud(Payload("KVN2", old));
    EXPECT_TRUE(p.ProgressReset);
    EXPECT_FALSE(p.HasLife());
    // A revision of 8 kept without its life would make this profile count as newer than one whose
    // life revision is 7.
    EXPECT_EQ(p.lifeRevision, 0);
    EXPECT_EQ(p.preferencesRevision, 4);
    EXPECT_FLOAT_EQ(p.preferences.music, 0.1f);
}

// ---- merging

TEST(CloudMerge, NewerProgressIsDecidedByTheLifeFirst) {
    struct Case {
        std::int64_t candidateLife, candidateProgress, currentLife, currentProgress;
        bool newer;
    };
    // The life revision decides and the progress revision only breaks a tie: 5/5 beats 4/100
    // although 5 is below 100. Equal pairs are not newer.
    for (const Case& c :
         {Case{5, 5, 4, 100, true}, Case{4, 100, 5, 5, false}, Case{5, 7, 5, 6, true},
          Case{5, 6, 5, 7, false}, Case{5, 6, 5, 6, false}}) {
        LifeSaveProfile candidate, current;
        candidate.lifeRevision = c.candidateLife;
        candidate.progressRevision = c.candidateProgress;
        current.lifeRevision = c.currentLife;
        current.progressRevision = c.currentProgress;
        EXPECT_EQ(CloudSaveMerge::HasNewerProgress(candidate, current), c.newer)
            << c.candidateLife << "/" << c.candidateProgress << " vs " << c.currentLife << "/"
            << c.currentProgress;
    }
}

TEST(CloudMerge, HistoriesAreUnitedByRun) {
    LifeSaveProfile target, source;
    target.history.entries = {{"a", "A"}, {"b", "B"}};
    target.historyRevision = 10;
    source.history.entries = {{"b", "B again"}, {"c", "C"}, {"c", "C twice"}, {"d", "D"}};
    source.historyRevision = 20;
    // Runs are matched by runId and the first line for a run wins: the target keeps "B", and the
    // source's second c is dropped. New runs are appended in source order, giving a, b, c, d, and
    // the revision becomes the larger of 10 and 20.
    EXPECT_TRUE(CloudSaveMerge::AddHistory(target, source));
    ASSERT_EQ(target.history.entries.size(), 4u);
    EXPECT_EQ(target.history.entries[1].nickname, "B");
    EXPECT_EQ(target.history.entries[2].nickname, "C");
    EXPECT_EQ(target.history.entries[3].runId, "d");
    EXPECT_EQ(target.historyRevision, 20);

    // Nothing new: nothing appended, the larger revision kept.
    source.historyRevision = 5;
    EXPECT_FALSE(CloudSaveMerge::AddHistory(target, source));
    EXPECT_EQ(target.history.entries.size(), 4u);
    EXPECT_EQ(target.historyRevision, 20);
}

struct RewardCase {
    const char* name;
    std::function<LifeSaveProfile()> winner, other;
    std::optional<CashAidReceipt> reward;
};

const CashAidReceipt kAid{"aid-1", 100'000};

LifeSaveProfile NoLifeWithAid(std::int64_t progress) {
    LifeSaveProfile p;
    p.progressRevision = progress;
    p.SetPending(kAid);
    return p;
}

class UnclaimedReward : public testing::TestWithParam<RewardCase> {};

// The receipt is carried only if other has no life and a higher progress revision, and winner
// neither holds a receipt nor has credited this one. Progress revisions are compared alone here,
// so 9 beats 5 even though only winner has a life; 9 against 9 is not newer.
TEST_P(UnclaimedReward, SurvivesOnlyWhenItWouldBeLost) {
    const RewardCase& c = GetParam();
    EXPECT_EQ(CloudSaveMerge::NewerUnclaimedReward(c.winner(), c.other()), c.reward);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnclaimedReward,
    testing::Values(RewardCase{"OtherWithoutLifeAndNewer", [] { return WithLife(5, 5); },
                               [] { return NoLifeWithAid(9); }, kAid},
                    RewardCase{"WinnerWithoutLifeToo",
                               [] {
                                   LifeSaveProfile p;
                                   p.progressRevision = 2;
                                   return p;
                               },
                               [] { return NoLifeWithAid(9); }, kAid},
                    RewardCase{"OtherHoldsALife", [] { return WithLife(5, 5); },
                               [] {
                                   LifeSaveProfile p = WithLife(1, 9);
                                   p.SetPending(kAid);
                                   return p;
                               },
                               std::nullopt},
                    RewardCase{"OtherNotNewer", [] { return WithLife(5, 9); },
                               [] { return NoLifeWithAid(9); }, std::nullopt},
                    RewardCase{"WinnerHoldsAReceipt",
                               [] {
                                   LifeSaveProfile p = WithLife(5, 5);
                                   p.SetPending(CashAidReceipt{"mine", 5});
                                   return p;
                               },
                               [] { return NoLifeWithAid(9); }, std::nullopt},
                    RewardCase{"AlreadyCredited", [] { return WithLife(5, 5, "aid-1"); },
                               [] { return NoLifeWithAid(9); }, std::nullopt},
                    RewardCase{"OtherCreditedAnother", [] { return WithLife(5, 5, "aid-0"); },
                               [] { return NoLifeWithAid(9); }, kAid},
                    RewardCase{"OtherWithoutReceipt", [] { return WithLife(5, 5); },
                               [] {
                                   LifeSaveProfile p;
                                   p.progressRevision = 9;
                                   return p;
                               },
                               std::nullopt}),
    [](const testing::TestParamInfo<RewardCase>& i) { return i.param.name; });

TEST(CloudMerge, TakingTheSourcesProgressKeepsAReceiptTheTargetWouldLose) {
    FrozenClock clock(kCloudNow);
    // The device has no life but newer progress: a receipt it was given.
    LifeSaveProfile device = NoLifeWithAid(kCloudNow + 50);
    device.owner = "me";
    const LifeSaveProfile cloud = WithLife(kCloudNow + 40, kCloudNow + 40);
    CloudSaveMerge::TakeProgress(device, cloud);
    EXPECT_EQ(device.life, cloud.life);
    EXPECT_EQ(device.lifeRevision, kCloudNow + 40);
    EXPECT_EQ(device.Pending(), kAid);
    // Adding the receipt changes the progress just taken, so the revision goes one above the
    // cloud's, from +40 to +41. It is neither the device's old +50 nor the frozen time, which lies
    // behind both.
    EXPECT_EQ(device.progressRevision, kCloudNow + 41);
    EXPECT_EQ(device.owner, "me");

    // Without such a receipt the source's progress is taken as it is.
    LifeSaveProfile other = WithLife(1, 1);
    LifeSaveProfile source = WithLife(kCloudNow + 40, kCloudNow + 45);
    source.SetPending(CashAidReceipt{"src", 7});
    CloudSaveMerge::TakeProgress(other, source);
    // This receipt came with the source, so nothing is added to its progress and the revision
    // stays at +45.
    EXPECT_EQ(other.progressRevision, kCloudNow + 45);
    EXPECT_EQ(other.Pending(), (CashAidReceipt{"src", 7}));
}

TEST(CloudMerge, KeepingTheTargetsProgressCarriesTheSourcesReceipt) {
    FrozenClock clock(kCloudNow);
    LifeSaveProfile device = WithLife(kCloudNow + 40, kCloudNow + 40);
    const LifeSaveProfile cloud = NoLifeWithAid(kCloudNow + 60);
    CloudSaveMerge::CarryPending(device, cloud);
    EXPECT_EQ(device.Pending(), kAid);
    // One above the device's own +40, not above the cloud's +60. The life itself did not change,
    // so its revision stays.
    EXPECT_EQ(device.progressRevision, kCloudNow + 41);
    EXPECT_EQ(device.lifeRevision, kCloudNow + 40);

    // Carried once: the device now holds it, so a second merge changes nothing.
    CloudSaveMerge::CarryPending(device, cloud);
    // The cloud's +60 is still ahead of +41, so it is the receipt now held, not the revisions,
    // that prevents a step to +42.
    EXPECT_EQ(device.progressRevision, kCloudNow + 41);
}

}  // namespace
}  // namespace kv
