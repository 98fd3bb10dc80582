#pragma once
// HighwayCrashEffect: the full-screen flash when a vehicle hits the player (0.65 s): a red tint
// and a yellow twelve-pointed star that grows a little as both fade.

#include "engine/core/Component.h"

namespace engine {
class MeshGraphic;
class MeshBuilder;
struct Rect;
}  // namespace engine

namespace kv {

class HighwayCrashEffect : public engine::Component {
public:
    static constexpr float Duration = 0.65f;

    void Trigger();
    bool IsShowing() const { return remaining_ > 0.0f; }
    float Remaining() const { return remaining_; }

    // The flash `remaining` seconds before its end, into `mesh` over `rect`.
    static void Draw(engine::MeshBuilder& mesh, const engine::Rect& rect, float remaining);

    void Awake() override;
    void Update() override;

private:
    engine::MeshGraphic* graphic_ = nullptr;
    float remaining_ = 0.0f;
};

}  // namespace kv
