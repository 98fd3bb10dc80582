/*
 * Turns a clip's sparse keys, and its gait if it has one, into one local pose per frame. BakeClip
 * sorts the keys into tracks per bone, then for each frame time samples them with SampleTrack and
 * writes the result into one reused SkeletonPose. Gait adds its upper body while the bones are
 * filled in, then sets the hips' height and bends the legs. PlantFeet follows and can override
 * those bends, and the hop is added last. The leg steps need every bone's rotation and position
 * for the frame already in the pose, because they solve it first.
 */
#include "tools/modelgen/ClipBaker.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/modelgen/SkeletonPose.h"

namespace kv::modelgen {
namespace {

using engine::kPi;
using engine::Quat;
using engine::Vec3;

struct TrackKey {
    float t;
    Vec3 v;
};

// Clamped smoothstep: flat at both ends, so ramps that meet at 0 or 1 join without a kink. For
// example, 0.25 gives 0.0625 * 2.5 = 0.156.
float Ease(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

// Samples one bone's keys at t: cubic Hermite with Catmull-Rom tangents (or straight lines),
// wrapping over the length for loops and settling with flat tangents at the ends otherwise.
Vec3 SampleTrack(std::vector<TrackKey> keys, float t, float length, bool loop, bool smooth) {
    // With length 1 and keys at 0, 0.5 and 1, a loop keeps 0 and 0.5, and key(2) yields the first
    // key again at time 1. Left in, the closing key would share its time with that wrapped copy.
    if (loop && keys.size() > 1 && keys.back().t >= length - 1e-4f)
        keys.pop_back();  // the closing key repeats the first
    const std::size_t n = keys.size();
    // A lone key holds for the whole clip. An empty track must not get here, so callers test for
    // that first.
    if (n == 1)
        return keys[0].v;
    auto key = [&](long i) -> TrackKey {
        if (!loop)
            return keys[static_cast<std::size_t>(std::clamp<long>(i, 0, static_cast<long>(n) - 1))];
        const long m = static_cast<long>(n);
        // Division rounded down, also for negative i, where C++ would round towards zero. With two
        // keys, i = -1 gives wraps = -1, so it picks key 1 and moves its time back by one length.
        const long wraps = (i >= 0 ? i / m : (i - m + 1) / m);
        TrackKey k = keys[static_cast<std::size_t>(i - wraps * m)];
        k.t += static_cast<float>(wraps) * length;
        return k;
    };
    // Ends as the last key at or before t, which relies on keys in ascending time. In a loop, -1
    // stands for the last key of the previous cycle.
    long i = -1;
    for (std::size_t k = 0; k < n; ++k)
        if (keys[k].t <= t)
            i = static_cast<long>(k);
    if (!loop) {
        if (i < 0)
            return keys[0].v;
        if (i >= static_cast<long>(n) - 1)
            return keys[n - 1].v;
    }
    const TrackKey k1 = key(i), k2 = key(i + 1);
    // The floor keeps two keys at the same time from dividing by zero.
    const float span = std::max(1e-5f, k2.t - k1.t);
    const float u = std::clamp((t - k1.t) / span, 0.0f, 1.0f);
    if (!smooth)
        return k1.v + (k2.v - k1.v) * u;
    // Slope in units per second across the two neighbours, so uneven key spacing is allowed for.
    auto tangent = [&](long at) {
        if (!loop && (at <= 0 || at >= static_cast<long>(n) - 1))
            return Vec3{};
        const TrackKey a = key(at - 1), b = key(at + 1);
        return (b.v - a.v) / std::max(1e-5f, b.t - a.t);
    };
    // The Hermite weights below expect slopes per unit of u, hence the multiplication by span. At
    // u = 0.5 the result is half of each key plus 0.125 of m1 minus 0.125 of m2.
    const Vec3 m1 = tangent(i) * span, m2 = tangent(i + 1) * span;
    const float u2 = u * u, u3 = u2 * u;
    return k1.v * (2 * u3 - 3 * u2 + 1) + m1 * (u3 - 2 * u2 + u) + k2.v * (-2 * u3 + 3 * u2) +
           m2 * (u3 - u2);
}

// Tracks are blended as plain degrees per axis before they get here. Keys of 350 and 10 therefore
// turn back through 180, not the short way across zero.
Quat Degrees(Vec3 e) {
    return Quat::Euler(e.x, e.y, e.z);
}

// A walking cycle as a function of the cycle fraction p. It keeps a reference to the recipe, which
// must outlive it, but its own copy of the gait settings.
class Gait {
public:
    Gait(const ModelRecipe& r, const GaitDef& g, float scale) : r_(r), g_(g), scale_(scale) {
        for (const char* side : {"Left", "Right"}) {
            // The right leg runs the same path half a cycle later, mirrored by sign. Only the toes
            // may be absent; the other three indices are used unchecked in Legs.
            Leg leg;
            const std::string s = side;
            leg.upper = r.FindBone(s + "UpperLeg");
            leg.lower = r.FindBone(s + "LowerLeg");
            leg.foot = r.FindBone(s + "Foot");
            leg.toes = r.FindBone(s + "Toes");
            leg.sign = s == "Left" ? 1.0f : -1.0f;
            leg.phase = s == "Left" ? 0.0f : 0.5f;
            legs_.push_back(leg);
        }
    }

    // The gait's pose at cycle fraction p, before the recipe's keys are laid over it.
    void UpperBody(float p, std::map<int, Vec3>& rot) const {
        // c is 1 at p = 0, when the left foot is furthest forward in its stance, and -1 half a
        // cycle later for the right.
        const float c = std::cos(2 * kPi * p);
        const float yaw = -g_.twist * c;
        // Peaks at p = duty / 2, the middle of the left foot's time on the ground.
        const float roll = g_.sway * std::cos(2 * kPi * (p - g_.duty / 2));
        // The lean starts at the pelvis; the neck and head turn back to look ahead.
        rot[B("Hips")] = {g_.lean * 0.35f, yaw, roll};
        // The factors from hips to head add up to zero. Lean is 0.35 + 0.35 + 0.3 - 0.4 - 0.6, and
        // yaw is 1 - 0.6 - 1.2 + 0.4 + 0.4. Changing one alone makes the head nod or turn with the
        // body.
        rot[B("Spine")] = {g_.lean * 0.35f, -yaw * 0.6f, -roll * 0.6f};
        rot[B("Chest")] = {g_.lean * 0.3f, -yaw * 1.2f, -roll * 0.4f};
        rot[B("Neck")] = {-g_.lean * 0.4f, yaw * 0.4f, 0};
        rot[B("Head")] = {-g_.lean * 0.6f, yaw * 0.4f, 0};
        for (const auto& leg : legs_) {
            const float swing = g_.armSwing * c * leg.sign;  // back while the same-side foot leads
            // Nonzero just in the half cycle when this arm is in front, so the elbow bends further
            // on the forward swing.
            const float forward = std::max(0.0f, -c * leg.sign);
            const std::string s = leg.sign > 0 ? "Left" : "Right";
            rot[B(s + "UpperArm")] = {swing, 0, g_.armOut * leg.sign};
            rot[B(s + "LowerArm")] = {-(g_.elbow + g_.elbowSwing * forward), 0, 0};
        }
    }

    // Two rises per cycle, one for each step. At bobPhase 0 the body is highest in mid-stance, and
    // 0.5 makes it lowest there.
    float Bob(float p) const {
        return g_.bob * scale_ * std::cos(4 * kPi * (p - g_.duty / 2) + 2 * kPi * g_.bobPhase);
    }

    // Places the hips as high as the gait asks while both planted feet still reach the ground,
    // then bends each leg to its foot path.
    void Legs(float p, SkeletonPose& pose) const {
        const int hips = B("Hips");
        pose.Solve();
        float h = g_.hipsHeight * scale_ + Bob(p);
        const Vec3 hipsAt = pose.Position(hips);
        for (const auto& leg : legs_) {
            const Foot f = FootAt(leg, p, pose);
            // The hip joint's position as if the hips' own height were zero, so the candidate
            // height h can be solved for directly.
            const Vec3 joint = pose.WorldPosition(leg.upper) - Vec3{0, hipsAt.y, 0};
            // Slightly short of full length, so the leg never has to straighten completely.
            const float reach = 0.995f * LegLength(leg, pose);
            const float dx = f.ankle.x - joint.x, dz = f.ankle.z - joint.z;
            // Height left once the horizontal distance is used up. A reach of 1 and a distance of
            // 0.6 leave sqrt(0.64) = 0.8. A foot too far away at any height sets no limit.
            const float flat = reach * reach - dx * dx - dz * dz;
            if (flat > 0)
                h = std::min(h, f.ankle.y - joint.y + std::sqrt(flat));
        }
        // A keyed x or z move of the hips survives, but their height is replaced. The second Solve
        // carries the new height to the leg joints before they are bent.
        pose.Position(hips) = {hipsAt.x, h, hipsAt.z};
        pose.Solve();
        const Quat hipsRot = pose.WorldRotation(hips);
        for (const auto& leg : legs_) {
            const Foot f = FootAt(leg, p, pose);
            pose.SolveTwoBone(leg.upper, leg.lower, leg.foot, f.ankle, hipsRot * Vec3{0, 0, 1});
            pose.SetWorldRotation(leg.foot, Quat::AngleAxis(f.pitch, {1, 0, 0}));
            // Undoes the heel lift so the toes stay level: a foot pitched by 30 gets toes at -30.
            // With the toes raised, the pitch is negative and they follow the foot.
            if (leg.toes >= 0)
                pose.Rotation(leg.toes) = Quat::AngleAxis(-std::max(0.0f, f.pitch), {1, 0, 0});
        }
        pose.Solve();
    }

private:
    struct Leg {
        int upper = -1, lower = -1, foot = -1, toes = -1;
        float sign = 1, phase = 0;
    };
    struct Foot {
        Vec3 ankle;
        float pitch = 0;  // degrees; positive lifts the heel
    };

    // An entry that UpperBody stores under a negative index is never read, as BakeClip looks up
    // real bone numbers only.
    int B(const std::string& name) const { return r_.FindBone(name); }

    float LegLength(const Leg& leg, const SkeletonPose& pose) const {
        return pose.RestOffset(leg.lower).Magnitude() + pose.RestOffset(leg.foot).Magnitude();
    }

    Foot FootAt(const Leg& leg, float p, const SkeletonPose& pose) const {
        // The stride is not scaled with the body: the game moves every walker by the clip's
        // speed, so a smaller variant takes the same ground per cycle on shorter legs.
        const float S = g_.stride;
        float q = p - leg.phase;
        // Wraps into the leg's own cycle: the right leg at p = 0.2 gets -0.3, which becomes 0.7.
        q -= std::floor(q);
        // The stance covers duty * S. With duty 0.6, stride 1.5 and scale 1 it runs from 0.43 back
        // to -0.47.
        const float front = g_.duty * S / 2 - 0.02f * scale_, back = front - g_.duty * S;
        float z, lift = 0, pitch = 0;
        if (q < g_.duty) {
            // Moves back at one stride per cycle, the same rate as the ground, so the planted foot
            // does not slide.
            z = front - S * q;
            // The heel rises over the last 0.16 of the cycle before lift-off and reaches heelLift
            // just as the swing starts from that same pitch. The landing below likewise starts
            // from the -toeUp that ends the swing.
            const float heelFrom = g_.duty - 0.16f;
            if (q > heelFrom)
                pitch = g_.heelLift * Ease((q - heelFrom) / 0.16f);
            if (q < 0.08f)
                pitch = -g_.toeUp * (1 - Ease(q / 0.08f));
        } else {
            const float u = (q - g_.duty) / (1 - g_.duty);
            z = back + (front - back) * Ease(u);
            lift = g_.stepHeight * scale_ * std::sin(kPi * u);
            // The kick is highest at u = 0.3125 and gone from u = 0.625, well before landing. It
            // also draws the foot backwards by up to half its height.
            lift += g_.kick * scale_ * std::pow(std::sin(kPi * std::min(1.0f, u * 1.6f)), 2.0f);
            z -= g_.kick * scale_ * 0.5f * std::sin(kPi * std::min(1.0f, u * 1.6f));
            if (u < 0.35f)
                pitch = g_.heelLift * (1 - Ease(u / 0.35f));
            if (u > 0.6f)
                pitch = -g_.toeUp * Ease((u - 0.6f) / 0.4f);
        }
        // Rest geometry of the foot: ankle, ball (toes bone) and heel on the ground.
        const Vec3 ankle = pose.RestWorldPosition(leg.foot);
        const Vec3 ball =
            leg.toes >= 0 ? pose.RestWorldPosition(leg.toes) : ankle + Vec3{0, 0, 0.12f};
        const Vec3 heel{ankle.x, 0, ankle.z - 0.06f * scale_};
        // Where the ankle would be with the foot level; the pitch is applied around a ground
        // contact next.
        const Vec3 flat{ankle.x + leg.sign * g_.footSpread * scale_, ankle.y + lift, z};
        const Quat r = Quat::AngleAxis(pitch, {1, 0, 0});
        Foot f;
        f.pitch = pitch;
        // A raised heel turns about the ball and raised toes about the heel, so the contact point
        // keeps its place while the ankle moves. At zero pitch both branches give flat.
        if (pitch > 0) {
            const Vec3 pivot = flat + (ball - ankle);
            f.ankle = pivot + r * (ankle - ball);
        } else {
            const Vec3 pivot = flat + (heel - ankle);
            f.ankle = pivot + r * (ankle - heel);
        }
        return f;
    }

    const ModelRecipe& r_;
    GaitDef g_;
    float scale_;
    std::vector<Leg> legs_;
};

// Bends each leg whose foot has a target so that the ankle lands there; the foot's rotation,
// already set from its keys, then counts in model space (flat on the ground at zero). A key that
// plants some feet frees the others, and the leg eases between its keyed and planted bends.
void PlantFeet(const ClipDef& clip, const std::vector<std::vector<TrackKey>>& feetKeys,
               const std::vector<std::vector<TrackKey>>& plantKeys, float t, float scale,
               SkeletonPose& pose) {
    pose.Solve();
    for (std::size_t b = 0; b < feetKeys.size(); ++b) {
        const int foot = static_cast<int>(b);
        Vec3 target;
        float planted = 1;
        if (!feetKeys[b].empty()) {
            target = SampleTrack(feetKeys[b], t, clip.length, clip.loop, clip.smooth);
            // The smooth curve can overshoot past 0 or 1 between keys, hence the clamp.
            planted = std::clamp(
                SampleTrack(plantKeys[b], t, clip.length, clip.loop, clip.smooth).x, 0.0f, 1.0f);
        } else if (auto it = clip.poseFeet.find(foot); it != clip.poseFeet.end()) {
            target = it->second;
        } else {
            continue;
        }
        // A fully freed foot keeps its keyed bends untouched.
        if (planted <= 0)
            continue;
        const int lower = pose.Parent(foot), upper = pose.Parent(lower);
        // Taken before the solver overwrites them: the chain to blend from, and the foot's keyed
        // rotation to reapply in model space. The foot needs a parent and a grandparent bone.
        const Quat keyed[3] = {pose.Rotation(upper), pose.Rotation(lower), pose.Rotation(foot)};
        const Quat footRot = pose.Rotation(foot);
        // Target height counts from the ankle's rest height, so y = 0 stands on the ground. At
        // scale 0.5, x = 0.1 becomes 0.05.
        const Vec3 goal{target.x * scale, pose.RestWorldPosition(foot).y + target.y * scale,
                        target.z * scale};
        pose.SolveTwoBone(upper, lower, foot, goal, pose.WorldRotation(upper) * Vec3{0, 0.2f, 1});
        pose.SetWorldRotation(foot, footRot);
        // Blends local rotations, so a half-planted foot lies between both poses and not exactly
        // on its target. Solve then updates the pose for the next foot.
        if (planted < 1) {
            const int chain[3] = {upper, lower, foot};
            for (int i = 0; i < 3; ++i)
                pose.Rotation(chain[i]) = engine::Slerp(keyed[i], pose.Rotation(chain[i]), planted);
            pose.Solve();
        }
    }
}

}  // namespace

BakedClip BakeClip(const ModelRecipe& recipe, const ClipDef& clip, float scale) {
    BakedClip out;
    out.name = clip.name;
    out.fps = clip.fps;
    out.length = clip.length;
    out.loop = clip.loop;
    out.events = clip.events;
    // Length 0.5 at 30 fps gives 15 steps and 16 times, both ends included. Even a very short clip
    // gets a start and an end.
    const int frames = std::max(1, static_cast<int>(std::lround(clip.length * clip.fps)));
    for (int f = 0; f <= frames; ++f)
        out.times.push_back(std::min(clip.length, static_cast<float>(f) / clip.fps));
    // Rounding down can stop short: 0.51 s at 30 fps ends at 0.5, so the exact end is added.
    // Rounding up is cut to the length above.
    if (out.times.back() < clip.length)
        out.times.push_back(clip.length);

    const std::size_t bones = recipe.bones.size();
    std::vector<std::vector<TrackKey>> rotKeys(bones), moveKeys(bones), feetKeys(bones);
    for (const auto& key : clip.keys) {
        for (const auto& [b, v] : key.rot)
            rotKeys[static_cast<std::size_t>(b)].push_back({key.time, v});
        for (const auto& [b, v] : key.move)
            moveKeys[static_cast<std::size_t>(b)].push_back({key.time, v});
        for (const auto& [b, v] : key.feet)
            feetKeys[static_cast<std::size_t>(b)].push_back({key.time, v});
    }
    // How firmly each foot is planted, on the keys that place feet or set the whole body: 1 where
    // the key names this foot, else 0. A foot with target keys gets at least one entry, so
    // PlantFeet can sample both tracks.
    std::vector<std::vector<TrackKey>> plantKeys(bones);
    for (const auto& key : clip.keys) {
        if (key.feet.empty() && !key.wholeBody)
            continue;
        for (std::size_t b = 0; b < bones; ++b)
            if (!feetKeys[b].empty())
                plantKeys[b].push_back(
                    {key.time, {key.feet.count(static_cast<int>(b)) ? 1.0f : 0.0f, 0, 0}});
    }
    std::optional<Gait> gait;
    if (clip.gait) {
        gait.emplace(recipe, *clip.gait, scale);
        out.stride = clip.gait->stride;
    }

    out.rot.assign(bones, {});
    out.pos.assign(bones, {});
    // The gait and the hop move bones without any move track. If nothing moves, the position lists
    // stay empty for every bone.
    bool anyMove = gait.has_value() || clip.hop.has_value();
    for (std::size_t b = 0; b < bones; ++b)
        anyMove = anyMove || !moveKeys[b].empty() || clip.poseMove.count(static_cast<int>(b));

    SkeletonPose pose(recipe.bones, scale);
    for (float t : out.times) {
        std::map<int, Vec3> gaitRot;
        if (gait)
            gait->UpperBody(t / clip.length, gaitRot);
        for (std::size_t b = 0; b < bones; ++b) {
            const int bone = static_cast<int>(b);
            Vec3 deg;
            // Keys replace the clip's fixed pose for that bone; the two are not added.
            if (!rotKeys[b].empty())
                deg = SampleTrack(rotKeys[b], t, clip.length, clip.loop, clip.smooth);
            else if (auto it = clip.poseRot.find(bone); it != clip.poseRot.end())
                deg = it->second;
            Quat q = Degrees(deg);
            // The keyed turn happens inside the frame the gait has already turned.
            if (auto g = gaitRot.find(bone); g != gaitRot.end())
                q = Degrees(g->second) * q;
            pose.Rotation(bone) = q;
            Vec3 move;
            if (!moveKeys[b].empty())
                move = SampleTrack(moveKeys[b], t, clip.length, clip.loop, clip.smooth);
            else if (auto it = clip.poseMove.find(bone); it != clip.poseMove.end())
                move = it->second;
            pose.Position(bone) = pose.RestOffset(bone) + move * scale;
        }
        if (gait)
            gait->Legs(t / clip.length, pose);
        PlantFeet(clip, feetKeys, plantKeys, t, scale, pose);
        if (clip.hop) {
            // Centred on the frame boundaries, so frames from..to-1 alone are off the ground.
            const float u = (t * clip.fps - (static_cast<float>(clip.hop->from) - 0.5f)) /
                            static_cast<float>(clip.hop->to - clip.hop->from);
            // Comes after the legs are bent, so they are not stretched back to the ground.
            if (u > 0 && u < 1)
                pose.Position(clip.hop->bone).y += 4 * clip.hop->height * scale * u * (1 - u);
        }
        for (std::size_t b = 0; b < bones; ++b) {
            out.rot[b].push_back(pose.Rotation(static_cast<int>(b)));
            if (anyMove)
                out.pos[b].push_back(pose.Position(static_cast<int>(b)));
        }
    }
    return out;
}

}  // namespace kv::modelgen
