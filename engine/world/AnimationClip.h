#pragma once
// AnimationClip: a timed pose for an object and its children, read from a JSON file under
// assets/ (Resources path without extension, "animation/walker/Walk").
//
//   {
//     "loop": true,
//     "length": 0.6,                        // seconds; may be left out when a sprite track
//                                           // has "frames" (then frames / frameRate)
//     "sprites": [                          // sprite tracks: the sprite renderer's sprite
//       {"path": "", "frameRate": 10, "frames": ["walker/walk_0", "walker/walk_1"]},
//       {"path": "Head", "keys": [{"time": 0, "sprite": "walker/head"}]}
//     ],
//     "properties": [                       // property tracks, linear unless "step"
//       {"path": "Arm", "property": "rotation", "interpolation": "step",
//        "keys": [{"time": 0, "value": 10}, {"time": 0.3, "value": [0, 0, -10]}]}
//     ]
//   }
//
// - `path` names a child by its relative path ("Body/Arm"); "" or absent is the object itself.
// - Properties: "position" and "scale" ([x, y] keeps the object's z, or [x, y, z]) are the
//   local values; "rotation" is local Euler degrees (a number turns about z, or [x, y, z]);
//   "color" ([r, g, b] or [r, g, b, a], 0..1) is the sprite renderer's colour.
// - A sprite key shows from its time until the next key; key times never decrease.
// - Sprite names are resolved through AnimationSprites; a name with no sprite is logged once
//   and shows no sprite.
//
// A missing file is logged by Load and gives null; a malformed one is refused with one error
// line naming the file and the field, and Load gives null for it too.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonFwd.h"
#include "engine/render/Sprite.h"

namespace engine {

class GameObject;
class SpriteRenderer;
class Transform;

class AnimationClip {
public:
    enum class Property : std::uint8_t { Position, Rotation, Scale, Color };

    struct SpriteKey {
        float time = 0;
        std::string name;
        // Resolved on first use and again when the resolver changes (AnimationSprites).
        mutable SpritePtr sprite;
        mutable unsigned generation = 0;
    };
    struct SpriteTrack {
        std::string path;
        std::vector<SpriteKey> keys;
    };
    using Value = std::array<float, 4>;
    struct ValueKey {
        float time = 0;
        Value value{};
    };
    struct PropertyTrack {
        std::string path;
        Property property = Property::Position;
        int components = 3;  // values per key that are set; the rest are kept
        bool step = false;
        std::vector<ValueKey> keys;
    };

    // The clip at a Resources path; null (with one log line) when missing or refused.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path);
    // The same without the line for a missing file (the caller reports it).
    static std::shared_ptr<const AnimationClip> TryLoad(std::string_view path);
    // Reads a clip; throws animation_json::Refusal naming the field when malformed.
    static std::shared_ptr<AnimationClip> FromJson(const Json& json, std::string name);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<SpriteTrack>& spriteTracks() const { return sprites_; }
    const std::vector<PropertyTrack>& propertyTracks() const { return properties_; }

    // Seconds into the clip for a playing time: wrapped when looping, else held at the end.
    float LocalTime(float seconds) const;
    const SpritePtr& SpriteAt(const SpriteTrack& track, float time) const;
    Value ValueAt(const PropertyTrack& track, float time) const;

    // Poses `root` (and its children by path) as the clip is at `time` seconds, clamped to
    // 0..length. Tracks whose object or sprite renderer is missing are skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    friend class AnimationClipLoader;
    const SpritePtr& Resolve(const SpriteKey& key) const;

    std::string name_;
    float length_ = 0;
    bool loop_ = true;
    bool valid_ = true;  // false: refused when its file was read (kept so it is logged once)
    std::vector<SpriteTrack> sprites_;
    std::vector<PropertyTrack> properties_;
};

// Applies one sampled property value (shared by the animator and sampling): position, rotation
// and scale to the transform, colour to the renderer; a missing target is skipped.
void ApplyAnimatedProperty(Transform* transform, SpriteRenderer* renderer,
                           const AnimationClip::PropertyTrack& track,
                           const AnimationClip::Value& value);
// Shows a sprite, touching the renderer only when it changes.
void ApplyAnimatedSprite(SpriteRenderer* renderer, const SpritePtr& sprite);

}  // namespace engine
