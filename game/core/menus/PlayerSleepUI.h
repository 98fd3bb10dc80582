#pragma once
// Sleep: a popup picks 1 to 16 game hours at the edge of the road (outside, slower recovery) or
// in the rented room (sheltered); the hours then pass in a fixed 10-second real-time sequence.
// The sleeper lies down for 0.75 s, the clock and the body run evenly through the chosen hours
// for 8.5 s while a snore text floats over him, and he gets up in the last 0.75 s. The world's
// scaled-time activities run five times faster meanwhile. Sits on the life controller's object.
//
// The side-view player of the street is not in the game yet: until he is, the sleeper counts as
// standing on foot at the road's edge, and the poses that move his sprite have nothing to move.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {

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
    static constexpr const char* RoomScene = "KontrakanInterior";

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
    void OnApplicationFocus(bool hasFocus) override { paused_ = !hasFocus; }
    void OnApplicationPause(bool paused) override { paused_ = paused; }

private:
    bool Dead() const;
    bool PlaceAllows() const;
    void RefreshPopup();
    void Step(float realSeconds);
    void FinishSleep();
    void PlaceSnore();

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
    float previousTimeScale_ = 1.0f;
    engine::Vec2 snoreRest_;
};

}  // namespace kv
