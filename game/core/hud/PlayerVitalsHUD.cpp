/*
 * Shows the player's vitals as meters and, after death, runs the screen that leads back to the
 * menu. Initialize finds the meters and hides the death screen; ShowLife then passes the vitals to
 * Refresh, which draws them and notices the change between alive and dead. That change resets the
 * two timers that Update advances through AdvanceDeathPresentation, first for the delay and then
 * for the card's growth. The button works only once the card is full size, and its click saves
 * before the menu loads.
 */
#include "game/core/hud/PlayerVitalsHUD.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/core/life/PlayerVitals.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/SpeechBubbleSfx.h"

namespace kv {

// The index follows the order of Meters, whose maximum is paired with this value; anything outside
// 0..3 reads stamina.
double PlayerVitalsHUD::MeterValue(const PlayerVitals& vitals, int index) {
    switch (index) {
        case 0:
            return vitals.hp;
        case 1:
            return vitals.energy;
        case 2:
            return vitals.hunger;
        case 3:
            return vitals.hydration;
        default:
            return vitals.stamina;
    }
}

std::int32_t PlayerVitalsHUD::ShownNumber(double value) {
    // Narrowing to float first drops tiny double errors: 100.0000000001 becomes 100 and is not
    // rounded up to 101. Rounding up also shows 0.2 HP as 1, so the meter does not read 0 while
    // the player lives.
    return static_cast<std::int32_t>(std::ceil(static_cast<float>(value)));
}

float PlayerVitalsHUD::FillFraction(double value, double maximum) {
    return static_cast<float>(std::clamp(value / maximum, 0.0, 1.0));
}

engine::Text& PlayerVitalsHUD::Label(engine::GameObject& parent, std::string value,
                                     const engine::FontProvider* font, int size,
                                     engine::Vec2 position, engine::Vec2 bounds) {
    // The text also names the object, so it is used here before it is moved into the label below.
    engine::RectTransform& rect = engine::RectTransform::Create(value, &parent);
    rect.SetSizeDelta(bounds);
    rect.SetAnchoredPosition(position);
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.text = std::move(value);
    text.font = font;
    text.fontSize = size;
    text.color = LabelInk;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    return text;
}

// ---- set-up

void PlayerVitalsHUD::ShowLife(const RentalGameState& state) {
    Refresh(state.vitals);
}

void PlayerVitalsHUD::Initialize(LifeGameSession& session) {
    session_ = &session;
    const engine::Scene* scene = gameObject().scene();
    sharedGameOver_ = false;
    if (scene) {
        for (IGameOverCard* card : scene->FindObjectsOfType<IGameOverCard>()) {
            // The card interface has no enabled state of its own, so the object is cast to its
            // component; a disabled card leaves the death to this HUD.
            const auto* component = dynamic_cast<const engine::Component*>(card);
            if (component && component->enabled())
                sharedGameOver_ = true;
        }
    }
    if (engine::GameObject* status = scene ? scene->Find(StatusPath) : nullptr) {
        FindMeters(*status, session.State().nickname);
    }

    // The meters are bound before this check, but without a death screen the component reports the
    // error and switches itself off, so Update no longer runs.
    engine::GameObject* screen = deathScreen.get();
    if (!screen) {
        engine::Log::Error(NotPrepared, this);
        SetEnabled(false);
        return;
    }
    if (engine::RectTransform* card = deathText.get()) {
        // The message object is found by its name, which is the MessageLabel text itself; only the
        // text it displays is replaced.
        if (engine::GameObject* message = card->gameObject().FindChild(MessageLabel)) {
            if (auto* text = message->GetComponent<engine::Text>())
                text->text = MessageText;
        }
    }
    if (engine::Button* button = deathButton.get()) {
        button->onClick.AddListener([this] { ReturnToMenu(); });
    }
    screen->SetActive(false);
}

void PlayerVitalsHUD::FindMeters(engine::GameObject& status, const std::string& nickname) {
    statusView = status.GetComponent<PlayerStatusView>();
    if (engine::GameObject* name = status.FindChild("Nickname")) {
        if (auto* text = name->GetComponent<engine::Text>())
            text->text = nickname;
    }
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // A status view supplies its own fills. Otherwise the bar is looked up by the meter's
        // name, for example "HP Track/HP Fill".
        if (PlayerStatusView* view = statusView.get()) {
            bars[i] = view->fills[i].get();
        } else {
            const std::string name = Meters[i].name;
            engine::GameObject* fill = status.Find(name + " Track/" + name + " Fill");
            bars[i] = fill ? fill->GetComponent<engine::Image>() : nullptr;
        }
        numbers_[i] = nullptr;
        highlights_[i] = nullptr;
        // No real meter shows -1, so the next DrawBars writes the number even if it equals the one
        // shown before the rebinding.
        shown_[i] = -1;
        engine::Image* bar = bars[i].get();
        if (!bar)
            continue;
        // The number sits beside the fill, under the shared track, while the highlight is a child
        // of the fill.
        if (engine::GameObject* track = bar->gameObject().parent()) {
            if (engine::GameObject* value = track->FindChild("Value")) {
                numbers_[i] = value->GetComponent<engine::Text>();
            }
        }
        if (engine::GameObject* strip = bar->gameObject().FindChild("Highlight")) {
            highlights_[i] = strip->GetComponent<engine::RectTransform>();
        }
    }
}

