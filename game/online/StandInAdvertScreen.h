#pragma once
// The full-screen advert of this build's stand-in advertising service: our own card for a
// made-up coffee brand, a countdown and a close button, drawn above everything (the loading card
// included) while the stand-in has an advert on screen. Closing before a rewarded advert's
// countdown ends forfeits the reward, as on a real network.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class StandInAdvertScreen : public engine::Component {
public:
    static constexpr const char* ObjectName = "Stand-in Advert";
    static constexpr int SortingOrder = 32000;

    // The whole seconds the countdown shows for `remaining` seconds left.
    static int ShownSeconds(double remaining);

    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowCountdown(int seconds, bool rewarded);

    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::RectTransform> progress_;
    engine::TexturePtr corners_;
    int shownSeconds_ = -1;
    bool shownRewarded_ = false;
};

}  // namespace kv
