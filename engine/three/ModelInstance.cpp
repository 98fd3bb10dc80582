/*
 * Turns a pose into world-space triangles. The constructor copies the rest pose and joins the
 * meshes of all nodes into one kept mesh, so later frames only overwrite its positions and
 * normals. A frame runs in a fixed order: write the local pose and root transform, call
 * UpdateWorld, then Skin. Skin reads only the world matrices, so a pose change without UpdateWorld
 * does not show in the triangles.
 */
#include "engine/three/ModelInstance.h"

#include <limits>

namespace engine {

ModelInstance::ModelInstance(std::shared_ptr<const Model3D> model) : model_(std::move(model)) {
    local_ = model_->RestPose();
    world_.resize(local_.size());
    worldRotation_.resize(local_.size());
    joints_.resize(model_->skins.size());
    for (std::size_t s = 0; s < model_->skins.size(); ++s)
        joints_[s].resize(model_->skins[s].joints.size());
    // The kept mesh: every node's mesh one after another, topology copied once.
    for (std::size_t n = 0; n < model_->nodes.size(); ++n) {
        const ModelNode& node = model_->nodes[n];
        if (node.mesh < 0)
            continue;
        const ModelMesh& mesh = model_->meshes[node.mesh];
        Part part;
        part.node = static_cast<int>(n);
        part.mesh = node.mesh;
        // Skinning needs both a skin on the node and weights in the mesh; if either is absent the
        // part follows its node rigidly.
        part.skin = node.skin >= 0 && !mesh.weights.empty() ? node.skin : -1;
        part.firstVertex = static_cast<std::uint32_t>(skinned_.positions.size());
        parts_.push_back(part);
        const Mesh3D& m = mesh.mesh;
        skinned_.positions.insert(skinned_.positions.end(), m.positions.begin(), m.positions.end());
        skinned_.normals.insert(skinned_.normals.end(), m.normals.begin(), m.normals.end());
        const auto firstIndex = static_cast<std::uint32_t>(skinned_.indices.size());
        // Mesh indices start at 0, so they are shifted to the part's place: index 2 of a part
        // whose firstVertex is 100 becomes 102. Two nodes with the same mesh each get their own
        // copy.
        for (std::uint32_t i : m.indices)
            skinned_.indices.push_back(part.firstVertex + i);
        for (Mesh3D::SubMesh sub : m.subMeshes) {
            sub.firstIndex += firstIndex;
            skinned_.subMeshes.push_back(sub);
        }
    }
    // Uvs and colours: for every vertex when any mesh has them.
    bool anyUv = false, anyColor = false;
    for (const Part& p : parts_) {
        anyUv |= !model_->meshes[p.mesh].mesh.uvs.empty();
        anyColor |= !model_->meshes[p.mesh].mesh.colors.empty();
    }
    for (const Part& p : parts_) {
        const Mesh3D& m = model_->meshes[p.mesh].mesh;
        if (anyUv) {
            // The joined array must stay parallel to positions, so a mesh without uvs adds filler
            // entries; skipping them would shift the uvs of every later part.
            if (m.uvs.empty())
                skinned_.uvs.resize(skinned_.uvs.size() + m.positions.size());
            else
                skinned_.uvs.insert(skinned_.uvs.end(), m.uvs.begin(), m.uvs.end());
        }
        if (anyColor) {
            if (m.colors.empty())
                skinned_.colors.resize(skinned_.colors.size() + m.positions.size(), Color::White());
            else
                skinned_.colors.insert(skinned_.colors.end(), m.colors.begin(), m.colors.end());
        }
    }
    UpdateWorld();
}

void ModelInstance::ResetToRest() {
    for (std::size_t i = 0; i < local_.size(); ++i)
        local_[i] = model_->nodes[i].rest;
}

// Takes effect in the node matrices at the next UpdateWorld.
void ModelInstance::SetRootTransform(const Mat4& root) {
    root_ = root;
    rootRotation_ = Decompose(root).rotation;
}

void ModelInstance::UpdateWorld() {
    const auto& nodes = model_->nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int parent = nodes[i].parent;
        const Mat4 local = local_[i].ToMatrix();
        // Parents have lower indices than their children, so world_[parent] already belongs to
        // this pose.
        world_[i] = (parent < 0 ? root_ : world_[parent]) * local;
        worldRotation_[i] =
            ((parent < 0 ? rootRotation_ : worldRotation_[parent]) * local_[i].rotation)
                .Normalized();
    }
}

Vec3 ModelInstance::WorldPosition(int node) const {
    const Mat4& m = world_[node];
    return {m.m[12], m.m[13], m.m[14]};
}

// Reads the parent's world rotation, so the world transforms must be current on entry. The node
// index is not checked: a -1 from Bone must be filtered out by the caller.
void ModelInstance::SetWorldRotation(int node, Quat rotation) {
    const int parent = model_->nodes[node].parent;
    const Quat parentRotation = parent < 0 ? rootRotation_ : worldRotation_[parent];
    local_[node].rotation = (parentRotation.Inverse() * rotation).Normalized();
    UpdateWorld();
}

