/*
 * Imitates sign-in, cloud snapshots and a weekly leaderboard on one machine. Each account has a
 * stored slot and a conflict slot as files in the cloud folder, so instances sharing the folder
 * act as devices sharing a cloud. Open reads both slots, Commit writes to one of them depending on
 * whether the caller's revision is still current, and Resolve settles a conflict into the stored
 * slot. Scores live in memory by board and week, and each week is seeded with simulated players
 * before it is read or added to. Most calls check that the service is reachable before they look
 * at the sign-in.
 */
#include "platform/PlayServicesStandIn.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>
#include <utility>

#include "engine/base/Base64.h"
#include "engine/base/Calendar.h"

namespace kv {

namespace {

// Appended to the account id, with the metadata suffix after that: account "a" has a.dat and
// a.dat.meta, and during a conflict also a.conflict and a.conflict.meta.
constexpr const char* kStoredSuffix = ".dat";
constexpr const char* kConflictSuffix = ".conflict";
constexpr const char* kMetaSuffix = ".meta";

// The metadata beside a version: three lines, "revision", "device", "description".
std::string MetaText(const SnapshotMetadata& m) {
    return std::to_string(m.revision) + "\n" + m.device + "\n" + m.description + "\n";
}

// Reads back what MetaText writes: "7", "tablet" and "Kalvanor" on three lines give revision 7,
// that device and that description. Missing lines, or a first line that is no number, leave the
// fields at their defaults.
SnapshotMetadata ParseMeta(std::string_view text, const std::string& name) {
    SnapshotMetadata m;
    m.name = name;
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    if (!lines.empty())
        std::from_chars(lines[0].data(), lines[0].data() + lines[0].size(), m.revision);
    if (lines.size() > 1)
        m.device = std::string(lines[1]);
    if (lines.size() > 2)
        m.description = std::string(lines[2]);
    return m;
}

// The weekly crowd the leaderboard is never without: each awkward in its own way.
std::vector<PlayerInfo> SimulatedPlayers() {
    // The order counts, since SeedWeek pairs each entry with the base score at the same position.
    // The ids are also what SimulatedTag looks for.
    return {
        {"sim-raka", "Raka Saputra", true, 0xC8643Cu, {2}},
        {"sim-markup", "<b>Bos</b> [color=red]Jalanan[/color]", true, 0x3C78B4u, {20}},
        {"sim-long",
         "Siti Nurhaliza Kusumawardhani Prameswari Ayuningtyas Dewi Sekar Arum Kinasih",
         true,
         0x508C46u,
         {90}},
        {"sim-foreign", "Dimas", true, 0x8C5AA0u, {AvatarArrival::Never}},
        {"sim-plain", "Ucok", false, 0, {1}},
    };
}

// A tag as the game writes it: three amounts and a title, in base64url after "v1_".
std::string GameTag(std::int64_t halal, std::int64_t haram, std::int64_t debt,
                    std::string_view title) {
    // The amounts take 24 bytes and the title has no length of its own, it simply runs to the end.
    // A title of 21 bytes makes a block of 45 bytes, which is 60 characters after the prefix.
    engine::Bytes block;
    engine::AppendInt64LE(block, halal);
    engine::AppendInt64LE(block, haram);
    engine::AppendInt64LE(block, debt);
    block.insert(block.end(), title.begin(), title.end());
    return "v1_" + engine::Base64Url(block);
}

// One tag with a title that just fits, one without a title and one written by something else
// entirely; the rest carry no tag.
std::string SimulatedTag(const std::string& id) {
    if (id == "sim-raka")
        return GameTag(250'000, 40'000, 0, "Penguasa Lampu Merah!");
    if (id == "sim-long")
        return GameTag(120'000, 0, 75'000, "");
    if (id == "sim-foreign")
        return "CLAN:NusantaraFC";
    return {};
}

}  // namespace

const char* PlayStatusName(PlayStatus status) {
    switch (status) {
        case PlayStatus::Success:
            return "Success";
        case PlayStatus::NetworkError:
            return "NetworkError";
        case PlayStatus::SignInRequired:
            return "SignInRequired";
        case PlayStatus::Cancelled:
            return "Cancelled";
        case PlayStatus::InternalError:
            return "InternalError";
        case PlayStatus::SnapshotContentsTooLarge:
            return "SnapshotContentsTooLarge";
        case PlayStatus::SnapshotCommitFailed:
            return "SnapshotCommitFailed";
    }
    return "InternalError";
}

PlayServicesStandIn::PlayServicesStandIn(std::string cloudFolder, std::string device,
                                         engine::FileSystem& files)
    : folder_(std::move(cloudFolder)),
      device_(std::move(device)),
      files_(&files),
      account_{DefaultAccountId, DefaultAccountName, true},
      simulated_(SimulatedPlayers()) {
    // The marker file outlives the process, so a device that has signed in before can do so
    // silently after a restart.
    knownOnDevice_ = files_->Exists(KnownPath());
}

std::string PlayServicesStandIn::KnownPath() const {
    return folder_ + "/" + device_ + ".account";
}

PlayStatus PlayServicesStandIn::SignIn(bool interactive) {
    // Cleared first, so that every failure below leaves the player signed out, even if he was
    // signed in before the call.
    signedIn_ = false;
    if (!reachable_)
        return PlayStatus::NetworkError;
    if (signInFails_)
        return interactive ? PlayStatus::Cancelled : PlayStatus::InternalError;
    // A silent attempt succeeds only where an account is already known; an interactive one makes
    // it known, and later silent attempts then pass.
    if (!interactive && !knownOnDevice_)
        return PlayStatus::SignInRequired;
    if (!knownOnDevice_ && files_->CreateDirectories(folder_))
        files_->WriteAll(KnownPath(), engine::AsBytes(account_.id));
    knownOnDevice_ = true;
    signedIn_ = true;
    return PlayStatus::Success;
}

std::string PlayServicesStandIn::PlayerId() const {
    return signedIn_ ? account_.id : std::string{};
}

// Switching accounts signs the player out, so SignIn has to follow before snapshots or scores
// work. The marker file is not touched here.
void PlayServicesStandIn::UseAccount(PlayAccount account, bool knownOnDevice) {
    account_ = std::move(account);
    knownOnDevice_ = knownOnDevice;
    signedIn_ = false;
}

std::int64_t PlayServicesStandIn::UtcNow() const {
    return utcNow_ ? *utcNow_ : engine::DateTime::UtcNow().Ticks();
}

std::string PlayServicesStandIn::SlotPath(const std::string& accountId, const char* suffix) const {
    return folder_ + "/" + accountId + suffix;
}

std::optional<SnapshotVersion> PlayServicesStandIn::ReadVersion(const std::string& accountId,
                                                                const char* suffix) const {
    engine::Bytes bytes, meta;
    const std::string path = SlotPath(accountId, suffix);
    // A version counts only when both its files can be read; one without the other is treated as
    // no version at all.
    if (!files_->ReadAll(path, bytes) || !files_->ReadAll(path + kMetaSuffix, meta))
        return std::nullopt;
    SnapshotVersion v;
    v.metadata =
        ParseMeta(std::string_view(reinterpret_cast<const char*>(meta.data()), meta.size()),
                  "kalvanor-life-v1.dat");
    v.bytes = std::move(bytes);
    return v;
}

bool PlayServicesStandIn::WriteVersion(const std::string& accountId, const char* suffix,
                                       const SnapshotVersion& version) {
    // Metadata first, then the bytes: a reader takes the bytes' file as the sign of a version,
    // and each file is replaced whole or not at all.
    if (!files_->CreateDirectories(folder_))
        return false;
    const std::string path = SlotPath(accountId, suffix);
    const std::string meta = path + kMetaSuffix;
    return files_->WriteAll(meta + ".tmp", engine::AsBytes(MetaText(version.metadata))) &&
           files_->ReplaceAtomic(meta + ".tmp", meta) &&
           files_->WriteAll(path + ".tmp", version.bytes) &&
           files_->ReplaceAtomic(path + ".tmp", path);
}

void PlayServicesStandIn::DropConflict(const std::string& accountId) {
    const std::string path = SlotPath(accountId, kConflictSuffix);
    files_->Delete(path);
    files_->Delete(path + kMetaSuffix);
}

// Looks at both slots, so that a new version never shares a number with one still waiting in
// conflict: stored 4 and conflicting 5 give 6. An account with neither starts at 1.
std::int64_t PlayServicesStandIn::NextRevision(const std::string& accountId) const {
    std::int64_t top = 0;
    for (const char* suffix : {kStoredSuffix, kConflictSuffix}) {
        if (auto v = ReadVersion(accountId, suffix))
            top = std::max(top, v->metadata.revision);
    }
    return top + 1;
}

PlayStatus PlayServicesStandIn::Open(const std::string& name, SnapshotVersion& stored,
                                     std::optional<SnapshotVersion>& conflicting) {
    if (!reachable_)
        return PlayStatus::NetworkError;
    if (!signedIn_)
        return PlayStatus::SignInRequired;
    std::optional<SnapshotVersion> s = ReadVersion(account_.id, kStoredSuffix);
    // An account with nothing stored still opens with Success, as an empty version under the
    // requested name.
    stored = s ? std::move(*s) : SnapshotVersion{};
    stored.metadata.name = name;
    conflicting = ReadVersion(account_.id, kConflictSuffix);
    if (!conflicting)
        lastRead_[account_.id] = stored.metadata.revision;
    return PlayStatus::Success;
}

// Starts from the metadata of the version it builds on, which keeps the name, and replaces
// description, revision and device.
SnapshotVersion PlayServicesStandIn::NewVersion(const SnapshotMetadata& base,
                                                const std::string& description,
                                                const engine::Bytes& bytes) const {
    SnapshotVersion v;
    v.metadata = base;
    v.metadata.description = description;
    v.metadata.revision = NextRevision(account_.id);
    v.metadata.device = device_;
    v.bytes = bytes;
    return v;
}

PlayStatus PlayServicesStandIn::Resolve(const SnapshotMetadata& chosen,
                                        const std::string& description, const engine::Bytes& bytes,
                                        SnapshotVersion& result) {
    if (!reachable_)
        return PlayStatus::NetworkError;
    if (!signedIn_)
        return PlayStatus::SignInRequired;
    if (bytes.size() > MaxSnapshotBytes)
        return PlayStatus::SnapshotContentsTooLarge;
    // Numbered above both slots, so a device that opened either of the old versions will find
    // itself behind when it commits. The result is filled before the write and describes stored
    // data only on Success.
    result = NewVersion(chosen, description, bytes);
    if (!WriteVersion(account_.id, kStoredSuffix, result))
        return PlayStatus::SnapshotCommitFailed;
    // Dropped only once the merged version is stored; after a failed write the conflict is still
    // there to be resolved again.
    DropConflict(account_.id);
    lastRead_[account_.id] = result.metadata.revision;
    return PlayStatus::Success;
}

// Suppose two devices open revision 3. The first commits and stores 4; the second still brings 3,
// so its data goes to the conflict slot as 5. Both get Success, and the second learns of the
// conflict at its next Open. The conflict slot holds one version, so another late commit replaces
// it.
PlayStatus PlayServicesStandIn::Commit(const SnapshotMetadata& opened,
                                       const std::string& description, const engine::Bytes& bytes,
                                       SnapshotMetadata& result) {
    if (!reachable_)
        return PlayStatus::NetworkError;
    if (!signedIn_)
        return PlayStatus::SignInRequired;
    if (bytes.size() > MaxSnapshotBytes)
        return PlayStatus::SnapshotContentsTooLarge;
    const SnapshotVersion v = NewVersion(opened, description, bytes);
    // Someone committed since this device read: both versions stay until the next open.
    const auto current = ReadVersion(account_.id, kStoredSuffix);
    // With nothing stored the current revision counts as 0, which is what a first commit is
    // compared with.
    const std::int64_t now = current ? current->metadata.revision : 0;
    const bool behind = now != opened.revision;
    if (!WriteVersion(account_.id, behind ? kConflictSuffix : kStoredSuffix, v))
        return PlayStatus::SnapshotCommitFailed;
    if (!behind)
        lastRead_[account_.id] = v.metadata.revision;
    result = v.metadata;
    return PlayStatus::Success;
}

// Needs neither sign-in nor a reachable service. Written to the stored slot, the new revision puts
// this device behind if it has a snapshot open; written as a conflict, it turns up at the next
// Open.
void PlayServicesStandIn::OtherDeviceCommits(const std::string& accountId,
                                             const engine::Bytes& bytes, bool asConflict) {
    SnapshotVersion v;
    v.metadata.name = "kalvanor-life-v1.dat";
    v.metadata.description = "Kalvanor";
    v.metadata.revision = NextRevision(accountId);
    v.metadata.device = "perangkat-lain";
    v.bytes = bytes;
    WriteVersion(accountId, asConflict ? kConflictSuffix : kStoredSuffix, v);
}

std::optional<SnapshotVersion> PlayServicesStandIn::Stored(const std::string& accountId) const {
    return ReadVersion(accountId, kStoredSuffix);
}

std::int64_t PlayServicesStandIn::WeekOf(std::int64_t utcTicks) const {
    const std::int64_t since = utcTicks - WeekZeroUtcTicks;
    // Rounds down for moments before week zero too: one tick before it gives -1, as does exactly
    // one week before, and a tick earlier gives -2. Plain division would put that first tick in
    // week 0.
    return since >= 0 ? since / TicksPerWeek : -((-since + TicksPerWeek - 1) / TicksPerWeek);
}

void PlayServicesStandIn::SeedWeek(const std::string& board, std::int64_t week) {
    auto& players = scores_[board][week];
    // A week that has entries is left alone, so calling this before every read and report is
    // harmless.
    if (!players.empty())
        return;
    // Each week the crowd earns a little differently, so that weeks are told apart.
    const std::int64_t bases[] = {2'450'000, 1'875'500, 990'000, 640'250, 312'000};
    for (std::size_t i = 0; i < simulated_.size() && i < std::size(bases); ++i) {
        // In a week where week % 7 is 3, the first player gets 2,450,000 + 37,500 and the second
        // 1,875,500 + 75,000. Each place gains at most 75,000 on the one above, less than the
        // smallest gap of 328,250, so the crowd's own order never changes.
        const std::int64_t value =
            bases[i] + (week % 7) * 12'500 * static_cast<std::int64_t>(i + 1);
        players[simulated_[i].id] = Best{value, SimulatedTag(simulated_[i].id), reports_++};
    }
}

PlayStatus PlayServicesStandIn::ReportScore(const std::string& board, std::int64_t value,
                                            const std::string& tag) {
    if (!reachable_)
        return PlayStatus::NetworkError;
    if (!signedIn_)
        return PlayStatus::SignInRequired;
    const std::int64_t week = WeekOf(UtcNow());
    // Has to come before the player's score goes in: SeedWeek skips a week that is not empty, and
    // the crowd would be missing from it.
    SeedWeek(board, week);
    auto& players = scores_[board][week];
    auto found = players.find(account_.id);
    // Only a higher score replaces the week's best, and its tag goes with it. An equal one is
    // ignored, so the player keeps his earlier place among ties.
    if (found == players.end() || value > found->second.value)
        players[account_.id] = Best{value, tag, reports_++};
    return PlayStatus::Success;
}

PlayStatus PlayServicesStandIn::LoadTopScores(const std::string& board, int rows,
                                              std::vector<LeaderboardEntry>& out) {
    out.clear();
    if (!reachable_)
        return PlayStatus::NetworkError;
    if (!signedIn_)
        return PlayStatus::SignInRequired;
    const std::int64_t week = WeekOf(UtcNow());
    SeedWeek(board, week);
    // Sorted as a copy, since the map is keyed by player id and has to stay so for ReportScore.
    std::vector<std::pair<std::string, Best>> all(scores_[board][week].begin(),
                                                  scores_[board][week].end());
    // Highest value first; of two equal scores the one reported earlier leads. The crowd is seeded
    // before any report of the week, so it wins ties against the player. Ranks are positions, so
    // tied players still get different ones.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
        return a.second.value != b.second.value ? a.second.value > b.second.value
                                                : a.second.order < b.second.order;
    });
    for (std::size_t i = 0; i < all.size() && static_cast<int>(i) < rows; ++i)
        out.push_back({static_cast<std::int32_t>(i + 1), all[i].second.value, all[i].first,
                       all[i].second.tag});
    return PlayStatus::Success;
}

