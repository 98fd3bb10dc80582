/*
 * Reads a JSON recipe into a ModelRecipe and throws a RecipeError at the first value it refuses,
 * so a caller gets a complete recipe or none. LoadRecipe reads the file and passes its text to
 * ParseRecipe, which has a Parser fill the recipe section by section. Bone names turn into indices
 * as they are read, so the bones come first and keep their order afterwards. Clips that copy
 * another one are settled once the included files are in, and variants come last because they are
 * checked against the finished parts and clips.
 */
#include "tools/modelgen/ModelRecipe.h"

#include <fstream>
#include <sstream>

#include "engine/base/Json.h"

namespace kv::modelgen {
namespace {

using engine::Json;
using engine::Vec3;

// Where in which file a value sits, for messages like "humanoid.json: clips.walk.length: ...".
struct At {
    // Only a reference: the string must outlive every At derived from it.
    const std::string& file;
    std::string path;

    // Returns a longer path and leaves this one as it was, so one At can serve many fields. An
    // empty path takes no dot: "clips" and then "walk" give "clips.walk".
    At operator/(const std::string& key) const {
        return {file, path.empty() ? key : path + "." + key};
    }
    At operator[](std::size_t i) const { return {file, path + "[" + std::to_string(i) + "]"}; }
    // Never returns, so code after a failed check can rely on the value being good.
    [[noreturn]] void Fail(const std::string& what) const {
        throw RecipeError(file + ": " + (path.empty() ? "" : path + ": ") + what);
    }
};

// The result refers into j and is valid only as long as j is. A missing field is reported under
// its own path, not its parent's.
const Json& Required(const Json& j, const char* key, const At& at) {
    if (!j.is_object())
        at.Fail("expected an object");
    auto it = j.find(key);
    if (it == j.end())
        (at / key).Fail("missing field");
    return *it;
}

float Number(const Json& j, const At& at) {
    if (!j.is_number())
        at.Fail("expected a number");
    const double v = j.get<double>();
    if (!std::isfinite(v))
        at.Fail("expected a finite number");
    return static_cast<float>(v);
}

// The fallback stands in only for an absent key. A key that is there with the wrong type, null
// included, is an error.
float NumberOr(const Json& j, const char* key, float fallback, const At& at) {
    auto it = j.find(key);
    return it == j.end() ? fallback : Number(*it, at / key);
}

std::string Text(const Json& j, const At& at) {
    if (!j.is_string())
        at.Fail("expected a string");
    return j.get<std::string>();
}

// Strict about type: 0, 1 or "true" in quotes are refused.
bool Flag(const Json& j, const char* key, bool fallback, const At& at) {
    auto it = j.find(key);
    if (it == j.end())
        return fallback;
    if (!it->is_boolean())
        (at / key).Fail("expected true or false");
    return it->get<bool>();
}

Vec3 Vector(const Json& j, const At& at) {
    if (!j.is_array() || j.size() != 3)
        at.Fail("expected [x, y, z]");
    return {Number(j[0], at[0]), Number(j[1], at[1]), Number(j[2], at[2])};
}

// Optional fields fall back silently, so without this check a misspelt one would go unnoticed. A
// new field has to be added to its caller's list before recipes can use it.
void CheckKeys(const Json& j, std::initializer_list<const char*> allowed, const At& at) {
    if (!j.is_object())
        at.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed)
            known = known || it.key() == a;
        if (!known)
            (at / it.key()).Fail("unknown field");
    }
}

// Each pair of hex digits becomes a share of 255: in "#a1b2c3" the first channel is a1, which is
// 161, so about 0.63.
Rgb Colour(const Json& j, const At& at) {
    const std::string s = Text(j, at);
    if (s.size() != 7 || s[0] != '#')
        at.Fail("expected a colour like \"#a1b2c3\"");
    auto channel = [&](int i) {
        const std::string hex = s.substr(static_cast<std::size_t>(1 + 2 * i), 2);
        char* end = nullptr;
        const long v = std::strtol(hex.c_str(), &end, 16);
        // strtol stops at the first character it cannot use, so "1g" ends one character in and is
        // refused.
        if (end != hex.c_str() + 2)
            at.Fail("expected a colour like \"#a1b2c3\"");
        return static_cast<float>(v) / 255.0f;
    };
    return {channel(0), channel(1), channel(2)};
}

