#pragma once
// Shared by the 3D tests: the code-built humanoid loaded through the real loader, and clips
// made by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/three/ModelLoader.h"
#include "tests/support/TestHumanoid.h"

namespace kv_test {

inline std::shared_ptr<engine::Model3D> LoadHumanoid(HumanoidOptions options = {}) {
    engine::ModelLoadResult r =
        engine::ModelLoader::LoadMemory(WriteGltf(MakeHumanoidGltf(options)), "humanoid.glb");
    EXPECT_TRUE(r.Ok()) << r.error;
    return r.model;
}

// A clip holding one node at one rotation for a second.
inline std::shared_ptr<engine::ModelClip> HoldRotation(const std::string& node, engine::Quat q) {
    auto clip = std::make_shared<engine::ModelClip>();
    clip->name = "hold " + node;
    clip->length = 1.0f;
    engine::ClipChannel ch;
    ch.target = node;
    ch.path = engine::ChannelPath::Rotation;
    ch.times = {0.0f, 1.0f};
    ch.values = {q.x, q.y, q.z, q.w, q.x, q.y, q.z, q.w};
    clip->channels.push_back(ch);
    return clip;
}

inline engine::ClipChannel Translation(const std::string& node, std::vector<float> times,
                                       std::vector<float> values,
                                       engine::KeyInterpolation interpolation) {
    engine::ClipChannel ch;
    ch.target = node;
    ch.path = engine::ChannelPath::Translation;
    ch.interpolation = interpolation;
    ch.times = std::move(times);
    ch.values = std::move(values);
    return ch;
}

}  // namespace kv_test