// Works without sign-in. A repeated id is answered once and an unknown one is skipped, so the
// result can be shorter than the request and has to be matched by id, not by position.
PlayStatus PlayServicesStandIn::LoadPlayers(const std::vector<std::string>& ids,
                                            std::vector<PlayerInfo>& out) {
    out.clear();
    if (!reachable_)
        return PlayStatus::NetworkError;
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        if (!seen.insert(id).second)
            continue;
        PlayerInfo info;
        if (id == account_.id) {
            info = {account_.id, account_.name, account_.hasAvatar, 0xB4823Cu, {1}};
        } else {
            auto sim = std::find_if(simulated_.begin(), simulated_.end(),
                                    [&id](const PlayerInfo& p) { return p.id == id; });
            if (sim == simulated_.end())
                continue;
            info = *sim;
        }
        // Changes the copy about to be returned, so an arrival set by SetAvatarArrival overrides
        // the built-in one for the player's own account and the crowd alike.
        if (auto a = arrivals_.find(id); a != arrivals_.end())
            info.arrival = a->second;
        out.push_back(std::move(info));
    }
    return PlayStatus::Success;
}

void PlayServicesStandIn::SetAvatarArrival(const std::string& playerId, AvatarArrival arrival) {
    arrivals_[playerId] = arrival;
}

}  // namespace kv
