#pragma once
// "Pejuang Minggu ini": a main-menu button, copied from the Settings button 71 units below it,
// and an overlay notebook with the week's top four of the leaderboard. Before it loads the
// scores it reports the local player's cash with a tag that carries his incomes, debt and
// title, so that every row can show the same breakdown.
//
// Every opening is a load with a new number; answers of an older load, or ones arriving after
// the overlay closed, are dropped, so a slow answer never overwrites a newer one. Names and tags
// of other players are plain text cut to a bound before they are laid out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/PlayGamesServices.h"
#include "game/online/WeeklyScoreTag.h"

namespace kv {

class RentalGameState;

class WeeklyLeaderboardView : public engine::Component {
public:
    static constexpr const char* Caption = "Pejuang Minggu ini";
    static constexpr int RowCount = 4;
    static constexpr float ButtonGap = 71.0f;
    static constexpr int SortingOrder = 251;
    static constexpr double AvatarWaitSeconds = 8.0;
    static constexpr double AvatarPollSeconds = 0.2;
    static constexpr std::size_t NameBound = 24;   // characters of a peer's name
    static constexpr std::size_t TitleBound = 24;  // characters of a peer's title
    static constexpr engine::Color Ink{65 / 255.0f, 35 / 255.0f, 18 / 255.0f, 1.0f};

    static constexpr const char* NotConfigured = "Papan peringkat belum dikonfigurasi.";
    static constexpr const char* SignInFirst =
        "Masuk ke Google Play Games untuk melihat peringkat.";
    static constexpr const char* Loading = "Memuat peringkat mingguan...";
    static constexpr const char* LoadFailed =
        "Peringkat gagal dimuat. Buka kembali untuk mencoba lagi.";
    static constexpr const char* NoScores = "Belum ada skor minggu ini.";
    static constexpr const char* SignInBusy =
        "Google Play Games sedang menghubungkan akun. Coba lagi sebentar.";
    static constexpr const char* Connecting = "Menghubungkan ke Google Play Games...";
    static constexpr const char* ConnectFailed = "Gagal terhubung. Coba lagi.";
    static constexpr const char* LogPrefix = "[Weekly Leaderboard] ";

    void Build(engine::Button* menuTemplate, engine::SpritePtr trophy, engine::SpritePtr notebook,
               const engine::FontProvider* notebookFont, const std::string& id, bool breakdown,
               std::function<bool()> canOpen);

    bool IsOpen() const;
    // The copied menu button's rectangle, or null before Build (or without a template).
    engine::RectTransform* MenuButton() const { return button_.get(); }
    const std::string& LeaderboardId() const { return id_; }
    // Whether the window may open now (the menu's rule; false before Build).
    bool CanOpen() const { return canOpen_ && canOpen_(); }

    void Open();
    void Close();
    void Refresh();
    void Connect();

    static std::string ScoreMetadata(const RentalGameState& life);
    static WeeklyScoreTag::Parts ReadScoreMetadata(const std::string& tag) {
        return WeeklyScoreTag::Read(tag);
    }
    // Markup-free text of at most `bound` characters, an ellipsis marking a cut.
    static std::string PlainBounded(const std::string& text, std::size_t bound);

    engine::GameObject* Overlay() const { return overlay_.get(); }
    engine::Text* Status() const { return status_.get(); }
    engine::RectTransform* Rows() const { return rows_.get(); }
    std::int32_t Request() const { return request_; }

    void Update() override;
    void OnDestroy() override;

private:
    struct Avatar {
        engine::Ref<engine::Image> image;
        std::shared_ptr<const PlayerAvatar> picture;
        double started = 0;
        double nextTry = 0;
        std::int32_t request = 0;
    };
    struct Row {
        std::string playerId;
        engine::Ref<engine::Text> name;
        engine::Ref<engine::Image> avatar;
    };

    void BuildOverlay(engine::GameObject& menuTemplate);
    bool Live(std::int32_t request) const { return request == request_ && IsOpen(); }
    void ReportThenLoad(std::int32_t request);
    void LoadScores(std::int32_t request);
    void ShowScores(std::int32_t request, const std::vector<LeaderboardEntry>& entries);
    void BuildRow(const LeaderboardEntry& entry, std::size_t i, std::size_t n);
    void LoadPlayers(std::int32_t request);
    void OnConnectionChanged();
    void Clear();

    engine::Ref<engine::RectTransform> button_;
    engine::Ref<engine::GameObject> overlay_;
    engine::Ref<engine::RectTransform> rows_;
    engine::Ref<engine::Button> connect_;
    engine::Ref<engine::Text> status_;
    engine::SpritePtr notebook_;
    engine::SpritePtr portrait_;
    const engine::FontProvider* font_ = nullptr;
    std::string id_;
    bool breakdown_ = false;
    std::int32_t request_ = 0;
    bool connecting_ = false;
    engine::EventToken changed_ = 0;
    std::function<bool()> canOpen_;
    std::vector<Row> shown_;
    std::vector<Avatar> avatars_;
};

}  // namespace kv
