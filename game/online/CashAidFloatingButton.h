#pragma once
// The small floating button of every scene, the main menu included, shown while a rewarded
// advert is ready. It offers Rp50.000 for watching one (its card), holds the game still while
// the advert runs, pays through CashAidRewards, claims the aid for an hour away and shows it
// in a popup, and tells what happened in short toasts.
//
// Every scene gets one from the code-built template when it loads (Register).

#include <array>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/online/CashAidButtonLayout.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace engine

namespace kv {

class GameplaySettingsUI;
class LifeGameSession;
class MainMenuController;

class CashAidFloatingButton : public engine::Component {
public:
    static constexpr const char* TemplateName = "CashAidFloatingButton";
    // The HUD's map button (the outskirts' places name it so).
    static constexpr const char* MapAnchorName = "Map Button";
    static constexpr int SortingOrder = 45;
    static constexpr int ModalSortingOrder = 300;
    static constexpr float ToastSeconds = 5.0f;
    static constexpr float RequestSpacing = 3.0f;
    static constexpr float ReturnAidSpacing = 2.0f;

    // Hooks scene loads (once): each loaded scene without a button gets one.
    static void Register();
    // The button made from the template in `scene`.
    static CashAidFloatingButton& Create(engine::Scene& scene);
    // The button of a loaded scene, or null.
    static CashAidFloatingButton* FindIn(const engine::Scene& scene);

    void Configure(engine::RectTransform* safe, engine::RectTransform* content,
                   engine::RectTransform* icon, engine::Button* trigger, engine::CanvasGroup* group,
                   engine::GameObject* blocker, engine::Text* notification,
                   engine::SpritePtr moneyIcon);

    engine::Button* Button() const { return button_.get(); }
    engine::RectTransform* Artwork() const { return artwork_.get(); }
    engine::RectTransform* Container() const { return container_.get(); }
    bool Watching() const { return watching_; }
    bool IsVisible() const;
    bool CardOpen() const;
    bool ReturnAidPopupOpen() const { return returnAidPopup_.get() != nullptr; }
    engine::GameObject* Card() const { return confirmation_.get(); }
    engine::GameObject* ReturnAidPopup() const { return returnAidPopup_.get(); }
    engine::Button* WatchChoice() const { return confirmWatch_.get(); }
    const std::string& ToastText() const;
    bool ToastShown() const;

    void Watch();
    void StartRewardedAd();
    void Notify(const std::string& message);

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Layout {
        engine::Rect safe;
        engine::Rect screenSafe;
        int width = 0, height = 0;
        const void* anchor = nullptr;
        engine::Vec2 anchorPosition, anchorSize;
        bool map = false;
        engine::Vec2 mapPosition, mapSize;
    };

    void Bind();
    bool HiddenByContext() const;
    bool PlayerDead() const;
    void CheckReturnAid(float now);
    void ApplyVisibility(bool shown);
    engine::RectTransform* LayoutAnchor() const;
    bool MapCounts(const engine::RectTransform* anchor) const;
    void Place(bool force);
    void Animate(float now);
    void BuildCard();
    void CloseCard();
    void ShowReturnAidPopup(int amount);
    void ReleasePause();
    engine::Vec2 InSafe(engine::Vec2 world) const;

    engine::Ref<engine::RectTransform> safeArea_;
    engine::Ref<engine::RectTransform> container_;
    engine::Ref<engine::RectTransform> artwork_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::CanvasGroup> visibility_;
    engine::Ref<engine::GameObject> adBlocker_;
    engine::Ref<engine::Text> toast_;
    engine::SpritePtr cashIcon_;

    engine::Ref<engine::RectTransform> settingsAnchor_;
    engine::Ref<engine::RectTransform> mapAnchor_;
    engine::Ref<MainMenuController> menu_;
    engine::Ref<GameplaySettingsUI> settings_;
    engine::Ref<LifeGameSession> session_;

    engine::Ref<engine::GameObject> confirmation_;
    engine::Ref<engine::GameObject> returnAidPopup_;
    engine::Ref<engine::Button> confirmWatch_;
    engine::Ref<engine::RectTransform> confirmationCard_;
    engine::SpritePtr roundedCard_;
    engine::TexturePtr roundedCardTexture_;

    float nextReturnAidCheck_ = 0.0f;
    std::array<engine::Vec2, 4> corners_{};
    Layout lastLayout_;
    bool hiddenLastFrame_ = true;
    bool watching_ = false;
    bool ownsPause_ = false;
    bool previousAudioPause_ = false;
    bool granted_ = false;
    float toastUntil_ = 0.0f;
    float nextRequest_ = 0.0f;
    bool started_ = false;
};

}  // namespace kv
