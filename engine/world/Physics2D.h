#pragma once
// Physics2D: the 2D bodies of one engine, moved on the engine's fixed step.
//
// It plugs into the engine's frame (engine/core/Engine.h) the first time a body is enabled
// there, and lives as long as that engine:
//   FixedStep (each fixed step, after the components' FixedUpdate): every enabled body moves
//     by velocity * step; its transform takes the new pose;
//   BeforeUpdate / the frame's last fixed step: bodies that interpolate show the pose between
//     their last two steps (Clock::FixedStepFraction), so drawing is smooth at any frame rate.
// So the order stays: fixed steps (game FixedUpdate, then the bodies), Update, LateUpdate.
//
// Bodies are kinematic: nothing pushes them, they do not collide and they never turn; the
// game sets their velocity (and, to place them, their position) directly.

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Rigidbody2D;

class Physics2D {
public:
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The bodies of `engine`, plugged into its frame on first use.
    static Physics2D& For(Engine& engine);
    // The running engine's bodies, or null when there is no engine.
    static Physics2D* Current();

    // Length of one fixed step in seconds of the engine's (scaled) clock: what a body moves
    // per step is velocity * stepSeconds().
    float stepSeconds() const;
    // The real (unscaled) time one step stands for at the current time scale; 0 while the
    // time scale is 0 (no steps run then).
    float stepRealSeconds() const;
    // Fixed steps taken in the current frame (0..n).
    int stepsThisFrame() const { return stepsThisFrame_; }
    std::size_t bodyCount() const { return bodies_.size(); }

private:
    friend class Rigidbody2D;
    explicit Physics2D(Engine& engine);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void BeginFrame();
    void Step();
    void ShowInterpolated();

    Engine* engine_;
    std::vector<Rigidbody2D*> bodies_;
    int stepsThisFrame_ = 0;
};

}  // namespace engine
