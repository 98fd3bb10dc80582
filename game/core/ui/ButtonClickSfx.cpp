#include "game/core/ui/ButtonClickSfx.h"

#include "engine/core/GameObject.h"
#include "game/core/sound/GameplaySfx.h"

namespace kv {

void ButtonClickSfx::Awake() {
    engine::Button* b = GetComponent<engine::Button>();
    button_ = b;
    if (b == nullptr)
        return;
    token_ = b->onClick.AddListener([this] {
        engine::Button* own = button_.get();
        if (own != nullptr && own->IsInteractable()) {
            GameplaySfx::Play(ClipName, 1.0f, Cooldown, true, false);
        }
    });
}

void ButtonClickSfx::OnDestroy() {
    if (engine::Button* b = button_.get())
        b->onClick.RemoveListener(token_);
    token_ = 0;
}

}  // namespace kv
