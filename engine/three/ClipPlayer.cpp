/*
 * Samples one clip into a pose through a channel-to-node table built once at construction. The
 * caller moves the time; Evaluate turns it into a clip time and writes just the bound nodes,
 * leaving the others as they came in. Without a clip, it leaves the pose untouched.
 */
#include "engine/three/ClipPlayer.h"

#include <algorithm>

namespace engine {

ClipPlayer::ClipPlayer(const Model3D& model, std::shared_ptr<const ModelClip> clip)
    : clip_(std::move(clip)) {
    if (!clip_)
        return;
    binding_.reserve(clip_->channels.size());
    // Unbound channels keep their entry, so binding_ and the clip's channels share one index.
    for (const ClipChannel& channel : clip_->channels)
        binding_.push_back(model.FindNode(channel.target));
}

float ClipPlayer::SampleTime() const {
    if (!clip_)
        return 0.0f;
    const float length = clip_->length;
    if (!looping_ || length <= 0.0f)
        return Clamp(time_, 0.0f, std::max(0.0f, length));
    // At 5 s a 2 s clip is sampled at 1 s.
    return Clamp(FlooredMod(time_, length), 0.0f, length);
}

int ClipPlayer::BoundChannels() const {
    return static_cast<int>(
        std::count_if(binding_.begin(), binding_.end(), [](int node) { return node >= 0; }));
}

void ClipPlayer::Evaluate(LocalPose& pose) {
    if (!clip_)
        return;
    const float t = SampleTime();
    const int count = static_cast<int>(binding_.size());
    for (int c = 0; c < count; ++c) {
        const int node = binding_[c];
        if (node >= 0 && node < static_cast<int>(pose.size()))
            ModelClip::SampleChannel(clip_->channels[c], t, pose[node]);
    }
}

}  // namespace engine
