#pragma once
// The games service as the game calls it: sign-in, one saved-games slot, one leaderboard. Every
// answer arrives later, on the main thread, through the completion handed in. The game runs on
// our local stand-in (LocalPlayGamesServices); tests may put in their own.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "platform/PlayServicesStandIn.h"

namespace kv {

// A player's picture, which may arrive after the profile does.
struct PlayerAvatar {
    bool loaded = false;
    bool placeholder = false;  // the plain black picture of a player without one
    std::uint32_t colour = 0;  // RGB of the picture's face
    char initial = '?';
};

struct PlayerProfile {
    std::string id;
    std::string displayName;
    std::shared_ptr<const PlayerAvatar> avatar;  // filled in place when the picture arrives
};

class PlayGamesServices {
public:
    // The kept version, the description to store and the merged bytes.
    struct Resolution {
        SnapshotMetadata chosen;
        engine::Bytes bytes;
    };
    // Gets the stored and the conflicting version; none fails the open.
    using ConflictHandler = std::function<std::optional<Resolution>(const SnapshotVersion& stored,
                                                                    const SnapshotVersion& other)>;
    using StatusDone = std::function<void(PlayStatus)>;
    using MetadataDone = std::function<void(PlayStatus, const SnapshotMetadata&)>;
    using BytesDone = std::function<void(PlayStatus, std::optional<engine::Bytes>)>;
    struct ScoreData {
        bool valid = false;
        std::vector<LeaderboardEntry> entries;
    };
    using ScoresDone = std::function<void(const ScoreData&)>;
    using PlayersDone = std::function<void(const std::vector<PlayerProfile>&)>;

    static constexpr const char* Description = "Kalvanor";

    virtual ~PlayGamesServices() = default;

    virtual void SignIn(bool interactive, StatusDone done) = 0;
    virtual bool SignedIn() const = 0;
    virtual std::string PlayerId() const = 0;
    virtual bool Reachable() const = 0;

    virtual void Open(const std::string& name, ConflictHandler onConflict, MetadataDone done) = 0;
    virtual void Read(const SnapshotMetadata& metadata, BytesDone done) = 0;
    virtual void Commit(const SnapshotMetadata& metadata, const engine::Bytes& bytes,
                        MetadataDone done) = 0;

    virtual void ReportScore(std::int64_t value, const std::string& board, const std::string& tag,
                             std::function<void(bool)> done) = 0;
    virtual void LoadWeeklyTop(const std::string& board, int rows, ScoresDone done) = 0;
    virtual void LoadPlayers(const std::vector<std::string>& ids, PlayersDone done) = 0;

    // The service of the run (none before the game boots it).
    static PlayGamesServices* Current();
    static void SetCurrent(std::unique_ptr<PlayGamesServices> services);
};

}  // namespace kv
