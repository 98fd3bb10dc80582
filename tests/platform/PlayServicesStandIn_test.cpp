#include "platform/PlayServicesStandIn.h"

#include <gtest/gtest.h>

#include "engine/files/FaultyFileSystem.h"
#include "engine/files/MemoryFileSystem.h"

namespace kv {
namespace {

constexpr const char* kCloud = "/cloud";
constexpr const char* kSlot = "kalvanor-life-v1.dat";

// One device on the shared cloud, signed in interactively on construction. Two of them need
// different names but the same file system to meet in one slot.
struct Phone {
    explicit Phone(engine::FileSystem& files, const char* name) : play(kCloud, name, files) {
        EXPECT_EQ(play.SignIn(true), PlayStatus::Success);
    }
    // The conflict output is overwritten on every call, also with nothing when there is no
    // conflict, so a test can reuse one variable across opens.
    SnapshotVersion Open(std::optional<SnapshotVersion>* conflict = nullptr) {
        SnapshotVersion stored;
        std::optional<SnapshotVersion> other;
        EXPECT_EQ(play.Open(kSlot, stored, other), PlayStatus::Success);
        if (conflict)
            *conflict = other;
        return stored;
    }
    // The metadata of the new save is dropped, so a test must open again before it commits on top
    // of its own save.
    PlayStatus Commit(const SnapshotMetadata& opened, std::string_view text) {
        SnapshotMetadata out;
        return play.Commit(opened, "Kalvanor", engine::ToBytes(text), out);
    }
    PlayServicesStandIn play;
};

TEST(PlayServicesStandIn, ACommitOnTopOfAnotherDevicesNewerOneIsAConflictAtTheNextOpen) {
    engine::MemoryFileSystem disk;
    Phone a(disk, "a"), b(disk, "b");
    const SnapshotVersion first = a.Open();
    // Opening a slot that was never written succeeds with no bytes, and its metadata is good for
    // the first commit.
    EXPECT_TRUE(first.bytes.empty());
    ASSERT_EQ(a.Commit(first.metadata, "from a"), PlayStatus::Success);

    const SnapshotVersion seenByB = b.Open();
    EXPECT_EQ(engine::ToString(seenByB.bytes), "from a");
    const SnapshotVersion staleA = a.Open();
    ASSERT_EQ(b.Commit(seenByB.metadata, "from b"), PlayStatus::Success);
    // a read before b committed: its commit lands beside b's, not over it.
    ASSERT_EQ(a.Commit(staleA.metadata, "from a again"), PlayStatus::Success);

    std::optional<SnapshotVersion> conflict;
    const SnapshotVersion stored = b.Open(&conflict);
    ASSERT_TRUE(conflict.has_value());
    // The commit that landed first stays the stored version, and the late one is offered as the
    // conflict.
    EXPECT_EQ(engine::ToString(stored.bytes), "from b");
    EXPECT_EQ(engine::ToString(conflict->bytes), "from a again");
    EXPECT_EQ(conflict->metadata.description, "Kalvanor");

    SnapshotVersion settled;
    ASSERT_EQ(b.play.Resolve(conflict->metadata, "Kalvanor", engine::ToBytes("merged"), settled),
              PlayStatus::Success);
    // The other device opens here, which shows that the settlement is in the shared slot and not
    // just on the device that made it.
    const SnapshotVersion after = a.Open(&conflict);
    EXPECT_FALSE(conflict.has_value());
    EXPECT_EQ(engine::ToString(after.bytes), "merged");
}

TEST(PlayServicesStandIn, RefusedCommitsLeaveTheSlotAsItWas) {
    engine::MemoryFileSystem memory;
    engine::FaultyFileSystem disk(memory);
    Phone a(disk, "a");
    ASSERT_EQ(a.Commit(a.Open().metadata, "kept"), PlayStatus::Success);

    const SnapshotVersion opened = a.Open();
    EXPECT_EQ(
        a.Commit(opened.metadata, std::string(PlayServicesStandIn::MaxSnapshotBytes + 1, 'x')),
        PlayStatus::SnapshotContentsTooLarge);
    EXPECT_EQ(a.Commit(opened.metadata, std::string(PlayServicesStandIn::MaxSnapshotBytes, 'y')),
              PlayStatus::Success)
        << "exactly the limit still fits";
    // The commit at the limit made the earlier metadata out of date, so the slot is opened again
    // to have the next commits fail only for the reason under test.
    const SnapshotVersion full = a.Open();

    disk.FailWritePartway(1, 10);  // the bytes' file breaks off midway
    EXPECT_EQ(a.Commit(full.metadata, "torn"), PlayStatus::SnapshotCommitFailed);
    // The disk is healed first, so the next refusal comes from the lost connection alone.
    disk.Heal();
    a.play.SetReachable(false);
    EXPECT_EQ(a.Commit(full.metadata, "offline"), PlayStatus::NetworkError);
    a.play.SetReachable(true);
    // The size is enough to tell: the refused texts are 4 and 7 bytes long, so neither replaced
    // the full save.
    EXPECT_EQ(a.Open().bytes.size(), PlayServicesStandIn::MaxSnapshotBytes);
}

TEST(PlayServicesStandIn, ASignedOutDeviceWritesNothingToTheSlot) {
    engine::MemoryFileSystem disk;
    Phone a(disk, "a"), b(disk, "b");
    // Device a reads the empty slot before b commits, so its own commit below is based on an old
    // state and causes the conflict.
    const SnapshotVersion staleA = a.Open();
    ASSERT_EQ(b.Commit(b.Open().metadata, "from b"), PlayStatus::Success);
    ASSERT_EQ(a.Commit(staleA.metadata, "from a"), PlayStatus::Success);
    std::optional<SnapshotVersion> conflict;
    b.Open(&conflict);
    ASSERT_TRUE(conflict.has_value());

    b.play.SignOut();
    SnapshotMetadata committed;
    EXPECT_EQ(b.play.Commit(conflict->metadata, "Kalvanor", engine::ToBytes("x"), committed),
              PlayStatus::SignInRequired);
    SnapshotVersion settled;
    EXPECT_EQ(b.play.Resolve(conflict->metadata, "Kalvanor", engine::ToBytes("x"), settled),
              PlayStatus::SignInRequired)
        << "settling a conflict writes the slot as a commit does";

    // Only b signed out, so a can still open the slot and see that neither refused call wrote its
    // x.
    const SnapshotVersion stored = a.Open(&conflict);
    EXPECT_EQ(engine::ToString(stored.bytes), "from b");
    ASSERT_TRUE(conflict.has_value()) << "the conflict waits for a signed-in device";
    EXPECT_EQ(engine::ToString(conflict->bytes), "from a");
}

TEST(PlayServicesStandIn, SignInFailsWhenAskedToAndSilentlyOnlyForAKnownAccount) {
    engine::MemoryFileSystem disk;
    PlayServicesStandIn play(kCloud, "a", disk);
    EXPECT_EQ(play.SignIn(false), PlayStatus::SignInRequired) << "a phone never set up";
    ASSERT_EQ(play.SignIn(true), PlayStatus::Success);
    // A second object with the same device name and file system acts as a restart, so the account
    // must have been remembered in the files.
    EXPECT_EQ(PlayServicesStandIn(kCloud, "a", disk).SignIn(false), PlayStatus::Success)
        << "the next start remembers the account";
    play.SetSignInFails(true);
    EXPECT_NE(play.SignIn(false), PlayStatus::Success);
    EXPECT_NE(play.SignIn(true), PlayStatus::Success);
    // A failed attempt leaves no player id, although the same object had signed in before.
    EXPECT_EQ(play.PlayerId(), "");
    play.SetSignInFails(false);
    // The new account is not yet known on the device: silent sign-in is refused until an
    // interactive one succeeds, and signing out later does not forget it.
    play.UseAccount({"g-2", "Sari", false}, false);
    EXPECT_EQ(play.SignIn(false), PlayStatus::SignInRequired);
    EXPECT_EQ(play.SignIn(true), PlayStatus::Success);
    EXPECT_EQ(play.PlayerId(), "g-2");
    play.SignOut();
    EXPECT_EQ(play.SignIn(false), PlayStatus::Success) << "known on the device now";
}

TEST(PlayServicesStandIn, TheBoardKeepsEachPlayersBestOfTheUtcWeek) {
    engine::MemoryFileSystem disk;
    PlayServicesStandIn play(kCloud, "a", disk);
    ASSERT_EQ(play.SignIn(true), PlayStatus::Success);
    // Sunday 23:59:59 UTC of week 10; one second later week 11 begins.
    const std::int64_t sunday =
        PlayServicesStandIn::WeekZeroUtcTicks + 11 * PlayServicesStandIn::TicksPerWeek - 10'000'000;
    play.SetUtcNow(sunday);
    EXPECT_EQ(play.WeekOf(sunday), 10);
    ASSERT_EQ(play.ReportScore("b", 9'000'000, "v1_first"), PlayStatus::Success);
    ASSERT_EQ(play.ReportScore("b", 5'000'000, "v1_lower"), PlayStatus::Success);

    std::vector<LeaderboardEntry> top;
    ASSERT_EQ(play.LoadTopScores("b", 4, top), PlayStatus::Success);
    // One player has reported a score, so the other three rows come from the simulated crowd.
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].playerId, PlayServicesStandIn::DefaultAccountId);
    EXPECT_EQ(top[0].value, 9'000'000);
    EXPECT_EQ(top[0].tag, "v1_first") << "a lower score does not replace the best";
    for (std::size_t i = 0; i < top.size(); ++i)
        EXPECT_EQ(top[i].rank, static_cast<std::int32_t>(i + 1));

