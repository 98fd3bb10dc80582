#pragma once
// WorldRenderer: what every renderer of the 2D world shares (sprites, lines, meshes): sorting,
// a "forced off" switch, a shared material with per-renderer properties, world bounds, and the
// registry the world pass draws from.
//
// Draw order inside a camera: sorting layer (lower first), then sorting order inside the layer
// (lower first); ties go to the renderer further from the camera (larger depth of its bounds'
// centre along the view direction) first, and what is still tied draws in creation order
// (the renderer created first is drawn first, under the later ones). The order does not
// depend on when renderers were enabled.

#include <cstdint>
#include <span>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/ScreenProjector.h"
#include "engine/world/Material.h"

namespace engine {

class Transform;

// Local space -> world space of one object as of now: origin plus the three scaled, rotated
// axes. Exact for the transform chains the 2D world uses.
struct WorldPlacement {
    Vec3 origin{};
    Vec3 axisX{1, 0, 0};
    Vec3 axisY{0, 1, 0};
    Vec3 axisZ{0, 0, 1};

    static WorldPlacement Of(const Transform& transform);
    Vec3 Apply(Vec3 p) const { return origin + axisX * p.x + axisY * p.y + axisZ * p.z; }
    Bounds Apply(const Bounds& local) const;
};

class WorldRenderer;

// One renderer prepared for this frame's cameras.
struct WorldDrawItem {
    const WorldRenderer* renderer = nullptr;
    WorldPlacement placement;
    Bounds bounds;  // world space
    uint32_t layerBit = 1;
    // The renderer's sorting, copied while it is placed so that culling and sorting never
    // touch the renderer again.
    int sortingLayer = 0;
    int sortingOrder = 0;
    uint64_t serial = 0;
};

class WorldRenderer : public Component {
public:
    ~WorldRenderer() override;

    int sortingLayer() const { return sortingLayer_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Hidden without being disabled: the component keeps running (and stays enabled); only
    // drawing stops. Used where something else draws in a renderer's place for a while.
    bool forcedOff() const { return forcedOff_; }
    void SetForcedOff(bool off) { forcedOff_ = off; }

    // Never null: the default sprite material until another is set (null restores it).
    const MaterialPtr& sharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);

    const MaterialPropertyBlock& propertyBlock() const { return block_; }
    void SetPropertyBlock(MaterialPropertyBlock block) { block_ = std::move(block); }
    void ClearPropertyBlock() { block_ = {}; }

    // Would draw: active and enabled, not forced off, with something to show.
    bool drawsSomething() const;
    // World-space bounds as of now; an empty box at the object's position when there is
    // nothing to draw.
    Bounds bounds() const;

    // Where the object stands now. Kept between frames for objects without a parent while
    // their transform does not change (parents' changes are not tracked, so children are
    // placed afresh each time).
    const WorldPlacement& placement() const;
    // The placement and world bounds for this frame's cameras; false when nothing would be
    // drawn. Renderers whose shape only changes through their own setters (Touch) keep the
    // bounds of a standing object between frames too.
    bool Place(WorldPlacement& placement, Bounds& bounds) const;

    // Order of creation, the last tie-break of sorting.
    uint64_t creationSerial() const { return serial_; }

    // Every enabled renderer, in no particular order.
    static std::span<WorldRenderer* const> Enabled();

    // For the world pass. LocalBounds is false when nothing would be drawn; WorldBounds
    // places it (renderers whose geometry is already in world space override it).
    virtual bool LocalBounds(Bounds& out) const = 0;
    virtual bool WorldBounds(const WorldPlacement& placement, Bounds& out) const;
    virtual void Emit(const WorldDrawItem& item, const ScreenProjector& projector,
                      DrawList& out) const = 0;
    // The picture it would draw, asked for ahead while it is just outside the view.
    virtual TextureId AheadTexture() const { return TextureFor(nullptr); }

protected:
    WorldRenderer();
    WorldRenderer(const WorldRenderer& other);
    void OnEnable() override;
    void OnDisable() override;

    // Subclasses whose shape changes only through their setters call Touch there and say so
    // with KeepsBounds; the others are measured every frame.
    void Touch() { ++shapeVersion_; }
    virtual bool KeepsBounds() const { return false; }

    // The material colour times `own` times the property block's colour.
    Color Tint(Color own) const;
    // The property block's texture, else `own`, else the material's, else plain white.
    TextureId TextureFor(const TexturePtr& own) const;

private:
    void Unregister();

    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool forcedOff_ = false;
    MaterialPtr material_;
    MaterialPropertyBlock block_;
    uint64_t serial_ = 0;
    std::size_t registryIndex_ = 0;
    bool registered_ = false;
    mutable WorldPlacement placement_;
    mutable unsigned placedVersion_ = 0;
    mutable bool placed_ = false;
    unsigned shapeVersion_ = 0;
    mutable Bounds bounds_;
    mutable unsigned boundsPlacedVersion_ = 0;
    mutable unsigned boundsShapeVersion_ = 0;
    mutable bool boundsKept_ = false;
    mutable bool boundsDrawable_ = false;
};

}  // namespace engine
