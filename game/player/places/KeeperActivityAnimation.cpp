/*
 * Makes a still sprite move by drawing it as a grid mesh whose points are shifted by sine waves.
 * Start builds the mesh once and forces the sprite off; after that the sprite renderer still
 * supplies the enabled flag, sorting, flips and colour, which Synchronise copies over. LateUpdate
 * advances the clock and the talking blend and marks the grid stale, and the mesh's refresh
 * callback bends it when asked. The bend is split into parts that depend on time, height or width
 * alone, so that Shape has little left to do for each point.
 */
#include "game/player/places/KeeperActivityAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/world/MeshRenderer.h"
#include "engine/world/SpriteRenderer.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"

namespace kv {

namespace {

// An S-curve from 0 to 1 with no slope at either end, so weighted areas fade out without a crease.
// For example 0.25 gives about 0.156 and 0.5 gives 0.5; anything outside the range is held at its
// end.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3.0f - 2.0f * x);
}

float Region(float x, float centre, float radius) {
    return Smooth(1.0f - std::fabs(x - centre) / radius);
}

}  // namespace

const char* KeeperActivityName(KeeperActivity activity) {
    switch (activity) {
        case KeeperActivity::Landlady:
            return "Landlady";
        case KeeperActivity::Cooking:
            return "Cooking";
        case KeeperActivity::Seated:
            return "Seated";
        case KeeperActivity::Repairing:
            return "Repairing";
        case KeeperActivity::Clothing:
            return "Clothing";
        case KeeperActivity::Grocery:
            return "Grocery";
        case KeeperActivity::Eating:
            return "Eating";
    }
    // Reached only by a value that none of the cases names.
    return "Grocery";
}

