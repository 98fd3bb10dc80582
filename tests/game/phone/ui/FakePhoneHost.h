#pragma once
// A phone that shows one page alone: a life, a connection the test sets, the data it charged,
// and the page switches and calls the page asked for.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/LifeGameSession.h"
#include "game/phone/ui/PhonePageHost.h"
#include "game/phone/ui/PhonePages.h"

namespace kv::pages_test {

class FakePhoneHost : public PhonePageHost {
public:
    RentalGameState& State() override { return session != nullptr ? session->State() : life; }
    LifeGameSession* Session() override { return session; }
    int Ram() const override { return 2; }
    double Now() const override { return life.gameSeconds; }
    bool HasInternet() const override { return online; }
    const std::string& AvailableWifi() const override { return wifi; }
    bool TryUseInternet(int megabytes) override {
        if (!online)
            return false;
        charged += megabytes;
        return true;
    }
    const std::string& ConnectionFeedback() const override { return feedback; }
    void Show(PhonePage page, int contact) override { shown.push_back({page, contact}); }
    PhonePage ConversationFrom() const override { return from; }
    int ActiveContact() const override { return contact; }
    void CallRatna() override { ++calls; }
    PhoneAppState& Apps() override { return apps; }
    double UnscaledNow() const override { return unscaled; }
    LifeActionResult Run(const LifeAction& action) override {
        ++runs;
        if (session != nullptr)
            return session->Run(action);
        return action.RunOn(life, [this] { return saves; });
    }
    OjolDriverPort* Ojol() override { return ojol; }
    void ClosePhone() override { ++closes; }
    void ReopenPhone() override { ++reopens; }

    struct Switch {
        PhonePage page;
        int contact;
        friend bool operator==(const Switch&, const Switch&) = default;
    };

    RentalGameState life;
    LifeGameSession* session = nullptr;
    bool online = true;
    std::string wifi;
    std::string feedback;
    PhonePage from = PhonePage::Chats;
    int contact = -1;
    int charged = 0;
    int calls = 0;
    PhoneAppState apps;
    double unscaled = 0;
    // What the bare record's store answers.
    bool saves = true;
    int runs = 0;
    OjolDriverPort* ojol = nullptr;
    int closes = 0;
    int reopens = 0;
    std::vector<Switch> shown;
};

// The content box a page draws into: 388 x 634 overlay units.
inline engine::RectTransform& PageBox() {
    engine::GameObject& object = engine::GameObject::Create("Page");
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetSizeDelta({388, 634});
    return rect;
}

// Every object called `name` below `root`, depth first.
inline void CollectNamed(engine::GameObject& root, const std::string& name,
                         std::vector<engine::GameObject*>& out) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::GameObject* child = root.GetChild(i);
        if (child->name() == name)
            out.push_back(child);
        CollectNamed(*child, name, out);
    }
}
inline std::vector<engine::GameObject*> Named(engine::RectTransform& root,
                                              const std::string& name) {
    std::vector<engine::GameObject*> out;
    CollectNamed(root.gameObject(), name, out);
    return out;
}
inline engine::GameObject* First(engine::RectTransform& root, const std::string& name) {
    const auto all = Named(root, name);
    return all.empty() ? nullptr : all.front();
}
inline std::string TextNamed(engine::RectTransform& root, const std::string& name) {
    engine::GameObject* object = First(root, name);
    engine::Text* text = object != nullptr ? object->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text : std::string("<none: ") + name + ">";
}
// The button of the first object called `name` below `root`; null without one.
inline engine::Button* ButtonNamed(engine::RectTransform& root, const std::string& name) {
    engine::GameObject* object = First(root, name);
    return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
}
// `which` drawn into a fresh page box, as the device shows it; a page that will not draw fails
// the test.
inline engine::RectTransform& DrawnPage(PhonePage which, FakePhoneHost& host) {
    engine::RectTransform& page = PageBox();
    EXPECT_TRUE(PhonePages::Draw(which, host, page));
    return page;
}
// The top of a box placed from its parent's top-left corner.
inline float TopOf(const engine::GameObject& object) {
    return -engine::RectTransform::Find(object)->anchoredPosition().y;
}

}  // namespace kv::pages_test
