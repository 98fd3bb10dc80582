#pragma once
// Escape (the phone's back button) closes the topmost open window, whichever screen it is on,
// the way its own close or cancel button would. A window says how it closes by carrying this
// component; of the windows open when the key comes, the one drawn on top (the highest canvas,
// then the one opened last) closes, and only that one.

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace kv {

class EscapeCloses final : public engine::Component {
public:
    // Gives `window` (the object shown while the window is open) its way of closing; a second
    // call replaces the first.
    static EscapeCloses& Attach(engine::GameObject& window, std::function<void()> close);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The sorting order of the canvas the window is drawn with.
    int DrawOrder() const;

private:
    std::function<void()> close_;
    std::uint64_t openedAt_ = 0;
};

}  // namespace kv
