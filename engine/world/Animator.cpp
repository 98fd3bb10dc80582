/*
 * Runs an animator's state machine and writes the result to scene objects. An update binds the
 * clips' tracks to objects if that is still to be done, advances the play time, takes at most one
 * transition and then poses from whichever state is current. Parameter values sit in a list with
 * the same indices as the controller's parameters, so changing the controller rebuilds it. The
 * bound targets form one flat list: Bind fills it and ApplyPose reads it back, so both must walk
 * states and tracks in the same order.
 */
#include "engine/world/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/world/SpriteRenderer.h"

namespace engine {
namespace {
const std::string& NoName() {
    static const std::string none;
    return none;
}
}  // namespace

Animator::Animator() {
    SetExecutionOrder(kDefaultExecutionOrder);
}

bool Animator::LoadController(std::string_view path) {
    // A failed load passes null on, which also drops the controller set before, so the old one
    // does not keep playing.
    SetController(AnimatorController::Load(path));
    return controller_ != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // The targets still belong to the previous controller here; clearing the flag makes the next
    // update bind again before it poses.
    bound_ = false;
    state_ = controller_ ? controller_->defaultState() : -1;
    seconds_ = 0;
    ResetParameters();
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_)
        return;
    // One value per parameter, in the controller's order, so an index from FindParameter fits both
    // lists.
    for (const AnimatorController::Parameter& p : controller_->parameters())
        values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
}

int Animator::Find(int hash) const {
    return controller_ ? controller_->FindParameter(hash) : -1;
}

// Gives -1 for an unknown parameter and for one of another type alike; setters then do nothing and
// getters return zero.
int Animator::FindTyped(int hash, AnimatorParameterType type) const {
    const int i = Find(hash);
    return i >= 0 && controller_->parameters()[i].type == type ? i : -1;
}

void Animator::SetFloat(int hash, float value) {
    if (const int i = FindTyped(hash, AnimatorParameterType::Float); i >= 0)
        values_[i].f = value;
}

float Animator::GetFloat(int hash) const {
    const int i = FindTyped(hash, AnimatorParameterType::Float);
    return i >= 0 ? values_[i].f : 0.0f;
}

void Animator::SetInteger(int hash, int value) {
    if (const int i = FindTyped(hash, AnimatorParameterType::Int); i >= 0)
        values_[i].i = value;
}

int Animator::GetInteger(int hash) const {
    const int i = FindTyped(hash, AnimatorParameterType::Int);
    return i >= 0 ? values_[i].i : 0;
}

void Animator::SetBool(int hash, bool value) {
    if (const int i = FindTyped(hash, AnimatorParameterType::Bool); i >= 0)
        values_[i].b = value;
}

bool Animator::GetBool(int hash) const {
    // Uses the untyped search because two types are accepted here, bool and trigger.
    const int i = Find(hash);
    if (i < 0)
        return false;
    const AnimatorParameterType type = controller_->parameters()[i].type;
    return (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) &&
           values_[i].b;
}

void Animator::SetTrigger(int hash) {
    if (const int i = FindTyped(hash, AnimatorParameterType::Trigger); i >= 0)
        values_[i].b = true;
}

void Animator::ResetTrigger(int hash) {
    if (const int i = FindTyped(hash, AnimatorParameterType::Trigger); i >= 0)
        values_[i].b = false;
}

void Animator::Play(int stateHash, float normalizedTime) {
    if (!controller_)
        return;
    const int s = controller_->FindState(stateHash);
    if (s < 0) {
        Log::Warning("Animator: controller '" + controller_->name() + "' has no state " +
                         std::to_string(stateHash),
                     &gameObject());
        return;
    }
    Enter(s, normalizedTime);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    // Tested here as well so that the warning can show the name; the overload below knows only the
    // hash. Without a controller the call falls through to that overload, which returns at once.
    if (controller_ && controller_->FindState(AnimatorHash(state)) < 0) {
        Log::Warning("Animator: controller '" + controller_->name() + "' has no state '" +
                         std::string(state) + "'",
                     &gameObject());
        return;
    }
    Play(AnimatorHash(state), normalizedTime);
}

