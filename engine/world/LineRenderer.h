#pragma once
// LineRenderer: a polyline of some width in the world's x-y plane (cigarette lines, smoke
// trails, ropes). Width and colour go from the start values at the first point to the end
// values at the last one, by length along the line. Round caps of `capVertices` extra vertices
// close both ends (0: square ends at the points). Points are in world space, or in the
// object's local space when useWorldSpace is off. Fewer than two points draw nothing.

#include <span>
#include <vector>

#include "engine/render/Color.h"
#include "engine/world/WorldRenderer.h"

namespace engine {

class LineRenderer : public WorldRenderer {
public:
    // The most points one line draws (its vertices must fit 16-bit indices).
    static constexpr std::size_t kMaxPoints = 16000;

    std::span<const Vec3> points() const { return points_; }
    std::size_t positionCount() const { return points_.size(); }
    // Keeps capacity: setting as many points every frame allocates nothing.
    void SetPositions(std::span<const Vec3> points);
    void SetPosition(std::size_t index, Vec3 point);
    void SetPositionCount(std::size_t count);

    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    int capVertices = 0;

    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<LineRenderer>(*this);
    }

    bool LocalBounds(Bounds& out) const override;
    bool WorldBounds(const WorldPlacement& placement, Bounds& out) const override;
    void Emit(const WorldDrawItem& item, const ScreenProjector& projector,
              DrawList& out) const override;

private:
    void BuildIndices(std::size_t count, int caps) const;

    std::vector<Vec3> points_;
    // Scratch kept between frames.
    mutable std::vector<float> along_;
    mutable std::vector<uint16_t> indices_;
    mutable std::size_t indexedPoints_ = 0;
    mutable int indexedCaps_ = -1;
};

}  // namespace engine
