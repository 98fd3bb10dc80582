#pragma once
// ModelRecipe: the readable description of a model family (rig, body parts, clips, variants) as
// kv_modelgen reads it from assets/models/*.json. Parsing checks every field and names the file
// and the field in its error, so a typo in a recipe stops the build with a message that points
// at the line to fix.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace kv::modelgen {

class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Rgb {
    float r = 1, g = 1, b = 1;  // sRGB, 0..1
};

struct BoneDef {
    std::string name;
    int parent = -1;
    engine::Vec3 offset;  // head of the bone relative to its parent's head, rest pose
};

enum class Shape { Box, Limb, Ellipsoid };

// One ring of a limb's profile: at fraction t from the bone's head toward its end.
struct LimbRing {
    float t = 0, rx = 0, rz = 0;
};

// A clipping half-space: vertices with dot(normal, p) > d are pushed back onto the plane.
struct ClipPlane {
    engine::Vec3 normal;
    float d = 0;
};

struct PartDef {
    std::string name;
    Shape shape = Shape::Box;
    int bone = -1;
    int toBone = -1;        // limb: bone whose head ends the limb (and shares the end weights)
    engine::Vec3 from;      // limb start / box and ellipsoid centre, relative to the bone head
    engine::Vec3 to;        // limb end relative to the bone head (from toBone when given)
    engine::Vec3 size;      // box size or ellipsoid radii
    engine::Vec3 rotation;  // degrees, box and ellipsoid
    std::vector<LimbRing> rings;
    int sides = 6;
    int rings3d = 5;          // ellipsoid latitude bands
    bool blendStart = false;  // limb: the first rings share weight with the parent bone
    std::string color;
    std::vector<ClipPlane> clips;
    std::vector<std::pair<int, float>> weights;  // fixed weights instead of the bone alone
    std::set<std::string> only, except;          // variant features that select the part
};

struct ClipEvent {
    std::string function;
    std::string text;
    float time = 0;
};

struct ClipKey {
    float time = 0;
    std::map<int, engine::Vec3> rot;   // bone -> degrees
    std::map<int, engine::Vec3> move;  // bone -> offset from rest, metres
    // foot bone -> where its ankle goes in model space: x, height above the rest ankle, z. The
    // leg bends to reach it and the foot's own rotation is then taken in model space.
    std::map<int, engine::Vec3> feet;
    bool wholeBody = false;  // the key named a pose: feet it does not plant are free
};

// A walk or run cycle made from foot paths: the feet are planted on the ground while they carry
// the body, so the clip covers `stride` metres of ground per cycle.
struct GaitDef {
    float stride = 1.5f;      // metres per full cycle (two steps)
    float duty = 0.6f;        // share of the cycle each foot is on the ground
    float stepHeight = 0.1f;  // swing lift of the ankle
    float hipsHeight = 0.9f;  // hips height with both knees at their usual bend
    float bob = 0.02f;        // hips rise and fall twice a cycle
    float bobPhase = 0;       // 0: high at mid-stance (walk); 0.5: low at mid-stance (run)
    float heelLift = 25;      // degrees the heel comes up before the toes leave
    float toeUp = 12;         // degrees the toes point up at heel strike
    float armSwing = 20;      // degrees either side
    float elbow = 12;         // base elbow bend
    float elbowSwing = 10;    // extra bend when the arm swings forward
    float armOut = 6;         // arms away from the body
    float twist = 5;          // hips yaw, the chest counter-turns
    float sway = 3;           // hips roll toward the stance leg
    float lean = 3;           // forward lean of the spine
    float footSpread = 0.0f;  // feet this far further out than the hips (metres)
    float kick = 0;           // swing foot rises behind (running)
};

// A jump of one bone: off the ground from frame `from` through frame `to` - 1 on a parabola
// `height` metres high at its top, on the ground before and after.
struct HopDef {
    int bone = -1;
    int from = 0, to = 1;
    float height = 0.3f;
};

struct ClipDef {
    std::string name;
    float length = 1;
    float fps = 30;
    bool loop = false;
    bool smooth = true;  // keys interpolate with eased curves; false: straight lines
    std::map<int, engine::Vec3> poseRot;
    std::map<int, engine::Vec3> poseMove;
    std::map<int, engine::Vec3> poseFeet;
    std::vector<ClipKey> keys;
    std::optional<GaitDef> gait;
    std::optional<HopDef> hop;
    std::vector<ClipEvent> events;
    std::optional<std::string> sameAs;  // the motion of another clip under this name
};

struct VariantDef {
    std::string name;  // output file stem, e.g. "Player"
    std::map<std::string, Rgb> palette;
    std::set<std::string> features;
    float scale = 1;
    std::set<std::string> clips;  // empty: every clip of the recipe
};

struct ModelRecipe {
    std::string file;  // for messages
    bool humanoid = false;
    std::string armature;  // optional plain node above the skeleton's root
    std::vector<BoneDef> bones;
    std::map<std::string, std::string> attachments;  // extra node name -> parent bone name
    std::map<std::string, engine::Vec3> attachmentOffsets;
    std::vector<PartDef> parts;
    std::vector<ClipDef> clips;
    std::vector<VariantDef> variants;

    int FindBone(const std::string& name) const;
    const ClipDef* FindClip(const std::string& name) const;
};

// The bone names the game looks up on every humanoid model.
const std::vector<std::string>& HumanoidBoneNames();

// Reads a recipe and the files its "include" list names (relative to it).
ModelRecipe LoadRecipe(const std::filesystem::path& file);
// Parses recipe text; `file` only names the source in error messages.
ModelRecipe ParseRecipe(const std::string& text, const std::string& file,
                        const std::filesystem::path& includeDir = {});

}  // namespace kv::modelgen
