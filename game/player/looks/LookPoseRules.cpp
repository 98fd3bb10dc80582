/*
 * Turns a character's state into what its 3D look shows: whether the model is used, which clip
 * plays at what time, which way it faces and where head, hands and feet go. ChooseOnFootClip makes
 * a ClipChoice from the state flags, and LookClipBlend::Step takes such a choice each frame to
 * advance the clip clocks and the cross-fade. Apart from that blend object, what must last between
 * calls, such as the last yaw or a stride time, is held by the caller and passed in again.
 */
#include "game/player/looks/LookPoseRules.h"

#include <algorithm>
#include <cmath>

namespace kv {

using engine::Vec2;
using engine::Vec3;

namespace {

float Length(const LookClipLengths& lengths, LookClip clip) {
    return lengths[static_cast<std::size_t>(clip)];
}

// A length of zero stands for a clip the model lacks.
bool Has(const LookClipLengths& lengths, LookClip clip) {
    return Length(lengths, clip) > 0.0f;
}

ClipChoice Fixed(LookClip clip, float time) {
    ClipChoice c;
    c.clip = clip;
    c.fixedTime = true;
    c.time = time;
    return c;
}

}  // namespace

// The order decides: a shown motor fall wins over everything, then the three refusals apply, and
// what passes them still needs one of the reasons in the last line.
bool UsesPlayerModel(const PlayerModelInputs& in) {
    if (in.motorFallShown)
        return true;
    if (in.duelOnly && !in.hasDuelClip && !in.caught && !in.hitReacting)
        return false;
    if (!in.showsHumanoidMotor && (in.ridingAlive || in.pushing))
        return false;
    if (in.overturned)
        return false;
    return in.spriteAnimatorEnabled || in.hasScavengeClip || in.deathPlaying || in.sleeping ||
           in.hitReacting || in.showingPanic;
}

// Playback rate at which the feet keep pace with the ground. A clip made for 1.5 model units a
// second at 2 units per model unit covers 3; moving at 4.5 gives a rate of 1.5.
float StrideLockedRate(float groundSpeed, float clipGroundSpeed, float unitsPerModelUnit,
                       float fallback) {
    const float clipSpeed = clipGroundSpeed * unitsPerModelUnit;
    // Written as negated comparisons so that a NaN also takes the fallback.
    if (!(clipSpeed > 1e-4f) || !(groundSpeed > 0.05f) || !std::isfinite(groundSpeed))
        return fallback;
    return groundSpeed / clipSpeed;
}

// Brings any time into the clip, also a negative one: -0.25 in a clip of 1 second gives 0.75. A
// missing clip or a time that is not finite gives 0.
float WrapClipTime(float t, float length) {
    if (!(length > 0.0f) || !std::isfinite(t))
        return 0.0f;
    return std::clamp(engine::FlooredMod(t, length), 0.0f, length);
}

// The first matching state wins, so a duel hides a death and a death hides a hit. These states fix
// the clip time themselves: 1 second into a death of 2 seconds, with a clip of 3, shows the pose
// at 1.5. Only the last branch leaves the clock to run at a rate.
ClipChoice ChooseOnFootClip(const OnFootInputs& in, const LookClipLengths& lengths) {
    ClipChoice c;
    if (in.hasDuelClip) {
        c = Fixed(LookClip::Duel, in.duelTime);
    } else if (in.deathPlaying && in.deathDuration > 0.0f) {
        c = Fixed(LookClip::Death, Length(lengths, LookClip::Death) *
                                       engine::Clamp01(in.deathPoseTime / in.deathDuration));
    } else if (in.sleeping) {
        c = Fixed(LookClip::Sleep, Length(lengths, LookClip::Sleep) *
                                       engine::Clamp01(in.sleepElapsed / SleepSequenceSeconds));
    } else if (in.hitReacting) {
        const LookClip hit = in.hitAlternate ? LookClip::Hit2 : LookClip::Hit1;
        const float share =
            in.hitClipLength > 0.0f ? engine::Clamp01(in.hitElapsed / in.hitClipLength) : 1.0f;
        c = Fixed(hit, Length(lengths, hit) * share);
    } else if (in.showingPanic) {
        c = Fixed(LookClip::Panic, WrapClipTime(in.panicElapsed, Length(lengths, LookClip::Panic)));
    } else if (in.performing && Has(lengths, LookClip::RequestMoney)) {
        c = Fixed(LookClip::RequestMoney,
                  Length(lengths, LookClip::RequestMoney) *
                      engine::Clamp01(in.performanceTime / BuskingGestureSeconds));
    } else if (in.hasScavengeClip) {
        const float length = Length(lengths, LookClip::Scavenge);
        // Past its end the clip holds just before its last moment; the inner max keeps a missing
        // clip at 0 instead of a negative time.
        c = Fixed(LookClip::Scavenge, std::min(in.scavengeTime, std::max(0.0f, length - 0.0001f)));
    } else {
        // A model without the exhausted clip falls back to the ordinary ones, and smoking is then
        // possible again.
        std::optional<LookClip> exhausted;
        if (in.exhausted) {
            const LookClip e = in.moving ? LookClip::ExhaustedWalk : LookClip::ExhaustedIdle;
            if (Has(lengths, e))
                exhausted = e;
        }
        const bool smoking = !exhausted && in.showingSmoking;
        LookClip base = LookClip::Idle;
        if (in.moving)
            base = in.running ? LookClip::Run : LookClip::Walk;
        else if (smoking)
            base = LookClip::Smoke;
        c.clip = exhausted.value_or(base);
        c.rate = in.moving ? in.staminaMultiplier : 1.0f;
        c.puffing = smoking;
    }
    // Death and sleep are not in this list, so they fade in unless bedPose is set.
    c.atOnce = in.hitReacting || in.showingPanic || in.performing || in.hasDuelClip || in.bedPose;
    return c;
}

// Two slots take turns, so the old clip stays in its slot while the new one fades in over it.
// Played in the order A, B, C, the start of C reports A's slot as dropped, because C is about to
// take it; the first two changes report -1.
LookClipBlend::Frame LookClipBlend::Step(LookClip next, const ClipChoice& choice, float dt,
                                         float length, float smokeLength) {
    Frame f;
    if (!current_ || *current_ != next) {
        f.changed = true;
        f.droppedSlot = previous_ ? 1 - slot_ : -1;
        const bool hadCurrent = current_.has_value();
        previous_ = current_;
        slot_ = 1 - slot_;
        current_ = next;
        clock_ = 0.0f;
        // The very first clip has nothing to fade from and starts at full weight.
        blend_ = hadCurrent ? 0.0f : 1.0f;
    }
    // The smoke clock has its own count, so going from standing to walking carries the puff on
    // where it was.
    if (choice.puffing)
        smokeClock_ = WrapClipTime(smokeClock_ + dt, smokeLength);
    else
        smokeClock_ = 0.0f;
    if (choice.fixedTime)
        clock_ = choice.time;
    else if (next == LookClip::Smoke)
        clock_ = smokeClock_;
    else
        clock_ = WrapClipTime(clock_ + dt * choice.rate, length);
    const float step = dt / LookConstants::BlendSeconds;
    blend_ = choice.atOnce ? 1.0f : engine::MoveTowards(blend_, 1.0f, step);
    // The smoke layer is laid over walking alone: the Smoke clip already shows it, and running
    // fades it out.
    if (choice.atOnce)
        smokeWeight_ = 0.0f;
    else
        smokeWeight_ = engine::MoveTowards(
            smokeWeight_, choice.puffing && next == LookClip::Walk ? 1.0f : 0.0f, step);
    f.slot = slot_;
    f.time = clock_;
    f.weight = blend_;
    f.smokeTime = smokeClock_;
    f.smokeWeight = smokeWeight_;
    return f;
}

// Yaw 90 faces right, -90 left, 0 is for upward input and 180 for downward. Outside four-way
// facing the 115 turns an upright figure 25 degrees from side-on toward the down direction.
float FacingYaw(const FacingInputs& in, std::optional<float>& lastYaw) {
    if (in.bedPose)
        return 90.0f;
    const bool sideways = in.motorPose || in.motorFall || in.hasDuelClip;
    float yaw = sideways ? 90.0f : 115.0f;
    if (in.flipped)
        yaw = -yaw;
    // Sideways poses return before lastYaw is touched, so the direction walked before them
    // survives.
    if (!(in.fourWayFacing && in.isPlayer) || sideways)
        return yaw;
    const Vec2 m = in.movementInput;
    if (m.SqrMagnitude() > LookConstants::MovingSqr) {
        // A perfect diagonal counts as horizontal, since the vertical part must be strictly
        // larger.
        if (std::fabs(m.y) > std::fabs(m.x))
            lastYaw = m.y > 0.0f ? 0.0f : 180.0f;
        else
            lastYaw = m.x > 0.0f ? 90.0f : -90.0f;
        return *lastYaw;
    }
    if (lastYaw)
        return *lastYaw;
    return in.flipped ? -90.0f : 90.0f;
}

std::optional<Vec3> RenderedHeadLocal(bool available, bool quadEnabled, std::optional<Vec3> head,
                                      Vec3 stage) {
    if (!available || !quadEnabled || !head)
        return std::nullopt;
    return StageToQuad(*head, stage);
}

std::optional<Vec3> SmokingAnchorLocal(bool usesModel, bool exhale, const SmokingBones& bones,
                                       Vec3 stage, Vec3 tipOffset) {
    if (!usesModel || !bones.head)
        return std::nullopt;
    const Vec3 mouth = *bones.head + bones.modelForward * 0.105f - bones.modelUp * 0.03f;
    if (exhale)
        return StageToQuad(mouth, stage);
    // The tip offset is added after the conversion, so it is in the quad's units, not the model's.
    if (bones.grip)
        return StageToQuad(*bones.grip, stage) + tipOffset;
    if (!bones.leftHand || !bones.rightHand)
        return std::nullopt;
    // Without a grip point, the hand nearer the mouth is taken to hold the cigarette.
    const bool left =
        engine::Distance(*bones.leftHand, mouth) < engine::Distance(*bones.rightHand, mouth);
    const Vec3 hand = left ? *bones.leftHand + bones.leftHandForward * 0.055f
                           : *bones.rightHand + bones.rightHandForward * 0.055f;
    return StageToQuad(hand, stage);
}

// Moves one foot in a straight line from the peg (w = 0) to the ground (w = 1), while the hint
// swings from straight ahead to partly outward on the leg's own side.
RiderLegGoal RiderLeg(Vec3 peg, Vec3 ground, Vec3 thigh, float soleHeight, float legLength,
                      Vec3 modelRight, Vec3 modelForward, float side, float w) {
    const Vec3 pegPoint = peg + modelRight * (side * 0.15f);
    Vec3 reach{ground.x - thigh.x, ground.y + soleHeight - thigh.y, 0.0f};
    // Kept just short of a straight leg: with a leg of 1 and the ground 1.2 away, the foot stops
    // at 0.99 and hangs above the ground.
    const float longest = 0.99f * legLength;
    if (reach.Magnitude() > longest)
        reach = reach.Normalized() * longest;
    RiderLegGoal g;
    g.goal = pegPoint + (thigh + reach - pegPoint) * w;
    g.hint = modelForward + (modelForward * 0.65f + modelRight * side - modelForward) * w;
    return g;
}

float StepMotorFeet(float blend, bool atRest, float dt) {
    if (atRest)
        return engine::MoveTowards(blend, 1.0f, dt / LookConstants::MotorFeetDownSeconds);
    return engine::MoveTowards(blend, 0.0f, dt / LookConstants::MotorFeetUpSeconds);
}

// Eases in and out with no jump in speed at either end: 0.25 gives about 0.16, 0.5 gives 0.5.
float SmoothWeight(float f) {
    f = engine::Clamp01(f);
    return 3.0f * f * f - 2.0f * f * f * f;
}

// Picks the index with the lowest count, skipping negative counts; -1 when none is left. Ties are
// settled in one pass by letting the k-th equal entry replace the pick with chance 1/k, which
// makes them equally likely. For counts 2, 0, 0 a random 0.4 gives 0.4 * 2 = 0.8, below 1, so
// index 2 replaces index 1.
int ChooseVariant(std::span<const int> counts, float (*random01)(void*), void* state) {
    int pick = -1;
    int best = 0;
    int ties = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const int n = counts[i];
        if (n < 0)
            continue;
        if (pick < 0 || n < best) {
            pick = static_cast<int>(i);
            best = n;
            ties = 1;
        } else if (n == best) {
            ++ties;
            if (random01(state) * static_cast<float>(ties) < 1.0f)
                pick = static_cast<int>(i);
        }
    }
    return pick;
}