void Animator::Rebind() {
    // Cleared before the controller test, so the flag is down even when there is nothing to bind
    // yet.
    bound_ = false;
    if (!controller_)
        return;
    state_ = controller_->defaultState();
    seconds_ = 0;
    ResetParameters();
    Bind();
}

// Resolves every track of every state up front, so a missing child or renderer is warned about
// once per binding and not on each frame.
void Animator::Bind() {
    bound_ = true;
    targets_.clear();
    firstTarget_.clear();
    GameObject& root = gameObject();
    for (const AnimatorController::State& state : controller_->states()) {
        // Taken before this state's tracks are added. If the first state has one sprite track and
        // two property tracks, they fill entries 0 to 2 and the second state starts at 3.
        firstTarget_.push_back(targets_.size());
        const AnimationClip& clip = *state.clip;
        auto bind = [&](const std::string& path, bool needsRenderer) {
            GameObject* object = root.Find(path);
            SpriteRenderer* renderer = object ? object->GetComponent<SpriteRenderer>() : nullptr;
            if (!object)
                Log::Warning("Animator: clip '" + clip.name() + "' animates '" + path +
                                 "', which this object does not have",
                             &root);
            else if (needsRenderer && !renderer)
                Log::Warning("Animator: clip '" + clip.name() + "' sets sprites on '" +
                                 object->name() + "', which has no sprite renderer",
                             &root);
            // Added even when the object or renderer is null: each track needs its own entry, or
            // the later ones would be read by the wrong track.
            targets_.push_back({object, renderer});
        };
        for (const AnimationClip::SpriteTrack& track : clip.spriteTracks())
            bind(track.path, true);
        // Of the property tracks only colour calls for a renderer, so only there is a missing one
        // worth a warning.
        for (const AnimationClip::PropertyTrack& track : clip.propertyTracks())
            bind(track.path, track.property == AnimationClip::Property::Color);
    }
}

void Animator::Update() {
    Update(Time::deltaTime());
}

void Animator::Update(float deltaSeconds) {
    if (!controller_ || state_ < 0)
        return;
    if (!bound_)
        Bind();
    // Read before the time advances, since exit times need the normalized time on both sides of
    // this step.
    const AnimatorStateInfo info = GetCurrentStateInfo();
    const float before = info.normalizedTime;
    // The three speeds multiply: 0.1 seconds at animator speed 2, state speed 1.5 and multiplier 1
    // advance the state by 0.3 seconds.
    seconds_ += deltaSeconds * speed_ * info.speed * info.speedMultiplier;
    const float after = seconds_ / info.length;
    // Goes before the pose, so a state entered now is already shown by this update.
    TryTransitions(before, after);
    ApplyPose();
}

// Conditions are joined by "and", and the exit time is looked at only once they all hold. Each
// mode reads one member of the value without checking the type, which works because ParseMode
// refuses modes that do not fit the parameter.
bool Animator::Holds(const AnimatorController::Transition& t, float before, float after) const {
    using M = AnimatorController::ConditionMode;
    for (const AnimatorController::Condition& c : t.conditions) {
        const Value& v = values_[c.parameter];
        const bool isInt =
            controller_->parameters()[c.parameter].type == AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case M::If:
                ok = v.b;
                break;
            case M::IfNot:
                ok = !v.b;
                break;
            case M::Greater:
                ok = number > c.threshold;
                break;
            case M::Less:
                ok = number < c.threshold;
                break;
            case M::Equals:
                // The threshold is stored as a float, so it is rounded to compare whole numbers:
                // 2.6 counts as 3.
                ok = v.i == static_cast<int>(std::lround(c.threshold));
                break;
            case M::NotEqual:
                ok = v.i != static_cast<int>(std::lround(c.threshold));
                break;
        }
        if (!ok)
            return false;
    }
    if (!t.hasExitTime)
        return true;
    const bool loops = controller_->states()[state_].clip->loop();
    // This first form stays true once the time is reached, so a condition that comes true later
    // can still fire. The looping form below is true only in the update that crosses the fraction:
    // with exit time 0.75, going from 1.7 to 1.8 compares floor(1.05) = 1 with floor(0.95) = 0 and
    // passes, while 1.8 to 1.9 gives 1 and 1 and does not. An update by zero seconds crosses
    // nothing.
    if (t.exitTime >= 1.0f || !loops)
        return after >= t.exitTime;
    // Below 1 on a looping state: each pass over that fraction of a loop.
    return std::floor(after - t.exitTime) > std::floor(before - t.exitTime);
}

