#pragma once
// The weekly leaderboard's place on the main menu: a menu button copied from the Settings
// button, 71 units below it, with the trophy as its icon. The leaderboard service and its
// window are not in the game yet, so the button is built but stays hidden and the window
// never opens; the menu already hands over the rule (`canOpen`) that the window must ask.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace kv {

class WeeklyLeaderboardView : public engine::Component {
public:
    static constexpr const char* Caption = "Pejuang Minggu ini";
    static constexpr float ButtonGap = 71.0f;

    void Build(engine::Button* menuTemplate, engine::SpritePtr trophy, engine::SpritePtr notebook,
               const engine::FontProvider* notebookFont, const std::string& id, bool breakdown,
               std::function<bool()> canOpen);

    bool IsOpen() const { return false; }
    // The copied menu button's rectangle, or null before Build (or without a template).
    engine::RectTransform* MenuButton() const { return button_.get(); }
    const std::string& LeaderboardId() const { return id_; }
    // Whether the window may open now (the menu's rule; false before Build).
    bool CanOpen() const { return canOpen_ && canOpen_(); }

private:
    engine::Ref<engine::RectTransform> button_;
    engine::SpritePtr notebook_;
    const engine::FontProvider* font_ = nullptr;
    std::string id_;
    bool breakdown_ = false;
    std::function<bool()> canOpen_;
};

}  // namespace kv
