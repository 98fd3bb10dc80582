#pragma once
// Pak Ujang's window at "BengkelMotor": the conversation with him at the bottom of the screen
// and the work panel with the job's board. The place dispatcher opens and closes it and stops
// the game clock meanwhile; the window itself runs on unscaled time so the puzzles keep
// moving. The rules live in WorkshopDesk; this component builds both faces in code, keeps them
// current each frame and hands the boards' touches on.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/motorbike_work/WorkshopDesk.h"
#include "game/player/places/PlaceWindow.h"

namespace kv {

class CarburetorMinigameGraphic;
class EngineGearMinigameGraphic;
class LifeGameSession;
class LocationInteraction2D;
class RentalGameState;
class TireMinigameGraphic;

class WorkshopUI : public engine::Component, public PlaceWindow {
public:
    static constexpr const char* CanvasName = "Workshop Window";

    // Builds the window on a canvas of its own and puts the component on it.
    static WorkshopUI& Install(LocationInteraction2D* places);

    // ---- the place dispatcher's window
    PlaceWindowRow Row() const override { return PlaceWindowRow::Workshop; }
    bool Serves(const std::string& locationId) const override {
        return locationId == WorkshopAccount::LocationId;
    }
    void Open(LocationPoint2D& place, std::function<void()> close) override;
    bool IsShown() const override { return IsOpen(); }
    void Hide() override;
    bool Busy() const override { return IsAnimating(); }

    void Open();
    bool IsOpen() const { return window && window->activeSelf(); }
    bool IsAnimating() const;
    bool InConversation() const { return desk_.InConversation(); }
    const WorkshopDesk& Desk() const { return desk_; }
    // The life record, or null before the scene's controller is found.
    RentalGameState* State() const;
    const WorkshopAccount* Account() const;
    float BurstAnimation() const;
    bool CanPlay() const;
    bool CanCleanCarb() const;
    bool CanArrangeEngine() const;
    std::string Notice() const { return notice ? notice->text : std::string(); }

    // ---- buttons
    void Act();
    void AdvanceDialogue();
    void SelectJob(int index);
    void Back();
    void OpenDebtConversation();
    void CloseWindow();

    // ---- the boards' entry points
    void Rotate(float degrees);
    void MarkLeak();
    void Rub(float distance);
    void Patch();
    void PlaceEngineGear(int gear, int shaft);
    void RejectEngineGearDrop();
    void MoveCarburetorWire(float horizontal, float vertical);
    void SaveCarburetorGesture();
    void SetDraggedGear(int gear) { desk_.SetDraggedGear(gear); }
    EngineGearPuzzle::Drive Preview() const;

    // What the soundscape hears of the window this frame; nothing while it is closed.
    struct SoundFrame {
        bool canPlay = false;
        bool animating = false;
        bool findLeak = false;
        bool pump = false;
        bool leakVisible = false;
        bool pumpStopped = false;
        bool canArrangeEngine = false;
        int turningGears = 0;
        bool jammed = false;
    };
    std::optional<SoundFrame> Sound() const;

    // ---- built by Install
    engine::Ref<engine::GameObject> window, touchBlocker, conversation, footer;
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Text> wallet, heading, body, status, step, notice;
    engine::Ref<engine::Button> close, primary, secondary, left, right, mark, reviewDebt;
    engine::Ref<TireMinigameGraphic> table;
    engine::Ref<CarburetorMinigameGraphic> carburetor;
    engine::Ref<EngineGearMinigameGraphic> engineBoard;
    engine::Ref<engine::Text> speaker, line, tapHint;
    engine::Ref<engine::Image> udinPortrait, ujangPortrait;
    engine::Ref<engine::Button> next, conversationClose, conversationBack, conversationDebt;
    std::array<engine::Ref<engine::Button>, 3> jobs;

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    WorkshopDesk::Host MakeHost();
    void Build();
    void BuildPanel(engine::RectTransform& root, const engine::SpritePtr& corners);
    void BuildConversation(engine::RectTransform& root, const engine::SpritePtr& corners);
    void Redraw();
    void DrawConversation(RentalGameState& state);
    void DrawPanel(RentalGameState& state);
    void RunEntrance();
    void MarkBoards();
    bool PushingDamagedMotor() const;

    // What the texts and controls were last drawn from: a frame that changes none of it only
    // touches the boards and the cached status lines, so a steady frame allocates nothing.
    struct Look {
        bool talking = false;
        int stage = -1;
        int jobStage = -1;
        int repairStep = -1;
        int dragged = -1;
        bool pumpStopped = false;
        bool snagged = false;
        bool alive = true;
        std::int32_t money = 0;
        std::int32_t debt = 0;
        friend bool operator==(const Look&, const Look&) = default;
    };
    Look LookOf(const RentalGameState& state) const;
    void RefreshStatus(RentalGameState& state);

    WorkshopDesk desk_{{}};
    Look drawn_;
    engine::Ref<LifeGameSession> session_;
    engine::Ref<LocationInteraction2D> places_;
    engine::Ref<ConversationPanelMotion> motion_;
    std::function<void()> closePlace_;
};

}  // namespace kv
