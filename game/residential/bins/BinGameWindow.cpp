/*
 * Drives an opening from Show to Close, reaching the derived game's round through virtual calls.
 * While open, Update fits the card, turns Space into Play and feeds frame time to Advance, which
 * steps the round, resolves it on completion and redraws. The round must be dealt before Show,
 * because Show ends in Refresh.
 */
#include "game/residential/bins/BinGameWindow.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/EscapeCloses.h"

namespace kv {

engine::RectTransform& BinGameWindow::Screen(const char* name, int drawOrder) {
    return MenuWindowKit::Screen(name, drawOrder);
}

engine::RectTransform& BinGameWindow::BuildCard(const char* windowName,
                                                const engine::SpritePtr& corners) {
    engine::RectTransform& modal =
        MenuWindowKit::ModalWindow(windowName, *safe, {DesignWidth, DesignHeight}, corners);
    window = &modal.gameObject();
    panel = modal.gameObject().FindChild("Card")->GetComponent<engine::RectTransform>();
    EscapeCloses::Attach(*window, [this] { Close(); });
    return *panel;
}

double BinGameWindow::FrameLimit() const {
    return std::numeric_limits<double>::infinity();
}

void BinGameWindow::Show() {
    closed_ = false;
    resolved_ = false;
    paused_ = false;
    window->SetActive(true);
    engine::RectTransform::Of(*window).SetAsLastSibling();
    clock_.Hold();
    Fit();
    Refresh();
}

void BinGameWindow::Abort() {
    // Dropping the result function first leaves the Resolve inside Close with nothing to call.
    ForgetResult();
    Close();
}

void BinGameWindow::Close() {
    if (closed_)
        return;
    // An unfinished round is cancelled before it is resolved, so the result function receives a
    // completed one.
    if (HasRound() && !RoundComplete())
        CancelRound();
    if (!resolved_)
        Resolve();
    closed_ = true;
    clock_.Release();
    if (window)
        window->SetActive(false);
}

void BinGameWindow::Play() {
    if (closed_ || paused_ || !HasRound())
        return;
    if (RoundComplete()) {
        Close();
        return;
    }
    if (StartMove())
        Refresh();
}

void BinGameWindow::Advance(double seconds) {
    if (closed_ || paused_ || !HasRound())
        return;
    Step(seconds);
    if (RoundComplete() && !resolved_)
        Resolve();
    Refresh();
}

void BinGameWindow::Resolve() {
    // Set before the callback, so a result function that closes the window does not resolve a
    // second time.
    resolved_ = true;
    std::string text = RoundResult();
    if (text.empty())
        text = "Bak sampah kosong.";
    if (status && status->text != text)
        status->text = text;
}

void BinGameWindow::Update() {
    if (closed_)
        return;
    Fit();
    if (paused_)
        return;
    if (engine::Input::Main().GetKeyDown(engine::Key::Space))
        Play();
    // Space may just have closed the window. Unscaled time keeps the round moving while the game
    // clock is held.
    if (!closed_)
        Advance(std::min<double>(engine::Time::unscaledDeltaTime(), FrameLimit()));
}

void BinGameWindow::OnDisable() {
    clock_.Release();
}

void BinGameWindow::Fit() {
    if (!panel || !safe)
        return;
    const engine::Rect area = safe->rect();
    // Leaves 15 units free on each side and does not enlarge: a 540 by 850 area gives min(0.5, 1,
    // 1) = 0.5. An area 30 units wide or less gives no positive scale, and the old one stays.
    const float scale =
        std::min({(area.width - 30.0f) / DesignWidth, (area.height - 30.0f) / DesignHeight, 1.0f});
    if (scale > 0 && panel->localScale().x != scale)
        panel->SetLocalScale({scale, scale, 1});
}

void BinGameWindow::SetPaused(bool paused) {
    paused_ = paused;
    if (!closed_)
        Refresh();
}

}  // namespace kv
