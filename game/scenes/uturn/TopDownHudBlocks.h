#pragma once
// TopDownHudBlocks: the HUD's blocks on the U-turn screen as this frame draws them, in screen
// pixels (y up): the first painted image down each branch of the HUD's canvases, a panel the
// player reads or a control he touches. Screen-wide images (a window's backdrop) are left out.

#include <array>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace kv {

class TopDownHudBlocks {
public:
    static constexpr std::array<const char*, 4> Roots{
        "Gameplay HUD/Safe Area", "Sleep UI/Safe Area", "Player Info HUD/Safe Area",
        "CashAidFloatingButton/Safe Area"};

    void Find(const engine::Scene& scene);
    // Refills `out`; `touchedOnly` keeps the controls that take touches.
    void Collect(std::vector<engine::Rect>& out, bool touchedOnly) const;

private:
    std::array<const engine::GameObject*, Roots.size()> roots_{};
};

}  // namespace kv
