#pragma once
// The phone in the player's hand: the body with its bezel and keys, the status bar (clock,
// connection, battery), the navigation bar (Back, Home, Close) and the one page showing. It
// switches pages, goes back, keeps the status bar current every frame and charges mobile data
// for online steps. Home is drawn here; every other page comes from PhonePages.
//
// A plain object owned by the phone's shell; built once into the device layer and reused.
// Nothing of what it shows is saved: each opening starts on Home.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "game/phone/PhonePage.h"
#include "game/phone/ui/PhonePageHost.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace kv {

struct LifeAction;
struct LifeActionResult;

class PhoneDevice final : public PhonePageHost {
public:
    struct Hooks {
        // Runs the phone's close action (the shell's).
        std::function<void()> close;
        // Runs one change on the life (the session's Run, or LifeAction::RunOn in a test).
        std::function<LifeActionResult(const LifeAction&)> run;
        // Puts the phone away and calls the landlady.
        std::function<void()> callRatna;
        // Opens the phone again (on Home), as the launcher does.
        std::function<void()> open;
    };

    PhoneDevice(LifeGameSession* session, std::string scene, Hooks hooks);
    ~PhoneDevice() override;
    PhoneDevice(const PhoneDevice&) = delete;
    PhoneDevice& operator=(const PhoneDevice&) = delete;

    // Builds the device into the layer's safe area (once).
    void BuildDevice(engine::RectTransform& safeArea);
    bool Built() const { return body_.get() != nullptr; }
    // Starts an opening on Home with the life, the phone's RAM and the Wi-Fi where it opens.
    void Open(RentalGameState& state, int ram, const std::string& wifi);
    // The device's layer is showing.
    bool IsOpen() const;

    // PhonePageHost
    RentalGameState& State() override { return *state_; }
    LifeGameSession* Session() override { return session_; }
    int Ram() const override { return ram_; }
    double Now() const override;
    bool HasInternet() const override;
    const std::string& AvailableWifi() const override { return availableWifi_; }
    bool TryUseInternet(int megabytes) override;
    const std::string& ConnectionFeedback() const override { return connectionFeedback_; }
    void Show(PhonePage page, int contact = 0) override;
    PhonePage ConversationFrom() const override { return conversationFrom_; }

    // The Telepon page's call to the landlady.
    void CallRatna() override;
    PhoneAppState& Apps() override { return apps_; }
    double UnscaledNow() const override;
    LifeActionResult Run(const LifeAction& action) override;
    void ClosePhone() override;
    void ReopenPhone() override;
    OjolDriverPort* Ojol() override { return ojol_; }
    // The motorbike-taxi driver the OJOL page works with (not owned); null hides the page.
    void SetOjolDriver(OjolDriverPort* driver) { ojol_ = driver; }
    // What the page showing does as the phone is put away (the dating app's match).
    void PutAway();
    void Back();
    // Once a frame while the device shows, with the Wi-Fi where the player stands.
    void RefreshClock(const std::string& wifi);
    void RefreshConnectionStatus();
    std::string InternetHelp() const;

    PhonePage Page() const { return page_; }
    int ActiveContact() const override {
        return page_ == PhonePage::Conversation ? activeContact_ : -1;
    }
    engine::RectTransform* Content() const { return content_.get(); }
    engine::GameObject* BackButton() const { return backButton_.get(); }
    // Where a placeholder page says the app cannot open yet.
    static constexpr const char* UnavailableText = "Aplikasi ini belum bisa dibuka.";

private:
    void BuildStatusBar(engine::RectTransform& display);
    void BuildNavigationBar(engine::RectTransform& display);
    void DrawPage();
    void DrawPlaceholder(engine::RectTransform& content);
    void RefreshBattery();
    void RefreshConnectivity(const std::string& wifi);
    void RefreshMinute();
    bool InDerode() const;
    bool HasMessages(int contact) const;
    std::size_t ShowroomWarnings() const;

    LifeGameSession* session_;
    std::string scene_;
    Hooks hooks_;
    PhoneAppState apps_;
    OjolDriverPort* ojol_ = nullptr;
    RentalGameState* state_ = nullptr;
    int ram_ = 0;
    engine::SpritePtr corners_;
    engine::TexturePtr wallpaper_;
    engine::Ref<engine::RectTransform> body_;
    engine::Ref<engine::RectTransform> display_;
    engine::Ref<engine::RectTransform> content_;
    PhonePage page_ = PhonePage::Home;
    PhonePage conversationFrom_ = PhonePage::Chats;
    int activeContact_ = 0;
    std::string availableWifi_;
    std::string connectionFeedback_;
    int displayedBattery_ = -1;
    bool displayedCharging_ = false;
    std::int64_t displayedMinute_ = -1;
    std::int32_t displayedDay_ = -1;
    double displayedExpiry_ = 0;
    std::size_t displayedShowroomWarnings_ = 0;
    engine::Ref<engine::Text> clock_;
    engine::Ref<engine::Text> connectionStatus_;
    engine::Ref<engine::Text> batteryText_;
    engine::Ref<engine::Image> batteryFill_;
    engine::Ref<engine::GameObject> backButton_;
    engine::Ref<engine::Text> homeTime_;
    engine::Ref<engine::Text> homeDate_;
};

}  // namespace kv
