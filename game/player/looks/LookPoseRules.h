#pragma once
// LookPoseRules: the decisions and the arithmetic behind the characters' 3D looks, free of any
// engine object so that each can be checked on its own: when the player's model replaces his
// sprite, which clip he shows at which time, how clips fade, where he faces, where a rendered
// head and cigarette land on screen, how riders' legs reach, which variant a walker wears, how a
// stride follows the ground covered, how far the ghost hops, and where a portrait's head is.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/base/Math.h"

namespace kv {

// The player's clip slots. Duel and Scavenge are clips handed in from outside.
enum class LookClip : std::uint8_t {
    Idle,
    Walk,
    Run,
    Smoke,
    Sleep,
    Death,
    Hit1,
    Hit2,
    RequestMoney,
    MotorKnockdown,
    MotorStandUp,
    ExhaustedIdle,
    ExhaustedWalk,
    Panic,
    Duel,
    Scavenge,
};
inline constexpr int kLookClipCount = 16;

// Lengths in seconds per slot; 0 means the slot has no clip.
using LookClipLengths = std::array<float, kLookClipCount>;

struct LookConstants {
    static constexpr float CaptureSize = 3.4f;
    static constexpr float CaptureBottom = -0.55f;
    static constexpr float CameraHeight = 1.15f;
    static constexpr float DisplayScale = 1.4f;
    static constexpr float BlendSeconds = 0.12f;
    static constexpr float MotorFeetDownSeconds = 0.22f;
    static constexpr float MotorFeetUpSeconds = 0.16f;
    static constexpr int RidingOrderOffset = 3;
    static constexpr float MovingSqr = 0.0001f;
    // Half the quad's width and its bottom and top, in the owner's local units.
    static constexpr float QuadHalfWidth = CaptureSize * DisplayScale * 0.5f;
    static constexpr float QuadBottom = CaptureBottom * DisplayScale;
    static constexpr float QuadTop = (CaptureBottom + CaptureSize) * DisplayScale;
};

// ---- whether the player's model replaces his sprite -----------------------------------------

struct PlayerModelInputs {
    bool motorFallShown = false;
    bool duelOnly = false;
    bool hasDuelClip = false;
    bool caught = false;
    bool hitReacting = false;
    bool showsHumanoidMotor = false;
    bool ridingAlive = false;  // riding his bike and not dead
    bool pushing = false;
    bool overturned = false;
    bool spriteAnimatorEnabled = false;
    bool hasScavengeClip = false;
    bool deathPlaying = false;
    bool sleeping = false;
    bool showingPanic = false;
};

// The first rule that applies decides.
bool UsesPlayerModel(const PlayerModelInputs& in);

// ---- the on-foot clip -----------------------------------------------------------------------

struct OnFootInputs {
    bool hasDuelClip = false;
    float duelTime = 0.0f;
    bool deathPlaying = false;
    float deathPoseTime = 0.0f;
    float deathDuration = 0.0f;
    bool sleeping = false;
    float sleepElapsed = 0.0f;
    bool hitReacting = false;
    bool hitAlternate = false;
    float hitElapsed = 0.0f;
    float hitClipLength = 0.0f;  // the recoil's own duration
    bool showingPanic = false;
    float panicElapsed = 0.0f;
    bool performing = false;
    float performanceTime = 0.0f;
    bool hasScavengeClip = false;
    float scavengeTime = 0.0f;
    bool exhausted = false;
    bool moving = false;
    bool running = false;
    bool showingSmoking = false;  // the smoking component shows it
    float staminaMultiplier = 1.0f;
    bool bedPose = false;
};

struct ClipChoice {
    LookClip clip = LookClip::Idle;
    bool fixedTime = false;  // false: free-running at `rate`
    float time = 0.0f;
    float rate = 1.0f;
    bool atOnce = false;   // switch without a fade
    bool puffing = false;  // the smoking layer and clock run
};

inline constexpr float SleepSequenceSeconds = 10.0f;
inline constexpr float BuskingGestureSeconds = 1.6f;

ClipChoice ChooseOnFootClip(const OnFootInputs& in, const LookClipLengths& lengths);

// ---- sampling with a two-clip cross-fade and the upper-body smoking layer --------------------

// What the sampler does to its clip players in one frame. The owner mirrors it on the graph:
// on `changed`, the player at `droppedSlot` (when >= 0) is destroyed and a new one is made on
// `slot`; then times and weights are set as below.
class LookClipBlend {
public:
    struct Frame {
        bool changed = false;
        int droppedSlot = -1;  // the oldest clip, released
        int slot = 0;          // mixer input of the current clip
        float time = 0.0f;     // the current clip's time
        float weight = 1.0f;   // of `slot`; the other input takes 1 - weight
        float smokeTime = 0.0f;
        float smokeWeight = 0.0f;
    };

    // `length` is the next clip's length, `smokeLength` that of the smoke clip.
    Frame Step(LookClip next, const ClipChoice& choice, float dt, float length, float smokeLength);
    void Reset() { *this = LookClipBlend(); }

