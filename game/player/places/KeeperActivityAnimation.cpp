#include "game/player/places/KeeperActivityAnimation.h"

#include <algorithm>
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
    return "Grocery";
}

engine::Vec2 KeeperActivityAnimation::Bend(KeeperActivity activity, float t, float s, float u,
                                           float v) {
    const float sway = std::sin(2.1f * t);
    const float breath = std::sin(0.85f * t);
    const float chat = std::sin(3.8f * t) * s * 0.008f;
    const float calm = 1.0f - 0.85f * s;

    float a = 0.0f;
    float e = 0.0f;
    float d = 0.0f;
    switch (activity) {
        case KeeperActivity::Seated:
            a = calm * std::sin(2.4f * t);
            e = std::sin(1.4f * t);
            break;
        case KeeperActivity::Eating:
            a = std::sin(3.8f * t);
            e = std::sin(3.8f * t + 0.5f);
            d = std::sin(3.8f * t + 0.7f);
            break;
        case KeeperActivity::Repairing:
            a = calm * std::sin(5.2f * t);
            e = calm * std::sin(2.6f * t);
            d = calm * std::sin(5.2f * t + 0.6f);
            break;
        default:
            a = calm * std::sin((activity == KeeperActivity::Cooking ? 2.5f : 1.6f) * t);
            e = std::sin(1.2f * t);
            break;
    }

    const float head = Region(v, 0.91f, 0.18f);
    const float body = Region(v, 0.63f, 0.28f);
    const float chest = Region(v, 0.49f, 0.25f);
    const float hips = Region(v, 0.44f, 0.20f);
    const float shoulders = Region(v, 0.66f, 0.24f);
    const float knees = Region(v, 0.30f, 0.15f);
    const float lowLean = Smooth((v - 0.12f) / 0.74f);
    const float highLean = Smooth((v - 0.39f) / 0.46f);
    const float bob = sway * body * 0.006f;

    float x = 0.0f;
    float y = 0.0f;
    switch (activity) {
        case KeeperActivity::Seated:
            y = (chat + 0.006f * e) * head + bob + a * knees * Region(u, 0.82f, 0.16f) * 0.008f;
            x = breath * highLean * 0.022f;
            break;
        case KeeperActivity::Eating: {
            const float p = shoulders * Region(u, 0.82f, 0.23f);
            y = bob + e * head * 0.008f + a * p * 0.037f;
            x = d * p * 0.015f;
            break;
        }
        case KeeperActivity::Repairing: {
            const float p = hips * Region(u, 0.17f, 0.27f);
            y = bob + (chat + 0.009f * e) * head + d * p * 0.023f;
            x = e * body * 0.008f + a * p * 0.04f;
            break;
        }
        default: {
            const float hands = Region(u, 0.17f, 0.2f) + Region(u, 0.83f, 0.2f);
            const float amp = activity == KeeperActivity::Cooking ? 0.015f : 0.01f;
            y = bob + (chat + 0.004f * e) * head + a * chest * hands * amp;
            x = breath * lowLean * 0.025f;
            break;
        }
    }
    x += sway * body * (u - 0.5f) * 0.018f;
    return {x, y};
}