// An absent key and an empty list both give an empty set, which the readers of `only` and of a
// variant's clips take as no restriction. Repeated names collapse into one.
std::set<std::string> Words(const Json& j, const char* key, const At& at) {
    std::set<std::string> out;
    auto it = j.find(key);
    if (it == j.end())
        return out;
    if (!it->is_array())
        (at / key).Fail("expected a list of names");
    for (std::size_t i = 0; i < it->size(); ++i)
        out.insert(Text((*it)[i], (at / key)[i]));
    return out;
}

// Swaps the side only at the start of a name: "LeftHand" becomes "RightHand". Names without a
// side, such as "Hips", come back unchanged, so bones on the centre line are their own mirror
// image.
std::string Mirrored(const std::string& name) {
    if (name.rfind("Left", 0) == 0)
        return "Right" + name.substr(4);
    if (name.rfind("Right", 0) == 0)
        return "Left" + name.substr(5);
    return name;
}

class Parser {
public:
    Parser(ModelRecipe& recipe, std::filesystem::path includeDir)
        : r_(recipe), includeDir_(std::move(includeDir)) {}

    // The order of the steps matters. Attachments, parts, poses and clips look bones up by name,
    // so bones go first; copies can name clips from any file, so they wait for the includes;
    // variants need the final parts and clips.
    void Top(const Json& j, const At& at) {
        CheckKeys(j,
                  {"humanoid", "armature", "include", "bones", "attach", "parts", "poses", "clips",
                   "variants", "comment"},
                  at);
        r_.humanoid = Flag(j, "humanoid", false, at);
        if (auto it = j.find("armature"); it != j.end())
            r_.armature = Text(*it, at / "armature");
        if (auto it = j.find("bones"); it != j.end())
            Bones(*it, at / "bones");
        if (r_.humanoid)
            CheckHumanoid(at / "bones");
        if (auto it = j.find("attach"); it != j.end())
            Attachments(*it, at / "attach");
        if (auto it = j.find("parts"); it != j.end())
            Parts(*it, at / "parts");
        Motion(j, at);
        // Included files come after this file's own poses and clips. Their clips can use poses
        // defined here, but a clip here cannot name a pose from an include.
        if (auto it = j.find("include"); it != j.end())
            Includes(*it, at / "include");
        ResolveSameAs();
        Variants(Required(j, "variants", at), at / "variants");
    }

private:
    // Shared by the recipe and its included files. Poses are read before clips so that keys can
    // name them, and a pose can build only on one that has already been read.
    void Motion(const Json& j, const At& at) {
        if (auto it = j.find("poses"); it != j.end()) {
            if (!it->is_object())
                (at / "poses").Fail("expected an object of named poses");
            for (auto p = it->begin(); p != it->end(); ++p) {
                ClipKey pose;
                Pose(p.value(), pose, at / "poses" / p.key(), false);
                // A later pose of the same name replaces the earlier one, whereas a clip defined
                // twice is an error.
                poses_[p.key()] = pose;
            }
        }
        if (auto it = j.find("clips"); it != j.end()) {
            if (!it->is_object())
                (at / "clips").Fail("expected an object of named clips");
            for (auto c = it->begin(); c != it->end(); ++c)
                Clip(c.key(), c.value(), at / "clips" / c.key());
        }
    }

