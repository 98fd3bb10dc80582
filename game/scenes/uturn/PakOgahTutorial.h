#pragma once
// PakOgahTutorial: the first-time explanation of the U-turn job. Once any trip's loading card
// is gone it opens (unless the profile says not to), stops the clock and holds the player's
// controls until he plays on; ticked, it never opens again. Closing gives the clock back at the
// speed it had and leaves the player locked only when he was locked before or is now dead.

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
class Toggle;
}  // namespace engine

namespace kv {

class TopDownPlayerController;

class PakOgahTutorial : public engine::Component {
public:
    static constexpr const char* SceneName = "HighwayUTurnTopDown";

    bool IsOpen() const;
    bool HoldsFreeze() const { return ownsPause_; }
    engine::Toggle* DontShowAgain() const { return dontShowAgain_; }
    engine::Button* PlayButton() const { return play_; }
    void Show();
    void BeginPlaying();
    void Configure(engine::GameObject* window, engine::Toggle* dontShowAgain, engine::Button* play,
                   TopDownPlayerController* player);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool InJobScene() const;
    void Release();

    engine::GameObject* window_ = nullptr;
    engine::Toggle* dontShowAgain_ = nullptr;
    engine::Button* play_ = nullptr;
    TopDownPlayerController* player_ = nullptr;
    bool waiting_ = false;
    bool ownsPause_ = false;
    bool previousLock_ = false;
    unsigned long long playToken_ = 0;
};

}  // namespace kv
