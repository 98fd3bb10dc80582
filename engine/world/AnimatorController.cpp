/*
 * Reads animator controllers from JSON and checks them fully, so that the animator can use indices
 * and clips without testing them again. Load registers the resource loader, which parses the file
 * and hands it to FromJson. That reads parameters, then all state names, then each state's clip
 * and transitions, and last the any-state list and the default state; the order matters because
 * later parts turn names into indices of earlier ones. A fault is thrown as a Refusal, logged once
 * by the loader, and reaches the caller of Load as null.
 */
#include "engine/world/AnimatorController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/world/AnimationJson.h"

namespace engine {

using namespace animation_json;

// Connects controllers to the resource system. It is a friend of AnimatorController because a
// refused file has to clear the private valid flag.
class AnimatorControllerLoader {
public:
    static void EnsureRegistered() {
        // Load calls this each time, so the loader is registered on first use and later calls
        // return here.
        if (Resources::HasLoader<AnimatorController>())
            return;
        Resources::RegisterLoader<AnimatorController>({".json"}, [](const ResourceFile& file) {
            const std::string shown = file.path + file.extension;
            try {
                return AnimatorController::FromJson(Json::parse(file.bytes), file.path, ClipFor);
            } catch (const Json::parse_error& e) {
                // Must stand before the std::exception handler, which would catch parse errors as
                // well and lose the "not JSON" prefix.
                return Refused(shown, std::string("not JSON: ") + e.what());
            } catch (const Refusal& e) {
                return Refused(shown, e.what());
            } catch (const std::exception& e) {
                // A value of a kind no accessor expected: still one refusal, never a throw.
                return Refused(shown, e.what());
            }
        });
    }

private:
    // Clips named by a controller: the controller's refusal names a missing one, so nothing
    // is logged here.
    static std::shared_ptr<const AnimationClip> ClipFor(std::string_view path) {
        return AnimationClip::TryLoad(path);
    }
    // Returns an invalid controller instead of null, so that Load can tell a refused file, already
    // logged here, from one that was not found.
    static std::shared_ptr<AnimatorController> Refused(const std::string& file,
                                                       const std::string& why) {
        Log::Error("Animator controller file '" + file + "' refused: " + why);
        auto controller = std::make_shared<AnimatorController>();
        controller->valid_ = false;
        return controller;
    }
};

namespace {

// The match is exact, so "Float" with a capital is refused.
AnimatorParameterType ParseType(const std::string& text, const std::string& field) {
    if (text == "float")
        return AnimatorParameterType::Float;
    if (text == "int")
        return AnimatorParameterType::Int;
    if (text == "bool")
        return AnimatorParameterType::Bool;
    if (text == "trigger")
        return AnimatorParameterType::Trigger;
    throw Refusal(field, "'" + text + "' is not float, int, bool or trigger");
}

// Checks the word and the parameter type together. Animator::Holds depends on this, as it picks
// the value member by mode alone.
AnimatorController::ConditionMode ParseMode(const std::string& text, AnimatorParameterType type,
                                            const std::string& field) {
    using M = AnimatorController::ConditionMode;
    using T = AnimatorParameterType;
    // One row per mode, with a flag for each parameter type it may test.
    struct Row {
        const char* name;
        M mode;
        bool forFloat, forInt, forBool, forTrigger;
    };
    static constexpr Row kRows[] = {
        {"if", M::If, false, false, true, true},
        {"ifNot", M::IfNot, false, false, true, false},
        {"greater", M::Greater, true, true, false, false},
        {"less", M::Less, true, true, false, false},
        {"equals", M::Equals, false, true, false, false},
        {"notEqual", M::NotEqual, false, true, false, false},
    };
    for (const Row& row : kRows) {
        if (text != row.name)
            continue;
        // A known word with the wrong type, such as "greater" on a bool, is refused here with its
        // own message; only an unknown word gets past the loop.
        const bool fits = (type == T::Float && row.forFloat) || (type == T::Int && row.forInt) ||
                          (type == T::Bool && row.forBool) ||
                          (type == T::Trigger && row.forTrigger);
        if (!fits)
            throw Refusal(field, "'" + text + "' does not apply to this parameter's type");
        return row.mode;
    }
    throw Refusal(field, "'" + text + "' is not if, ifNot, greater, less, equals or notEqual");
}

// The list is optional. The caller passes the controller's own parameter list as the output, so
// each entry is visible to the search for duplicates as soon as it is added.
void ReadParameters(const Json& json, AnimatorController& c,
                    std::vector<AnimatorController::Parameter>& out) {
    const Json* list = Find(json, "parameters");
    if (!list)
        return;
    ToArray(*list, "parameters");
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = Item("parameters", i);
        const Json& j = (*list)[i];
        RequireObject(j, at);
        AnimatorController::Parameter p;
        p.name = ToText(Require(j, "name", at), Member(at, "name"));
        p.hash = AnimatorHash(p.name);
        // Compares hashes, not texts: two different names with the same hash are refused too,
        // since the animator could not tell them apart.
        if (c.FindParameter(p.hash) >= 0)
            throw Refusal(Member(at, "name"), "'" + p.name + "' is declared twice");
        p.type = ParseType(ToText(Require(j, "type", at), Member(at, "type")), Member(at, "type"));
        if (p.type == AnimatorParameterType::Bool) {
            // A trigger matches neither branch, so a default given for one is not read and it
            // starts unset.
            p.defaultBool = Flag(j, "default", at, false);
        } else if (p.type != AnimatorParameterType::Trigger) {
            const float d = Number(j, "default", at, 0);
            p.defaultFloat = d;
            // Both forms are stored, and converting back shows whether anything was lost. A
            // default of 2.5 rounds to 3, which differs from 2.5, so an int parameter refuses it
            // while a float one keeps 2.5.
            p.defaultInt = static_cast<int>(std::lround(d));
            if (p.type == AnimatorParameterType::Int && static_cast<float>(p.defaultInt) != d)
                throw Refusal(Member(at, "default"), "not a whole number");
        }
        out.push_back(std::move(p));
    }
}

}  // namespace

