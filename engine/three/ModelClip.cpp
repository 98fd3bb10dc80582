/*
 * Evaluates a clip's keyed channels at a given time and looks up its events and target nodes by
 * name. SampleChannel finds the two keys around the time, blends them by the channel's
 * interpolation and writes one part of a NodeTransform, leaving the other parts alone. It keeps no
 * cursor between calls, so times may be sampled in any order.
 */
#include "engine/three/ModelClip.h"

#include <algorithm>

namespace engine {

namespace {

Vec3 Read3(const float* p) {
    return {p[0], p[1], p[2]};
}
Quat Read4(const float* p) {
    return {p[0], p[1], p[2], p[3]};
}

void Write(const ClipChannel& channel, const float* v, NodeTransform& out) {
    switch (channel.path) {
        case ChannelPath::Translation:
            out.translation = Read3(v);
            break;
        case ChannelPath::Rotation:
            // Stored keys and cubic blends need not have unit length, so rotations are normalised
            // on the way out.
            out.rotation = Read4(v).Normalized();
            break;
        case ChannelPath::Scale:
            out.scale = Read3(v);
            break;
    }
}

}  // namespace

void ModelClip::SampleChannel(const ClipChannel& channel, float time, NodeTransform& out) {
    const int keys = channel.KeyCount();
    // Without keys `out` keeps whatever the caller put there.
    if (keys == 0)
        return;
    const int n = channel.Components();
    const bool cubic = channel.interpolation == KeyInterpolation::CubicSpline;
    const int stride = cubic ? 3 * n : n;
    const int valueOffset = cubic ? n : 0;  // skip the in-tangent of a cubic key
    const float* values = channel.values.data();
    // Written as a negation so that a NaN time also takes the first key.
    if (keys == 1 || !(time > channel.times.front())) {
        Write(channel, values + valueOffset, out);
        return;
    }
    if (time >= channel.times.back()) {
        Write(channel, values + (keys - 1) * stride + valueOffset, out);
        return;
    }
    // The key at or before `time`: times[k] <= time < times[k + 1].
    const auto it = std::upper_bound(channel.times.begin(), channel.times.end(), time);
    // With times 0, 1, 1, 2 and time 1, upper_bound lands on index 3, so k is 2: the later of two
    // equal keys counts.
    const int k = static_cast<int>(it - channel.times.begin()) - 1;
    const float t0 = channel.times[k];
    const float t1 = channel.times[k + 1];
    const float dt = t1 - t0;
    const float u = dt > 0.0f ? (time - t0) / dt : 0.0f;
    const float* a = values + k * stride;
    const float* b = values + (k + 1) * stride;
    if (channel.interpolation == KeyInterpolation::Step) {
        Write(channel, a, out);
        return;
    }
    float result[4];
    if (cubic) {
        const float u2 = u * u;
        const float u3 = u2 * u;
        // Halfway (u = 0.5) both values weigh 0.5 and the tangents 0.125 * dt and -0.125 * dt;
        // tangents are per second, hence the dt factor.
        const float h00 = 2 * u3 - 3 * u2 + 1;
        const float h10 = (u3 - 2 * u2 + u) * dt;
        const float h01 = -2 * u3 + 3 * u2;
        const float h11 = (u3 - u2) * dt;
        for (int c = 0; c < n; ++c)
            result[c] = h00 * a[n + c] + h10 * a[2 * n + c] + h01 * b[n + c] + h11 * b[c];
        Write(channel, result, out);
        return;
    }
    if (channel.path == ChannelPath::Rotation) {
        out.rotation = Slerp(Read4(a).Normalized(), Read4(b).Normalized(), u);
        return;
    }
    for (int c = 0; c < 3; ++c)
        result[c] = a[c] + (b[c] - a[c]) * u;
    Write(channel, result, out);
}

const ClipEvent* ModelClip::FindEvent(std::string_view function) const {
    for (const ClipEvent& e : events) {
        if (e.function == function)
            return &e;
    }
    return nullptr;
}

float ModelClip::EventTime(std::string_view function, float fallback) const {
    const ClipEvent* e = FindEvent(function);
    return e ? e->time : fallback;
}

bool ModelClip::Animates(std::string_view node) const {
    return std::any_of(channels.begin(), channels.end(),
                       [&](const ClipChannel& c) { return c.target == node; });
}

}  // namespace engine
