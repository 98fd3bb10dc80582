#pragma once
// PlayerNicknameLabel: a name floating over a character of the street, a text of the HUD's
// screen canvas placed each frame over the followed sprite. The player's own label reads his
// nickname from the life record and hides while he is dead or asleep; a bot's label carries its
// own name and may grow a speech line above it.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace kv {

class LifeGameSession;
class PlayerLocomotion2D;

class PlayerNicknameLabel : public engine::Component {
public:
    static constexpr const char* PlayerObject = "Player Overhead Nickname";
    static constexpr float DefaultLabelHeight = 2.8f;
    static constexpr float Raise = 0.12f;
    static constexpr float Width = 360.0f;
    static constexpr float LineHeight = 38.0f;
    static constexpr float SpeechHeight = 72.0f;

    // The player's label on the canvas; null without a canvas.
    static PlayerNicknameLabel* Create(LifeGameSession* session, PlayerLocomotion2D* player,
                                       engine::Canvas* canvas);
    // A bot's label with its name.
    static PlayerNicknameLabel* Create(LifeGameSession* session, engine::SpriteRenderer* sprite,
                                       engine::Canvas* canvas, const std::string& actorName);

    void SetSpeech(const std::string& message);

    engine::Text* Label() const { return label_; }
    float OnFootLabelHeight() const { return onFootLabelHeight_; }

    PlayerNicknameLabel();
    void LateUpdate() override;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    static PlayerNicknameLabel* Build(LifeGameSession* session, engine::SpriteRenderer* sprite,
                                      engine::Canvas* canvas, const std::string& actorName);
    bool Visible() const;
    bool Place();

    engine::Ref<LifeGameSession> session_;
    engine::Ref<engine::SpriteRenderer> sprite_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Canvas* canvas_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::RectTransform* rect_ = nullptr;
    std::string actorName_;
    float onFootLabelHeight_ = DefaultLabelHeight;
};

}  // namespace kv
