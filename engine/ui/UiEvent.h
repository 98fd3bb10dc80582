#pragma once

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

// A control's event (a button's click, a slider's change): handlers are added and removed by
// token, or replaced all at once. A copied control (Instantiate) starts with no handlers.
// Handlers run inside an Engine::HandlerScope: a scene load they ask for waits for the next
// frame, so it never frees the control while its own event is being delivered.
template <class... Args>
class UiEvent : public Event<Args...> {
public:
    using typename Event<Args...>::Handler;

    UiEvent() = default;
    UiEvent(const UiEvent&) : Event<Args...>() {}
    UiEvent& operator=(const UiEvent&) {
        this->Clear();
        return *this;
    }

    void Invoke(Args... args) {
        Engine::HandlerScope scope;
        Event<Args...>::Invoke(args...);
    }

    EventToken AddListener(Handler handler) { return this->Subscribe(std::move(handler)); }
    bool RemoveListener(EventToken token) { return this->Unsubscribe(token); }
    void RemoveAllListeners() { this->Clear(); }
    // Removes every handler and adds this one.
    EventToken SetListener(Handler handler) {
        this->Clear();
        return this->Subscribe(std::move(handler));
    }
};

}  // namespace engine