float AdvanceStride(float time, float distance, float scale, float modelSpeed, float length) {
    if (!(scale > 0.0f) || !(modelSpeed > 0.0f))
        return WrapClipTime(time, length);
    return WrapClipTime(time + distance / scale / modelSpeed, length);
}

bool HopAirborne(float time, float frameRate) {
    if (!(frameRate > 0.0f))
        return false;
    return time >= HopFirstAirborneFrame / frameRate && time < HopFirstGroundedFrame / frameRate;
}

// Moves the body only during the airborne frames, yet a whole loop covers what steady travel at
// `speed` would, because the distance is squeezed into that window.
HopStep AdvanceHop(float time, float seconds, float playbackRate, float speed, float length,
                   float frameRate) {
    HopStep h{time, 0.0f};
    if (!(length > 0.0f) || !(frameRate > 0.0f) || !(playbackRate > 0.0f))
        return h;
    const float a = HopFirstAirborneFrame / frameRate;
    const float w = HopFirstGroundedFrame / frameRate - a;
    const float s = time + seconds * playbackRate;
    const float n = std::floor(s / length);
    h.time = std::clamp(s - n * length, 0.0f, length);
    // Airborne clip time passed: whole loops, plus the part reached in the new loop, less the part
    // already used. With the window from 0.2 to 0.6 and a length of 1, going from 0.5 to 1.4 gives
    // 0.4 + 0.2 - 0.3 = 0.3.
    const float airborne = w * n + std::clamp(h.time - a, 0.0f, w) - std::clamp(time - a, 0.0f, w);
    h.distance = length * airborne * speed / (w * playbackRate);
    return h;
}

