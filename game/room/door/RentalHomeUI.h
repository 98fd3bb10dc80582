#pragma once
// RentalHomeUI: the pop-up at the rented room's street door. A marker over the door opens it
// (or F while the marker shows); it says whether the room is open or locked and why, lets the
// player in (the room scene through the travel rules, or the room shown in place where the
// scene is not part of the game, with a rest that lasts as long as he types), and stores his
// motorbikes in the room or takes them out. The clock stands still while it is open.
//
// The in-place sleep fades the screen to black with crickets, lives the whole span at once
// (bills and terms fall due on the way), shows when he woke and fades back; a toast then says
// when he woke and, if the door shut meanwhile, why.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Calendar.h"
#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeAction.h"
#include "game/core/session/ModalWindowSource.h"
#include "game/room/door/RentalMotorSection.h"

namespace engine {
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace engine

namespace kv {

class ConversationPanelMotion;
class LifeGameSession;
class LocationInteraction2D;
class PlayerLocomotion2D;
class RentalDialogueUI;

class RentalHomeUI final : public engine::Component, public ModalWindowSource {
public:
    static constexpr float DoorRange = 1.65f;
    static constexpr float ParkedReach = 2.7f;
    static constexpr float MarkerHeight = 2.7f;
    static constexpr float FadeInSeconds = 0.65f;
    static constexpr float HoldSeconds = 1.4f;
    static constexpr float FadeOutSeconds = 0.8f;
    static constexpr float ToastSeconds = 5.0f;
    static constexpr const char* RoomScene = areas::Room;
    static constexpr engine::Color PredictionInk{0.23f, 0.115f, 0.05f, 1.0f};
    static constexpr engine::Color PredictionError{0.65f, 0.12f, 0.06f, 1.0f};

    // The door's marker, the pop-up, the blackout and the toast on a canvas of their own, added
    // to `owner`; `door` is the world point of the door's sill.
    static RentalHomeUI& Install(engine::GameObject& owner, engine::Vec3 door,
                                 RentalDialogueUI* panel);
    // The fade's eased opacity: from + s(t) (to - from), s(t) = 3t^2 - 2t^3, t clamped to 0..1.
    static float FadeValue(float from, float to, float elapsed, float duration);

    bool IsOpen() const;
    bool IsSleeping() const { return sleeping_; }
    bool IsInside() const { return inside_; }
    bool MarkerVisible() const;
    bool InRange() const;
    engine::Vec2 BelowStatus(engine::Vec2 centre) const;
    engine::Vec2 DoorPoint() const;
    bool ChoosingMotor() const { return section_.choosing; }
    bool SleepFormShown() const;
    bool ModalWindowOpen() const override { return IsOpen(); }

    // ---- the buttons
    void Open();
    void Close();
    void Enter();
    void ShowSleep();
    void StartSleep();
    void StoreMotor();
    void ToggleMotorSelection();
    void OpenMotorSelection(bool swap);
    void TakeMotor(ShowroomMotor model);
    void SetSleepAmount(const std::string& text, int unit);

    // ---- what the pop-up shows (tests and screenshots)
    std::string Heading() const;
    std::string Description() const;
    std::string Prediction() const;
    std::string Toast() const;
    std::string SleepCaption() const;
    float BlackoutOpacity() const;
    float CricketVolume() const;
    bool EnterShown() const;
    bool RestShown() const;
    bool SleepUsable() const;
    const RentalMotorSection& MotorSection() const { return section_; }
    std::string MotorStatus() const;

    void BindLife(LifeGameSession* life, PlayerLocomotion2D* player);
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Widgets;
    enum class Sleep { None, FadeIn, Hold, FadeOut, Toast };

    void Build(engine::RectTransform& safe);
    bool RoomSceneLoadable() const;
    bool Dead() const;
    bool LockedPlayer() const;
    bool OtherWindowOpen() const;
    void ShowInterior();
    void SetTexts(const std::string& heading, const std::string& description);
    void RefreshPrediction();
    void RefreshMotorSection(const std::string& feedback = {});
    bool CanUseMotorStorage() const;
    bool ActiveMotor() const;
    bool ParkedAtDoor() const;
    // Runs a change of the parked bikes as one rolled-back action; `done` is the status shown
    // when it was stored.
    void FinishMotorChange(const LifeAction::Apply& change, bool hadActive, std::string done);
    void UpdateMarker();
    void UpdateSleep(float dt);
    void EndSleep(bool awake);
    void SetBlackout(float opacity);
    void HidePlayerSprites(bool hidden);
    void Controls(bool visible);

    engine::Vec3 door_;
    engine::Ref<RentalDialogueUI> panel_;
    engine::Ref<LifeGameSession> life_;
    engine::Ref<PlayerLocomotion2D> player_;
    engine::Ref<LocationInteraction2D> places_;
    engine::Ref<engine::RectTransform> marker_;
    engine::Ref<engine::GameObject> window_;
    engine::Ref<engine::RectTransform> card_;
    engine::Ref<engine::GameObject> exterior_, interior_;
    engine::Ref<engine::Text> heading_, description_, prediction_, status_;
    engine::Ref<engine::GameObject> sleepForm_;
    engine::Ref<engine::InputField> amount_;
    std::array<engine::Ref<engine::Button>, 2> unitButtons_;
    engine::Ref<engine::Button> enter_, rest_, sleepButton_, close_;
    engine::Ref<engine::Text> closeLabel_;
    engine::Ref<engine::Button> store_, take_, swap_;
    engine::Ref<engine::Text> takeLabel_;
    std::vector<engine::Ref<engine::Button>> models_;
    std::vector<engine::Ref<engine::Text>> modelLabels_;
    engine::Ref<engine::GameObject> blackout_;
    engine::Ref<engine::CanvasGroup> blackoutGroup_;
    engine::Ref<engine::Text> sleepCaption_;
    engine::Ref<engine::GameObject> toast_;
    engine::Ref<engine::Text> toastText_;
    std::unique_ptr<engine::AudioSource> crickets_;
    engine::Ref<engine::CanvasGroup> joystick_, actions_;
    engine::Ref<ConversationPanelMotion> motion_;
    engine::TexturePtr cornerTexture_;
    std::vector<std::pair<engine::Ref<engine::GameObject>, bool>> playerParts_;

    RentalMotorSection section_;
    int unit_ = 0;
    bool inside_ = false;
    bool ownsControls_ = false;
    bool choosingMotor_ = false;
    bool swappingMotor_ = false;
    bool sleeping_ = false;
    bool registered_ = false;
    bool movedInside_ = false;
    std::string feedback_;
    Sleep sleepStep_ = Sleep::None;
    float sleepElapsed_ = 0.0f;
    double sleepSeconds_ = 0.0;
    std::string sleepText_;
};

}  // namespace kv
