#pragma once
// KeeperActivityAnimation: brings a keeper's single flat picture to life without frames. The
// sprite's drawing is replaced by a 16 × 24 grid mesh with the same texture, and each frame the
// grid is bent by a few smooth waves chosen by what the keeper does: arms stir a pot, hands
// work at a motorbike, the head nods while he talks, the body sways and breathes.
//
// The waves follow the game's scaled time, so keepers stand still while the clock does, and
// two keepers of one activity move in step (the phase depends on the activity alone). The grid
// is bent only when it is drawn: keepers off screen, and every headless frame, cost nothing.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/world/DynamicMesh.h"

namespace engine {
class MeshRenderer;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace kv {

class LocationInteraction2D;
class LocationPoint2D;
class PlayerLocomotion2D;

enum class KeeperActivity : std::int32_t {
    Landlady = 0,
    Cooking = 1,
    Seated = 2,
    Repairing = 3,
    Clothing = 4,
    Grocery = 5,
    Eating = 6,
};

const char* KeeperActivityName(KeeperActivity activity);

class KeeperActivityAnimation : public engine::Component {
public:
    static constexpr int Columns = 16;
    static constexpr int Rows = 24;
    static constexpr int VertexCount = (Columns + 1) * (Rows + 1);  // 425
    static constexpr int IndexCount = Columns * Rows * 6;           // 2,304
    static constexpr float PhasePerActivity = 0.83f;
    static constexpr float TalkRate = 3.0f;
    static constexpr const char* VisualName = "Animated Keeper";

    // The offset of grid point (u, v) (0..1 across and up) in sprite widths and heights.
    static engine::Vec2 Bend(KeeperActivity activity, float t, float talking, float u, float v);
    // The undeformed grid covering the sprite exactly, its texture coordinates and triangles.
    static void BuildGrid(const engine::Sprite& sprite, std::vector<engine::Vec3>& rest,
                          std::vector<engine::Vec2>& uvs, std::vector<std::uint16_t>& indices);

    void Configure(KeeperActivity value) { activity_ = value; }
    KeeperActivity Activity() const { return activity_; }
    const engine::DynamicMeshPtr& AnimatedMesh() const { return mesh_; }
    engine::MeshRenderer* AnimatedRenderer() const { return renderer_.get(); }
    float Elapsed() const { return elapsed_; }
    float Talking() const { return talking_; }

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The mesh may outlive the component (its renderer shares it): it must not call back here.
    ~KeeperActivityAnimation() override;

private:
    bool BuildMesh();
    void Synchronise();
    void BendGrid();
    float TalkTarget() const;

    KeeperActivity activity_ = KeeperActivity::Grocery;
    engine::Ref<engine::SpriteRenderer> source_;
    engine::Ref<engine::MeshRenderer> renderer_;
    engine::Ref<engine::GameObject> visual_;
    engine::Ref<LocationPoint2D> location_;
    engine::Ref<LocationInteraction2D> conversation_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::DynamicMeshPtr mesh_;
    std::vector<engine::Vec3> rest_;
    std::vector<engine::Vec3> vertices_;
    std::vector<engine::Color32> colors_;
    engine::Color lastColor_{-1, -1, -1, -1};
    engine::Vec2 size_;
    float elapsed_ = 0.0f;
    float talking_ = 0.0f;
    bool bent_ = false;  // the mesh shows the figure as of this frame
    bool previousForceOff_ = false;
};

}  // namespace kv