// ---- the meters

void PlayerVitalsHUD::Refresh(const PlayerVitals& vitals) {
    if (PlayerStatusView* view = statusView.get()) {
        view->Refresh(vitals);
    } else {
        DrawBars(vitals);
    }

    const bool dead = vitals.hp <= 0.0;
    // Everything below runs only when the state flips. Without this return, each refresh of a dead
    // player would restart the delay and the card would not appear.
    if (dead == isDead_)
        return;
    isDead_ = dead;
    deathElapsed_ = 0.0f;
    revealElapsed_ = 0.0f;
    if (dead)
        GameplaySfx::Play("Death", 1.0f, 1.0f);
    // This runs for death and revival alike: a new death starts hidden with a small card and a
    // locked button, and a revival takes away a screen already showing.
    SpeechBubbleSfx::HideUI(deathScreen.get());
    if (engine::Button* button = deathButton.get())
        button->SetInteractable(false);
    if (engine::RectTransform* card = deathText.get()) {
        card->SetLocalScale({CardStartScale, CardStartScale, CardStartScale});
    }
}

void PlayerVitalsHUD::DrawBars(const PlayerVitals& vitals) {
    for (std::size_t i = 0; i < bars.size(); ++i) {
        engine::Image* bar = bars[i].get();
        if (!bar)
            continue;
        const double value = MeterValue(vitals, static_cast<int>(i));
        const float fraction = FillFraction(value, Meters[i].maximum);
        if (bar->fillAmount != fraction)
            bar->fillAmount = fraction;
        const std::int32_t number = ShownNumber(value);
        if (engine::Text* text = numbers_[i].get(); text && number != shown_[i]) {
            shown_[i] = number;
            text->text = std::to_string(number);
        }
        if (engine::RectTransform* strip = highlights_[i].get()) {
            // The left anchor is checked too, because a strip not yet placed may already have the
            // right width, as with a full bar.
            if (strip->anchorMax().x != fraction || strip->anchorMin() != engine::Vec2{0, 1}) {
                // A 3-unit strip along the top of the bar, as wide as the fill. One placement
                // change, so the rectangle is worked out once per frame, not per value.
                engine::RectPlacement p;
                p.anchorMin = {0, 1};
                p.anchorMax = {fraction, 1};
                p.pivot = {0.5f, 1};
                p.SetOffsetMin({0, -3});
                p.SetOffsetMax({0, 0});
                strip->SetPlacement(p);
            }
        }
    }
}

// ---- the death screen

bool PlayerVitalsHUD::DeathPanelVisible() const {
    const engine::GameObject* screen = deathScreen.get();
    return screen && screen->activeInHierarchy();
}

bool PlayerVitalsHUD::DeathButtonReady() const {
    const engine::Button* button = deathButton.get();
    return button && button->IsInteractable() && DeathPanelVisible();
}

void PlayerVitalsHUD::AdvanceDeathPresentation(float seconds) {
    // A NaN or infinite step would spoil the running sum for good, so it is dropped along with
    // zero and negative ones.
    if (sharedGameOver_ || !isDead_ || !std::isfinite(seconds) || seconds <= 0.0f ||
        presentationPaused_) {
        return;
    }
    deathElapsed_ += seconds;
    engine::GameObject* screen = deathScreen.get();
    if (deathElapsed_ < DeathDelay || !screen)
        return;
    // A death animation of the player would hold the card back here; the scene has none yet.
    SpeechBubbleSfx::ShowUI(screen);

    // Only time past the delay counts for the reveal. If a 0.5 second frame takes the total from
    // 2.8 to 3.3, the reveal gets 0.3.
    revealElapsed_ += std::min(seconds, std::max(0.0f, deathElapsed_ - DeathDelay));
    const float t = std::clamp(revealElapsed_ / RevealSeconds, 0.0f, 1.0f);
    const float rest = 1.0f - t;
    // The cubic ease-out grows fast and then settles. At 0.3 of 0.65 seconds, t is about 0.46,
    // eased about 0.84 and the scale about 0.87.
    const float eased = 1.0f - rest * rest * rest;
    const float scale = CardStartScale + (1.0f - CardStartScale) * eased;
    if (engine::RectTransform* card = deathText.get())
        card->SetLocalScale({scale, scale, scale});
    // The button unlocks when the growth ends, about 3.65 seconds of counted time after death.
    if (engine::Button* button = deathButton.get())
        button->SetInteractable(t >= 1.0f);
}

void PlayerVitalsHUD::ReturnToMenu() {
    if (!DeathButtonReady())
        return;
    auto* session = static_cast<LifeGameSession*>(session_.get());
    // A failed save keeps the player on the death screen with the button still active, so the
    // click can be repeated.
    if (!session || !session->TrySave())
        return;
    engine::SceneManager::Get().LoadScene(MenuScene);
}

}  // namespace kv
