/*
 * Waits for the session's player to die, reveals the card once and holds the game paused until the
 * player leaves. Create builds the hierarchy, Start hides the window and wires the button, and
 * Update feeds unscaled time to AdvancePresentation. The pause is taken in this component's name
 * and given back in ReturnToMenu or, if the card goes away first, in OnDestroy.
 */
#include "game/core/menus/GameOverUI.h"

#include "engine/base/Format.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"

namespace kv {

using Kit = MenuWindowKit;

void GameOverUI::Configure(engine::GameObject* panel, engine::Text* summary,
                           engine::Button* button) {
    window_ = panel;
    details_ = summary;
    menu_ = button;
}

GameOverUI& GameOverUI::Create() {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    engine::RectTransform& safe = Kit::Screen("Game Over Card", 40);
    engine::RectTransform& window = Kit::ModalWindow("Game Over", safe, {860, 600}, corners);
    window.gameObject().GetComponent<engine::Image>()->color = {0.10f, 0.01f, 0.01f, 0.82f};
    engine::GameObject& card = *window.gameObject().FindChild("Card");
    Kit::Label("Heading", card, Heading, 42, Kit::ErrorColor, {0, 235}, {780, 64},
               engine::TextAnchor::MiddleCenter, true);
    engine::Text& details = Kit::Label("Details", card, "", 30, Kit::Ink, {0, 20}, {760, 340},
                                       engine::TextAnchor::MiddleCenter);
    engine::Button& menu = Kit::TextButton("Menu", card, "MENU UTAMA", {0, -220}, {360, 76},
                                           corners, Kit::PrimaryColor);
    FullScreenModalBlocker::Cover(window.gameObject().GetComponent<engine::Image>());
    // The component sits on the parent of the safe area and not on the window, so hiding the
    // window in Start does not switch off the object whose Update has to reveal it.
    auto& ui = safe.gameObject().parent()->AddComponent<GameOverUI>();
    ui.Configure(&window.gameObject(), &details, &menu);
    return ui;
}

void GameOverUI::Start() {
    // A session given through BindSession is kept; the scene is searched only without one.
    if (!session_)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
    if (auto* w = window_.get())
        w->SetActive(false);
    engine::OnClick(menu_.get(), [this] { ReturnToMenu(); });
}

void GameOverUI::Update() {
    AdvancePresentation(engine::Time::unscaledDeltaTime());
}

// Time adds up only while the player is dead, and shown_ makes the reveal happen once. With steps
// of 0.5 seconds the sixth call reaches 3.0 and opens the card.
void GameOverUI::AdvancePresentation(float seconds) {
    LifeGameSession* session = session_.get();
    if (session == nullptr || shown_ || !session->State().vitals.IsDead())
        return;
    elapsed_ += seconds;
    if (elapsed_ < RevealDelay)
        return;
    shown_ = true;
    if (auto* d = details_.get())
        d->text = Summary(session->State());
    if (auto* w = window_.get())
        SpeechBubbleSfx::ShowUI(w);
    LifeGameSession::Pause(this);
}

void GameOverUI::ReturnToMenu() {
    LifeGameSession* session = session_.get();
    if (!shown_ || session == nullptr)
        return;
    // Leaving depends on a successful save. After a failure the card stays open and the game
    // paused, with the summary replaced by the retry text, so the same button can try again.
    if (!session->TrySave()) {
        if (auto* d = details_.get())
            d->text = RetryText;
        return;
    }
    // Released before the load, so that this card's pause is not still held when the menu scene
    // comes up.
    LifeGameSession::Resume(this);
    engine::SceneManager::Get().LoadScene(MenuScene);
}

void GameOverUI::OnDestroy() {
    LifeGameSession::Resume(this);
}

std::string GameOverUI::Summary(const RentalGameState& state) {
    return state.nickname + "\n" + engine::FormatDate(state.Now(), "dd/MM/yyyy HH:mm") +
           "\nSebab: " + DeathHistoryStore::Cause(state) +
           "\nSaldo terakhir: " + LifeGameSession::Rupiah(state.money) + "\n\nPilih Bangkitkan " +
           state.nickname + " di menu utama untuk melanjutkan.";
}

}  // namespace kv
