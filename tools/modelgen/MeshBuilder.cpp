/*
 * Turns a recipe's parts into skinned triangles, grouped by colour name. BuildMesh goes through
 * the parts in recipe order, drops those Selected turns away, finds or opens the group for the
 * colour and lets a short-lived PartBuilder append to it. Box, Ellipsoid and Limb differ only in
 * how they place corners; all of them emit through Triangle, which settles winding, flat normal
 * and final weights. The shapes can therefore list corners in either direction, as long as they
 * pass a point that lies inside the body.
 */
#include "tools/modelgen/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include "tools/modelgen/SkeletonPose.h"

namespace kv::modelgen {
namespace {

using engine::kPi;
using engine::Quat;
using engine::Vec3;

struct Corner {
    Vec3 p;
    std::vector<std::pair<int, float>> w;
};

// Holds references to the recipe, the part and the group, so it must not outlive them or a growth
// of the group list.
class PartBuilder {
public:
    PartBuilder(const ModelRecipe& r, const PartDef& part, float scale, MeshGroup& out)
        : r_(r), part_(part), scale_(scale), out_(out), pose_(r.bones, scale) {
        head_ = pose_.RestWorldPosition(part.bone);
    }

    void Build() {
        switch (part_.shape) {
            case Shape::Box:
                Box();
                break;
            case Shape::Ellipsoid:
                Ellipsoid();
                break;
            case Shape::Limb:
                Limb();
                break;
        }
    }

private:
    // Weights written in the recipe win over the part's own bone, here as in RingWeights.
    std::vector<std::pair<int, float>> Rigid() const {
        if (!part_.weights.empty())
            return part_.weights;
        return {{part_.bone, 1.0f}};
    }

    // Pushes a point that lies beyond a plane straight back onto it, so a cut flattens the shape
    // without opening a hole. The distance is right only for unit normals, which the parser
    // provides. Planes act in turn, each on the result of the one before.
    Vec3 Clipped(Vec3 local) const {
        for (const auto& c : part_.clips) {
            const float over = engine::Dot(c.normal, local) - c.d;
            if (over > 0)
                local -= c.normal * over;
        }
        return local;
    }

    // Adds a triangle facing away from `inside`.
    void Triangle(const Corner& a, const Corner& b, const Corner& c, Vec3 inside) {
        Vec3 n = engine::Cross(b.p - a.p, c.p - a.p);
        // Corners that coincide give no usable normal. This happens at an ellipsoid's poles and
        // where clipping has pressed corners together.
        if (n.SqrMagnitude() < 1e-14f)
            return;
        n = n.Normalized();
        const Vec3 centroid = (a.p + b.p + c.p) / 3.0f;
        // A normal pointing back towards the inner point means clockwise winding seen from
        // outside, so b and c swap and the normal turns with them.
        const bool flip = engine::Dot(n, centroid - inside) < 0;
        const Corner* order[3] = {&a, flip ? &c : &b, flip ? &b : &c};
        if (flip)
            n = -n;
        for (const Corner* k : order) {
            SkinnedVertex v;
            v.position = k->p;
            v.normal = n;
            // Keeps the four strongest weights and rescales them to add up to 1. With 0.5, 0.3,
            // 0.1, 0.06 and 0.04 the last is dropped and the others are divided by 0.96.
            auto w = k->w;
            std::sort(w.begin(), w.end(), [](auto& x, auto& y) { return x.second > y.second; });
            float sum = 0;
            for (std::size_t i = 0; i < 4 && i < w.size(); ++i)
                sum += w[i].second;
            for (std::size_t i = 0; i < 4; ++i) {
                v.joints[i] = i < w.size() ? w[i].first : 0;
                v.weights[i] = i < w.size() ? w[i].second / sum : 0.0f;
            }
            out_.vertices.push_back(v);
        }
    }

