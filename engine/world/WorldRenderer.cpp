/*
 * Holds the registry the world pass walks and the state shared by all renderers: sorting,
 * material, placement and bounds. Place is the per-frame entry: it refreshes the placement, then
 * measures the bounds only when the transform or shape version has moved on. Subclasses supply the
 * local bounds and the drawing, and use Tint and TextureFor to combine their own colour and
 * picture with the material and property block.
 */
#include "engine/world/WorldRenderer.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<WorldRenderer*>& Registry() {
    static std::vector<WorldRenderer*> registry;
    return registry;
}

uint64_t g_nextSerial = 1;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

WorldPlacement WorldPlacement::Of(const Transform& transform) {
    const Quat rotation = transform.rotation();
    const Vec3 scale = transform.lossyScale();
    WorldPlacement p;
    p.origin = transform.position();
    if (rotation.x == 0 && rotation.y == 0 && rotation.z == 0) {
        // Most of a side-view street is never rotated.
        p.axisX = {scale.x, 0, 0};
        p.axisY = {0, scale.y, 0};
        p.axisZ = {0, 0, scale.z};
        return p;
    }
    p.axisX = rotation * Vec3{scale.x, 0, 0};
    p.axisY = rotation * Vec3{0, scale.y, 0};
    p.axisZ = rotation * Vec3{0, 0, scale.z};
    return p;
}

// Absolute axes give the smallest axis-aligned box around the turned one. Turned 90 degrees about
// z, extents (2, 1, 0) become (1, 2, 0).
Bounds WorldPlacement::Apply(const Bounds& local) const {
    const Vec3 e = local.extents;
    return {Apply(local.center), Abs(axisX) * e.x + Abs(axisY) * e.y + Abs(axisZ) * e.z};
}

WorldRenderer::WorldRenderer() : material_(Material::DefaultSprite()), serial_(g_nextSerial++) {}

// A copy gets its own serial and starts unregistered with empty caches. Copying the registry index
// or flag would make it remove another renderer's entry.
WorldRenderer::WorldRenderer(const WorldRenderer& other)
    : Component(other),
      sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_),
      forcedOff_(other.forcedOff_),
      material_(other.material_),
      block_(other.block_),
      serial_(g_nextSerial++) {}

WorldRenderer::~WorldRenderer() {
    Unregister();
}

void WorldRenderer::SetSharedMaterial(MaterialPtr material) {
    material_ = material ? std::move(material) : Material::DefaultSprite();
}

void WorldRenderer::OnEnable() {
    if (registered_)
        return;
    auto& registry = Registry();
    registryIndex_ = registry.size();
    registry.push_back(this);
    registered_ = true;
}

void WorldRenderer::OnDisable() {
    Unregister();
}

// Fills the gap with the last entry, so removal takes constant time but changes the order.
// Removing A from [A, B, C] gives [C, B], and C's stored index must become 0. When this is the
// last entry, the assignments change nothing. The flag makes a second call harmless, as when the
// destructor follows OnDisable.
void WorldRenderer::Unregister() {
    if (!registered_)
        return;
    auto& registry = Registry();
    WorldRenderer* last = registry.back();
    registry[registryIndex_] = last;
    last->registryIndex_ = registryIndex_;
    registry.pop_back();
    registered_ = false;
}

std::span<WorldRenderer* const> WorldRenderer::Enabled() {
    return Registry();
}

bool WorldRenderer::drawsSomething() const {
    Bounds local;
    return isActiveAndEnabled() && !forcedOff_ && LocalBounds(local);
}

bool WorldRenderer::WorldBounds(const WorldPlacement& placement, Bounds& out) const {
    Bounds local;
    if (!LocalBounds(local))
        return false;
    out = placement.Apply(local);
    return true;
}

const WorldPlacement& WorldRenderer::placement() const {
    const Transform& t = transform();
    const bool root = t.parent() == nullptr;
    // placed_ is set only for an object without a parent, so gaining a parent or losing one forces
    // a fresh placement.
    if (!(root && placed_ && placedVersion_ == t.version())) {
        placement_ = WorldPlacement::Of(t);
        placedVersion_ = t.version();
        placed_ = root;
    }
    return placement_;
}

bool WorldRenderer::Place(WorldPlacement& placement, Bounds& bounds) const {
    placement = this->placement();
    // Must follow the placement() call, which updates both placed_ and placedVersion_. A negative
    // answer is kept as well, so a standing renderer with nothing to show is not measured again
    // until Touch or a move. The bounds mean something only when the result is true.
    const bool standing = placed_ && KeepsBounds();
    if (!(standing && boundsKept_ && boundsPlacedVersion_ == placedVersion_ &&
          boundsShapeVersion_ == shapeVersion_)) {
        boundsDrawable_ = WorldBounds(placement, bounds_);
        boundsPlacedVersion_ = placedVersion_;
        boundsShapeVersion_ = shapeVersion_;
        boundsKept_ = standing;
    }
    bounds = bounds_;
    return boundsDrawable_;
}

// Measures anew each time and leaves the bounds kept by Place alone.
Bounds WorldRenderer::bounds() const {
    const WorldPlacement& placement = this->placement();
    Bounds world;
    if (!WorldBounds(placement, world))
        return {placement.origin, {}};
    return world;
}

Color WorldRenderer::Tint(Color own) const {
    Color c = material_->color() * own;
    if (block_.hasColor)
        c = c * block_.color;
    return c;
}

// The block comes first so that one renderer can change its picture without touching the material
// it shares with others.
TextureId WorldRenderer::TextureFor(const TexturePtr& own) const {
    if (block_.mainTexture)
        return block_.mainTexture->Id();
    if (own)
        return own->Id();
    return material_->mainTexture() ? material_->mainTexture()->Id() : kWhiteTexture;
}

}  // namespace engine
