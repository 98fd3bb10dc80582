#pragma once
// The games service on our local stand-in. The stand-in answers at once; this side hands each
// answer to the main thread after a number of frames chosen per operation, so that tests and
// scripts can make answers late, and late ones arrive after newer ones.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "game/online/PlayGamesServices.h"
#include "platform/PlayServicesStandIn.h"

namespace kv {

class LocalPlayGamesServices final : public PlayGamesServices {
public:
    enum class Operation : std::size_t {
        SignIn,
        Open,
        Read,
        Commit,
        Report,
        LoadScores,
        LoadPlayers,
        Count
    };
    static constexpr const char* CloudFolderName = "play-games-cloud";

    // The device's data folder holds the cloud folder unless another is named: two data
    // folders sharing one cloud folder are two phones of one player.
    LocalPlayGamesServices(std::string cloudFolder, std::string device, engine::FileSystem& files);

    void SignIn(bool interactive, StatusDone done) override;
    bool SignedIn() const override { return standIn_.SignedIn(); }
    std::string PlayerId() const override { return standIn_.PlayerId(); }
    bool Reachable() const override { return standIn_.Reachable(); }
    void Open(const std::string& name, ConflictHandler onConflict, MetadataDone done) override;
    void Read(const SnapshotMetadata& metadata, BytesDone done) override;
    void Commit(const SnapshotMetadata& metadata, const engine::Bytes& bytes,
                MetadataDone done) override;
    void ReportScore(std::int64_t value, const std::string& board, const std::string& tag,
                     std::function<void(bool)> done) override;
    void LoadWeeklyTop(const std::string& board, int rows, ScoresDone done) override;
    void LoadPlayers(const std::vector<std::string>& ids, PlayersDone done) override;

    // Control: frames before an operation's answer is delivered (0: the next frame).
    void SetDelay(Operation op, int frames) { delays_[static_cast<std::size_t>(op)] = frames; }
    PlayServicesStandIn& StandIn() { return standIn_; }
    // Runs `action` on the main thread `frames` frames from now.
    static void Deliver(int frames, std::function<void()> action);
    // "offline", "online", "sign-in fails", "sign-in works", "slow NAME FRAMES", ... ; empty
    // on success, else what is wrong with the words.
    std::string Control(const std::vector<std::string>& words);

private:
    int Delay(Operation op) const { return delays_[static_cast<std::size_t>(op)]; }

    PlayServicesStandIn standIn_;
    std::array<int, static_cast<std::size_t>(Operation::Count)> delays_{};
};

}  // namespace kv