namespace {

// What of a bend depends on the time alone: worked out once a frame, not once a grid point.
struct Waves {
    float sway = 0.0f;
    float breath = 0.0f;
    float chat = 0.0f;
    float a = 0.0f;
    float e = 0.0f;
    float d = 0.0f;
};

// What depends on the height alone, the same every frame.
struct RowShape {
    float head, body, chest, hips, shoulders, knees, lowLean, highLean;
};

// Here t is the animation clock and s the talking blend from 0 to 1. Each activity fills in the
// waves that its own case in Shape reads; Shape multiplies them by the weights of the place on the
// figure.
Waves WavesAt(KeeperActivity activity, float t, float s) {
    Waves w;
    w.sway = std::sin(2.1f * t);
    w.breath = std::sin(0.85f * t);
    w.chat = std::sin(3.8f * t) * s * 0.008f;
    // Talking quiets the work without stopping it: calm falls from 1 to 0.15 as s reaches 1, while
    // chat grows from nothing. Eating doesn't use it, since TalkTarget keeps its blend at 0.
    const float calm = 1.0f - 0.85f * s;
    switch (activity) {
        case KeeperActivity::Seated:
            w.a = calm * std::sin(2.4f * t);
            w.e = std::sin(1.4f * t);
            break;
        case KeeperActivity::Eating:
            w.a = std::sin(3.8f * t);
            // The phase offsets put the head about 0.13 and the hand's sideways movement about
            // 0.18 time units ahead of the hand's lift, so the parts don't move as one block.
            w.e = std::sin(3.8f * t + 0.5f);
            w.d = std::sin(3.8f * t + 0.7f);
            break;
        case KeeperActivity::Repairing:
            w.a = calm * std::sin(5.2f * t);
            // Half the rate of the hand, so the head and body go through one cycle for every two
            // strokes.
            w.e = calm * std::sin(2.6f * t);
            w.d = calm * std::sin(5.2f * t + 0.6f);
            break;
        default:
            w.a = calm * std::sin((activity == KeeperActivity::Cooking ? 2.5f : 1.6f) * t);
            w.e = std::sin(1.2f * t);
            break;
    }
    return w;
}

// At v = 0 every one of these weights is 0, so that edge of the figure stays put while the rest
// moves. The two leans rise and then stay at 1: lowLean from 0.12 to 0.86, highLean from 0.39 to
// 0.85.
RowShape RowAt(float v) {
    return {Region(v, 0.91f, 0.18f),     Region(v, 0.63f, 0.28f),    Region(v, 0.49f, 0.25f),
            Region(v, 0.44f, 0.20f),     Region(v, 0.66f, 0.24f),    Region(v, 0.30f, 0.15f),
            Smooth((v - 0.12f) / 0.74f), Smooth((v - 0.39f) / 0.46f)};
}

// The weight of the working hand (or hands) across the figure, by activity.
float HandAt(KeeperActivity activity, float u) {
    switch (activity) {
        case KeeperActivity::Seated:
            return Region(u, 0.82f, 0.16f);
        case KeeperActivity::Eating:
            return Region(u, 0.82f, 0.23f);
        case KeeperActivity::Repairing:
            return Region(u, 0.17f, 0.27f);
        default:
            // The two bands end at 0.37 and begin at 0.63, so they don't overlap and the sum never
            // exceeds 1.
            return Region(u, 0.17f, 0.2f) + Region(u, 0.83f, 0.2f);
    }
}

// Gives the shift of one point as a fraction of the figure's width and height, not in world units;
// BendGrid multiplies it by the size. A row weight times the hand weight confines a movement to a
// patch, so the working hand moves without dragging its whole row along.
engine::Vec2 Shape(KeeperActivity activity, const Waves& w, const RowShape& r, float u,
                   float hand) {
    const float bob = w.sway * r.body * 0.006f;
    float x = 0.0f;
    float y = 0.0f;
    switch (activity) {
        case KeeperActivity::Seated:
            y = (w.chat + 0.006f * w.e) * r.head + bob + w.a * r.knees * hand * 0.008f;
            x = w.breath * r.highLean * 0.022f;
            break;
        case KeeperActivity::Eating: {
            const float p = r.shoulders * hand;
            y = bob + w.e * r.head * 0.008f + w.a * p * 0.037f;
            x = w.d * p * 0.015f;
            break;
        }
        case KeeperActivity::Repairing: {
            const float p = r.hips * hand;
            y = bob + (w.chat + 0.009f * w.e) * r.head + w.d * p * 0.023f;
            x = w.e * r.body * 0.008f + w.a * p * 0.04f;
            break;
        }
        default: {
            const float amp = activity == KeeperActivity::Cooking ? 0.015f : 0.01f;
            y = bob + (w.chat + 0.004f * w.e) * r.head + w.a * r.chest * hand * amp;
            x = w.breath * r.lowLean * 0.025f;
            break;
        }
    }
    // The factor is 0 on the middle line and has opposite signs on either side, so the body widens
    // and narrows in place. At the outer edge this is at most 0.009 of the width.
    x += w.sway * r.body * (u - 0.5f) * 0.018f;
    return {x, y};
}

// The grid is the same for every keeper: its rows' shapes are worked out once.
const std::array<RowShape, KeeperActivityAnimation::Rows + 1>& GridRows() {
    // Row weights depend on neither the activity nor the time, so all keepers can share this
    // table.
    static const auto rows = [] {
        std::array<RowShape, KeeperActivityAnimation::Rows + 1> out{};
        for (int row = 0; row <= KeeperActivityAnimation::Rows; ++row)
            out[static_cast<std::size_t>(row)] =
                RowAt(static_cast<float>(row) / KeeperActivityAnimation::Rows);
        return out;
    }();
    return rows;
}

}  // namespace

// The bend of a single point, worked out from the same parts as BendGrid but without its tables,
// so each call pays for all of them.
engine::Vec2 KeeperActivityAnimation::Bend(KeeperActivity activity, float t, float s, float u,
                                           float v) {
    return Shape(activity, WavesAt(activity, t, s), RowAt(v), u, HandAt(activity, u));
}

void KeeperActivityAnimation::BuildGrid(const engine::Sprite& sprite,
                                        std::vector<engine::Vec3>& rest,
                                        std::vector<engine::Vec2>& uvs,
                                        std::vector<std::uint16_t>& indices) {
    const float ppu = sprite.PixelsPerUnit();
    const engine::Rect& r = sprite.TextureRect();
    // The pivot is turned from a fraction into pixels to match the rectangle's size.
    const engine::Vec2 pivot{sprite.Pivot().x * r.width, sprite.Pivot().y * r.height};
    const engine::Rect uv = sprite.UvRect();
    rest.clear();
    uvs.clear();
    indices.clear();
    for (int row = 0; row <= Rows; ++row) {
        for (int c = 0; c <= Columns; ++c) {
            const float u = static_cast<float>(c) / Columns;
            const float v = static_cast<float>(row) / Rows;
            // Positions are measured from the pivot, which therefore lies on the object's origin.
            // A sprite 200 pixels wide with its pivot at 0.5 and 100 pixels per unit runs from -1
            // to 1.
            rest.push_back({(r.width * u - pivot.x) / ppu, (r.height * v - pivot.y) / ppu, 0.0f});
            uvs.push_back({uv.x + uv.width * u, uv.y + uv.height * v});
        }
    }
    for (int row = 0; row < Rows; ++row) {
        for (int c = 0; c < Columns; ++c) {
            // Points are stored row by row with Columns + 1 in each, and BendGrid relies on the
            // same order. The 16-bit index limits the grid to 65536 points.
            const auto i = static_cast<std::uint16_t>(row * (Columns + 1) + c);
            const std::uint16_t up = i + Columns + 1;
            // Two triangles share the diagonal from up to i + 1 and are wound the same way, so
            // both face the same side.
            const std::uint16_t tri[6] = {i,
                                          up,
                                          static_cast<std::uint16_t>(i + 1),
                                          static_cast<std::uint16_t>(i + 1),
                                          up,
                                          static_cast<std::uint16_t>(up + 1)};
            indices.insert(indices.end(), tri, tri + 6);
        }
    }
}

