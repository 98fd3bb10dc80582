#pragma once
// The player's side of the residential street: the scrap in reach is offered on the action
// button, and taking it plays a short search during which he is held and the life clock stands
// still; the piece goes into the bag and the energy and nutrition it took are paid.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/session/ModalWindowSource.h"
#include "game/residential/PerumahanScene.h"
#include "game/residential/ScavengeRules.h"

namespace kv {

class LifeGameSession;
class PlayerLocomotion2D;

class PerumahanScavenging : public engine::Component, public ModalWindowSource {
public:
    static constexpr float PickupSeconds = 0.8f;
    static constexpr float NoticeSeconds = 5.0f;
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
    };
    void Configure(const Parts& parts);

    void Interact();
    void ShowNotice(const std::string& text, float seconds);
    void Lock(bool locked);

    ScavengeNode* Current() const { return current_.get(); }
    engine::Button* ActionButton() const { return action_.get(); }
    std::string Notice() const;
    bool Working() const { return scene_ && scene_->working; }

    // The clock stands still while a search runs.
    bool ModalWindowOpen() const override { return Working(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    bool Ready();
    void Offer();
    ScavengeNode* FindNearbyLoot() const;
    void ShowAction(bool shown);
    void Pulse();
    void Work();
    void FinishPickup(ScavengeNode& node);
    void EndWork();

    engine::Ref<PerumahanScene> scene_;
    engine::Ref<engine::Button> action_;
    engine::Ref<engine::Text> actionLabel_, hint_, notice_;
    engine::Ref<engine::CanvasGroup> joystick_, actions_;
    engine::Ref<LifeGameSession> session_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<ScavengeNode> current_;
    mutable std::vector<ScavengeCandidate> candidates_;
    double shownLoss_ = 0.0, shownHungerLoss_ = 0.0;
    float noticeUntil_ = 0.0f;
    float pulse_ = 0.0f;
    float elapsed_ = 0.0f;
    bool registered_ = false;
};

}  // namespace kv