    // File names are taken relative to includeDir_. Everything an include defines lands in the
    // same recipe as if it had been written there.
    void Includes(const Json& j, const At& at) {
        if (!j.is_array())
            at.Fail("expected a list of file names");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const auto path = includeDir_ / Text(j[i], at[i]);
            std::ifstream in(path);
            if (!in)
                at[i].Fail("cannot read " + path.string());
            std::stringstream ss;
            ss << in.rdbuf();
            Json inc;
            try {
                inc = Json::parse(ss.str());
            } catch (const std::exception& e) {
                throw RecipeError(path.string() + ": not valid JSON: " + e.what());
            }
            // At keeps a reference to the file name, so the string needs a variable that lives as
            // long as the Motion call below.
            const std::string name = path.string();
            At incAt{name, ""};
            // "include" is not among the allowed keys, so includes cannot nest and cannot form a
            // loop. Bones, parts and variants belong in the main file.
            CheckKeys(inc, {"poses", "clips", "comment"}, incAt);
            Motion(inc, incAt);
        }
    }

    int Bone(const Json& j, const At& at) const {
        const std::string name = Text(j, at);
        const int b = r_.FindBone(name);
        if (b < 0)
            at.Fail("unknown bone \"" + name + "\"");
        return b;
    }

    // FindBone returns the first match, so a second bone of the same name could never be reached.
    void AddBone(BoneDef bone, const At& at) {
        if (r_.FindBone(bone.name) >= 0)
            at.Fail("bone \"" + bone.name + "\" defined twice");
        r_.bones.push_back(std::move(bone));
    }

    // A parent is looked up among the bones read so far, so it must be listed before its children.
    // Only the first bone may go without one.
    void Bones(const Json& j, const At& at) {
        if (!j.is_array())
            at.Fail("expected a list of bones");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const At b = at[i];
            CheckKeys(j[i], {"name", "parent", "at", "mirror"}, b);
            BoneDef bone;
            bone.name = Text(Required(j[i], "name", b), b / "name");
            if (auto p = j[i].find("parent"); p != j[i].end())
                bone.parent = Bone(*p, b / "parent");
            else if (!r_.bones.empty())
                (b / "parent").Fail("missing field (only the first bone is the root)");
            bone.offset = Vector(Required(j[i], "at", b), b / "at");
            const bool mirror = Flag(j[i], "mirror", false, b);
            AddBone(bone, b);
            // The mirrored bone follows its original at once, so children further down the list
            // find both sides. A LeftLowerArm at x = 0.3 under LeftUpperArm gives a RightLowerArm
            // at x = -0.3 under RightUpperArm. A bone whose name has no side would get its own
            // name again, which AddBone refuses.
            if (mirror) {
                BoneDef m = bone;
                m.name = Mirrored(bone.name);
                m.parent =
                    r_.FindBone(Mirrored(r_.bones[static_cast<std::size_t>(bone.parent)].name));
                m.offset.x = -m.offset.x;
                AddBone(m, b / "mirror");
            }
        }
        if (r_.bones.empty())
            at.Fail("a rig needs at least one bone");
    }

    // Checks that the names are there, not how the bones hang together. A humanoid recipe without
    // a bones section fails here too, on the first name.
    void CheckHumanoid(const At& at) const {
        for (const auto& name : HumanoidBoneNames())
            if (r_.FindBone(name) < 0)
                at.Fail("humanoid rig lacks the bone \"" + name + "\"");
    }

    void Attachments(const Json& j, const At& at) {
        if (!j.is_array())
            at.Fail("expected a list");
        for (std::size_t i = 0; i < j.size(); ++i) {
            CheckKeys(j[i], {"name", "bone", "at"}, at[i]);
            const std::string name = Text(Required(j[i], "name", at[i]), at[i] / "name");
            const int bone = Bone(Required(j[i], "bone", at[i]), at[i] / "bone");
            // Keeps the bone's name, not its index as parts do. A second attachment of the same
            // name overwrites the first.
            r_.attachments[name] = r_.bones[static_cast<std::size_t>(bone)].name;
            r_.attachmentOffsets[name] = Vector(Required(j[i], "at", at[i]), at[i] / "at");
        }
    }

    void Parts(const Json& j, const At& at) {
        if (!j.is_array())
            at.Fail("expected a list of parts");
        for (std::size_t i = 0; i < j.size(); ++i) {
            // The part is read in full before it is mirrored, so the copy starts from checked,
            // normalised values.
            PartDef part = Part(j[i], at[i]);
            r_.parts.push_back(part);
            if (Flag(j[i], "mirror", false, at[i]))
                r_.parts.push_back(MirrorPart(part, at[i]));
        }
    }

    // Reflects the part in the plane x = 0. Positions and plane normals change sign in x,
    // rotations in y and z: a rotation of [10, 20, 30] becomes [10, -20, -30]. Size and rings are
    // symmetric and stay. Winding needs no care here, since the mesh builder works it out for each
    // triangle.
    PartDef MirrorPart(PartDef p, const At& at) const {
        auto flip = [&](int bone) {
            // A negative index means no bone, as for a limb that ends at a plain offset, and stays
            // as it is.
            if (bone < 0)
                return bone;
            const int m = r_.FindBone(Mirrored(r_.bones[static_cast<std::size_t>(bone)].name));
            if (m < 0)
                (at / "mirror")
                    .Fail("no mirrored bone for \"" +
                          r_.bones[static_cast<std::size_t>(bone)].name + "\"");
            return m;
        };
        p.name = Mirrored(p.name);
        p.bone = flip(p.bone);
        p.toBone = flip(p.toBone);
        p.from.x = -p.from.x;
        p.to.x = -p.to.x;
        p.rotation.y = -p.rotation.y;
        p.rotation.z = -p.rotation.z;
        for (auto& c : p.clips)
            c.normal.x = -c.normal.x;
        for (auto& w : p.weights)
            w.first = flip(w.first);
        return p;
    }

    // The shape decides what else is required: a limb needs "to" and "rings", a box or an
    // ellipsoid needs "size". "mirror" is allowed here but acted on by Parts.
    PartDef Part(const Json& j, const At& at) const {
        CheckKeys(j,
                  {"name", "shape", "bone", "to", "at", "size", "rotation", "rings", "sides",
                   "bands", "blendStart", "color", "clip", "weights", "only", "except", "mirror"},
                  at);
        PartDef p;
        p.name = j.contains("name") ? Text(j["name"], at / "name") : "";
        const std::string shape = Text(Required(j, "shape", at), at / "shape");
        if (shape == "box")
            p.shape = Shape::Box;
        else if (shape == "limb")
            p.shape = Shape::Limb;
        else if (shape == "ellipsoid")
            p.shape = Shape::Ellipsoid;
        else
            (at / "shape").Fail("unknown shape \"" + shape + "\" (box, limb or ellipsoid)");
        p.bone = Bone(Required(j, "bone", at), at / "bone");
        p.color = Text(Required(j, "color", at), at / "color");
        if (auto it = j.find("at"); it != j.end())
            p.from = Vector(*it, at / "at");
        if (auto it = j.find("rotation"); it != j.end())
            p.rotation = Vector(*it, at / "rotation");
        // Fractions are cut off before the range check, so 6.9 sides count as 6. Three sides are
        // the fewest that enclose a volume, and two bands the fewest that leave a row of corners
        // between the poles.
        p.sides = static_cast<int>(NumberOr(j, "sides", p.shape == Shape::Limb ? 6 : 8, at));
        p.rings3d = static_cast<int>(NumberOr(j, "bands", 5, at));
        if (p.sides < 3 || p.sides > 32)
            (at / "sides").Fail("expected 3 to 32");
        if (p.rings3d < 2 || p.rings3d > 16)
            (at / "bands").Fail("expected 2 to 16");
        p.blendStart = Flag(j, "blendStart", false, at);
        if (p.shape == Shape::Limb) {
            // A bone name does two things: it puts the limb's end at that bone's head, and it sets
            // toBone, which makes the last stretch share weight with that bone. A plain offset
            // only sets the end.
            const Json& to = Required(j, "to", at);
            if (to.is_string()) {
                p.toBone = Bone(to, at / "to");
                p.to = BoneHeadFrom(p.bone, p.toBone);
            } else {
                p.to = Vector(to, at / "to");
            }
            const Json& rings = Required(j, "rings", at);
            if (!rings.is_array() || rings.size() < 2)
                (at / "rings").Fail("expected at least two [t, rx, rz] rings");
            for (std::size_t i = 0; i < rings.size(); ++i) {
                const Vec3 v = Vector(rings[i], (at / "rings")[i]);
                p.rings.push_back({v.x, v.y, v.z});
            }
        } else {
            p.size = Vector(Required(j, "size", at), at / "size");
        }
        if (auto it = j.find("clip"); it != j.end()) {
            if (!it->is_array())
                (at / "clip").Fail("expected a list of [nx, ny, nz, d] planes");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& c = (*it)[i];
                const At ca = (at / "clip")[i];
                if (!c.is_array() || c.size() != 4)
                    ca.Fail("expected [nx, ny, nz, d]");
                const Vec3 n{Number(c[0], ca[0]), Number(c[1], ca[1]), Number(c[2], ca[2])};
                if (n.SqrMagnitude() < 1e-8f)
                    ca.Fail("the plane's normal is zero");
                // Dividing both the normal and d by the length keeps the same plane with a unit
                // normal: [0, 2, 0, 1] becomes normal y = 1 and d = 0.5. Clipping measures
                // distances with a dot product and depends on this.
                const float len = n.Magnitude();
                p.clips.push_back({n / len, Number(c[3], ca[3]) / len});
            }
        }
        // Given weights replace the automatic ones for the whole part, joint blending included.
        // They are shares and need not add up to 1: 3 and 1 become 0.75 and 0.25.
        if (auto it = j.find("weights"); it != j.end()) {
            if (!it->is_object() || it->empty())
                (at / "weights").Fail("expected an object of bone weights");
            float sum = 0;
            for (auto w = it->begin(); w != it->end(); ++w) {
                const int b = r_.FindBone(w.key());
                if (b < 0)
                    (at / "weights" / w.key()).Fail("unknown bone \"" + w.key() + "\"");
                const float v = Number(w.value(), at / "weights" / w.key());
                p.weights.emplace_back(b, v);
                sum += v;
            }
            if (sum <= 0)
                (at / "weights").Fail("weights must add up to more than 0");
            for (auto& w : p.weights)
                w.second /= sum;
        }
        p.only = Words(j, "only", at);
        p.except = Words(j, "except", at);
        return p;
    }

    // Adds up the offsets from each bone to the root and subtracts. With an upper leg at y = 0.9
    // and a lower leg 0.4 below it, the result is y = -0.4. The value is unscaled, as the mesh
    // builder applies the variant's scale later.
    Vec3 BoneHeadFrom(int from, int to) const {
        // The offset from one bone's head to another's, both in rest pose.
        auto world = [&](int b) {
            Vec3 p;
            for (; b >= 0; b = r_.bones[static_cast<std::size_t>(b)].parent)
                p += r_.bones[static_cast<std::size_t>(b)].offset;
            return p;
        };
        return world(to) - world(from);
    }

    // Reads {"rot": {...}, "move": {...}, "pose": "name"} into a key. A bone written "*UpperArm"
    // means both sides, the right one mirrored.
    void Pose(const Json& j, ClipKey& key, const At& at, bool timed) {
        // Only the keys of a clip have a time, so "t" is an unknown field in a pose.
        if (timed)
            CheckKeys(j, {"t", "rot", "move", "feet", "pose"}, at);
        else
            CheckKeys(j, {"rot", "move", "feet", "pose"}, at);
        // The named pose is copied first and the entries written beside it are laid over it below,
        // bone by bone. A key can thus take a whole pose and change one arm.
        if (auto it = j.find("pose"); it != j.end()) {
            const std::string name = Text(*it, at / "pose");
            auto p = poses_.find(name);
            if (p == poses_.end())
                (at / "pose").Fail("unknown pose \"" + name + "\"");
            key.rot = p->second.rot;
            key.move = p->second.move;
            key.feet = p->second.feet;
            key.wholeBody = timed;
            if (timed) {
                // A key that names a pose sets the whole body: bones the pose leaves out rest.
                for (std::size_t b = 0; b < r_.bones.size(); ++b)
                    key.rot.try_emplace(static_cast<int>(b));
                // Of the moves only bone 0, the root, gets a default. try_emplace leaves values
                // the pose has set untouched.
                key.move.try_emplace(0);
            }
        }
        BoneMap(j, "rot", key.rot, at, true);
        BoneMap(j, "move", key.move, at, false);
        BoneMap(j, "feet", key.feet, at, false);
        // A foot needs a parent and a grandparent, as in LeftFoot, LeftLowerLeg, LeftUpperLeg.
        // Feet taken over from a named pose are checked as well.
        for (const auto& [bone, where] : key.feet) {
            const int lower = r_.bones[static_cast<std::size_t>(bone)].parent;
            if (lower < 0 || r_.bones[static_cast<std::size_t>(lower)].parent < 0)
                (at / "feet")
                    .Fail("\"" + r_.bones[static_cast<std::size_t>(bone)].name +
                          "\" does not end a two-bone leg");
        }
    }

    // Writes into a map that may already hold a pose's values, so only the bones named here
    // change.
    void BoneMap(const Json& j, const char* field, std::map<int, Vec3>& out, const At& at,
                 bool rotation) const {
        auto it = j.find(field);
        if (it == j.end())
            return;
        if (!it->is_object())
            (at / field).Fail("expected an object of bone values");
        for (auto b = it->begin(); b != it->end(); ++b) {
            const At ba = at / field / b.key();
            const Vec3 v = Vector(b.value(), ba);
            if (b.key().size() > 1 && b.key()[0] == '*') {
                const int left = r_.FindBone("Left" + b.key().substr(1));
                const int right = r_.FindBone("Right" + b.key().substr(1));
                if (left < 0 || right < 0)
                    ba.Fail("unknown bone pair \"" + b.key() + "\"");
                out[left] = v;
                // The right side is the mirror image in x = 0. As a rotation, [10, 20, 30] turns
                // into [10, -20, -30]; as a move or a foot position, [0.1, 0.2, 0.3] turns into
                // [-0.1, 0.2, 0.3].
                out[right] = rotation ? Vec3{v.x, -v.y, -v.z} : Vec3{-v.x, v.y, v.z};
                continue;
            }
            const int bone = r_.FindBone(b.key());
            if (bone < 0)
                ba.Fail("unknown bone \"" + b.key() + "\"");
            out[bone] = v;
        }
    }

    // Only the stride is required. Every other field keeps the default that GaitDef gives it, so
    // changing a default there changes each gait that leaves the field out.
    GaitDef Gait(const Json& j, const At& at) const {
        CheckKeys(j,
                  {"stride", "duty", "stepHeight", "hipsHeight", "bob", "bobPhase", "heelLift",
                   "toeUp", "armSwing", "elbow", "elbowSwing", "armOut", "twist", "sway", "lean",
                   "footSpread", "kick"},
                  at);
        GaitDef g;
        g.stride = Number(Required(j, "stride", at), at / "stride");
        if (g.stride <= 0)
            (at / "stride").Fail("expected a positive length in metres");
        g.duty = NumberOr(j, "duty", g.duty, at);
        // Both limits are themselves excluded.
        if (g.duty <= 0.2f || g.duty >= 0.9f)
            (at / "duty").Fail("expected a share between 0.2 and 0.9");
        g.stepHeight = NumberOr(j, "stepHeight", g.stepHeight, at);
        g.hipsHeight = NumberOr(j, "hipsHeight", g.hipsHeight, at);
        g.bob = NumberOr(j, "bob", g.bob, at);
        g.bobPhase = NumberOr(j, "bobPhase", g.bobPhase, at);
        g.heelLift = NumberOr(j, "heelLift", g.heelLift, at);
        g.toeUp = NumberOr(j, "toeUp", g.toeUp, at);
        g.armSwing = NumberOr(j, "armSwing", g.armSwing, at);
        g.elbow = NumberOr(j, "elbow", g.elbow, at);
        g.elbowSwing = NumberOr(j, "elbowSwing", g.elbowSwing, at);
        g.armOut = NumberOr(j, "armOut", g.armOut, at);
        g.twist = NumberOr(j, "twist", g.twist, at);
        g.sway = NumberOr(j, "sway", g.sway, at);
        g.lean = NumberOr(j, "lean", g.lean, at);
        g.footSpread = NumberOr(j, "footSpread", g.footSpread, at);
        g.kick = NumberOr(j, "kick", g.kick, at);
        return g;
    }

    void Clip(const std::string& name, const Json& j, const At& at) {
        CheckKeys(j,
                  {"length", "fps", "loop", "smooth", "pose", "keys", "gait", "hop", "events",
                   "sameAs", "comment"},
                  at);
        // Covers the main file and the includes alike, because they all add to the same list.
        for (const auto& c : r_.clips)
            if (c.name == name)
                at.Fail("clip defined twice");
        ClipDef c;
        c.name = name;
        if (auto it = j.find("sameAs"); it != j.end()) {
            c.sameAs = Text(*it, at / "sameAs");
            // Remembers the index, since a pointer to the clip would break as the list grows. The
            // place is stored as finished text because an included file's name, which At only
            // refers to, is gone by the time copies are resolved.
            sameAsAt_.emplace_back(r_.clips.size(), at.file + ": " + at.path + ".sameAs");
            // The placeholder holds the clip's position and name, so a later clip of the same name
            // is still caught.
            r_.clips.push_back(c);
            return;
        }
        c.length = Number(Required(j, "length", at), at / "length");
        if (c.length <= 0)
            (at / "length").Fail("expected a positive number of seconds");
        c.fps = NumberOr(j, "fps", c.fps, at);
        if (c.fps < 1 || c.fps > 240)
            (at / "fps").Fail("expected 1 to 240 frames a second");
        c.loop = Flag(j, "loop", false, at);
        c.smooth = Flag(j, "smooth", true, at);
        // The pose beneath the whole clip. A plain string is short for an object with just a
        // "pose" field, so it is wrapped in one and takes the same route.
        if (auto it = j.find("pose"); it != j.end()) {
            ClipKey base;
            if (it->is_string())
                Pose(Json{{"pose", *it}}, base, at, false);
            else
                Pose(*it, base, at / "pose", false);
            c.poseRot = base.rot;
            c.poseMove = base.move;
            c.poseFeet = base.feet;
        }
        if (auto it = j.find("gait"); it != j.end())
            c.gait = Gait(*it, at / "gait");
        if (auto it = j.find("keys"); it != j.end()) {
            if (!it->is_array())
                (at / "keys").Fail("expected a list of keys");
            // Starts below zero so that a first key at time 0 passes the increasing-time check.
            float last = -1;
            for (std::size_t i = 0; i < it->size(); ++i) {
                const At ka = (at / "keys")[i];
                ClipKey key;
                key.time = Number(Required((*it)[i], "t", ka), ka / "t");
                // The small allowance lets a key meant for the very end through despite rounding.
                if (key.time < 0 || key.time > c.length + 1e-4f)
                    (ka / "t").Fail("time outside the clip's length");
                if (key.time <= last)
                    (ka / "t").Fail("keys must be in increasing time");
                last = key.time;
                Pose((*it)[i], key, ka, true);
                c.keys.push_back(key);
            }
        }
        if (auto it = j.find("hop"); it != j.end()) {
            const At ha = at / "hop";
            CheckKeys(*it, {"bone", "from", "to", "height"}, ha);
            HopDef h;
            h.bone = Bone(Required(*it, "bone", ha), ha / "bone");
            // Frame numbers are whole; a fraction is cut off.
            h.from = static_cast<int>(Number(Required(*it, "from", ha), ha / "from"));
            h.to = static_cast<int>(Number(Required(*it, "to", ha), ha / "to"));
            h.height = NumberOr(*it, "height", h.height, ha);
            // The last frame is length times fps: a clip of 0.5 seconds at 30 frames a second
            // allows "to" up to 15.
            if (h.from < 1 || h.to <= h.from || static_cast<float>(h.to) > c.length * c.fps)
                ha.Fail("expected frames 1 <= from < to <= the clip's last frame");
            c.hop = h;
        }
        // Either one is enough, and a clip may have both.
        if (!c.gait && c.keys.empty())
            at.Fail("a clip needs keys or a gait");
        if (auto it = j.find("events"); it != j.end()) {
            if (!it->is_array())
                (at / "events").Fail("expected a list of events");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const At ea = (at / "events")[i];
                CheckKeys((*it)[i], {"function", "time", "string"}, ea);
                ClipEvent e;
                e.function = Text(Required((*it)[i], "function", ea), ea / "function");
                e.time = Number(Required((*it)[i], "time", ea), ea / "time");
                // An event may fall exactly on the start or the end. Unlike keys, events can be
                // listed in any order.
                if (e.time < 0 || e.time > c.length)
                    (ea / "time").Fail("event outside the clip's length");
                if (auto s = (*it)[i].find("string"); s != (*it)[i].end())
                    e.text = Text(*s, ea / "string");
                c.events.push_back(e);
            }
        }
        r_.clips.push_back(c);
    }

    // Replaces each placeholder with a full copy of its source. This has to wait until every file
    // is read, as the source may come later or from another file.
    void ResolveSameAs() {
        for (const auto& [index, where] : sameAsAt_) {
            ClipDef& c = r_.clips[index];
            const ClipDef* source = r_.FindClip(*c.sameAs);
            // A source that is itself a copy is refused. sameAs stays set after copying, so this
            // holds whatever the order, and it also stops a clip from naming itself.
            if (!source || source->sameAs)
                throw RecipeError(where + ": unknown clip \"" + *c.sameAs + "\"");
            // The assignment overwrites the whole clip, so its own name and the name of its source
            // are saved first and put back.
            const std::string name = c.name;
            const std::string alias = *c.sameAs;
            c = *source;
            c.name = name;
            c.sameAs = alias;
        }
    }

    void Variants(const Json& j, const At& at) {
        if (!j.is_array() || j.empty())
            at.Fail("expected a list of variants");
        // The checks in this loop use the finished recipe, so a mistake in a variant shows up on
        // loading and not when its model is built.
        for (std::size_t i = 0; i < j.size(); ++i) {
            const At va = at[i];
            CheckKeys(j[i], {"name", "palette", "features", "scale", "clips"}, va);
            VariantDef v;
            v.name = Text(Required(j[i], "name", va), va / "name");
            const Json& palette = Required(j[i], "palette", va);
            if (!palette.is_object())
                (va / "palette").Fail("expected an object of colours");
            for (auto c = palette.begin(); c != palette.end(); ++c)
                v.palette[c.key()] = Colour(c.value(), va / "palette" / c.key());
            v.features = Words(j[i], "features", va);
            v.scale = NumberOr(j[i], "scale", 1, va);
            if (v.scale <= 0.1f || v.scale > 10)
                (va / "scale").Fail("expected a scale between 0.1 and 10");
            v.clips = Words(j[i], "clips", va);
            // Copies count under their own names, so a variant can pick one without listing its
            // source.
            for (const auto& c : v.clips)
                if (!r_.FindClip(c))
                    (va / "clips").Fail("unknown clip \"" + c + "\"");
            // Makes sure the palette has the colour of each part the variant will use, because
            // BuildMesh looks it up without a check of its own.
            for (const auto& part : r_.parts) {
                const bool used = (part.only.empty() ||
                                   std::any_of(part.only.begin(), part.only.end(),
                                               [&](const auto& f) { return v.features.count(f); }));
                if (used && !v.palette.count(part.color))
                    (va / "palette")
                        .Fail("no colour \"" + part.color + "\" for the part \"" + part.name +
                              "\"");
            }
            r_.variants.push_back(v);
        }
    }

    ModelRecipe& r_;
    std::filesystem::path includeDir_;
    // Poses exist only while parsing: each use copies the values into a key or a clip.
    std::map<std::string, ClipKey> poses_;
    // Index into the clip list and the place to name if the source turns out to be unknown.
    std::vector<std::pair<std::size_t, std::string>> sameAsAt_;
};

}  // namespace

