/*
 * Enabled components sit in one shared list. When Escape goes down, the first of them to update in
 * that frame chooses for all: the highest draw order wins, and among equals the latest opening.
 * The frame number it records makes the remaining updates of that frame return early, so one press
 * cannot close a second window.
 */
#include "game/core/ui/EscapeCloses.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace kv {
namespace {

std::vector<EscapeCloses*>& Open() {
    static std::vector<EscapeCloses*> open;
    return open;
}

std::uint64_t gOpenings = 0;
std::int64_t gHandledFrame = -1;

}  // namespace

EscapeCloses& EscapeCloses::Attach(engine::GameObject& window, std::function<void()> close) {
    EscapeCloses* c = window.GetComponent<EscapeCloses>();
    if (c == nullptr)
        c = &window.AddComponent<EscapeCloses>();
    c->close_ = std::move(close);
    return *c;
}

void EscapeCloses::OnEnable() {
    // The counter runs across all windows, so a window that is hidden and shown again ranks as the
    // newest among equals.
    openedAt_ = ++gOpenings;
    Open().push_back(this);
}

void EscapeCloses::OnDisable() {
    auto& open = Open();
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

int EscapeCloses::DrawOrder() const {
    for (const engine::GameObject* o = &gameObject(); o != nullptr; o = o->parent()) {
        if (const auto* canvas = o->GetComponent<engine::Canvas>();
            canvas != nullptr && canvas->DrawsSeparately())
            return canvas->sortingOrder;
    }
    return 0;
}

void EscapeCloses::Update() {
    if (!engine::Input::Main().GetKeyDown(engine::Key::Escape))
        return;
    const std::int64_t frame = engine::Time::frameCount();
    if (gHandledFrame == frame)
        return;  // one window per press
    gHandledFrame = frame;
    EscapeCloses* top = nullptr;
    for (EscapeCloses* c : Open()) {
        // A window without a close action is passed over, so the press goes to the next one below
        // it.
        if (!c->gameObject().activeInHierarchy() || !c->close_)
            continue;
        if (top == nullptr || c->DrawOrder() > top->DrawOrder() ||
            (c->DrawOrder() == top->DrawOrder() && c->openedAt_ > top->openedAt_))
            top = c;
    }
    if (top != nullptr) {
        const std::function<void()> close = top->close_;  // closing may disable the component
        close();
    }
}

}  // namespace kv
