/*
 * Draws flies round a player whose last bath is long past. Each LateUpdate checks that the player
 * can be seen, turns the time since the bath into a count, finds the head and writes one small
 * quad per fly. The texture, child object and mesh are made when the first fly is due and then
 * kept; hiding only disables the renderer. A fly has no state of its own: its place follows from
 * its index and the clock.
 */
#include "game/player/effects/PlayerFlySwarm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DynamicTexture.h"
#include "engine/render/PixelImage.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "game/core/session/LifeGameSession.h"
#include "game/player/locomotion/PlayerHumanoidLook.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"

namespace kv {
namespace {

constexpr float kGoldenAngle = 2.399963f;
// The player's late passes: the flies after smoking and the poses, before the label.
constexpr int kFlyOrder = 300;
constexpr engine::Color32 kBody{29, 23, 24, 255};
constexpr engine::Color32 kWing{232, 244, 239, 215};

}  // namespace

// One fly comes at FirstFlyHour and one more with each full hour after it, so 2.5 hours past that
// mark give 2 + 1 = 3 before the cap. Positive infinity gives the maximum; NaN fails the
// comparison and gives 0. The clamp comes before the cast, since converting a double too large for
// int is undefined.
int PlayerFlySwarm::CountAt(double secondsSinceBath) {
    if (!std::isfinite(secondsSinceBath))
        return secondsSinceBath > 0 ? MaxVisibleFlies : 0;
    const double hours = std::floor(secondsSinceBath / SecondsPerHour);
    const double count = hours - FirstFlyHour + 1;
    return static_cast<int>(std::clamp(count, 0.0, static_cast<double>(MaxVisibleFlies)));
}

// Build leaves '.' unpainted, draws '#' as body and anything else as wing. It reads TextureWidth
// characters of each row, so no row may be shorter.
const std::array<const char*, PlayerFlySwarm::TextureHeight>& PlayerFlySwarm::Pattern() {
    static const std::array<const char*, TextureHeight> kRows = {
        ".....#.....", ".www.#.www.", "wwww###wwww", ".ww#####ww.",
        "...#####...", "....###....", ".....#.....",
    };
    return kRows;
}

PlayerFlySwarm::PlayerFlySwarm() {
    SetExecutionOrder(kFlyOrder);
}

PlayerFlySwarm::~PlayerFlySwarm() = default;

void PlayerFlySwarm::Start() {
    session_ = LifeGameSession::FindInScene(gameObject().scene());
    player_ = GetComponent<PlayerLocomotion2D>();
    body_ = GetComponent<engine::SpriteRenderer>();
    // Takes the first component that is, or derives from, PlayerHumanoidLook. Finding none is
    // fine, as Around then goes by the sprite.
    for (std::size_t i = 0; i < gameObject().componentCount() && look_ == nullptr; ++i)
        look_ = dynamic_cast<PlayerHumanoidLook*>(gameObject().GetComponentAt(i));
}

bool PlayerFlySwarm::Drawable() const {
    if (session_ == nullptr || body_ == nullptr || !body_->isActiveAndEnabled() ||
        body_->forcedOff() || body_->color().a <= 0.0f)
        return false;
    return player_ == nullptr || !player_->IsDead();
}

void PlayerFlySwarm::Hide() {
    visibleCount_ = 0;
    if (renderer_ != nullptr)
        renderer_->SetEnabled(false);
}

void PlayerFlySwarm::OnDisable() {
    Hide();
}

void PlayerFlySwarm::OnDestroy() {
    if (renderer_ != nullptr)
        engine::Destroy(&renderer_->gameObject());
    renderer_ = nullptr;
    mesh_.reset();
    texture_.reset();
}

void PlayerFlySwarm::Build() {
    texture_ = std::make_unique<engine::DynamicTexture>(TextureWidth, TextureHeight,
                                                        engine::FilterMode::Point, "Lalat");
    engine::PixelImage picture(TextureWidth, TextureHeight);
    for (int row = 0; row < TextureHeight; ++row) {
        for (int x = 0; x < TextureWidth; ++x) {
            const char c = Pattern()[static_cast<std::size_t>(row)][x];
            // The first row is the top one; the picture counts rows from the bottom.
            if (c != '.')
                picture.Set(x, TextureHeight - 1 - row, c == '#' ? kBody : kWing);
        }
    }
    if (texture_->valid())
        texture_->Upload(picture);

    engine::GameObject& go = engine::GameObject::Create(SwarmObject, &gameObject());
    renderer_ = &go.AddComponent<engine::MeshRenderer>();
    mesh_ = std::make_shared<engine::DynamicMesh>();
    std::array<engine::Vec2, MaxVisibleFlies * 4> uvs{};
    std::array<engine::Color32, MaxVisibleFlies * 4> colours{};
    // Each fly has 4 vertices and 6 indices: fly 1 owns vertices 4 to 7 and the triangles 4-5-6
    // and 4-6-7. The corners run bottom left, top left, top right, bottom right, and Place must
    // write positions in that same order.
    for (int q = 0; q < MaxVisibleFlies; ++q) {
        const auto v = static_cast<std::size_t>(4 * q);
        uvs[v] = {0, 0};
        uvs[v + 1] = {0, 1};
        uvs[v + 2] = {1, 1};
        uvs[v + 3] = {1, 0};
        for (std::size_t k = 0; k < 4; ++k)
            colours[v + k] = {255, 255, 255, 255};
        const auto i = static_cast<std::size_t>(6 * q);
        const auto base = static_cast<std::uint16_t>(4 * q);
        indices_[i] = base;
        indices_[i + 1] = static_cast<std::uint16_t>(base + 1);
        indices_[i + 2] = static_cast<std::uint16_t>(base + 2);
        indices_[i + 3] = base;
        indices_[i + 4] = static_cast<std::uint16_t>(base + 2);
        indices_[i + 5] = static_cast<std::uint16_t>(base + 3);
    }
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(uvs);
    mesh_->SetColors(colours);
    // The whole list once, so that later counts fit in the capacity it leaves.
    mesh_->SetIndices(indices_);
    // renderedCount_ has to match this empty list: the difference makes the first Place send its
    // indices.
    mesh_->SetIndexCount(0);
    renderedCount_ = 0;
    renderer_->SetMesh(mesh_);
    if (texture_->valid()) {
        engine::MaterialPropertyBlock block;
        block.SetMainTexture(texture_->texture());
        renderer_->SetPropertyBlock(std::move(block));
    }
}

void PlayerFlySwarm::LateUpdate() {
    if (!Drawable()) {
        Hide();
        return;
    }
    const int count = CountAt(session_->State().SecondsSinceBath());
    visibleCount_ = count;
    if (count == 0) {
        Hide();
        return;
    }
    if (renderer_ == nullptr)
        Build();
    engine::Vec3 centre;
    float size = 1.5f;
    int order = 0;
    Around(centre, size, order);
    Place(count, engine::Time::time(), centre, size);
    renderer_->SetSortingLayer(body_->sortingLayer());
    renderer_->SetSortingOrder(order + 16);
    renderer_->SetEnabled(true);
}

void PlayerFlySwarm::Around(engine::Vec3& centre, float& size, int& order) const {
    // Around the drawn head of the 3D look, wherever its pose puts it (lying, riding)...
    engine::Vec3 head;
    // The head is turned into the player's local space because the mesh hangs on a child of the
    // player.
    if (look_ != nullptr && look_->Available() && look_->TryGetRenderedHead(head, order)) {
        centre = transform().InverseTransformPoint(head);
        size = 1.5f;
        return;
    }
    // ...else 78% up the sprite's frame, sized by its height.
    order = body_->sortingOrder();
    size = 1.5f;
    centre = {0, 1.2f, 0};
    engine::Bounds local;
    if (body_->sprite() && body_->LocalBounds(local)) {
        // A frame 2 high with its bottom at 0 puts the centre at 1.56.
        size = local.size().y;
        centre = {0, local.min().y + 0.78f * size, 0};
    }
}

void PlayerFlySwarm::Place(int count, float time, engine::Vec3 centre, float size) {
    const float t = time;
    for (int i = 0; i < count; ++i) {
        const float fi = static_cast<float>(i);
        const float a = kGoldenAngle * fi;
        const float r = 0.27f + 0.06f * std::sin(4 * t + a);
        // Turning speed grows with the index (2.6 radians a second for fly 0, 2.79 for fly 1), so
        // the flies do not circle as one block.
        const float x = centre.x + size * r * std::cos(a + t * (2.6f + 0.19f * fi));
        // In units of size, the height swings between 0.555 below the centre and 0.095 above it,
        // so the swarm hangs mostly below.
        const float y = centre.y + size * (0.27f * std::sin(a + t * (1.8f + 0.07f * fi)) - 0.23f +
                                           0.055f * std::sin(11 * t + a));
        // Only the width beats, between 52% and 100% of its full value, like flapping wings.
        const float w = size * 0.033f * (0.76f + 0.24f * std::sin(39 * t + a));
        const float h = size * 0.021f;
        const auto v = static_cast<std::size_t>(4 * i);
        vertices_[v] = {x - w, y - h, centre.z};
        vertices_[v + 1] = {x - w, y + h, centre.z};
        vertices_[v + 2] = {x + w, y + h, centre.z};
        vertices_[v + 3] = {x + w, y - h, centre.z};
    }
    mesh_->SetVertices(vertices_);
    // The indices depend on the count alone: 3 flies use the first 18. Vertices past those keep
    // old positions but are not drawn.
    if (count != renderedCount_) {
        mesh_->SetIndices(
            std::span<const std::uint16_t>(indices_.data(), static_cast<std::size_t>(count) * 6));
        renderedCount_ = count;
    }
    // These factors are set by hand, so look at them again when changing the orbit; a fly's edge
    // gets at most 0.363 of size sideways and 0.576 down.
    mesh_->SetBounds(engine::Bounds{centre, {0.5f * size, 0.65f * size, 0.05f}});
}

}  // namespace kv
