/*
 * Builds an app's contents once inside a modal window frame, then routes opening, closing and
 * queries through a reference to that frame. Install must come first: until then Open and Close do
 * nothing and Window gives null. Open brings the app up to date with the scene's session right
 * after showing the frame, and the frame reports its closing through onClosed, which OnDestroy
 * clears.
 */
#include "game/phone/apps/AppScreen.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/menus/WindowFrame.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

void AppScreen::Install(std::string name, UiParent parent, const engine::SpritePtr& corners,
                        engine::Vec2 size) {
    // A second Install keeps the first frame, so Build runs once.
    if (frame_.get() != nullptr)
        return;
    WindowFrame& frame = WindowFrame::Modal(std::move(name), parent, size, corners);
    frame.onClosed = [this] { Closed(); };
    frame_ = &frame;
    Build(frame.Card(), corners);
}

void AppScreen::Open() {
    WindowFrame* frame = frame_.get();
    if (frame == nullptr || frame->IsOpen())
        return;
    frame->Open();
    Show(Session());
}

void AppScreen::Close() {
    if (WindowFrame* frame = frame_.get())
        frame->Close();
}

bool AppScreen::IsOpen() const {
    const WindowFrame* frame = frame_.get();
    return frame != nullptr && frame->IsOpen();
}

engine::GameObject* AppScreen::Window() const {
    const WindowFrame* frame = frame_.get();
    return frame != nullptr ? &frame->gameObject() : nullptr;
}

void AppScreen::OnDestroy() {
    // The frame outlives this component when they sit on different objects: it must not call
    // back into an app that is gone.
    if (WindowFrame* frame = frame_.get())
        frame->onClosed = nullptr;
}

LifeGameSession* AppScreen::Session() const {
    return LifeGameSession::FindInScene(gameObject().scene());
}

}  // namespace kv
