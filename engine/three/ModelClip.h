#pragma once
// ModelClip: keyed node transforms over time, as a glTF animation holds them, plus the
// clip's events (function name and time, read from the animation's extras).
//
// Channels name their target node, so one clip plays on every model whose nodes carry those
// names (the pedestrian variants share the humanoid clips). A ClipPlayer binds the names to a
// model's node indices once.
//
// Sampling before the first key holds the first key, after the last key the last one. Step
// keys hold until the next key; linear keys lerp (rotations slerp along the short arc); cubic
// spline keys follow the glTF Hermite form with their in- and out-tangents.

#include <string>
#include <string_view>
#include <vector>

#include "engine/three/NodeTransform.h"

namespace engine {

enum class ChannelPath { Translation, Rotation, Scale };
enum class KeyInterpolation { Step, Linear, CubicSpline };

struct ClipChannel {
    std::string target;  // node name
    ChannelPath path = ChannelPath::Translation;
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<float> times;  // seconds, ascending
    // Per key: 3 floats (translation, scale) or 4 (rotation x, y, z, w); a cubic spline key
    // holds in-tangent, value, out-tangent in that order.
    std::vector<float> values;

    int Components() const { return path == ChannelPath::Rotation ? 4 : 3; }
    int KeyCount() const { return static_cast<int>(times.size()); }
};

// An event a clip fires as its time passes: e.g. "Check4Hit" at the impact of a kick, or
// "PlaySFX" with the text "Whoosh".
struct ClipEvent {
    float time = 0.0f;
    std::string function;
    std::string text;
    float number = 0.0f;
    int integer = 0;
};

class ModelClip {
public:
    std::string name;
    float length = 0.0f;      // seconds: the last key time of any channel
    float frameRate = 30.0f;  // frames per second the clip was authored at
    std::vector<ClipChannel> channels;
    std::vector<ClipEvent> events;  // ordered by time

    // The value of a channel at `time`, written into `out` (only the channel's own part).
    static void SampleChannel(const ClipChannel& channel, float time, NodeTransform& out);

    // The first event with that function name, or nullptr.
    const ClipEvent* FindEvent(std::string_view function) const;
    // Time of the first such event, or `fallback` when there is none.
    float EventTime(std::string_view function, float fallback) const;
    // Calls f(event) for each event a player passes moving from `from` to `to` seconds
    // (from < time <= to, in time order); an event at 0 fires when playing starts from below 0.
    template <class F>
    void ForEachEventPassed(float from, float to, F&& f) const {
        for (const ClipEvent& e : events) {
            if (e.time > from && e.time <= to)
                f(e);
        }
    }
    // True when some channel targets the node name.
    bool Animates(std::string_view node) const;
};

}  // namespace engine
