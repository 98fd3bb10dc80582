#include "game/online/LocalPlayGamesServices.h"

#include <charconv>
#include <utility>

#include "engine/core/MainThread.h"

namespace kv {

namespace {

// A static inside a function is made on first use, so the slot is ready however early it is asked
// for.
std::unique_ptr<PlayGamesServices>& CurrentSlot() {
    static std::unique_ptr<PlayGamesServices> current;
    return current;
}

// The whole text has to be a number. from_chars takes no leading plus, so one is skipped: "+12"
// gives 12, while "12x" fails because parsing stops before the end, and an empty text fails as
// well.
bool ParseInt(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data() + (text.size() > 0 && text[0] == '+'), end, out);
    return ec == std::errc() && p == end;
}

constexpr std::pair<const char*, LocalPlayGamesServices::Operation> kOperations[] = {
    {"sign-in", LocalPlayGamesServices::Operation::SignIn},
    {"open", LocalPlayGamesServices::Operation::Open},
    {"read", LocalPlayGamesServices::Operation::Read},
    {"commit", LocalPlayGamesServices::Operation::Commit},
    {"report", LocalPlayGamesServices::Operation::Report},
    {"scores", LocalPlayGamesServices::Operation::LoadScores},
    {"players", LocalPlayGamesServices::Operation::LoadPlayers},
};

// Gives the first ASCII letter as a capital and skips everything before it: "7 budi" gives 'B'. A
// name without such a letter gives '?'.
char InitialOf(const std::string& name) {
    for (char c : name) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    }
    return '?';
}

}  // namespace

PlayGamesServices* PlayGamesServices::Current() {
    return CurrentSlot().get();
}

// The slot owns the service: setting a new one destroys the old, and pointers got earlier from
// Current must not be used afterwards. Null leaves no service.
void PlayGamesServices::SetCurrent(std::unique_ptr<PlayGamesServices> services) {
    CurrentSlot() = std::move(services);
}

LocalPlayGamesServices::LocalPlayGamesServices(std::string cloudFolder, std::string device,
                                               engine::FileSystem& files)
    : standIn_(std::move(cloudFolder), std::move(device), files) {}

void LocalPlayGamesServices::Deliver(int frames, std::function<void()> action) {
    // Even without a delay the action is posted, not called, so a caller never gets its answer
    // before its own call has returned. With 2 frames there are two hops and then the action's own
    // post, so it runs in the third drain. Negative counts act as 0.
    if (frames <= 0) {
        engine::MainThread::Post(std::move(action));
        return;
    }
    // Posting from a drain runs on the next frame: one hop per frame.
    engine::MainThread::Post(
        [frames, action = std::move(action)]() mutable { Deliver(frames - 1, std::move(action)); });
}

void LocalPlayGamesServices::SignIn(bool interactive, StatusDone done) {
    const PlayStatus status = standIn_.SignIn(interactive);
    Deliver(Delay(Operation::SignIn), [done = std::move(done), status] { done(status); });
}

void LocalPlayGamesServices::Open(const std::string& name, ConflictHandler onConflict,
                                  MetadataDone done) {
    SnapshotVersion stored;
    std::optional<SnapshotVersion> other;
    const PlayStatus status = standIn_.Open(name, stored, other);
    Deliver(Delay(Operation::Open), [this, status, stored = std::move(stored),
                                     other = std::move(other), onConflict = std::move(onConflict),
                                     done = std::move(done)]() {
        // `other` is only there when two versions conflict. A failure or a plain open is answered
        // with the metadata at hand and the conflict handler is not asked.
        if (status != PlayStatus::Success || !other) {
            done(status, stored.metadata);
            return;
        }
        // Without a handler, or when it gives no answer, the open ends as Cancelled and Resolve is
        // not called, so the conflict is not settled here.
        std::optional<Resolution> answer = onConflict ? onConflict(stored, *other) : std::nullopt;
        if (!answer) {
            done(PlayStatus::Cancelled, stored.metadata);
            return;
        }
        SnapshotVersion settled;
        const PlayStatus resolved =
            standIn_.Resolve(answer->chosen, Description, answer->bytes, settled);
        done(resolved, settled.metadata);
    });
}

