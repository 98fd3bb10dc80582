/*
 * Opens a gap in a settings panel, fills it with two text lines and a connect button, and keeps
 * them in step with the cloud-save service. AddTo finds the panel from its close button and
 * attaches the component once; Build then makes room, clones the panel's own widgets for their
 * look and ends in Refresh. While the component is enabled, a change announced by the service runs
 * Refresh, which rereads the service's state instead of keeping a copy. Pressing the button just
 * asks the service to connect, and the outcome comes back through the same change event.
 */
#include "game/online/PlayGamesSettings.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/online/PlayGamesCloudSave.h"

namespace kv {

namespace {

// With Growth at 140 this is 70: the close button moves 70 down and its siblings 70 up, which
// opens the 140 units the panel gains.
constexpr float kShift = PlayGamesSettings::Growth / 2;

// Neither settings window has a subtitle to copy; a left-aligned caption of the panel (a
// slider's) carries its look just as well.
engine::Text* LineTemplate(engine::GameObject& panel) {
    if (engine::GameObject* subtitle = panel.FindChild("Subtitle")) {
        if (auto* text = subtitle->GetComponent<engine::Text>())
            return text;
    }
    for (std::size_t i = 0; i < panel.childCount(); ++i) {
        auto* text = panel.GetChild(i)->GetComponent<engine::Text>();
        if (text && text->alignment == engine::TextAnchor::MiddleLeft)
            return text;
    }
    return nullptr;
}

engine::Text& Line(engine::Text& look, engine::GameObject& panel, const char* name,
                   engine::Vec2 size, engine::Vec2 at, int largest) {
    engine::Text& line = *engine::Instantiate(look, &panel, false);
    line.gameObject().SetName(name);
    line.text.clear();
    line.alignment = engine::TextAnchor::MiddleLeft;
    line.raycastTarget = false;
    // The service's texts vary in length: they shrink to the line rather than spill out.
    line.fontSize = largest;
    line.resizeTextForBestFit = true;
    line.resizeTextMinSize = 14;
    line.resizeTextMaxSize = largest;
    engine::RectTransform& rect = engine::RectTransform::Of(line.gameObject());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return line;
}

}  // namespace

void PlayGamesSettings::AddTo(engine::Button* close) {
    if (!close)
        return;
    engine::GameObject* panel = close->gameObject().parent();
    // The component itself marks a panel that already has the block, so repeated calls neither
    // grow it again nor add a second button.
    if (!panel || panel->GetComponent<PlayGamesSettings>())
        return;
    panel->AddComponent<PlayGamesSettings>().Build(*panel, *close);
}

void PlayGamesSettings::Build(engine::GameObject& panel, engine::Button& close) {
    engine::RectTransform& closeRect = engine::RectTransform::Of(close.gameObject());
    // Read before anything moves: the block is placed around the spot the close button is about to
    // leave.
    const float y0 = closeRect.anchoredPosition().y;
    engine::RectTransform& panelRect = engine::RectTransform::Of(panel);
    panelRect.SetSizeDelta({panelRect.sizeDelta().x, panelRect.sizeDelta().y + Growth});
    std::vector<engine::GameObject*> children;
    for (std::size_t i = 0; i < panel.childCount(); ++i)
        children.push_back(panel.GetChild(i));
    for (engine::GameObject* child : children) {
        engine::RectTransform& rect = engine::RectTransform::Of(*child);
        const engine::Vec2 at = rect.anchoredPosition();
        rect.SetAnchoredPosition({at.x, at.y + (child == &close.gameObject() ? -kShift : kShift)});
    }

    if (engine::Text* look = LineTemplate(panel)) {
        engine::Text& status = Line(*look, panel, StatusName, {365, 48}, {-142.5f, y0 + 50}, 26);
        status_.Reset(&status);
        // Cloned from the status line, so it inherits that setup. About their centres, the status
        // spans x -325 to 40 and the button 60 to 325, while this line takes the full -325 to 325
        // below them.
        saveStatus_.Reset(&Line(status, panel, SaveStatusName, {650, 36}, {0, y0 + 5}, 22));
    }

    // Cloning the close button keeps the panel's button style; the name, size, place, caption and
    // click action are then replaced.
    engine::GameObject& button = engine::Instantiate(close.gameObject(), &panel, false);
    button.SetName(ConnectName);
    engine::RectTransform& buttonRect = engine::RectTransform::Of(button);
    buttonRect.SetSizeDelta({265, 56});
    buttonRect.SetAnchoredPosition({192.5f, y0 + 50});
    if (auto* label = button.GetComponentInChildren<engine::Text>(true)) {
        label->text = ConnectCaption;
        engine::RectTransform::Of(label->gameObject()).SetSizeDelta({245, 48});
    }
    connect_.Reset(button.GetComponent<engine::Button>());
    if (connect_)
        connect_->onClick.SetListener([this] { Connect(); });
    Refresh();
}

void PlayGamesSettings::Refresh() {
    // OnEnable may get here before Build has run. Build sets connect_ after the two lines, so once
    // it is filled the block is ready.
    if (!connect_)
        return;
    // The order matters: a retry in progress hides an earlier failure, and a live connection
    // outranks both.
    const char* state = PlayGamesCloudSave::IsConnected()        ? "Terhubung"
                        : PlayGamesCloudSave::IsSigningIn()      ? "Menghubungkan..."
                        : PlayGamesCloudSave::ManualSignInFailed ? "Gagal terhubung"
                                                                 : "Belum terhubung";
    if (status_)
        status_->text = std::string(LinePrefix) + state;
    if (saveStatus_)
        saveStatus_->text = PlayGamesCloudSave::SaveStatus;
    connect_->gameObject().SetActive(!PlayGamesCloudSave::IsConnected());
    connect_->SetInteractable(!PlayGamesCloudSave::IsSigningIn());
}

void PlayGamesSettings::Connect() {
    PlayGamesCloudSave::Connect();
}

void PlayGamesSettings::OnEnable() {
    changed_ = PlayGamesCloudSave::Changed().Subscribe([this] { Refresh(); });
    // Catches up on changes announced while the panel was hidden and nothing was subscribed.
    Refresh();
}

void PlayGamesSettings::OnDisable() {
    PlayGamesCloudSave::Changed().Unsubscribe(changed_);
    changed_ = 0;
}

}  // namespace kv