// Also used while loading, when it sees just the states added so far; -1 means no match.
int AnimatorController::FindState(int hash) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].hash == hash)
            return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].hash == hash)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Turns names in the JSON into indices. It refers to the controller's own lists and does not copy
// them, so it must not outlive the controller, and the lists must hold the names before it is
// used.
struct Reader {
    const std::vector<AnimatorController::Parameter>& parameters;
    const std::vector<AnimatorController::State>& states;

    // Unlike FindState it throws when nothing matches, naming the field that held the unknown
    // name, so callers can use the index at once.
    int StateNamed(const Json& j, const std::string& field) const {
        const std::string name = ToText(j, field);
        const int hash = AnimatorHash(name);
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i].hash == hash)
                return static_cast<int>(i);
        }
        throw Refusal(field, "no state named '" + name + "'");
    }

    int ParameterNamed(const Json& j, const std::string& field) const {
        const std::string name = ToText(j, field);
        const int hash = AnimatorHash(name);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            if (parameters[i].hash == hash)
                return static_cast<int>(i);
        }
        throw Refusal(field, "no parameter named '" + name + "'");
    }

    AnimatorController::Transition ReadTransition(const Json& j, const std::string& at) const {
        RequireObject(j, at);
        AnimatorController::Transition t;
        t.to = StateNamed(Require(j, "to", at), Member(at, "to"));
        // The field's presence switches the exit time on, so a written 0 differs from leaving it
        // out.
        if (const Json* exit = Find(j, "exitTime")) {
            t.hasExitTime = true;
            t.exitTime = ToNumber(*exit, Member(at, "exitTime"));
            // Written as a negated comparison because NaN fails every comparison and is refused
            // this way; infinity needs the second test.
            if (!(t.exitTime >= 0) || !std::isfinite(t.exitTime))
                throw Refusal(Member(at, "exitTime"), "not 0 or more");
        }
        t.offset = Number(j, "offset", at, 0);
        // The same negated form, so NaN is refused along with values such as 1.5.
        if (!(t.offset >= 0 && t.offset <= 1))
            throw Refusal(Member(at, "offset"), "not within 0..1");
        t.canTransitionToSelf = Flag(j, "canTransitionToSelf", at, false);
        if (const Json* list = Find(j, "conditions")) {
            const std::string field = Member(at, "conditions");
            ToArray(*list, field);
            for (std::size_t i = 0; i < list->size(); ++i)
                t.conditions.push_back(ReadCondition((*list)[i], Item(field, i)));
        }
        // An empty "conditions" list counts as none, so it is refused as well unless there is an
        // exit time.
        if (t.conditions.empty() && !t.hasExitTime)
            throw Refusal(at, "has neither conditions nor an exit time, so it would always fire");
        return t;
    }

    AnimatorController::Condition ReadCondition(const Json& j, const std::string& at) const {
        RequireObject(j, at);
        AnimatorController::Condition c;
        c.parameter = ParameterNamed(Require(j, "parameter", at), Member(at, "parameter"));
        // The parameter is looked up first because its type decides which modes are allowed.
        const AnimatorParameterType type = parameters[c.parameter].type;
        c.mode =
            ParseMode(ToText(Require(j, "mode", at), Member(at, "mode")), type, Member(at, "mode"));
        using M = AnimatorController::ConditionMode;
        // "if" and "ifNot" test the flag itself, so a threshold given with them is not read; for
        // the other modes it is required.
        if (c.mode != M::If && c.mode != M::IfNot)
            c.threshold = ToNumber(Require(j, "threshold", at), Member(at, "threshold"));
        return c;
    }

    std::vector<AnimatorController::Transition> ReadTransitions(const Json* list,
                                                                const std::string& field) const {
        std::vector<AnimatorController::Transition> out;
        // A missing field gives no transitions and is not a fault; a field that is present must be
        // an array.
        if (!list)
            return out;
        ToArray(*list, field);
        for (std::size_t i = 0; i < list->size(); ++i)
            out.push_back(ReadTransition((*list)[i], Item(field, i)));
        return out;
    }
};

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    AnimatorControllerLoader::EnsureRegistered();
    std::shared_ptr<AnimatorController> c = Resources::Load<AnimatorController>(path);
    // Null here means no such resource. A refused file comes back as an invalid controller and
    // adds no second log line.
    if (!c) {
        Log::Error("Animator controller '" + std::string(path) + "' not found");
        return nullptr;
    }
    return c->valid_ ? c : nullptr;
}

