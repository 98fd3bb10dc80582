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
        part.skin = node.skin >= 0 && !mesh.weights.empty() ? node.skin : -1;
        part.firstVertex = static_cast<std::uint32_t>(skinned_.positions.size());
        parts_.push_back(part);
        const Mesh3D& m = mesh.mesh;
        skinned_.positions.insert(skinned_.positions.end(), m.positions.begin(), m.positions.end());
        skinned_.normals.insert(skinned_.normals.end(), m.normals.begin(), m.normals.end());
        const auto firstIndex = static_cast<std::uint32_t>(skinned_.indices.size());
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

void ModelInstance::SetRootTransform(const Mat4& root) {
    root_ = root;
    rootRotation_ = Decompose(root).rotation;
}

void ModelInstance::UpdateWorld() {
    const auto& nodes = model_->nodes;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int parent = nodes[i].parent;
        const Mat4 local = local_[i].ToMatrix();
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

void ModelInstance::SetWorldRotation(int node, Quat rotation) {
    const int parent = model_->nodes[node].parent;
    const Quat parentRotation = parent < 0 ? rootRotation_ : worldRotation_[parent];
    local_[node].rotation = (parentRotation.Inverse() * rotation).Normalized();
    UpdateWorld();
}

float ModelInstance::FootSoleHeight(bool left) const {
    const float scale = Vec3{root_.m[4], root_.m[5], root_.m[6]}.Magnitude();
    return model_->footSoleHeight[left ? 0 : 1] * scale;
}

ModelInstance::Affine ModelInstance::ToAffine(const Mat4& m) {
    Affine a{{m.m[0], m.m[4], m.m[8], m.m[12], m.m[1], m.m[5], m.m[9], m.m[13], m.m[2], m.m[6],
              m.m[10], m.m[14]},
             true};
    for (int c = 0; c < 3; ++c) {
        const float len2 = m.m[c * 4] * m.m[c * 4] + m.m[c * 4 + 1] * m.m[c * 4 + 1] +
                           m.m[c * 4 + 2] * m.m[c * 4 + 2];
        a.unitScale = a.unitScale && std::fabs(len2 - 1.0f) < 1e-4f;
    }
    return a;
}

const Mesh3D& ModelInstance::Skin() {
    for (std::size_t s = 0; s < joints_.size(); ++s) {
        const ModelSkin& skin = model_->skins[s];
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
    for (std::size_t v = 0; v < count; ++v) {
        Affine blended;
        const float* m;
        bool rigidRotation = false;  // a pure rotation keeps normals unit: no square root
        if (!joints) {
            m = rigid.r;
            rigidRotation = rigid.unitScale;
        } else {
            const VertexWeights& w = mesh.weights[v];
            if (w.weight[1] == 0.0f) {
                m = joints[w.joint[0]].r;
                rigidRotation = joints[w.joint[0]].unitScale;
            } else {
                const float* a = joints[w.joint[0]].r;
                const float wa = w.weight[0];
                for (int i = 0; i < 12; ++i)
                    blended.r[i] = a[i] * wa;
                for (int k = 1; k < 4 && w.weight[k] > 0.0f; ++k) {
                    const float* b = joints[w.joint[k]].r;
                    const float wb = w.weight[k];
                    for (int i = 0; i < 12; ++i)
                        blended.r[i] += b[i] * wb;
                }
                m = blended.r;
            }
        }
        const float px = srcPos[v].x, py = srcPos[v].y, pz = srcPos[v].z;
        const float x = m[0] * px + m[1] * py + m[2] * pz + m[3];
        const float y = m[4] * px + m[5] * py + m[6] * pz + m[7];
        const float z = m[8] * px + m[9] * py + m[10] * pz + m[11];
        if (hasNormals) {
            const float nx = srcNrm[v].x, ny = srcNrm[v].y, nz = srcNrm[v].z;
            const float rx = m[0] * nx + m[1] * ny + m[2] * nz;
            const float ry = m[4] * nx + m[5] * ny + m[6] * nz;
            const float rz = m[8] * nx + m[9] * ny + m[10] * nz;
            if (rigidRotation) {
                dstNrm[v] = {rx, ry, rz};
            } else {
                const float len2 = rx * rx + ry * ry + rz * rz;
                const float inv = len2 > 1e-20f ? 1.0f / std::sqrt(len2) : 0.0f;
                dstNrm[v] = len2 > 1e-20f ? Vec3{rx * inv, ry * inv, rz * inv} : srcNrm[v];
            }
        }
        dstPos[v] = {x, y, z};
    }
    // Bounds in a pass of their own, in locals: kept in the loop above they tie every vertex
    // to the one before.
    float minX = lo.x, minY = lo.y, minZ = lo.z, maxX = hi.x, maxY = hi.y, maxZ = hi.z;
    for (std::size_t v = 0; v < count; ++v) {
        const Vec3 q = dstPos[v];
        minX = q.x < minX ? q.x : minX;
        minY = q.y < minY ? q.y : minY;
        minZ = q.z < minZ ? q.z : minZ;
        maxX = q.x > maxX ? q.x : maxX;
        maxY = q.y > maxY ? q.y : maxY;
        maxZ = q.z > maxZ ? q.z : maxZ;
    }
    lo = {minX, minY, minZ};
    hi = {maxX, maxY, maxZ};
}

}  // namespace engine
