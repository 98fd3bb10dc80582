#pragma once
// The player's side of the residential street: the scrap or bin in reach is offered on the
// action button, and using it plays a short search during which he is held and the life clock
// stands still. A piece of scrap goes into the bag once its price is paid; a bin is paid and
// marked searched before anything is known, then one of its two games decides what it held.
// A house door he stands before comes first: entering keeps the way back and goes inside only
// once that is saved.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/session/ModalWindowSource.h"
#include "game/residential/BinLootResult.h"
#include "game/residential/PerumahanScene.h"
#include "game/residential/ScavengePose.h"
#include "game/residential/ScavengeRules.h"
#include "game/residential/ScavengeSounds.h"

namespace kv {

class BinCarromRound;
class BinCarromView;
class BinSnakesRound;
class BinSnakesView;
class LifeGameSession;
class PlayerLocomotion2D;

enum class BinLootGame : std::int32_t { Carrom = 0, SnakesAndLadders = 1 };

class PerumahanScavenging : public engine::Component, public ModalWindowSource {
public:
    static constexpr float PickupSeconds = 0.8f;
    static constexpr float BinSeconds = 2.6f;
    static constexpr float NoticeSeconds = 5.0f;
    static constexpr float ResultSeconds = 8.0f;
    static constexpr const char* NotPrepared = "Prepare All HUD And Panels belum dijalankan.";
    static constexpr const char* SnakesHint =
        "Lempar dua dadu. Ambil barang di kotak akhir atau zonk.";
    static constexpr const char* EnterLabel = "MASUK RUMAH";
    static constexpr const char* EnterHint = "Masuk ke rumah di depanmu";
    static constexpr const char* NoHouseScene = "Scene rumah belum tersedia.";
    static constexpr const char* CarromHint =
        "Masukkan bola target kuning. Jaga master putih agar tidak masuk lubang.";
    static constexpr const char* IdleHint =
        "Perumahan Kota \u2022 Barang hasil mulung masuk kategori Barang Bekas";
    static constexpr const char* Welcome =
        "Cari barang di jalan atau bak sampah. Toko, rumah makan dan ojek tersedia berkala.";

    struct Parts {
        PerumahanScene* scene = nullptr;
        engine::Button* action = nullptr;  // with a child "Label"
        engine::Text* hint = nullptr;
        engine::Text* notice = nullptr;  // on its own panel, shown and hidden whole
        engine::CanvasGroup* joystick = nullptr;
        engine::CanvasGroup* actions = nullptr;
        BinCarromView* carrom = nullptr;
        BinSnakesView* snakes = nullptr;
        // Goes inside once the entry is saved, given the flies around him; empty loads the
        // burglary scene by its name.
        std::function<void(int flies)> enterHouse;
        // The 2D figure's search, for a player drawn without the 3D model.
        std::vector<engine::SpritePtr> searchFrames;
    };
    void Configure(const Parts& parts);

    void Interact();
    void EnterHouse(const HouseDoor& door);
    void ShowNotice(const std::string& text, float seconds);
    void Lock(bool locked);
    // What a bin's game gave, told as a notice and handed back for the window to show.
    std::string ResolveCarrom(BinCarromRound& round);
    std::string ResolveSnakes(BinSnakesRound& round);

    // The chance that a bin deals snakes and ladders rather than carrom.
    float snakesChance = 0.5f;
    BinLootGame LastBinGame = BinLootGame::Carrom;

    ScavengeNode* Current() const { return current_.get(); }
    // The id of the door offered ("-3/4"), empty when none is.
    std::string NearbyHouse() const { return nearbyHouse_ ? nearbyHouse_->id : std::string(); }
    engine::Button* ActionButton() const { return action_.get(); }
    std::string Notice() const;
    bool Working() const { return scene_ && scene_->working; }
    BinCarromView* Carrom() const { return carrom_.get(); }
    BinSnakesView* Snakes() const { return snakes_.get(); }
    const ScavengeSounds& Sounds() const { return sounds_; }
    const ScavengePose& Pose() const { return pose_; }

    // The clock stands still while a search runs.
    bool ModalWindowOpen() const override { return Working(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool Ready();
    void Offer();
    void OfferWhileDead();
    bool OfferHouse();
    void OfferLoot();
    std::optional<HouseDoor> FindNearbyHouse() const;
    ScavengeNode* FindNearbyLoot() const;
    void ShowAction(bool shown);
    void Pulse();
    void StartWork(ScavengeNode& spot);
    void Work();
    void FinishSearch(ScavengeNode* node);
    void PayBin(ScavengeNode& node);
    void OpenBinGame();
    void WaitForBinGame();
    void FinishPickup(ScavengeNode& node);
    std::string Resolve(const std::function<BinLootResult(PlayerInventoryData&)>& play);
    void HideNotice();
    void EndWork();

    engine::Ref<PerumahanScene> scene_;
    engine::Ref<engine::Button> action_;
    engine::Ref<engine::Text> actionLabel_, hint_, notice_;
    engine::Ref<engine::CanvasGroup> joystick_, actions_;
    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<ScavengeNode> current_;
    std::optional<HouseDoor> nearbyHouse_;
    std::function<void(int)> enterHouse_;
    engine::Ref<BinCarromView> carrom_;
    engine::Ref<BinSnakesView> snakes_;
    ScavengeSounds sounds_;
    ScavengePose pose_;
    mutable std::vector<ScavengeCandidate> candidates_;
    double shownLoss_ = 0.0, shownHungerLoss_ = 0.0;
    float noticeUntil_ = 0.0f;
    float pulse_ = 0.0f;
    float elapsed_ = 0.0f;
    float duration_ = PickupSeconds;
    bool playing_ = false;  // the search is over and a bin's game is open
    bool registered_ = false;
};

}  // namespace kv