// Any fault throws, so a half-read controller is never returned.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& json, std::string name,
                                                                 const ClipSource& clipFor) {
    RequireObject(json, "");
    auto c = std::make_shared<AnimatorController>();
    c->name_ = std::move(name);
    ReadParameters(json, *c, c->parameters_);

    const Json& states = ToArray(Require(json, "states", ""), "states");
    // At least one state is required, which also makes index 0 valid as the default.
    if (states.empty())
        throw Refusal("states", "has no states");
    // Names first, so transitions may point at states listed after them.
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string at = Item("states", i);
        RequireObject(states[i], at);
        State s;
        s.name = ToText(Require(states[i], "name", at), Member(at, "name"));
        s.hash = AnimatorHash(s.name);
        // Checked before adding, so a state is not compared with itself. As with parameters, equal
        // hashes count as the same name.
        if (c->FindState(s.hash) >= 0)
            throw Refusal(Member(at, "name"), "'" + s.name + "' is used twice");
        c->states_.push_back(std::move(s));
    }
    // From here on neither list grows, so the indices handed out and the state reference in the
    // loop below stay valid.
    const Reader reader{c->parameters_, c->states_};
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string at = Item("states", i);
        const Json& j = states[i];
        State& s = c->states_[i];
        s.clipPath = ToText(Require(j, "clip", at), Member(at, "clip"));
        s.clip = clipFor(s.clipPath);
        // The refusal names both the field and the clip path, because the loader's clip source
        // logs nothing itself.
        if (!s.clip)
            throw Refusal(Member(at, "clip"),
                          "clip '" + s.clipPath + "' is missing or was refused");
        s.speed = Number(j, "speed", at, 1);
        if (const Json* p = Find(j, "speedParameter")) {
            s.speedParameter = reader.ParameterNamed(*p, Member(at, "speedParameter"));
            // Lets GetCurrentStateInfo take the float value for the multiplier without looking at
            // the type.
            if (c->parameters_[s.speedParameter].type != AnimatorParameterType::Float)
                throw Refusal(Member(at, "speedParameter"), "not a float parameter");
        }
        s.transitions = reader.ReadTransitions(Find(j, "transitions"), Member(at, "transitions"));
    }
    // Read once the states are complete, since these transitions may lead to any of them.
    c->anyState_ = reader.ReadTransitions(Find(json, "anyState"), "anyState");
    // Left out, the index stays 0, the first state listed.
    if (const Json* d = Find(json, "defaultState"))
        c->defaultState_ = reader.StateNamed(*d, "defaultState");
    return c;
}

}  // namespace engine