float ModelInstance::FootSoleHeight(bool left) const {
    // The length of the root's y axis is its vertical scale: a sole height of 0.1 under a root
    // scaled by 2 gives 0.2.
    const float scale = Vec3{root_.m[4], root_.m[5], root_.m[6]}.Magnitude();
    return model_->footSoleHeight[left ? 0 : 1] * scale;
}

ModelInstance::Affine ModelInstance::ToAffine(const Mat4& m) {
    Affine a;
    a.unitScale = true;
    for (int c = 0; c < 4; ++c) {
        a.c[c] = Float4{m.m[c * 4], m.m[c * 4 + 1], m.m[c * 4 + 2], 0.0f};
        if (c < 3) {
            const float len2 = m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                               m.m[c * 4 + 2] * m.m[c * 4 + 2];
            // Compares squared lengths, so an axis may differ from length 1 by about 0.00005
            // before normals get renormalised.
            a.unitScale = a.unitScale && std::fabs(len2 - 1.0f) < 1e-4f;
        }
    }
    return a;
}

const Mesh3D& ModelInstance::Skin() {
    for (std::size_t s = 0; s < joints_.size(); ++s) {
        const ModelSkin& skin = model_->skins[s];
        // Each joint matrix takes a bind-pose vertex straight to world space, so a skinned part
        // does not use its own node's matrix.
        for (std::size_t j = 0; j < skin.joints.size(); ++j)
            joints_[s][j] = ToAffine(world_[skin.joints[j]] * skin.inverseBind[j]);
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    Vec3 lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const Part& part : parts_)
        SkinPart(part, lo, hi);
    bounds_.empty = skinned_.positions.empty();
    bounds_.min = bounds_.empty ? Vec3{} : lo;
    bounds_.max = bounds_.empty ? Vec3{} : hi;
    return skinned_;
}

void ModelInstance::SkinPart(const Part& part, Vec3& lo, Vec3& hi) {
    const ModelMesh& mesh = model_->meshes[part.mesh];
    const Vec3* srcPos = mesh.mesh.positions.data();
    const Vec3* srcNrm = mesh.mesh.normals.data();
    const bool hasNormals = !mesh.mesh.normals.empty();
    Vec3* dstPos = skinned_.positions.data() + part.firstVertex;
    Vec3* dstNrm = skinned_.normals.data() + part.firstVertex;
    const std::size_t count = mesh.mesh.positions.size();
    const Affine rigid = ToAffine(world_[part.node]);
    const Affine* joints = part.skin >= 0 ? joints_[part.skin].data() : nullptr;
    Float4 minV = {lo.x, lo.y, lo.z, 0.0f};
    Float4 maxV = {hi.x, hi.y, hi.z, 0.0f};
    for (std::size_t v = 0; v < count; ++v) {
        Affine blended;
        const Affine* m = &rigid;
        if (joints) {
            const VertexWeights& w = mesh.weights[v];
            m = &joints[w.joint[0]];
            // Weights are sorted strongest first and sum to 1, so a zero second weight means that
            // the first joint has it all and its matrix can be used without blending.
            if (w.weight[1] != 0.0f) {
                const float wa = w.weight[0];
                for (int c = 0; c < 4; ++c)
                    blended.c[c] = m->c[c] * wa;
                for (int k = 1; k < 4 && w.weight[k] > 0.0f; ++k) {
                    const Affine& b = joints[w.joint[k]];
                    const float wb = w.weight[k];
                    for (int c = 0; c < 4; ++c)
                        blended.c[c] += b.c[c] * wb;
                }
                blended.unitScale = false;
                m = &blended;
            }
        }
        const Vec3 p = srcPos[v];
        const Float4 q = m->c[0] * p.x + m->c[1] * p.y + m->c[2] * p.z + m->c[3];
        dstPos[v] = {q[0], q[1], q[2]};
        // Vector comparison picks per component, so each axis keeps its own minimum.
        minV = q < minV ? q : minV;
        maxV = q > maxV ? q : maxV;
        if (hasNormals) {
            const Vec3 n = srcNrm[v];
            const Float4 r = m->c[0] * n.x + m->c[1] * n.y + m->c[2] * n.z;
            if (m->unitScale) {
                dstNrm[v] = {r[0], r[1], r[2]};
            } else {
                const float len2 = r[0] * r[0] + r[1] * r[1] + r[2] * r[2];
                const float inv = len2 > 1e-20f ? 1.0f / std::sqrt(len2) : 0.0f;
                // A normal squashed to almost nothing has no usable direction; the bind-pose
                // normal stands in and the division by zero is avoided.
                dstNrm[v] = len2 > 1e-20f ? Vec3{r[0] * inv, r[1] * inv, r[2] * inv} : n;
            }
        }
    }
    lo = {minV[0], minV[1], minV[2]};
    hi = {maxV[0], maxV[1], maxV[2]};
}

}  // namespace engine
