/*
 * Reads animation clips from JSON and works out their sprites and values at a given time. Load and
 * TryLoad go through Resources to a registered loader, which calls FromJson; the readers throw a
 * Refusal on bad data, and the loader turns it into a logged, invalid clip. For playback, SpriteAt
 * and ValueAt look up the key in effect with KeyAt, and SampleAnimation applies their results to
 * an object tree. Lookup relies on what the readers enforce: tracks are not empty and key times
 * never go down.
 */
#include "engine/world/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/world/AnimationJson.h"
#include "engine/world/AnimationSprites.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {

using namespace animation_json;

// Kept out of the unnamed namespace so that it is the class AnimationClip names as a friend, which
// lets it clear valid_.
class AnimationClipLoader {
public:
    // Both load functions call this first, so the loader is in place before Resources needs it;
    // the check stops a second registration.
    static void EnsureRegistered() {
        if (Resources::HasLoader<AnimationClip>())
            return;
        Resources::RegisterLoader<AnimationClip>({".json"}, [](const ResourceFile& file) {
            const std::string shown = file.path + file.extension;
            std::shared_ptr<AnimationClip> clip;
            // Handlers are tried in order, and the first two types derive from std::exception, so
            // the general one has to stay last.
            try {
                clip = AnimationClip::FromJson(Json::parse(file.bytes), file.path);
            } catch (const Json::parse_error& e) {
                return Refused(shown, std::string("not JSON: ") + e.what());
            } catch (const Refusal& e) {
                return Refused(shown, e.what());
            } catch (const std::exception& e) {
                // A value of a kind no accessor expected: still one refusal, never a throw.
                return Refused(shown, e.what());
            }
            return clip;
        });
    }

private:
    // Returns an invalid clip and not null, so that Load can tell a refused file, already logged
    // here, from a missing one.
    static std::shared_ptr<AnimationClip> Refused(const std::string& file, const std::string& why) {
        Log::Error("Animation clip file '" + file + "' refused: " + why);
        auto clip = std::make_shared<AnimationClip>();
        clip->valid_ = false;
        return clip;
    }
};

namespace {

AnimationClip::Property ParseProperty(const std::string& text, const std::string& field) {
    if (text == "position")
        return AnimationClip::Property::Position;
    if (text == "rotation")
        return AnimationClip::Property::Rotation;
    if (text == "scale")
        return AnimationClip::Property::Scale;
    if (text == "color")
        return AnimationClip::Property::Color;
    throw Refusal(field, "'" + text + "' is not position, rotation, scale or color");
}

// Key values: how many numbers each property takes, and the single-number rotation form.
int ReadValue(const Json& v, AnimationClip::Property property, const std::string& field,
              AnimationClip::Value& out) {
    using P = AnimationClip::Property;
    if (property == P::Rotation && v.is_number()) {
        // A single number is stored as a turn about z and counted as three components, so 10 and
        // [0, 0, -10] may be mixed in one track.
        out = {0, 0, ToNumber(v, field), 0};
        return 3;
    }
    const Json& list = ToArray(v, field);
    // Colour takes 3 or 4 numbers, rotation exactly 3, position and scale 2 or 3.
    const std::size_t lo = property == P::Color ? 3 : (property == P::Rotation ? 3 : 2);
    const std::size_t hi = property == P::Color ? 4 : 3;
    if (list.size() < lo || list.size() > hi)
        throw Refusal(field,
                      "needs " + std::to_string(lo) + " to " + std::to_string(hi) + " numbers");
    // The last slot starts at 1 so that a colour given as [r, g, b] is opaque.
    out = {0, 0, 0, 1};
    for (std::size_t i = 0; i < list.size(); ++i)
        out[i] = ToNumber(list[i], Item(field, i));
    // Colour counts as 4 even when alpha was left out, so keys with and without alpha pass the
    // equal-count check. Position and scale report their real count, which later decides whether z
    // is written.
    return property == P::Color ? 4 : static_cast<int>(list.size());
}

// Equal times are allowed and make a sudden jump, as KeyAt takes the last key of that time. The
// first key has no predecessor, so only its range is checked.
void CheckTime(float time, float previous, std::size_t index, const std::string& field) {
    if (!std::isfinite(time) || time < 0)
        throw Refusal(field, "not a time of 0 or more");
    if (index > 0 && time < previous)
        throw Refusal(field, "earlier than the key before it");
}

// Accepts evenly spaced "frames" or individually timed "keys"; if both are present, "frames" wins.
// framesLength is a running maximum that FromJson passes through all sprite tracks.
AnimationClip::SpriteTrack ReadSpriteTrack(const Json& j, const std::string& where,
                                           float& framesLength) {
    RequireObject(j, where);
    AnimationClip::SpriteTrack track;
    track.path = Text(j, "path", where, "");
    if (const Json* frames = Find(j, "frames")) {
        const std::string field = Member(where, "frames");
        ToArray(*frames, field);
        const float rate = ToNumber(Require(j, "frameRate", where), Member(where, "frameRate"));
        // Written as a negated test so that NaN is refused along with zero and negative rates,
        // before the rate is used as a divisor.
        if (!(rate > 0))
            throw Refusal(Member(where, "frameRate"), "not above 0");
        for (std::size_t i = 0; i < frames->size(); ++i) {
            AnimationClip::SpriteKey key;
            key.time = static_cast<float>(i) / rate;
            key.name = ToText((*frames)[i], Item(field, i));
            track.keys.push_back(std::move(key));
        }
        // Counts the last frame's full showing time: two frames at rate 10 have keys at 0 and 0.1
        // but last 0.2 seconds.
        framesLength = std::max(framesLength, static_cast<float>(frames->size()) / rate);
    } else {
        const std::string field = Member(where, "keys");
        const Json& keys = ToArray(Require(j, "keys", where), field);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string at = Item(field, i);
            RequireObject(keys[i], at);
            AnimationClip::SpriteKey key;
            key.time = ToNumber(Require(keys[i], "time", at), Member(at, "time"));
            CheckTime(key.time, i ? track.keys.back().time : 0, i, Member(at, "time"));
            key.name = ToText(Require(keys[i], "sprite", at), Member(at, "sprite"));
            track.keys.push_back(std::move(key));
        }
    }
    // KeyAt and the back() calls in FromJson need at least one key.
    if (track.keys.empty())
        throw Refusal(where, "has no keys");
    return track;
}

