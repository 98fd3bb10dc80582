#include "game/player/travel/OjekMapWindow.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/travel/OjekTravelUI.h"

namespace kv {

namespace {

constexpr engine::Color kBoard{0.12f, 0.16f, 0.22f, 0.97f};
constexpr engine::Color kChoice{0.20f, 0.26f, 0.34f, 1.0f};
constexpr engine::Color kChosen{0.98f, 0.72f, 0.22f, 1.0f};
constexpr engine::Color kInk{0.96f, 0.97f, 0.98f, 1.0f};
constexpr engine::Color kSoft{0.74f, 0.80f, 0.88f, 1.0f};
constexpr engine::Color kWarn{1.0f, 0.55f, 0.45f, 1.0f};
constexpr engine::Color kGo{0.25f, 0.66f, 0.38f, 1.0f};
constexpr engine::Color kPinIdle{0.86f, 0.30f, 0.26f, 1.0f};

// Where each area's pin sits on the city map picture (its pixels, top-left origin).
constexpr engine::Vec2 kPins[4] = {{372, 150}, {150, 252}, {118, 96}, {520, 70}};

}  // namespace

OjekMapWindow& OjekMapWindow::Build(engine::RectTransform& parent) {
    engine::GameObject& root = engine::GameObject::Create(ObjectName);
    engine::RectTransform::Of(root).SetParent(&parent, false);
    PhoneScreen::Stretch("Fill", root);
    auto& self = root.AddComponent<OjekMapWindow>();
    engine::TexturePtr cornersTexture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(cornersTexture);

    engine::RectTransform& board = PhoneScreen::Centered("Board", root, {0, -10}, {1280, 700});
    auto& back = board.gameObject().AddComponent<engine::Image>();
    back.color = kBoard;
    back.sprite = corners;
    back.type = engine::ImageType::Sliced;
    self.panel_ = &root;
    PhoneScreen::Label("Title", board, "Pangkalan Ojek \u2022 Peta Kota", 40, kInk, 40, 24, 900, 56,
                       engine::TextAnchor::MiddleLeft, true);
    self.money_ = &PhoneScreen::Label("Money", board, "", 30, kChosen, 900, 24, 340, 56,
                                      engine::TextAnchor::MiddleRight, true);

    engine::RectTransform& map = PhoneScreen::Box("City Map", board, 40, 100, 640, 360);
    auto& picture = map.gameObject().AddComponent<engine::Image>();
    picture.sprite = engine::Resources::Load<engine::Sprite>("ui/travel/CityMap");
    picture.raycastTarget = false;
    const auto& targets = OjekTravelUI::OjekTargets();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::RectTransform& pin = PhoneScreen::Box("Pin " + targets[i].Name, map,
                                                      kPins[i].x - 22, kPins[i].y - 44, 44, 48);
        auto& pinImage = pin.gameObject().AddComponent<engine::Image>();
        pinImage.sprite = engine::Resources::Load<engine::Sprite>("ui/travel/Pin");
        pinImage.raycastTarget = false;
        self.pins_.emplace_back(&pinImage);
        PhoneScreen::Label("Pin Label", map, targets[i].Name, 22, kInk, kPins[i].x - 90,
                           kPins[i].y + 6, 180, 30, engine::TextAnchor::MiddleCenter, true);

        engine::RectTransform& row =
            PhoneScreen::Box("Destination " + std::to_string(i), board, 720,
                             100 + 90.0f * static_cast<float>(i), 520, 76);
        const int index = static_cast<int>(i);
        engine::Button& button =
            PhoneScreen::MakeButton(row, corners, kChoice, [&self, index] { self.Select(index); });
        self.choices_.emplace_back(row.gameObject().GetComponent<engine::Image>());
        (void)button;
        PhoneScreen::Label("Name", row, targets[i].Name, 30, kInk, 20, 0, 300, 76,
                           engine::TextAnchor::MiddleLeft, true);
        PhoneScreen::Label("Fare", row, LifeGameSession::Rupiah(targets[i].Cost), 28, kInk, 300, 0,
                           200, 76, engine::TextAnchor::MiddleRight);
    }
    self.description_ = &PhoneScreen::Label("Description", board, "", 28, kSoft, 40, 480, 1200, 80,
                                            engine::TextAnchor::UpperLeft);
    self.message_ = &PhoneScreen::Label("Message", board, "", 28, kWarn, 40, 566, 760, 44,
                                        engine::TextAnchor::MiddleLeft, true);
    engine::RectTransform& go = PhoneScreen::Box("Depart Button", board, 940, 600, 300, 76);
    PhoneScreen::MakeButton(go, corners, kGo, [&self] { self.Depart(); });
    PhoneScreen::Label("Caption", go, "Berangkat", 32, kInk, 0, 0, 300, 76,
                       engine::TextAnchor::MiddleCenter, true);
    engine::RectTransform& shut = PhoneScreen::Box("Close Button", board, 700, 600, 220, 76);
    PhoneScreen::MakeButton(shut, corners, kChoice, [&self] {
        if (self.close_)
            self.close_();
        else
            self.Hide();
    });
    PhoneScreen::Label("Caption", shut, "Tutup", 32, kInk, 0, 0, 220, 76,
                       engine::TextAnchor::MiddleCenter, true);
    root.SetActive(false);
    return self;
}

LifeGameSession* OjekMapWindow::Session() const {
    return LifeGameSession::FindInScene(gameObject().scene());
}

void OjekMapWindow::Open(LocationPoint2D&, std::function<void()> close) {
    close_ = std::move(close);
    if (message_.get())
        message_.get()->text.clear();
    Select(selected_);
    gameObject().SetActive(true);
}

bool OjekMapWindow::IsShown() const {
    return gameObject().activeSelf();
}

void OjekMapWindow::Hide() {
    gameObject().SetActive(false);
}

void OjekMapWindow::Select(int index) {
    const auto& targets = OjekTravelUI::OjekTargets();
    if (index < 0 || index >= static_cast<int>(targets.size()))
        return;
    selected_ = index;
    RefreshLabels();
}

void OjekMapWindow::RefreshLabels() {
    const auto& targets = OjekTravelUI::OjekTargets();
    for (std::size_t i = 0; i < choices_.size(); ++i) {
        const bool chosen = static_cast<int>(i) == selected_;
        if (engine::Image* image = choices_[i].get())
            image->color = chosen ? kChosen : kChoice;
        if (engine::Image* pin = pins_[i].get())
            pin->color = chosen ? kChosen : kPinIdle;
    }
    if (engine::Text* text = description_.get())
        text->text = targets[static_cast<std::size_t>(selected_)].Description;
    if (engine::Text* money = money_.get(); money && Session())
        money->text = "Uang: " + LifeGameSession::Rupiah(Session()->State().money);
}

bool OjekMapWindow::Depart() {
    const auto& target = OjekTravelUI::OjekTargets()[static_cast<std::size_t>(selected_)];
    std::string error;
    const bool started = OjekTravelUI::TryTravel(Session(), target.Scene, target.Cost, error);
    if (engine::Text* message = message_.get())
        message->text = error;
    RefreshLabels();
    return started;
}

std::string OjekMapWindow::Message() const {
    return message_.get() ? message_.get()->text : std::string();
}

std::string OjekMapWindow::Description() const {
    return description_.get() ? description_.get()->text : std::string();
}

}  // namespace kv
