#pragma once
// TopDownWhistle: the whistle button (and the F key). A blow holds the through traffic for
// five seconds, restarted by every blow; the caption counts the rest down in tenths.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class TopDownPlayerController;
class TopDownTrafficScene;

class TopDownWhistle : public engine::Component {
public:
    static constexpr const char* IdleCaption = "Peluit";
    static constexpr engine::Color ActiveColor{1.0f, 0.9f, 0.15f, 1.0f};

    bool CanBlow() const;
    void Blow();
    bool IsActive() const;
    float Remaining() const;
    engine::Button* Button() const { return button_; }
    void Configure(engine::Button* button, engine::Text* caption, engine::Image* icon);

    // The caption while `remaining` seconds are left ("5,0s"), the idle word otherwise.
    static std::string CaptionFor(bool active, float remaining);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override { Suspend(!hasFocus); }
    void OnApplicationPause(bool paused) override { Suspend(paused); }

private:
    void Find();
    void Suspend(bool paused);
    void Paint(bool active);
    void Caption(bool active);

    engine::Button* button_ = nullptr;
    engine::Text* caption_ = nullptr;
    engine::Image* icon_ = nullptr;
    TopDownPlayerController* player_ = nullptr;
    TopDownTrafficScene* world_ = nullptr;
    mutable engine::Ref<LifeGameSession> session_;
    engine::EventToken clickToken_ = 0;
    bool paused_ = false;
    int displayedTenths_ = -1;
};

}  // namespace kv
