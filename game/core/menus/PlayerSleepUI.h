#pragma once
// Sleep: a popup picks 1 to 16 game hours at the edge of the road (outside, slower recovery) or
// in the rented room (sheltered); the hours then pass in a fixed 10-second real-time sequence.
// The sleeper lies down for 0.75 s, the clock and the body run evenly through the chosen hours
// for 8.5 s while a snore text floats over him, and he gets up in the last 0.75 s. The world's
// scaled-time activities run five times faster meanwhile. Sits on the life controller's object.
//
// The side-view player of the street is not in the game yet: until he is, the sleeper counts as
// standing on foot at the road's edge, and the poses that move his sprite have nothing to move.
//
// The motorbike half: while the player has his bike with him the big button parks it; mount
// ("Naik Motor") and push ("Dorong Motor") buttons appear above it, a fuel gauge at the bottom
// centre while he rides or his bike is broken or dry, the pedals on the taxi street, and once
// per bike left on the road a warning about thieves.

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

class MotorPedalControls;
class PlayerLocomotion2D;
class PlayerMotorParking;
class RentalGameState;

class PlayerSleepUI : public engine::Component {
public:
    static constexpr int MinHours = 1;
    static constexpr int MaxHours = 16;
    static constexpr int DefaultHours = 8;
    static constexpr float SequenceSeconds = 10.0f;
    static constexpr float LieDownSeconds = 0.75f;
    static constexpr float SleepTimeScale = 5.0f;
    static constexpr const char* PredictionText = "Tidur dapat memulihkan stamina anda";
    static constexpr const char* RoomScene = areas::Room;

    // ---- scene references
    engine::Ref<engine::GameObject> canvasRoot;
    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::GameObject> sleepOverlay;
    engine::Ref<engine::RectTransform> zzz;
    engine::Ref<engine::Text> zzzText;
    engine::Ref<engine::Button> sleepButton;
    engine::Ref<engine::Button> confirm;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> hoursText;
    engine::Ref<engine::Text> prediction;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::GameObject> bedSleepPose;
    engine::Vec2 bedPillowOffset;
    engine::SpritePtr panelSprite;

    // ---- the motorbike half
    static constexpr engine::Vec2 ParkingButtonSize{160, 72};
    static constexpr engine::Vec2 MotorButtonSize{186, 52};
    static constexpr float MotorButtonGap = 16.0f;
    static constexpr engine::Color ParkingLabelColor{1.0f, 242.0f / 255.0f, 201.0f / 255.0f, 1.0f};
    static constexpr engine::Color Paper{1.0f, 0.92f, 0.73f, 1.0f};
    static constexpr engine::Color Brown{0.23f, 0.115f, 0.05f, 1.0f};
    static constexpr engine::Color FuelFull{0.98f, 0.73f, 0.32f, 1.0f};
    static constexpr engine::Color FuelLow{0.94f, 0.44f, 0.28f, 1.0f};
    static constexpr engine::Color FuelWarningText{1.0f, 0.72f, 0.56f, 1.0f};
    static constexpr float WarningSeconds = 5.0f;
    static constexpr const char* ParkingWarningText =
        "Hati-hati, jangan parkir sembarangan karena banyak curanmor.";
    static constexpr const char* PedalScene = areas::Derode;
    // The HUD's smoking, bag and phone buttons, which stand above the pedals while they show.
    static constexpr const char* PedalSharedCorner = "Gameplay HUD/Safe Area/Action Buttons";

    engine::Ref<PlayerLocomotion2D> player;
    engine::Ref<PlayerMotorParking> motorParking;
    engine::Ref<engine::Button> mountButton;
    engine::Ref<engine::Button> pushButton;
    engine::Ref<engine::Text> mountLabel;
    engine::Ref<engine::Text> pushLabel;
    engine::Ref<engine::Text> fuelLabel;
    engine::Ref<engine::GameObject> fuelGauge;
    engine::Ref<engine::RectTransform> fuelFill;
    engine::Ref<engine::Image> fuelFillImage;
    engine::Ref<engine::GameObject> parkingWarning;
    const engine::FontProvider* warningFont = nullptr;

