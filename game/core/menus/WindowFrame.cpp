/*
 * Ties a window's clock pause and session registration to whether its object is active. Open and
 * Close switch the object on and off, and the enable and disable callbacks take and return both
 * through Hold and Release.
 */
#include "game/core/menus/WindowFrame.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/EscapeCloses.h"

namespace kv {

WindowFrame& WindowFrame::Modal(std::string name, UiParent parent, engine::Vec2 size,
                                const engine::SpritePtr& corners) {
    engine::RectTransform& window =
        MenuWindowKit::ModalWindow(std::move(name), parent, size, corners);
    engine::GameObject& object = window.gameObject();
    object.SetActive(false);
    auto& frame = object.AddComponent<WindowFrame>();
    frame.card_ = object.FindChild("Card")->GetComponent<engine::RectTransform>();
    WindowFrame* self = &frame;
    EscapeCloses::Attach(object, [self] { self->Close(); });
    return frame;
}

void WindowFrame::Open() {
    gameObject().SetActive(true);
}

void WindowFrame::Close() {
    // A repeated Close stops here, so onClosed runs once per closing.
    if (!IsOpen())
        return;
    // Hidden before the callback, so onClosed already finds IsOpen false.
    gameObject().SetActive(false);
    if (onClosed)
        onClosed();
}

bool WindowFrame::IsOpen() const {
    return gameObject().activeInHierarchy();
}

void WindowFrame::OnEnable() {
    Hold();
}

void WindowFrame::OnDisable() {
    Release();
}

void WindowFrame::Hold() {
    if (holding_)
        return;
    holding_ = true;
    // Read only on taking hold: changing pausesClock while open waits for the next opening.
    if (pausesClock)
        LifeGameSession::Pause(this);
    LifeGameSession* session = LifeGameSession::FindInScene(gameObject().scene());
    session_ = session;
    if (session != nullptr)
        session->AddModalWindow(this);
}

void WindowFrame::Release() {
    // OnDisable and OnDestroy both land here; the second finds the flag cleared.
    if (!holding_)
        return;
    holding_ = false;
    LifeGameSession::Resume(this);
    // Unregisters from the session Hold found, if it still exists.
    if (LifeGameSession* session = session_.get())
        session->RemoveModalWindow(this);
    session_ = nullptr;
}

}  // namespace kv
