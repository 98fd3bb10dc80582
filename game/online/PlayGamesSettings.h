#pragma once
// The Play Games block of a settings panel (connection line, save status, connect button).
// Settings windows call AddTo each time they open; until the cloud service exists there is
// nothing to connect to, so the block adds nothing to the panel.

namespace engine {
class Button;
}

namespace kv {

class PlayGamesSettings {
public:
    // Adds the block beside `close` in its panel, once per panel.
    static void AddTo(engine::Button* close);
};

}  // namespace kv
