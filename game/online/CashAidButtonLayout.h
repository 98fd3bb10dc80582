#pragma once
// Where the floating cash-aid button sits, in the safe area's own units (origin anywhere, y up):
// under the anchor the scene offers, or near the top right without one, and never closer than
// Margin to the safe area's edges.

#include <optional>

#include "engine/base/Math.h"

namespace kv {

class CashAidButtonLayout {
public:
    static constexpr engine::Vec2 MenuSize{200.0f, 150.0f};
    static constexpr engine::Vec2 SceneSize{156.0f, 122.0f};
    static constexpr float Gap = 16.0f;
    static constexpr float TopDrop = 100.0f;
    static constexpr float Margin = 8.0f;

    enum class Anchor { None, Title, Other };

    struct Inputs {
        bool mainMenu = false;
        // The safe area's edges.
        float left = 0, right = 0, bottom = 0, top = 0;
        Anchor anchor = Anchor::None;
        engine::Vec2 anchorBottomLeft;
        engine::Vec2 anchorBottomRight;
        // The bottom of the map button, when it counts (under the settings button).
        std::optional<float> mapBottom;
    };

    static engine::Vec2 Size(bool mainMenu) { return mainMenu ? MenuSize : SceneSize; }
    // The button's centre.
    static engine::Vec2 Place(const Inputs& in);
};

}  // namespace kv
