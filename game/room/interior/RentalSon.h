#pragma once
// RentalSon: Bu Ratna's grown son, sent into the room to put out a tenant who will not pay. He
// stands where the room places him, faces the player, and walks out through the door at the
// end; he is drawn with the street walkers' 3D look (his 2D figure where the generated models
// are missing).

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/player/looks/PedestrianModelVisual.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class WorldCamera;
}  // namespace engine

namespace kv {

class RentalSon final : public engine::Component, public PedestrianWalkerSource {
public:
    static constexpr const char* DisplayName = "Anak Bu Ratna";
    static constexpr const char* Model = "Pedestrian_Male_A";
    static constexpr const char* Picture = "world/room/RatnaSon";
    // His stride in the room, a walker's walk at 1.12 times.
    static constexpr float WalkSpeed = 1.6f * 1.12f;
    static constexpr float ArrivedWithin = 0.05f;

    // Creates him under `parent` at the world point `at`, facing `playerX`.
    static RentalSon& Spawn(engine::GameObject* parent, engine::Vec2 at, float playerX,
                            engine::WorldCamera* view, const engine::SpriteRenderer* look);

    void FacePlayer(float playerX);
    // A step towards `target` of this frame's walk, never past it; true once he is there.
    bool WalkTo(engine::Vec2 target, float seconds);
    ConversationWalker Walker();

    // ---- the look's view of him
    bool IsFemale() const override { return false; }
    bool IsCrossing() const override { return true; }
    State AnimatorState() const override { return walking_ ? State::Walk : State::Idle; }
    float PerspectiveScale() const override { return scale_; }

    float scale_ = 1.0f;

private:
    bool walking_ = false;
    engine::SpritePtr portrait_;
};

}  // namespace kv
