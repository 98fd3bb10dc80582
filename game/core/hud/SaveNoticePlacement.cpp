#include "game/core/hud/SaveNoticePlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

void SaveNoticePlacement::LateUpdate() {
    const LifeGameSession* life = session.get();
    // The profile overlay and the settings stop the clock rather than count as a modal window.
    const bool windowOpen =
        (life != nullptr && life->ModalOpen()) || engine::Time::timeScale() <= 0.0f;
    const int wanted = windowOpen ? 1 : 0;
    if (wanted == placed_)
        return;
    placed_ = wanted;
    Place(wanted == 1 ? overWindow : street);
}

void SaveNoticePlacement::Place(const Spot& spot) {
    auto* rect = gameObject().GetComponent<engine::RectTransform>();
    if (rect == nullptr)
        return;
    rect->SetAnchors(spot.anchor, spot.anchor);
    rect->SetPivot(spot.anchor);
    rect->SetAnchoredPosition(spot.position);
    rect->SetSizeDelta(spot.size);
}

}  // namespace kv