AnimationClip::PropertyTrack ReadPropertyTrack(const Json& j, const std::string& where) {
    RequireObject(j, where);
    AnimationClip::PropertyTrack track;
    track.path = Text(j, "path", where, "");
    // Has to be known before the keys are read, as ReadValue picks the allowed number of values
    // from it.
    track.property = ParseProperty(ToText(Require(j, "property", where), Member(where, "property")),
                                   Member(where, "property"));
    const std::string interpolation = Text(j, "interpolation", where, "linear");
    if (interpolation != "linear" && interpolation != "step")
        throw Refusal(Member(where, "interpolation"), "not linear or step");
    track.step = interpolation == "step";
    const std::string field = Member(where, "keys");
    const Json& keys = ToArray(Require(j, "keys", where), field);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string at = Item(field, i);
        RequireObject(keys[i], at);
        AnimationClip::ValueKey key;
        key.time = ToNumber(Require(keys[i], "time", at), Member(at, "time"));
        CheckTime(key.time, i ? track.keys.back().time : 0, i, Member(at, "time"));
        const int n = ReadValue(Require(keys[i], "value", at), track.property, Member(at, "value"),
                                key.value);
        // The first key fixes the count for the whole track, because components is stored once per
        // track and applies to every sampled value.
        if (i == 0)
            track.components = n;
        else if (n != track.components)
            throw Refusal(Member(at, "value"), "has another number of values than the first key");
        track.keys.push_back(key);
    }
    if (track.keys.empty())
        throw Refusal(where, "has no keys");
    return track;
}

// Index of the key in effect at `time`: the last one whose time is not after it.
template <class Keys>
std::size_t KeyAt(const Keys& keys, float time) {
    // Finds the first key after the time and steps back one. With keys at 0, 0.3 and 0.6, time 0.3
    // finds index 2 and gives 1. A time before the first key gives 0. The keys must be sorted and
    // not empty.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const auto& key) { return t < key.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

}  // namespace

