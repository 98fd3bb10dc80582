// The settings window as the gameplay scenes lay it out, in canvas units of the 1600 x 900 HUD,
// in the look and words of the main menu's own settings window.

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/settings/GameplaySettingsUI.h"
#include "game/core/ui/ButtonClickSfx.h"
#include "game/core/ui/PhoneScreen.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::RectTransform;
using engine::TextAnchor;

constexpr engine::Color GearButtonColor{0.11f, 0.15f, 0.14f, 0.85f};

struct SliderRow {
    engine::Slider* slider;
    engine::Text* value;
};

// Caption, slider and the percentage to its right, on one row of the card.
SliderRow AddSliderRow(engine::GameObject& card, const std::string& name,
                       const std::string& caption, float y, const engine::SpritePtr& corners) {
    Kit::Label(name + " Caption", card, caption, 30, Kit::Ink, {-250, y}, {200, 44},
               TextAnchor::MiddleLeft);
    engine::Slider& slider = Kit::VolumeSlider(name, card, {40, y}, {340, 44}, corners);
    engine::Text& value = Kit::Label(name + " Value", card, "", 30, Kit::Gold, {290, y}, {110, 44},
                                     TextAnchor::MiddleRight);
    return {&slider, &value};
}

// The gear at the top of the HUD, just left of the clock.
engine::Button& AddGearButton(engine::GameObject& layer, const engine::SpritePtr& corners) {
    RectTransform& rect = Kit::Rect("Settings Button", layer, {0, 0}, {84, 84});
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetAnchoredPosition({-360, -20});
    engine::Button& button = PhoneScreen::MakeButton(rect, corners, GearButtonColor, nullptr);
    rect.gameObject().AddComponent<ButtonClickSfx>();
    Kit::Picture("Icon", rect, "Icons/Settings", {0, 0}, {64, 64});
    return button;
}

}  // namespace

GameplaySettingsUI& GameplaySettingsUI::Build(engine::RectTransform& safeArea) {
    engine::TexturePtr cornerTexture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(cornerTexture);

    RectTransform& layer = PhoneScreen::Stretch("Gameplay Settings", safeArea);
    engine::Button& gear = AddGearButton(layer.gameObject(), corners);

    RectTransform& window = Kit::ModalWindow(WindowName, layer, {780, 460}, corners);
    // The window and its dim are drawn above every other screen of the scene (the sleep button
    // has a canvas of its own), so nothing of the HUD stays bright or tappable over it.
    auto& canvas = window.gameObject().AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = GameplaySettingsUI::WindowSortingOrder;
    window.gameObject().AddComponent<engine::GraphicRaycaster>();
    engine::GameObject& card = *window.gameObject().FindChild("Card");
    Kit::Label("Title", card, "Pengaturan", 40, Kit::Gold, {0, 170}, {700, 56},
               TextAnchor::MiddleCenter, true);
    const SliderRow effects = AddSliderRow(card, "Effects", "Efek suara", 80, corners);
    const SliderRow music = AddSliderRow(card, "Music", "Musik", -10, corners);
    engine::Button& close =
        Kit::TextButton("Close", card, "Tutup", {0, -150}, {300, 70}, corners, Kit::PrimaryColor);
    close.gameObject().AddComponent<ButtonClickSfx>();
    window.gameObject().SetActive(false);

    auto& ui = layer.gameObject().AddComponent<GameplaySettingsUI>();
    ui.Configure(&window.gameObject(), &gear, &close, effects.slider, music.slider, effects.value,
                 music.value);
    return ui;
}

}  // namespace kv