    void Box() {
        const Quat rot = Quat::Euler(part_.rotation.x, part_.rotation.y, part_.rotation.z);
        const Vec3 c = head_ + part_.from * scale_;
        const Vec3 h = part_.size * (0.5f * scale_);
        Corner k[8];
        for (int i = 0; i < 8; ++i) {
            // The bits of i choose the sides: corner 5 is binary 101, so +x, -y, +z. Clipping
            // comes before the rotation, so the planes turn with the box.
            const Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
            k[i] = {c + rot * Clipped(local), Rigid()};
        }
        const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                 {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
        for (const auto& f : faces) {
            Triangle(k[f[0]], k[f[1]], k[f[2]], c);
            Triangle(k[f[0]], k[f[2]], k[f[3]], c);
        }
    }

    void Ellipsoid() {
        const Quat rot = Quat::Euler(part_.rotation.x, part_.rotation.y, part_.rotation.z);
        const Vec3 c = head_ + part_.from * scale_;
        // Here size gives the radii, while Box takes it as the full edge lengths.
        const Vec3 rad = part_.size * scale_;
        const int seg = part_.sides, bands = part_.rings3d;
        std::vector<Corner> grid;
        for (int i = 0; i <= bands; ++i) {
            const float lat = kPi * static_cast<float>(i) / static_cast<float>(bands);
            for (int j = 0; j < seg; ++j) {
                // The half step puts the middle of a side, not a corner, towards +z: with 8 sides
                // the nearest corners sit at 22.5 degrees either way.
                const float lon =
                    2 * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(seg);
                const Vec3 local{rad.x * std::sin(lat) * std::sin(lon), rad.y * std::cos(lat),
                                 rad.z * std::sin(lat) * std::cos(lon)};
                grid.push_back({c + rot * Clipped(local), Rigid()});
            }
        }
        // Each row stores its first column only once, so j + 1 has to wrap round to close the
        // seam.
        auto at = [&](int i, int j) -> const Corner& {
            return grid[static_cast<std::size_t>(i * seg + (j % seg))];
        };
        for (int i = 0; i < bands; ++i)
            for (int j = 0; j < seg; ++j) {
                Triangle(at(i, j), at(i + 1, j), at(i + 1, j + 1), c);
                Triangle(at(i, j), at(i + 1, j + 1), at(i, j + 1), c);
            }
    }

    // Near the joints a limb shares weight with its neighbour, up to half at the very end. At t =
    // 0.85 the child gets 0.25 and the part's bone 0.75; at t = 1 both get 0.5. A following limb
    // with blendStart has the same split at its t = 0, so the two ends move together.
    std::vector<std::pair<int, float>> RingWeights(float t) const {
        if (!part_.weights.empty())
            return part_.weights;
        const int parent = r_.bones[static_cast<std::size_t>(part_.bone)].parent;
        const float wParent =
            part_.blendStart && parent >= 0 ? 0.5f * std::max(0.0f, 1 - t / 0.3f) : 0.0f;
        const float wChild = part_.toBone >= 0 ? 0.5f * std::max(0.0f, (t - 0.7f) / 0.3f) : 0.0f;
        std::vector<std::pair<int, float>> w{{part_.bone, 1 - wParent - wChild}};
        if (wParent > 0)
            w.emplace_back(parent, wParent);
        if (wChild > 0)
            w.emplace_back(part_.toBone, wChild);
        return w;
    }

    void Limb() {
        const Vec3 a = head_ + part_.from * scale_;
        const Vec3 b = head_ + part_.to * scale_;
        const Vec3 axis = (b - a).Normalized();
        // The ring's width runs along x, made perpendicular to the limb. A limb lying almost along
        // x leaves nothing of it, so z takes over.
        Vec3 u = Vec3{1, 0, 0} - axis * axis.x;
        if (u.SqrMagnitude() < 1e-4f)
            u = Vec3{0, 0, 1} - axis * axis.z;
        u = u.Normalized();
        const Vec3 w = engine::Cross(u, axis).Normalized() * -1.0f;
        const int seg = part_.sides;
        std::vector<std::vector<Corner>> rings;
        std::vector<Vec3> centres;
        for (const auto& ring : part_.rings) {
            const Vec3 centre = a + (b - a) * ring.t;
            std::vector<Corner> k;
            for (int j = 0; j < seg; ++j) {
                const float ang =
                    2 * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(seg);
                Vec3 local = u * (ring.rx * scale_ * std::sin(ang)) +
                             w * (ring.rz * scale_ * std::cos(ang)) + (centre - head_);
                // Clip planes are measured from the limb's start, not from the bone's head, hence
                // the shift there and back.
                local = Clipped(local - part_.from * scale_) + part_.from * scale_;
                k.push_back({head_ + local, RingWeights(ring.t)});
            }
            rings.push_back(k);
            centres.push_back(centre);
        }
        for (std::size_t i = 0; i + 1 < rings.size(); ++i) {
            const Vec3 mid = (centres[i] + centres[i + 1]) * 0.5f;
            for (int j = 0; j < seg; ++j) {
                const auto j1 = static_cast<std::size_t>((j + 1) % seg);
                const auto j0 = static_cast<std::size_t>(j);
                Triangle(rings[i][j0], rings[i + 1][j0], rings[i + 1][j1], mid);
                Triangle(rings[i][j0], rings[i + 1][j1], rings[i][j1], mid);
            }
        }
        // Caps, fanned from each end's centre.
        const Vec3 inward[2] = {centres.front() + axis * 0.01f, centres.back() - axis * 0.01f};
        // The caps sit on the first and last ring as listed, so rings must run from start to end.
        // The inner points lie a little way along the axis, because a point in the cap's own plane
        // could not tell inside from outside.
        const std::size_t ends[2] = {0, rings.size() - 1};
        for (int e = 0; e < 2; ++e) {
            const auto& ring = rings[ends[e]];
            const Corner centre{ring[0].p * 0.0f + centres[ends[e]], ring[0].w};
            for (int j = 0; j < seg; ++j)
                Triangle(centre, ring[static_cast<std::size_t>(j)],
                         ring[static_cast<std::size_t>((j + 1) % seg)], inward[e]);
        }
    }

    const ModelRecipe& r_;
    const PartDef& part_;
    float scale_;
    MeshGroup& out_;
    SkeletonPose pose_;
    Vec3 head_;
};

// One matching `except` feature rules a part out, whatever `only` says. Otherwise one match in
// `only` is enough, and an empty list lets the part into every variant.
bool Selected(const PartDef& part, const VariantDef& v) {
    for (const auto& f : part.except)
        if (v.features.count(f))
            return false;
    if (part.only.empty())
        return true;
    for (const auto& f : part.only)
        if (v.features.count(f))
            return true;
    return false;
}

}  // namespace

std::vector<MeshGroup> BuildMesh(const ModelRecipe& recipe, const VariantDef& variant) {
    std::vector<MeshGroup> groups;
    for (const auto& part : recipe.parts) {
        if (!Selected(part, variant))
            continue;
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const MeshGroup& g) { return g.material == part.color; });
        if (it == groups.end()) {
            // The parser has already checked that the palette has this colour. Adding a group may
            // move the list, so the iterator is taken afresh.
            groups.push_back({part.color, variant.palette.at(part.color), {}});
            it = groups.end() - 1;
        }
        PartBuilder(recipe, part, variant.scale, *it).Build();
    }
    return groups;
}

}  // namespace kv::modelgen