void KeeperActivityAnimation::BuildGrid(const engine::Sprite& sprite,
                                        std::vector<engine::Vec3>& rest,
                                        std::vector<engine::Vec2>& uvs,
                                        std::vector<std::uint16_t>& indices) {
    const float ppu = sprite.PixelsPerUnit();
    const engine::Rect& r = sprite.TextureRect();
    const engine::Vec2 pivot{sprite.Pivot().x * r.width, sprite.Pivot().y * r.height};
    const engine::Rect uv = sprite.UvRect();
    rest.clear();
    uvs.clear();
    indices.clear();
    for (int row = 0; row <= Rows; ++row) {
        for (int c = 0; c <= Columns; ++c) {
            const float u = static_cast<float>(c) / Columns;
            const float v = static_cast<float>(row) / Rows;
            rest.push_back({(r.width * u - pivot.x) / ppu, (r.height * v - pivot.y) / ppu, 0.0f});
            uvs.push_back({uv.x + uv.width * u, uv.y + uv.height * v});
        }
    }
    for (int row = 0; row < Rows; ++row) {
        for (int c = 0; c < Columns; ++c) {
            const auto i = static_cast<std::uint16_t>(row * (Columns + 1) + c);
            const std::uint16_t up = i + Columns + 1;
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

    engine::GameObject& child = engine::GameObject::Create(VisualName);
    child.transform().SetParent(&transform(), false);
    auto& renderer = child.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh_);
    renderer.SetSharedMaterial(source->sharedMaterial());
    engine::MaterialPropertyBlock block = source->propertyBlock();
    block.SetMainTexture(sprite.GetTexture());
    block.SetColor(engine::Color::White());
    renderer.SetPropertyBlock(block);
    renderer_ = &renderer;
    visual_ = &child;

    previousForceOff_ = source->forcedOff();
    source->SetForcedOff(true);
    elapsed_ = static_cast<float>(activity_) * PhasePerActivity;
    return true;
}

void KeeperActivityAnimation::Start() {
    location_ = GetComponentInParent<LocationPoint2D>();
    if (const engine::Scene* scene = gameObject().scene()) {
        conversation_ = LocationInteraction2D::FindInScene(scene);
        std::vector<PlayerLocomotion2D*> players = scene->FindObjectsOfType<PlayerLocomotion2D>();
        if (!players.empty())
            player_ = players.front();
    }
    if (BuildMesh())
        Synchronise();
}

float KeeperActivityAnimation::TalkTarget() const {
    if (activity_ == KeeperActivity::Eating)
        return 0.0f;
    const LocationInteraction2D* dispatcher = conversation_.get();
    const LocationPoint2D* point = location_.get();
    return dispatcher && point && dispatcher->Opened() == point ? 1.0f : 0.0f;
}

void KeeperActivityAnimation::LateUpdate() {
    if (!mesh_)
        return;
    const float dt = engine::Time::deltaTime();
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr || !player->IsDead())
        elapsed_ += dt;
    const float target = TalkTarget();
    const float step = TalkRate * dt;
    talking_ =
        talking_ < target ? std::min(target, talking_ + step) : std::max(target, talking_ - step);
    Synchronise();
    if (renderer_.get() != nullptr && renderer_.get()->enabled())
        BendGrid();
}

void KeeperActivityAnimation::Synchronise() {
    engine::SpriteRenderer* source = source_.get();
    engine::MeshRenderer* renderer = renderer_.get();
    if (source == nullptr || renderer == nullptr)
        return;
    renderer->SetEnabled(source->enabled());
    renderer->SetSortingLayer(source->sortingLayer());
    renderer->SetSortingOrder(source->sortingOrder());
    renderer->transform().SetLocalScale(
        {source->flipX() ? -1.0f : 1.0f, source->flipY() ? -1.0f : 1.0f, 1.0f});
    const engine::Color c = source->color();
    const float dr = c.r - lastColor_.r, dg = c.g - lastColor_.g;
    const float db = c.b - lastColor_.b, da = c.a - lastColor_.a;
    if (dr * dr + dg * dg + db * db + da * da >= 1e-10f) {
        lastColor_ = c;
        colors_.assign(colors_.size(), engine::ToColor32(c));
        mesh_->SetColors(colors_);
    }
}

void KeeperActivityAnimation::BendGrid() {
    for (int row = 0; row <= Rows; ++row) {
        const float v = static_cast<float>(row) / Rows;
        for (int c = 0; c <= Columns; ++c) {
            const std::size_t i = static_cast<std::size_t>(row * (Columns + 1) + c);
            const engine::Vec2 off =
                Bend(activity_, elapsed_, talking_, static_cast<float>(c) / Columns, v);
            vertices_[i] = rest_[i] + engine::Vec3{off.x * size_.x, off.y * size_.y, 0.0f};
        }
    }
    mesh_->SetVertices(vertices_);
}

void KeeperActivityAnimation::OnEnable() {
    if (!mesh_)
        return;
    if (engine::SpriteRenderer* source = source_.get())
        source->SetForcedOff(true);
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

void KeeperActivityAnimation::OnDestroy() {
    if (engine::GameObject* visual = visual_.get())
        engine::Destroy(visual);
    mesh_.reset();
}

}  // namespace kv