    // This lands exactly on the first tick of week 11, so the boundary itself must already count
    // as the new week.
    play.MoveClock(10'000'000);
    ASSERT_EQ(play.LoadTopScores("b", 4, top), PlayStatus::Success);
    for (const LeaderboardEntry& e : top)
        EXPECT_NE(e.playerId, PlayServicesStandIn::DefaultAccountId) << "a new week starts empty";
    play.SetReachable(false);
    EXPECT_EQ(play.LoadTopScores("b", 4, top), PlayStatus::NetworkError);
}

TEST(PlayServicesStandIn, TheSimulatedCrowdCarriesTheAwkwardCases) {
    engine::MemoryFileSystem disk;
    PlayServicesStandIn play(kCloud, "a", disk);
    ASSERT_EQ(play.SignIn(true), PlayStatus::Success);
    std::vector<LeaderboardEntry> top;
    ASSERT_EQ(play.LoadTopScores("b", 10, top), PlayStatus::Success);
    bool foreign = false, long21 = false;
    std::vector<std::string> ids;
    for (const LeaderboardEntry& e : top) {
        // Searching backwards from position 0 can match only at the start, so this finds tags that
        // are not empty and lack the v1_ prefix.
        foreign |= !e.tag.empty() && e.tag.rfind("v1_", 0) != 0;
        // The 3 is the length of the v1_ prefix.
        long21 |= e.tag.size() == 3 + 60;  // 24 + 21 bytes: the longest title a tag holds
        ids.push_back(e.playerId);
    }
    EXPECT_TRUE(foreign);
    EXPECT_TRUE(long21);
    std::vector<PlayerInfo> players;
    // Names and arrivals are not read from the board rows, so the ids gathered there are looked up
    // in a second call.
    ASSERT_EQ(play.LoadPlayers(ids, players), PlayStatus::Success);
    bool markup = false, longName = false, never = false;
    for (const PlayerInfo& p : players) {
        markup |= p.name.find('<') != std::string::npos;
        // The size counts bytes, so a name with multi-byte characters passes 60 with fewer visible
        // letters.
        longName |= p.name.size() > 60;
        never |= p.arrival.frames == AvatarArrival::Never;
    }
    // The three cases may be spread over different players; the crowd as a whole has to contain
    // each of them.
    EXPECT_TRUE(markup && longName && never);
}

}  // namespace
}  // namespace kv