// The first transition that holds wins, so the order in the file is the priority.
bool Animator::TryTransitions(float before, float after) {
    auto fire = [&](const AnimatorController::Transition& t) {
        // Only triggers this transition tests are used up; other set triggers wait for their own
        // transition.
        for (const AnimatorController::Condition& c : t.conditions) {
            if (controller_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
                values_[c.parameter].b = false;
        }
        Enter(t.to, t.offset);
        return true;
    };
    for (const AnimatorController::Transition& t : controller_->anyStateTransitions()) {
        // The target is compared first: without this, a condition that stays true would restart
        // its state on every update.
        if ((t.to != state_ || t.canTransitionToSelf) && Holds(t, before, after))
            return fire(t);
    }
    for (const AnimatorController::Transition& t : controller_->states()[state_].transitions) {
        if (Holds(t, before, after))
            return fire(t);
    }
    return false;
}

void Animator::Enter(int state, float normalizedTime) {
    state_ = state;
    // Play time is kept in seconds, so an offset of 0.25 into a 0.8 second clip becomes 0.2.
    seconds_ = normalizedTime * controller_->states()[state].clip->length();
}

void Animator::ApplyPose() {
    const AnimationClip& clip = *controller_->states()[state_].clip;
    // The stored time runs on across loops, because exit times and the normalized time count them;
    // the clip turns it into a time of its own.
    const float t = clip.LocalTime(seconds_);
    // Moves on by one for each track, sprite tracks first, even when that track has nothing to
    // write to.
    std::size_t target = firstTarget_[state_];
    for (const AnimationClip::SpriteTrack& track : clip.spriteTracks()) {
        const Target& to = targets_[target++];
        if (SpriteRenderer* renderer = to.renderer.get())
            ApplyAnimatedSprite(renderer, clip.SpriteAt(track, t));
    }
    for (const AnimationClip::PropertyTrack& track : clip.propertyTracks()) {
        const Target& to = targets_[target++];
        if (GameObject* object = to.object.get())
            ApplyAnimatedProperty(&object->transform(), to.renderer.get(), track,
                                  clip.ValueAt(track, t));
    }
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    AnimatorStateInfo info;
    // Without a state the defaults are returned, with a name hash of 0.
    if (!controller_ || state_ < 0)
        return info;
    const AnimatorController::State& s = controller_->states()[state_];
    info.nameHash = s.hash;
    info.length = s.clip->length();
    info.normalizedTime = seconds_ / info.length;
    info.speed = s.speed;
    // The float member can be read directly: loading refuses a speed parameter of another type.
    info.speedMultiplier = s.speedParameter >= 0 ? values_[s.speedParameter].f : 1.0f;
    info.loop = s.clip->loop();
    return info;
}

AnimatorClipInfo Animator::GetCurrentClipInfo() const {
    if (!controller_ || state_ < 0)
        return {};
    return {controller_->states()[state_].clip.get(), 1.0f};
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0)
        return NoName();
    return controller_->states()[state_].name;
}

bool Animator::IsInState(std::string_view name) const {
    // The controller test matters because the hash is 0 without one, and a name could hash to 0
    // too.
    return GetCurrentStateInfo().nameHash == AnimatorHash(name) && controller_;
}

// The copy shares the controller and keeps the state, time, speed and parameter values. The
// targets point at the source's objects, so they are dropped and the copy binds to its own object
// at its first update.
std::unique_ptr<Component> Animator::Clone() const {
    auto copy = std::make_unique<Animator>(*this);
    copy->targets_.clear();
    copy->firstTarget_.clear();
    copy->bound_ = false;
    return copy;
}

}  // namespace engine
