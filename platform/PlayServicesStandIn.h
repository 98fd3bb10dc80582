#pragma once
// Our local stand-in for the games service of a phone: accounts, sign-in, one saved-games slot
// per account in a cloud folder on disk, and a weekly leaderboard with simulated players. There
// is no network and no real account; everything answers at once, and the game's side decides
// when an answer is delivered.
//
// The cloud folder is shared by every "device" (data folder) that names it. Each device remembers
// the slot revision it last read; a commit on top of an older revision is kept as a conflicting
// version and handed to the next open, as the real service does after two phones wrote.
//
// The control members are for tests and scripts: they make the service unreachable, make
// sign-in fail, write from another device, hold back avatars and move the clock.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/files/FileSystem.h"

namespace kv {

enum class PlayStatus {
    Success,
    NetworkError,
    SignInRequired,
    Cancelled,
    InternalError,
    SnapshotContentsTooLarge,
    SnapshotCommitFailed,
};

// The failure kind's name, as the game logs it.
const char* PlayStatusName(PlayStatus status);

struct PlayAccount {
    std::string id;
    std::string name;
    bool hasAvatar = true;
};

struct SnapshotMetadata {
    std::string name;
    std::string description;
    std::int64_t revision = 0;  // 0: nothing committed yet
    std::string device;         // the device that committed it
};

struct SnapshotVersion {
    SnapshotMetadata metadata;
    engine::Bytes bytes;
};

struct LeaderboardEntry {
    std::int32_t rank = 0;
    std::int64_t value = 0;
    std::string playerId;
    std::string tag;
};

// When a player's avatar picture arrives after the profile was loaded.
struct AvatarArrival {
    static constexpr int Never = -1;
    int frames = 0;  // frames after the profile load; Never: it never comes
};

struct PlayerInfo {
    std::string id;
    std::string name;
    bool hasAvatar = true;  // false: the plain black placeholder
    std::uint32_t avatarColour = 0;
    AvatarArrival arrival;
};

class PlayServicesStandIn {
public:
    static constexpr std::size_t MaxSnapshotBytes = 3'145'728;
    static constexpr const char* DefaultAccountId = "g-10047";
    static constexpr const char* DefaultAccountName = "Pemain Kalvanor";
    // Weeks run from Monday 00:00 UTC; this Monday (2024-01-01) starts week 0.
    static constexpr std::int64_t WeekZeroUtcTicks = 638'396'640'000'000'000;
    static constexpr std::int64_t TicksPerWeek = 7LL * 24 * 3600 * 10'000'000;

    // A service over `cloudFolder` as seen from the device named `device`. The device's account
    // is the default one; silent sign-in works once an interactive one succeeded on the device
    // (the cloud folder remembers it), as on a phone that was set up before.
    PlayServicesStandIn(std::string cloudFolder, std::string device, engine::FileSystem& files);

    // Sign-in. Silent sign-in needs an account already known on this device.
    PlayStatus SignIn(bool interactive);
    bool SignedIn() const { return signedIn_; }
    // Empty when nobody is signed in.
    std::string PlayerId() const;
    bool Reachable() const { return reachable_; }

    // Saved games: the slot of the signed-in account.
    PlayStatus Open(const std::string& name, SnapshotVersion& stored,
                    std::optional<SnapshotVersion>& conflicting);
    // Settles a conflict of the slot: `chosen` is the metadata of the kept version.
    PlayStatus Resolve(const SnapshotMetadata& chosen, const std::string& description,
                       const engine::Bytes& bytes, SnapshotVersion& result);
    PlayStatus Commit(const SnapshotMetadata& opened, const std::string& description,
                      const engine::Bytes& bytes, SnapshotMetadata& result);

    // Leaderboard of the current UTC week.
    PlayStatus ReportScore(const std::string& board, std::int64_t value, const std::string& tag);
    PlayStatus LoadTopScores(const std::string& board, int rows,
                             std::vector<LeaderboardEntry>& out);
    PlayStatus LoadPlayers(const std::vector<std::string>& ids, std::vector<PlayerInfo>& out);
    std::int64_t WeekOf(std::int64_t utcTicks) const;

    // Control.
    void SetReachable(bool reachable) { reachable_ = reachable; }
    void SetSignInFails(bool fails) { signInFails_ = fails; }
    // Switches the device's account (as another player on the phone); signs out.
    void UseAccount(PlayAccount account, bool knownOnDevice);
    void SignOut() { signedIn_ = false; }
    // Another device commits `bytes` to the account's slot. As a conflict it is kept beside the
    // stored version for the next open, else it simply becomes the stored version.
    void OtherDeviceCommits(const std::string& accountId, const engine::Bytes& bytes,
                            bool asConflict);
    void SetAvatarArrival(const std::string& playerId, AvatarArrival arrival);
    void SetUtcNow(std::int64_t ticks) { utcNow_ = ticks; }
    std::int64_t UtcNow() const;
    void MoveClock(std::int64_t ticks) { utcNow_ = UtcNow() + ticks; }
    // The stored version of an account's slot (none before the first commit).
    std::optional<SnapshotVersion> Stored(const std::string& accountId) const;
    const std::vector<PlayerInfo>& Simulated() const { return simulated_; }

private:
    std::string KnownPath() const;
    std::string SlotPath(const std::string& accountId, const char* suffix) const;
    std::optional<SnapshotVersion> ReadVersion(const std::string& accountId,
                                               const char* suffix) const;
    bool WriteVersion(const std::string& accountId, const char* suffix,
                      const SnapshotVersion& version);
    void DropConflict(const std::string& accountId);
    std::int64_t NextRevision(const std::string& accountId) const;
    // What this device writes to the signed-in slot: `base` with the next revision, its own
    // name and `bytes`.
    SnapshotVersion NewVersion(const SnapshotMetadata& base, const std::string& description,
                               const engine::Bytes& bytes) const;
    void SeedWeek(const std::string& board, std::int64_t week);

    struct Best {
        std::int64_t value = 0;
        std::string tag;
        std::int64_t order = 0;  // earlier reports rank first among equals
    };

    std::string folder_;
    std::string device_;
    engine::FileSystem* files_;
    PlayAccount account_;
    bool knownOnDevice_ = false;
    bool signedIn_ = false;
    bool reachable_ = true;
    bool signInFails_ = false;
    std::optional<std::int64_t> utcNow_;
    std::map<std::string, std::int64_t> lastRead_;  // per account: the revision read
    std::vector<PlayerInfo> simulated_;
    std::map<std::string, AvatarArrival> arrivals_;
    // board -> week -> player -> best score
    std::map<std::string, std::map<std::int64_t, std::map<std::string, Best>>> scores_;
    std::int64_t reports_ = 0;
};

}  // namespace kv