    bool FuelGaugeVisible() const;
    bool ShowingParkingStyle() const { return showingParkingStyle_; }
    MotorPedalControls* Pedals() const { return motorPedals_.get(); }
    bool ParkingWarningShown() const;
    void UseSleepOrPark();
    void MountMotor();
    void ToggleMotorPush();
    void PrepareParkingControls();
    void RefreshActionButtons();
    void RefreshParkingWarning();

    // The tank's level as shown: hundredths of a litre, rounded up so fuel left never reads 0.
    static int FuelShown(double liters);
    static std::string FuelText(double liters, bool damaged);
    static engine::Color FuelFillColor(double liters);
    static engine::Color FuelTextColor(double liters, bool damaged);

    // The popup, the sleep overlay and the HUD's sleep button on a canvas of their own, added to
    // the life controller's object.
    static PlayerSleepUI& Install(engine::GameObject& sessionObject);

    void Open(bool inRental);
    void Close();
    void SelectHours(int value);
    void BeginSleep();

    bool IsOpen() const { return popup && popup->activeInHierarchy(); }
    bool IsSleeping() const { return sleeping_; }
    bool IsSleepingInBed() const { return bedPoseApplied_; }
    bool Sheltered() const { return sheltered_; }
    int Hours() const { return hours_; }
    float RealElapsed() const { return elapsed_; }
    double AdvancedSeconds() const { return advancedSeconds_; }
    std::string Prediction() const { return prediction ? prediction->text : std::string(); }
    bool IsAtRoadEdge() const;
    engine::Vec3 BedPillowPosition() const;

    // Game seconds due after `elapsed` real seconds of a sequence of `target` game seconds.
    static double Goal(double target, float elapsed);
    // 0 standing, 1 lying: up in the first 0.75 s, down in the last.
    static float PoseProgress(float elapsed);
    // Whether the calendar can still hold `hours` more hours after the life's current date.
    static bool CalendarHolds(const RentalGameState& state, int hours);
    static std::string StatusText(const RentalGameState& state, bool sheltered);

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }

private:
    bool Dead() const;
    bool PlaceAllows() const;
    void RefreshPopup();
    void Step(float realSeconds);
    void FinishSleep();
    void PlaceSnore();
    bool MotorCanAct() const;
    void RefreshParkingButtonStyle(bool parking);
    void RefreshFuelGauge(bool visible);
    engine::Button& MotorButton(const char* name, const char* caption, engine::Text*& label);

    engine::Ref<LifeGameSession> session_;
    int hours_ = DefaultHours;
    bool sheltered_ = false;
    bool ownsLock_ = false;
    bool paused_ = false;
    bool sleeping_ = false;
    bool bedPoseApplied_ = false;
    float elapsed_ = 0.0f;
    double targetSeconds_ = 0.0;
    double advancedSeconds_ = 0.0;
    engine::Vec2 snoreRest_;

    std::shared_ptr<MotorPedalControls> motorPedals_;
    bool motorPrepared_ = false;
    int displayedFuel_ = -1;
    bool displayedMotorDamaged_ = false;
    float parkingWarningUntil_ = 0.0f;
    bool showingParkingStyle_ = false;
    // The sleep button's own look, put back when the parking look ends.
    std::string sleepCaptionText_;
    int sleepCaptionSize_ = 0;
    engine::Color sleepCaptionColor_;
    const engine::FontProvider* sleepCaptionFont_ = nullptr;
    engine::FontStyleKind sleepCaptionStyle_ = engine::FontStyleKind::Normal;
    engine::Vec2 sleepCaptionPosition_;
    engine::Vec2 sleepCaptionSize2_;
    engine::Vec2 sleepButtonSize_;
    engine::SpritePtr sleepButtonSprite_;
    engine::Color sleepButtonColor_;
    bool sleepSurfaceEnabled_ = true;
};

}  // namespace kv