void LocalPlayGamesServices::Read(const SnapshotMetadata& metadata, BytesDone done) {
    std::optional<engine::Bytes> bytes;
    PlayStatus status = PlayStatus::NetworkError;
    if (standIn_.Reachable()) {
        status = PlayStatus::Success;
        // Bytes are given only for the very revision that was asked for: metadata of revision 3
        // fails once the store is at 4. Revision 0 without a match is a success with no bytes. The
        // bytes are taken now, so a commit made during the delay does not change this answer.
        if (auto stored = standIn_.Stored(standIn_.PlayerId());
            stored && stored->metadata.revision == metadata.revision)
            bytes = std::move(stored->bytes);
        else if (metadata.revision != 0)
            status = PlayStatus::SnapshotCommitFailed;  // the version read is gone
    }
    Deliver(Delay(Operation::Read),
            [done = std::move(done), status, bytes = std::move(bytes)] { done(status, bytes); });
}

void LocalPlayGamesServices::Commit(const SnapshotMetadata& metadata, const engine::Bytes& bytes,
                                    MetadataDone done) {
    SnapshotMetadata result;
    const PlayStatus status = standIn_.Commit(metadata, Description, bytes, result);
    // Only the status and the new metadata wait for delivery; `bytes` is not captured and may go
    // once the call returns.
    Deliver(Delay(Operation::Commit),
            [done = std::move(done), status, result] { done(status, result); });
}

void LocalPlayGamesServices::ReportScore(std::int64_t value, const std::string& board,
                                         const std::string& tag, std::function<void(bool)> done) {
    // The caller learns only yes or no: every status but Success becomes false.
    const bool ok = standIn_.ReportScore(board, value, tag) == PlayStatus::Success;
    Deliver(Delay(Operation::Report), [done = std::move(done), ok] { done(ok); });
}

void LocalPlayGamesServices::LoadWeeklyTop(const std::string& board, int rows, ScoresDone done) {
    ScoreData data;
    data.valid = standIn_.LoadTopScores(board, rows, data.entries) == PlayStatus::Success;
    Deliver(Delay(Operation::LoadScores),
            [done = std::move(done), data = std::move(data)] { done(data); });
}

void LocalPlayGamesServices::LoadPlayers(const std::vector<std::string>& ids, PlayersDone done) {
    std::vector<PlayerInfo> infos;
    standIn_.LoadPlayers(ids, infos);
    std::vector<PlayerProfile> profiles;
    for (const PlayerInfo& info : infos) {
        // The profile and the later picture delivery share this object, so whoever holds the
        // profile sees `loaded` turn true without asking again.
        auto avatar = std::make_shared<PlayerAvatar>();
        avatar->colour = info.avatarColour;
        avatar->initial = InitialOf(info.name);
        profiles.push_back({info.id, info.name, avatar});
        // Such an avatar stays not loaded for good, though its profile is still delivered.
        if (info.arrival.frames == AvatarArrival::Never)
            continue;
        // The picture comes on its own time, after the profile.
        Deliver(Delay(Operation::LoadPlayers) + info.arrival.frames,
                [avatar, placeholder = !info.hasAvatar] {
                    avatar->placeholder = placeholder;
                    avatar->loaded = true;
                });
    }
    Deliver(Delay(Operation::LoadPlayers),
            [done = std::move(done), profiles = std::move(profiles)] { done(profiles); });
}

std::string LocalPlayGamesServices::Control(const std::vector<std::string>& words) {
    // Words past the end read as empty, so the branches below need no length checks; a step with
    // too few words falls through to an error.
    const auto word = [&words](std::size_t i) { return i < words.size() ? words[i] : ""; };
    const std::string verb = word(0);
    long long n = 0;
    if (verb == "offline" || verb == "online") {
        standIn_.SetReachable(verb == "online");
    } else if (verb == "sign-in" && (word(1) == "fails" || word(1) == "works")) {
        standIn_.SetSignInFails(word(1) == "fails");
    } else if (verb == "slow" && ParseInt(word(2), n)) {
        // "slow commit 30" sets the delay of Commit to 30 frames and returns at once. Reaching the
        // end of the table means the name is unknown, whereas a count that is no number fails the
        // branch's own condition.
        for (const auto& [name, op] : kOperations) {
            if (word(1) == name) {
                SetDelay(op, static_cast<int>(n));
                return {};
            }
        }
        return "unknown operation \"" + word(1) + "\"";
    } else if (verb == "avatar" && word(2) == "never") {
        standIn_.SetAvatarArrival(word(1), {AvatarArrival::Never});
    } else if (verb == "avatar" && word(2) == "late" && ParseInt(word(3), n)) {
        standIn_.SetAvatarArrival(word(1), {static_cast<int>(n)});
    } else if (verb == "clock" && ParseInt(word(1), n)) {
        standIn_.MoveClock(static_cast<std::int64_t>(n) * 10'000'000);
    } else {
        return "unknown online step";
    }
    return {};
}

}  // namespace kv
