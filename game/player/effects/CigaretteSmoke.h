#pragma once
// CigaretteSmoke: a fixed pool of smoke puffs for one smoker. Each puff rises, drifts forward,
// wobbles, grows and fades over its 2.6 seconds; a new puff takes the next slot of the ring, so
// with every puff alive the oldest starts again. The pool is made once: smoking allocates
// nothing per puff.

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class CigaretteSmoke {
public:
    static constexpr float LifeSeconds = 2.6f;
    static constexpr float Rise = 1.05f;
    static constexpr float Drift = 0.32f;
    static constexpr float Wobble = 0.07f;

    struct Puff {
        engine::SpriteRenderer* renderer = nullptr;
        engine::Vec3 origin;
        float age = 0.0f;
        float scale = 1.0f;
        float facing = 1.0f;
    };

    // The root object `name` (not under the actor) with `capacity` disabled puffs named
    // "Smoke Puff 0".. that draw `sprite` with the actor's material.
    CigaretteSmoke(engine::SpriteRenderer* actor, engine::SpritePtr sprite, const std::string& name,
                   int capacity);
    CigaretteSmoke(const CigaretteSmoke&) = delete;
    CigaretteSmoke& operator=(const CigaretteSmoke&) = delete;

    void Emit(engine::Vec3 origin, float facing, float scale);
    void Advance(float deltaTime);
    int VisiblePuffs() const;
    void Clear();
    // Destroys the root with every puff; the pool is empty afterwards.
    void Destroy();

    const std::vector<Puff>& Puffs() const { return puffs_; }
    engine::GameObject* Root() const { return root_; }

private:
    engine::SpriteRenderer* actor_ = nullptr;
    engine::GameObject* root_ = nullptr;
    std::vector<Puff> puffs_;
    std::size_t next_ = 0;
};

}  // namespace kv