// Builds everything once; later calls only report success. Without a sprite it returns false and
// leaves mesh_ empty, and the frame, enable and disable handlers then do nothing.
bool KeeperActivityAnimation::BuildMesh() {
    if (mesh_)
        return true;
    engine::SpriteRenderer* source = GetComponent<engine::SpriteRenderer>();
    if (source == nullptr || !source->sprite())
        return false;
    source_ = source;
    const engine::Sprite& sprite = *source->sprite();
    std::vector<engine::Vec2> uvs;
    std::vector<std::uint16_t> indices;
    BuildGrid(sprite, rest_, uvs, indices);
    // Gives vertices_ its full size, since BendGrid writes by index and never grows it.
    vertices_ = rest_;
    colors_.assign(rest_.size(), engine::ToColor32(source->color()));
    lastColor_ = source->color();
    size_ = sprite.WorldSize();

    mesh_ = std::make_shared<engine::DynamicMesh>();
    mesh_->SetVertices(vertices_);
    mesh_->SetUVs(uvs);
    mesh_->SetColors(colors_);
    mesh_->SetIndices(indices);
    mesh_->RecalculateBounds();
    // Fixed bounds with room for the bent figure: no recomputation while it moves.
    engine::Bounds bounds = mesh_->bounds();
    const float grow = 0.15f * size_.y;
    bounds.extents = bounds.extents + engine::Vec3{grow, grow, 0.0f};
    mesh_->SetBounds(bounds);
    // The callback holds this object's address, so it has to be cleared before the object goes.
    // The bent_ flag limits the work to one bend for each LateUpdate, however often the mesh asks.
    mesh_->SetRefresh([this] {
        if (!bent_)
            BendGrid();
    });

    engine::GameObject& child = engine::GameObject::Create(VisualName);
    child.transform().SetParent(&transform(), false);
    auto& renderer = child.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh_);
    renderer.SetSharedMaterial(source->sharedMaterial());
    engine::MaterialPropertyBlock block = source->propertyBlock();
    block.SetMainTexture(sprite.GetTexture());
    // White, because the sprite's tint is already in the vertex colours and would otherwise count
    // twice.
    block.SetColor(engine::Color::White());
    renderer.SetPropertyBlock(block);
    renderer_ = &renderer;
    visual_ = &child;

    // Remembered before it is overwritten, so that OnDisable can give the sprite back as it was.
    previousForceOff_ = source->forcedOff();
    source->SetForcedOff(true);
    // A start that differs by activity, so that different kinds of keeper don't sway in step.
    elapsed_ = static_cast<float>(activity_) * PhasePerActivity;
    return true;
}

void KeeperActivityAnimation::Start() {
    location_ = GetComponentInParent<LocationPoint2D>();
    if (const engine::Scene* scene = gameObject().scene()) {
        conversation_ = LocationInteraction2D::FindInScene(scene);
        player_ = scene->FindFirstObjectOfType<PlayerLocomotion2D>();
    }
    // Copied at once, so the mesh has the sprite's sorting and flips before the first LateUpdate.
    if (BuildMesh())
        Synchronise();
}

float KeeperActivityAnimation::TalkTarget() const {
    if (activity_ == KeeperActivity::Eating)
        return 0.0f;
    const LocationInteraction2D* dispatcher = conversation_.get();
    const LocationPoint2D* point = location_.get();
    // Talking means that the window now opened belongs to this keeper's own place; without a
    // dispatcher or a place the target stays 0.
    return dispatcher && point && dispatcher->Opened() == point ? 1.0f : 0.0f;
}

