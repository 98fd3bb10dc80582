#pragma once
// The phone's shell on the HUD: the launcher with its unread badge above the bag button, and the
// three full-screen layers drawn above the HUD: the device ("Player Phone"), a notice shown
// instead of it ("Phone Required") and the charge menu ("Phone Charging"). Each layer is built
// the first time it shows, then reused for the scene's lifetime.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"
#include "game/phone/ui/PhoneDevice.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class RentalGameState;

class PhoneShell {
public:
    static constexpr const char* DeviceLayer = "Player Phone";
    static constexpr const char* NoticeLayer = "Phone Required";
    static constexpr const char* ChargeLayer = "Phone Charging";
    // The launcher's and the charge button's background on the HUD.
    static constexpr engine::Color HudButtonBackground{0, 0, 0, 200.0f / 255.0f};

    struct Actions {
        std::function<void()> open;
        std::function<void()> close;
        std::function<LifeActionResult(const LifeAction&)> run;
        std::function<void()> callRatna;
    };

    // Puts the launcher (hidden) directly above `bagButton`.
    PhoneShell(engine::RectTransform& bagButton, Actions actions, LifeGameSession* session,
               std::string scene);
    ~PhoneShell();
    PhoneShell(const PhoneShell&) = delete;
    PhoneShell& operator=(const PhoneShell&) = delete;

    void SetLauncherVisible(bool visible);
    void SetUnreadMessages(int count);
    // Opens the device on Home, or the "no phone" notice without one.
    void Open(RentalGameState& state, int ownedRam, const std::string& wifi);
    void ShowNotice(const std::string& title, const std::string& message);
    void ShowCharging(int percent, const std::string& locationLabel,
                      std::function<void()> atLocation, std::function<void()> onMotor);
    void Hide();
    bool IsDeviceOpen() const;

    PhoneDevice& Device() { return device_; }
    engine::GameObject* Launcher() const { return launcher_.get(); }

private:
    // A hidden full-screen layer above the HUD that swallows touches; returns its safe area.
    engine::RectTransform& CreateModal(const char* name);
    void BuildNotice();
    void BuildChargeMenu();
    void ShowLayer(engine::GameObject& layer);
    void RunPending(const std::function<void()>& action);

    Actions actions_;
    PhoneDevice device_;
    engine::Ref<engine::GameObject> launcher_;
    engine::Ref<engine::Text> unreadCount_;
    int displayedUnread_ = 0;
    engine::Ref<engine::GameObject> modal_;
    engine::Ref<engine::GameObject> notice_;
    engine::Ref<engine::GameObject> chargeMenu_;
    engine::Ref<engine::Text> hintTitle_;
    engine::Ref<engine::Text> hintMessage_;
    engine::Ref<engine::Text> chargeTitle_;
    engine::Ref<engine::GameObject> chargeAtLocation_;
    engine::Ref<engine::GameObject> chargeOnMotor_;
    engine::Ref<engine::Text> locationChargeLabel_;
    std::function<void()> locationChargeAction_;
    std::function<void()> motorChargeAction_;
};

}  // namespace kv
