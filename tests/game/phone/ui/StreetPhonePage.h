#pragma once
// One of the phone's pages drawn over the street, on the overlay layer the phone uses, for a
// scene's session: the frame bench and the frame allocation test measure the street with it.
// The page is drawn once, as the phone draws it on a page switch; the frames after are steady.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePageKit.h"
#include "game/phone/ui/PhonePages.h"

namespace kv::pages_test {

class StreetPhonePage : public PhonePageHost {
public:
    StreetPhonePage(LifeGameSession& session, PhonePage page) : session_(session) {
        engine::GameObject& layer = engine::GameObject::Create("Player Phone Pages");
        engine::RectTransform::Of(layer);
        layer.AddComponent<engine::Canvas>().sortingOrder = PhonePageKit::ModalSortingOrder;
        layer.AddComponent<engine::CanvasScaler>();
        layer.AddComponent<engine::GraphicRaycaster>();
        content_ = &PhoneScreen::Box("Page", layer, 606, 133, PhonePageKit::PageWidth,
                                     PhonePageKit::PageHeight);
        drawn_ = PhonePages::Draw(page, *this, *content_);
    }
    bool Drawn() const { return drawn_; }

    RentalGameState& State() override { return session_.State(); }
    LifeGameSession* Session() override { return &session_; }
    int Ram() const override { return 2; }
    double Now() const override { return session_.State().gameSeconds; }
    bool HasInternet() const override { return true; }
    const std::string& AvailableWifi() const override { return wifi_; }
    bool TryUseInternet(int) override { return true; }
    const std::string& ConnectionFeedback() const override { return wifi_; }
    void Show(PhonePage, int) override {}
    PhonePage ConversationFrom() const override { return PhonePage::Chats; }

private:
    LifeGameSession& session_;
    engine::RectTransform* content_ = nullptr;
    std::string wifi_ = "Wi-Fi Konter HP";
    bool drawn_ = false;
};

}  // namespace kv::pages_test