// A plain search in list order. Callers must test for -1 before using the result as an index.
int ModelRecipe::FindBone(const std::string& name) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name)
            return static_cast<int>(i);
    return -1;
}

// The pointer goes into the clip list, so adding a clip may invalidate it. Null means there is no
// clip of that name.
const ClipDef* ModelRecipe::FindClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Built on the first call and kept for the rest of the run, so the reference stays valid.
const std::vector<std::string>& HumanoidBoneNames() {
    static const std::vector<std::string> names{
        "Hips",          "Spine",         "Chest",        "Neck",          "Head",
        "LeftShoulder",  "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
        "RightLowerArm", "LeftHand",      "RightHand",    "LeftUpperLeg",  "RightUpperLeg",
        "LeftLowerLeg",  "RightLowerLeg", "LeftFoot",     "RightFoot",     "LeftToes",
        "RightToes"};
    return names;
}

// The text need not come from a file: `file` only labels messages and the recipe, and includeDir
// alone decides where includes are looked for.
ModelRecipe ParseRecipe(const std::string& text, const std::string& file,
                        const std::filesystem::path& includeDir) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const std::exception& e) {
        throw RecipeError(file + ": not valid JSON: " + e.what());
    }
    ModelRecipe recipe;
    recipe.file = file;
    Parser(recipe, includeDir).Top(j, At{file, ""});
    return recipe;
}

ModelRecipe LoadRecipe(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in)
        throw RecipeError(file.string() + ": cannot read the file");
    std::stringstream ss;
    ss << in.rdbuf();
    // Includes are looked for beside the recipe, not in the working directory.
    return ParseRecipe(ss.str(), file.string(), file.parent_path());
}

}  // namespace kv::modelgen