    std::optional<LookClip> Current() const { return current_; }
    std::optional<LookClip> Previous() const { return previous_; }
    float Blend() const { return blend_; }
    float SmokeWeight() const { return smokeWeight_; }

private:
    std::optional<LookClip> current_;
    std::optional<LookClip> previous_;
    int slot_ = 0;
    float clock_ = 0.0f;
    float blend_ = 1.0f;
    float smokeClock_ = 0.0f;
    float smokeWeight_ = 0.0f;
};

// The playback rate at which a walking clip's feet keep to the ground: the body moving
// `groundSpeed` units a second, the clip covering `clipGroundSpeed` model units a second at rate
// 1, one model unit drawn `unitsPerModelUnit` units long. `fallback` when either speed is ~0.
float StrideLockedRate(float groundSpeed, float clipGroundSpeed, float unitsPerModelUnit,
                       float fallback);

// t wrapped over a clip of `length` and kept inside it; 0 for a clip without length.
float WrapClipTime(float t, float length);

// ---- facing ---------------------------------------------------------------------------------

struct FacingInputs {
    bool bedPose = false;
    bool motorPose = false;
    bool motorFall = false;
    bool hasDuelClip = false;
    bool flipped = false;
    bool fourWayFacing = false;
    bool isPlayer = true;
    engine::Vec2 movementInput;
};

// The model's yaw about the vertical: 0 faces away from the camera, 180 faces it. `lastYaw`
// remembers the four-way facing between frames.
float FacingYaw(const FacingInputs& in, std::optional<float>& lastYaw);

// ---- mapping between the stage and the quad -------------------------------------------------

// A stage point on the quad, in the owner's local space.
inline engine::Vec3 StageToQuad(engine::Vec3 point, engine::Vec3 stage) {
    return {(point.x - stage.x) * LookConstants::DisplayScale,
            (point.y - stage.y) * LookConstants::DisplayScale, 0.0f};
}
// A point of the owner's local space on the stage plane (the stage's depth).
inline engine::Vec3 QuadToStage(engine::Vec3 local, engine::Vec3 stage) {
    return {stage.x + local.x / LookConstants::DisplayScale,
            stage.y + local.y / LookConstants::DisplayScale, stage.z};
}

// Where a rendered head lies in the owner's local space, when it can be told.
std::optional<engine::Vec3> RenderedHeadLocal(bool available, bool quadEnabled,
                                              std::optional<engine::Vec3> head, engine::Vec3 stage);

struct SmokingBones {
    std::optional<engine::Vec3> head;
    engine::Vec3 modelForward{0, 0, 1};
    engine::Vec3 modelUp{0, 1, 0};
    std::optional<engine::Vec3> grip;  // the cigarette bone of the right hand
    std::optional<engine::Vec3> leftHand;
    std::optional<engine::Vec3> rightHand;
    engine::Vec3 leftHandForward{0, 0, 1};
    engine::Vec3 rightHandForward{0, 0, 1};
};

// The mouth or the cigarette in the owner's local space; `tipOffset` is added when holding by
// the grip (the walking cigarette's own reach).
std::optional<engine::Vec3> SmokingAnchorLocal(bool usesModel, bool exhale,
                                               const SmokingBones& bones, engine::Vec3 stage,
                                               engine::Vec3 tipOffset);

// ---- the rider's legs -----------------------------------------------------------------------

struct RiderLegGoal {
    engine::Vec3 goal;
    engine::Vec3 hint;
};

// One leg (side -1 left, +1 right): the peg point, the reach to the ground (shortened to 0.99
// of the leg), blended by the feet weight w (0 on the pegs, 1 on the ground).
RiderLegGoal RiderLeg(engine::Vec3 peg, engine::Vec3 ground, engine::Vec3 thigh, float soleHeight,
                      float legLength, engine::Vec3 modelRight, engine::Vec3 modelForward,
                      float side, float w);

// The feet weight after one frame: toward 1 at rest over 0.22 s, toward 0 over 0.16 s.
float StepMotorFeet(float blend, bool atRest, float dt);
// 3f^2 - 2f^3.
float SmoothWeight(float f);

// ---- pedestrians ----------------------------------------------------------------------------

// counts[i]: other crossing walkers wearing variant i, or -1 where the variant is not set.
// `random01` gives uniform values in [0, 1). Returns -1 when no variant is set.
int ChooseVariant(std::span<const int> counts, float (*random01)(void*), void* state);

// The stride time after walking `distance` world units at perspective `scale`, for a model
// covering `modelSpeed` units a second over a clip of `length`.
float AdvanceStride(float time, float distance, float scale, float modelSpeed, float length);

struct HopStep {
    float time = 0.0f;
    float distance = 0.0f;
};
inline constexpr int HopFirstAirborneFrame = 34;
inline constexpr int HopFirstGroundedFrame = 68;
// The ghost's hop: only its airborne frames carry it, each full hop as far as a walk of one
// clip length at `speed`.
HopStep AdvanceHop(float time, float seconds, float playbackRate, float speed, float length,
                   float frameRate);
bool HopAirborne(float time, float frameRate);

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The head of a figure on a transparent picture (`rgba` row-major, 4 bytes a pixel, row 0 at the
// bottom): the
// top 42 % of its height, with a margin max(2, ceil(0.08 h)) around it but none below.
std::optional<PixelRect> FindHeadRect(std::span<const std::uint8_t> rgba, int width, int height);

}  // namespace kv