std::shared_ptr<const AnimationClip> AnimationClip::TryLoad(std::string_view path) {
    AnimationClipLoader::EnsureRegistered();
    std::shared_ptr<AnimationClip> clip = Resources::Load<AnimationClip>(path);
    // Missing and refused clips both come back as null; a refused one was logged by the loader
    // when it was read.
    return clip && clip->valid_ ? clip : nullptr;
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(std::string_view path) {
    AnimationClipLoader::EnsureRegistered();
    std::shared_ptr<AnimationClip> clip = Resources::Load<AnimationClip>(path);
    if (!clip) {
        Log::Error("Animation clip '" + std::string(path) + "' not found");
        return nullptr;
    }
    return clip->valid_ ? clip : nullptr;
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& json, std::string name) {
    RequireObject(json, "");
    auto clip = std::make_shared<AnimationClip>();
    clip->name_ = std::move(name);
    clip->loop_ = Flag(json, "loop", "", true);
    float framesLength = 0;
    float lastKey = 0;
    if (const Json* sprites = Find(json, "sprites")) {
        ToArray(*sprites, "sprites");
        for (std::size_t i = 0; i < sprites->size(); ++i) {
            clip->sprites_.push_back(
                ReadSpriteTrack((*sprites)[i], Item("sprites", i), framesLength));
            lastKey = std::max(lastKey, clip->sprites_.back().keys.back().time);
        }
    }
    if (const Json* properties = Find(json, "properties")) {
        ToArray(*properties, "properties");
        for (std::size_t i = 0; i < properties->size(); ++i) {
            clip->properties_.push_back(ReadPropertyTrack((*properties)[i], Item("properties", i)));
            lastKey = std::max(lastKey, clip->properties_.back().keys.back().time);
        }
    }
    if (const Json* length = Find(json, "length")) {
        clip->length_ = ToNumber(*length, "length");
        // The length is the divisor in LocalTime, so it must be finite and above 0. It may be
        // shorter than the last key time, in which case SampleAnimation does not reach the later
        // keys.
        if (!(clip->length_ > 0) || !std::isfinite(clip->length_))
            throw Refusal("length", "not above 0");
    } else {
        // The longest track decides: frames lasting 0.2 seconds and a property key at 0.3 give
        // 0.3. A clip whose only key is at 0 gets no length this way and is refused.
        clip->length_ = std::max(framesLength, lastKey);
        if (!(clip->length_ > 0))
            throw Refusal("length", "missing (needed unless a sprite track has frames)");
    }
    return clip;
}

// A looping clip of length 0.5 maps 1.25 to 0.25, and -0.125 to 0.375, since fmod keeps the sign
// and the length is then added. A clip that does not loop can return the length itself; a looping
// one stays below it.
float AnimationClip::LocalTime(float seconds) const {
    if (!loop_)
        return std::clamp(seconds, 0.0f, length_);
    float t = std::fmod(seconds, length_);
    if (t < 0)
        t += length_;
    // Adding the length to a tiny negative remainder can round up to the length itself, which
    // counts as the start of the next round.
    return t < length_ ? t : 0.0f;
}

// Caches the sprite in the key's mutable fields, so sampling writes to a const clip. A failed
// lookup is cached as null too, so the warning comes once per key and generation. The returned
// reference points into the key, so it lasts no longer than the clip and changes when the key is
// resolved again.
const SpritePtr& AnimationClip::Resolve(const SpriteKey& key) const {
    const unsigned generation = AnimationSprites::generation();
    if (key.generation != generation) {
        key.generation = generation;
        key.sprite = AnimationSprites::Resolve(key.name);
        if (!key.sprite)
            Log::Warning("Animation clip '" + name_ + "': no sprite named '" + key.name + "'");
    }
    return key.sprite;
}

const SpritePtr& AnimationClip::SpriteAt(const SpriteTrack& track, float time) const {
    return Resolve(track.keys[KeyAt(track.keys, time)]);
}

// Holds the first value before the first key and the last value after the last key. Between keys
// at 0 and 0.5 with values 10 and 20, time 0.25 gives t = 0.5 and the value 15. Rotation angles
// are blended as plain numbers too, so going from 350 to 10 passes through 180 and does not take
// the short way round.
AnimationClip::Value AnimationClip::ValueAt(const PropertyTrack& track, float time) const {
    const std::size_t i = KeyAt(track.keys, time);
    const ValueKey& a = track.keys[i];
    if (track.step || i + 1 >= track.keys.size() || time <= a.time)
        return a.value;
    const ValueKey& b = track.keys[i + 1];
    const float span = b.time - a.time;
    // The test keeps a zero span from becoming a division by zero.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    Value out;
    for (std::size_t c = 0; c < out.size(); ++c)
        out[c] = a.value[c] + (b.value[c] - a.value[c]) * t;
    return out;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    // Clamps and does not wrap, even for a looping clip: with length 0.6, time 0.75 shows the pose
    // at 0.6. A caller that wants looping passes its time through LocalTime first.
    const float t = std::clamp(time, 0.0f, length_);
    for (const SpriteTrack& track : sprites_) {
        if (GameObject* target = root.Find(track.path))
            ApplyAnimatedSprite(target->GetComponent<SpriteRenderer>(), SpriteAt(track, t));
    }
    for (const PropertyTrack& track : properties_) {
        if (GameObject* target = root.Find(track.path))
            ApplyAnimatedProperty(&target->transform(), target->GetComponent<SpriteRenderer>(),
                                  track, ValueAt(track, t));
    }
}

void ApplyAnimatedSprite(SpriteRenderer* renderer, const SpritePtr& sprite) {
    // A null sprite is compared and set like any other, so a name that was not found replaces the
    // sprite shown before.
    if (renderer && renderer->sprite() != sprite)
        renderer->SetSprite(sprite);
}

void ApplyAnimatedProperty(Transform* transform, SpriteRenderer* renderer,
                           const AnimationClip::PropertyTrack& track,
                           const AnimationClip::Value& v) {
    using P = AnimationClip::Property;
    switch (track.property) {
        case P::Color:
            if (renderer)
                renderer->SetColor({v[0], v[1], v[2], v[3]});
            return;
        case P::Rotation:
            if (transform)
                transform->SetLocalEulerAngles({v[0], v[1], v[2]});
            return;
        case P::Position:
            if (transform) {
                // A track of two-number keys leaves depth alone: [4, 5] on an object at z = 7
                // gives 4, 5, 7. The z is read at each call, so changes made elsewhere are kept.
                const float z = track.components == 3 ? v[2] : transform->localPosition().z;
                transform->SetLocalPosition({v[0], v[1], z});
            }
            return;
        case P::Scale:
            if (transform) {
                // Same rule as for position: with two numbers per key the current z scale stays.
                const float z = track.components == 3 ? v[2] : transform->localScale().z;
                transform->SetLocalScale({v[0], v[1], z});
            }
            return;
    }
}

}  // namespace engine
