#pragma once
// Where the failed-save notice stands: on the open street under the money panel, where no HUD
// control is; while a window is open, at the top edge over it, in the margin the windows leave
// there (the HUD's own controls lie behind the window then and cannot be reached anyway).

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace kv {

class LifeGameSession;

class SaveNoticePlacement final : public engine::Component {
public:
    // A spot anchored at `anchor` of the safe area (the pivot is the same corner).
    struct Spot {
        engine::Vec2 anchor;
        engine::Vec2 position;
        engine::Vec2 size;
    };

    engine::Ref<LifeGameSession> session;
    Spot street;
    Spot overWindow;

    void LateUpdate() override;

private:
    void Place(const Spot& spot);

    int placed_ = -1;  // -1 not yet, 0 the street's spot, 1 over a window
};

}  // namespace kv
