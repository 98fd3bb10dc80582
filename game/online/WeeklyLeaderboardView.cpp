#include "game/online/WeeklyLeaderboardView.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kv {

namespace {

std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

}  // namespace

void WeeklyLeaderboardView::Build(engine::Button* menuTemplate, engine::SpritePtr trophy,
                                  engine::SpritePtr notebook,
                                  const engine::FontProvider* notebookFont, const std::string& id,
                                  bool breakdown, std::function<bool()> canOpen) {
    id_ = Trimmed(id);
    breakdown_ = breakdown;
    notebook_ = std::move(notebook);
    font_ = notebookFont;
    canOpen_ = std::move(canOpen);
    if (menuTemplate == nullptr || button_)
        return;

    engine::GameObject& source = menuTemplate->gameObject();
    engine::GameObject& copy = engine::Instantiate(source, source.parent(), false);
    copy.SetName("Weekly Leaderboard");
    auto& rect = engine::RectTransform::Of(copy);
    const auto& from = engine::RectTransform::Of(source);
    rect.SetAnchoredPosition({from.anchoredPosition().x, from.anchoredPosition().y - ButtonGap});
    if (auto* label = copy.GetComponentInChildren<engine::Text>(true))
        label->text = Caption;
    if (engine::GameObject* icon = copy.FindChild("Icon")) {
        if (auto* image = icon->GetComponent<engine::Image>())
            image->sprite = std::move(trophy);
    }
    // No service to show yet: the place stays reserved, the button hidden.
    copy.SetActive(false);
    button_ = &rect;
}

}  // namespace kv