void KeeperActivityAnimation::LateUpdate() {
    if (!mesh_)
        return;
    const float dt = engine::Time::deltaTime();
    const PlayerLocomotion2D* player = player_.get();
    // The movement freezes while the player is dead, but runs on if the scene has no player.
    if (player == nullptr || !player->IsDead())
        elapsed_ += dt;
    const float target = TalkTarget();
    const float step = TalkRate * dt;
    // Moves towards the target by at most one step and stops exactly on it: from 0.95 with a step
    // of 0.1 it ends at 1, not 1.05.
    talking_ =
        talking_ < target ? std::min(target, talking_ + step) : std::max(target, talking_ - step);
    Synchronise();
    // Only marks the grid stale; the bending waits until the mesh calls for a refresh.
    bent_ = false;
}

void KeeperActivityAnimation::Synchronise() {
    engine::SpriteRenderer* source = source_.get();
    engine::MeshRenderer* renderer = renderer_.get();
    if (source == nullptr || renderer == nullptr)
        return;
    // The enabled flag is separate from the forced-off state, so it still tells whether the figure
    // is meant to be seen.
    renderer->SetEnabled(source->enabled());
    renderer->SetSortingLayer(source->sortingLayer());
    renderer->SetSortingOrder(source->sortingOrder());
    // A flip becomes a negative scale, which mirrors the mesh about the pivot because its points
    // are measured from there.
    renderer->transform().SetLocalScale(
        {source->flipX() ? -1.0f : 1.0f, source->flipY() ? -1.0f : 1.0f, 1.0f});
    const engine::Color c = source->color();
    const float dr = c.r - lastColor_.r, dg = c.g - lastColor_.g;
    const float db = c.b - lastColor_.b, da = c.a - lastColor_.a;
    // Colours are sent again only after a real change; the limit on the squared distance equals
    // 0.00001 in a single channel.
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) {
        lastColor_ = c;
        colors_.assign(colors_.size(), engine::ToColor32(c));
        mesh_->SetColors(colors_);
    }
}

void KeeperActivityAnimation::BendGrid() {
    const Waves waves = WavesAt(activity_, elapsed_, talking_);
    const auto& rows = GridRows();
    std::array<float, Columns + 1> hands{};
    // Worked out once per column here, as every row uses the same hand weights.
    for (int c = 0; c <= Columns; ++c)
        hands[static_cast<std::size_t>(c)] = HandAt(activity_, static_cast<float>(c) / Columns);
    bent_ = true;
    for (int row = 0; row <= Rows; ++row) {
        const RowShape& shape = rows[static_cast<std::size_t>(row)];
        for (int c = 0; c <= Columns; ++c) {
            const std::size_t i = static_cast<std::size_t>(row * (Columns + 1) + c);
            const engine::Vec2 off = Shape(activity_, waves, shape, static_cast<float>(c) / Columns,
                                           hands[static_cast<std::size_t>(c)]);
            // Always starts from the rest position, so shifts don't add up from frame to frame. A
            // shift of 0.01 on a figure 2 units high moves the point by 0.02.
            vertices_[i] = rest_[i] + engine::Vec3{off.x * size_.x, off.y * size_.y, 0.0f};
        }
    }
    mesh_->SetVertices(vertices_);
}

void KeeperActivityAnimation::OnEnable() {
    // No mesh exists before Start, and BuildMesh then makes this switch itself; the code below
    // serves a later enabling.
    if (!mesh_)
        return;
    if (engine::SpriteRenderer* source = source_.get())
        source->SetForcedOff(true);
    // Brought up to date before the child is shown, as the sprite may have changed while this was
    // disabled.
    Synchronise();
    if (engine::GameObject* visual = visual_.get())
        visual->SetActive(true);
}

void KeeperActivityAnimation::OnDisable() {
    if (!mesh_)
        return;
    if (engine::SpriteRenderer* source = source_.get())
        source->SetForcedOff(previousForceOff_);
    if (engine::GameObject* visual = visual_.get())
        visual->SetActive(false);
}

KeeperActivityAnimation::~KeeperActivityAnimation() {
    // The mesh is shared and may outlive this object, whose address its callback holds.
    if (mesh_)
        mesh_->SetRefresh(nullptr);
}

void KeeperActivityAnimation::OnDestroy() {
    if (engine::GameObject* visual = visual_.get())
        engine::Destroy(visual);
    if (mesh_)
        mesh_->SetRefresh(nullptr);
    // With the mesh gone, later calls of the frame, enable and disable handlers return at once,
    // and the destructor has nothing left to clear.
    mesh_.reset();
}

}  // namespace kv