// Finds the head as the top 42 percent of the rows that hold a pixel of alpha 32 or more. Row 0 is
// the bottom of the picture.
std::optional<PixelRect> FindHeadRect(std::span<const std::uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width * height) * 4)
        return std::nullopt;
    auto counts = [&](int x, int y) {
        return rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    3] >= 32;
    };
    int bottom = -1, top = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (counts(x, y)) {
                if (bottom < 0)
                    bottom = y;
                top = y;
                break;
            }
    if (bottom < 0)
        return std::nullopt;
    // Whole-number ceilings: 100 rows x 0.42 in floats would round up to 43.
    const int h = ((top - bottom + 1) * 42 + 99) / 100;
    // Never below `bottom`, as h is at most the number of rows found. Rows 10 to 109 give h = 42
    // and first = 68.
    const int first = top - h + 1;
    int left = width, right = -1;
    for (int y = first; y <= top; ++y)
        for (int x = 0; x < width; ++x)
            if (counts(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    // The margin goes to the sides and above but not below, where the body continues. For h = 42
    // it is 4, so the rectangle in that example runs from row 68 for 46 rows, if the picture is
    // tall enough.
    const int m = std::max(2, (h * 8 + 99) / 100);
    PixelRect r;
    r.x = std::max(0, left - m);
    r.width = std::min(width, right + m + 1) - r.x;
    r.y = first;
    r.height = std::min(height, top + m + 1) - r.y;
    return r;
}

}  // namespace kv
