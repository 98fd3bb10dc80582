#pragma once
// ClipPlayer: plays one clip on one model. The clip's channels are bound to the model's nodes
// by name when the player is made; channels naming nodes the model lacks are left out.
//
// Time is the caller's: SetTime places it, Advance moves it by seconds x speed. A looping
// player samples at the time wrapped over the clip's length; otherwise the time is clamped to
// the clip (the first and last keys hold).

#include <memory>
#include <vector>

#include "engine/three/Model3D.h"
#include "engine/three/ModelClip.h"
#include "engine/three/PoseSource.h"

namespace engine {

class ClipPlayer final : public PoseSource {
public:
    ClipPlayer() = default;
    ClipPlayer(const Model3D& model, std::shared_ptr<const ModelClip> clip);

    bool Valid() const { return clip_ != nullptr; }
    const std::shared_ptr<const ModelClip>& clip() const { return clip_; }
    float Length() const { return clip_ ? clip_->length : 0.0f; }

    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    bool Looping() const { return looping_; }
    void SetLooping(bool looping) { looping_ = looping; }
    // The time the clip is sampled at: wrapped when looping.
    float SampleTime() const;
    // Number of the clip's channels that found their node.
    int BoundChannels() const;

    void Advance(float seconds) override { time_ += seconds * speed_; }
    void Evaluate(LocalPose& pose) override;

private:
    std::shared_ptr<const ModelClip> clip_;
    std::vector<int> binding_;  // node index per channel, -1 when unbound
    float time_ = 0.0f;
    float speed_ = 1.0f;
    bool looping_ = false;
};

}  // namespace engine
