/*
 * Builds the workshop window and keeps it in step with the rules held in desk_. Buttons and boards
 * call a handler here, which passes the life record to desk_ and then redraws from the views desk_
 * returns; desk_ reaches back to the session, sounds and place dispatcher through the Host
 * callbacks. Update ticks desk_ while the window is open and rewrites the texts and controls only
 * when the compared Look has changed. The session must be found before anything can open, and a
 * redraw comes before an entrance motion so that the moving part is already shown.
 */
#include "game/motorbike_work/workshop/WorkshopUI.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SharedPanelTheme.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/motorbike_work/workshop/CarburetorMinigameGraphic.h"
#include "game/motorbike_work/workshop/EngineGearMinigameGraphic.h"
#include "game/motorbike_work/workshop/TireMinigameGraphic.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationInteraction2D.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr Color BoardFrame{0.05f, 0.1f, 0.1f, 1.0f};
constexpr Color FooterColor{0.09f, 0.13f, 0.12f, 1.0f};

// Switches only on a real change, so redraws can call it freely without setting the active flag
// again.
void Show(engine::GameObject* object, bool on) {
    if (object && object->activeSelf() != on)
        object->SetActive(on);
}

void Show(engine::Component* part, bool on) {
    if (part)
        Show(&part->gameObject(), on);
}

// Compares first, so an unchanged caption is not assigned again on every refresh.
void SetText(engine::Text* text, const std::string& value) {
    if (text && text->text != value)
        text->text = value;
}

engine::Text* CaptionOf(engine::Button* button) {
    if (!button)
        return nullptr;
    engine::GameObject* label = button->gameObject().FindChild("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

void Apply(engine::Button* button, const WorkshopDesk::Control& control) {
    if (!button)
        return;
    Show(button, control.shown);
    if (button->interactable() != control.usable)
        button->SetInteractable(control.usable);
    // An empty caption means "leave it as it is": a button keeps the label it was built with, such
    // as the mark button's, unless the view supplies another.
    if (!control.caption.empty())
        SetText(CaptionOf(button), control.caption);
}

template <typename Board>
Board& AddBoard(RectTransform& parent, const char* name, Vec2 position, Vec2 size) {
    RectTransform& rect = Kit::Rect(name, parent, position, size);
    return rect.gameObject().AddComponent<Board>();
}

// A framed head-and-shoulders picture standing on the footer's top edge.
engine::Image& Portrait(const char* name, RectTransform& footer, engine::SpritePtr sprite,
                        const engine::SpritePtr& corners) {
    // The 212 unit gold card behind a 200 unit picture leaves a border of 6 units on each side.
    engine::Image& frame = Kit::Card(name, footer, {0, 0}, {212, 212}, corners, Kit::Gold);
    engine::Image& picture =
        Kit::Picture("Picture", *frame.rectTransform(), std::move(sprite), {0, 0}, {200, 200});
    picture.preserveAspect = true;
    return frame;
}

// Holds a part at `position` from a point of its parent (0..1 on each axis).
void Pin(RectTransform* rect, Vec2 anchor, Vec2 position) {
    if (!rect)
        return;
    // Both anchors sit on the same point, so the position is a plain offset from it and the part
    // does not stretch with its parent.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
}

void Pin(RectTransform& rect, Vec2 anchor, Vec2 position) {
    Pin(&rect, anchor, position);
}

// The one clock behind the times given to desk_. Handlers and Update must keep using it, or
// moments noted by one could not be compared with those of another.
float Now() {
    return engine::Time::unscaledTime();
}

}  // namespace

// The component goes on the canvas root, one level above the safe area, because Build looks the
// safe area up as a child. The desk gets its Host before Build makes any button that could call
// it.
WorkshopUI& WorkshopUI::Install(LocationInteraction2D* places) {
    RectTransform& safe = Kit::Screen(CanvasName, 30);
    engine::GameObject& root = *safe.gameObject().parent();
    auto& ui = root.AddComponent<WorkshopUI>();
    ui.places_ = places;
    ui.desk_ = WorkshopDesk(ui.MakeHost());
    ui.Build();
    // The theme's passes are build steps of their own, as the eateries' are.
    const engine::Ref<WorkshopUI> built(&ui);
    // The window is hidden in the completion callback, after the theme has gone over its parts.
    // The callback holds a Ref and checks it, since the steps may end after this function has
    // returned.
    SharedPanelTheme::PrepareInSteps(root, [built] {
        if (WorkshopUI* window = built.get())
            Show(window->window.get(), false);
    });
    return ui;
}

WorkshopDesk::Host WorkshopUI::MakeHost() {
    // These callbacks capture this, so the desk holding them must not outlive the component; as a
    // member it does not. They look up session_ and places_ when called, so a session found after
    // Install still works.
    WorkshopDesk::Host host;
    host.run = [this](const LifeAction& action) {
        // Without a session the action is not run and the desk gets a default result.
        return session_ ? session_->Run(action) : LifeActionResult{};
    };
    host.close = [this](bool forced) {
        // With a dispatcher, closing goes through it and not straight to Hide(), so that it learns
        // the place was left. The window hides itself only when it was installed without one.
        if (LocationInteraction2D* places = places_.get()) {
            places->Close(forced);
        } else {
            Hide();
        }
    };
    host.play = [](std::string_view clip, float cooldown, bool varied) {
        GameplaySfx::Play(clip, 1.0f, cooldown, varied);
    };
    host.pushingDamagedMotor = [this] { return PushingDamagedMotor(); };
    host.stopPushing = [this] {
        if (PlayerLocomotion2D* player = places_ ? places_->Player() : nullptr)
            player->StopPushingMotor();
    };
    host.refresh = [this] {
        if (session_)
            session_->Refresh();
    };
    return host;
}

void WorkshopUI::Build() {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    // Relies on Kit::Screen having made a "Safe Area" child with a RectTransform; the lookup is
    // not checked.
    RectTransform& safe = *gameObject().FindChild("Safe Area")->GetComponent<RectTransform>();
    RectTransform& root = PhoneScreen::Stretch("Workshop", safe);
    window = &root.gameObject();
    motion_ = &root.gameObject().AddComponent<ConversationPanelMotion>();
    BuildPanel(root, corners);
    BuildConversation(root, corners);
}

void WorkshopUI::BuildPanel(RectTransform& root, const engine::SpritePtr& corners) {
    // Created before the card so that it lies behind it and takes the touches that miss the panel.
    RectTransform& blocker = PhoneScreen::Stretch("Touch Blocker", root);
    auto& dim = blocker.gameObject().AddComponent<engine::Image>();
    dim.color = Kit::BackdropColor;
    dim.raycastTarget = true;
    touchBlocker = &blocker.gameObject();

    RectTransform& card =
        *Kit::Card("Work Panel", root, {0, 0}, {1500, 820}, corners).rectTransform();
    panel = &card;
    step = &Kit::Label("Step", card, "", 26, Kit::Gold, {-400, 362}, {640, 44},
                       TextAnchor::MiddleLeft, true);
    wallet = &Kit::Label("Wallet", card, "", 26, Kit::Ink, {60, 362}, {240, 44},
                         TextAnchor::MiddleRight, true);
    reviewDebt = &Kit::TextButton(
        "Review Debt", card, "", {422, 362}, {472, 64}, corners, Kit::SecondaryColor,
        [this] { OpenDebtConversation(); }, 22);
    // A debt in the millions still fits the row on one line, a little smaller.
    if (engine::GameObject* label = reviewDebt->gameObject().FindChild("Label")) {
        auto* text = label->GetComponent<engine::Text>();
        text->horizontalOverflow = engine::HorizontalWrapMode::Wrap;
        text->resizeTextForBestFit = true;
        text->resizeTextMinSize = 14;
        text->resizeTextMaxSize = 22;
    }
    close = &Kit::TextButton(
        "Close", card, "\u2715", {700, 362}, {72, 72}, corners, Kit::SecondaryColor,
        [this] { CloseWindow(); }, 32);
    heading = &Kit::Label("Heading", card, "", 42, Kit::Ink, {-450, 290}, {540, 64},
                          TextAnchor::MiddleLeft, true);
    body = &Kit::Label("Body", card, "", 26, Kit::Muted, {-450, 60}, {540, 380},
                       TextAnchor::UpperLeft);
    status = &Kit::Label("Status", card, "", 30, Kit::Gold, {-450, -176}, {540, 52},
                         TextAnchor::MiddleLeft, true);
    notice = &Kit::Label("Notice", card, "", 24, Kit::Ink, {-450, -250}, {540, 84},
                         TextAnchor::MiddleLeft);
    primary = &Kit::TextButton(
        "Primary", card, "", {-450, -346}, {540, 76}, corners, Kit::PrimaryColor, [this] { Act(); },
        32);
    secondary = &Kit::TextButton("Secondary", card, "", {-450, -346}, {10, 10}, corners,
                                 Kit::SecondaryColor);
    // The arrows and the mark button share the bottom strip with the primary button: that one
    // covers x -720 to -180, these three -720 to -172. The panel view must therefore not show both
    // sets at once.
    left = &Kit::TextButton(
        "Left", card, "\u25C0", {-650, -346}, {140, 76}, corners, Kit::SecondaryColor,
        [this] { Rotate(-18.0f); }, 34);
    right = &Kit::TextButton(
        "Right", card, "\u25B6", {-496, -346}, {140, 76}, corners, Kit::SecondaryColor,
        [this] { Rotate(18.0f); }, 34);
    mark = &Kit::TextButton(
        "Mark", card, "Tandai bocor", {-290, -346}, {236, 76}, corners, Kit::PrimaryColor,
        [this] { MarkLeak(); }, 28);

    Kit::Card("Board Frame", card, {290, -36}, {880, 676}, corners, BoardFrame);
    // Leaves 11 units of frame at each side and 10 above and below. A 600 x 460 board fits at 858
    // / 600 = 1.43 by width but 656 / 460 = 1.426 by height, so height sets the limit.
    const Vec2 boardSize{858, 656};
    table = &AddBoard<TireMinigameGraphic>(card, "Tire Board", {290, -36}, boardSize);
    carburetor =
        &AddBoard<CarburetorMinigameGraphic>(card, "Carburetor Board", {290, -36}, boardSize);
    engineBoard = &AddBoard<EngineGearMinigameGraphic>(card, "Engine Board", {290, -36}, boardSize);
    // Each board needs its owner before a touch arrives, since it reaches the rules through this
    // window.
    table->Initialize(this);
    carburetor->Initialize(this);
    engineBoard->Initialize(this);
    Show(secondary.get(), false);
}

void WorkshopUI::BuildConversation(RectTransform& root, const engine::SpritePtr& corners) {
    RectTransform& talk = PhoneScreen::Stretch("Conversation", root);
    auto& catcher = talk.gameObject().AddComponent<engine::Image>();
    catcher.color = Color{0, 0, 0, 0.35f};
    catcher.raycastTarget = true;
    conversation = &talk.gameObject();

    // The footer spans the screen's width at any aspect; its parts hold to its edges.
    RectTransform& foot =
        *Kit::Card("Footer", talk, {0, 0}, {1560, 300}, corners, FooterColor).rectTransform();
    // Anchored to both bottom corners, so the size delta is relative in x: on a 1920 unit parent
    // the footer is 1920 - 32 = 1888 wide, 16 clear at each side. These calls replace the 1560
    // given to the card.
    foot.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    foot.SetPivot({0.5f, 0.0f});
    foot.SetSizeDelta({-32, 300});
    foot.SetAnchoredPosition({0, 14});
    footer = &foot.gameObject();

    engine::SpritePtr udin = engine::Resources::Load<engine::Sprite>("ui/hud/Portrait");
    engine::SpritePtr ujang = engine::Resources::Load<engine::Sprite>("ui/hud/PakUjang");
    // Whoever speaks looks out over the panel's top edge, the player on the left.
    udinPortrait = &Portrait("Udin Portrait", foot, udin, corners);
    // Centred 100 above the footer's top edge, the 212 unit frame reaches from 6 below that edge
    // to 206 above it.
    Pin(*udinPortrait->rectTransform(), {0, 1}, {136, 100});
    ujangPortrait = &Portrait("Ujang Portrait", foot, ujang, corners);
    Pin(*ujangPortrait->rectTransform(), {1, 1}, {-136, 100});

    speaker = &Kit::Label("Speaker", foot, "", 30, Kit::Gold, {0, 0}, {900, 46},
                          TextAnchor::MiddleLeft, true);
    Pin(*speaker->rectTransform(), {0, 1}, {490, -40});
    line = &Kit::Label("Line", foot, "", 28, Kit::Ink, {0, 0}, {1260, 150}, TextAnchor::UpperLeft);
    RectTransform& lineRect = *line->rectTransform();
    // Stretches with the footer, 40 in from each side. The text starts 66 below the top and is 128
    // tall, so it ends 300 - 194 = 106 above the bottom, clear of the button row, whose tallest
    // buttons end at 54 + 36 = 90.
    lineRect.SetAnchors({0, 1}, {1, 1});
    lineRect.SetPivot({0.5f, 1.0f});
    lineRect.SetSizeDelta({-80, 128});
    lineRect.SetAnchoredPosition({0, -66});
    next = &Kit::TextButton(
        "Next", foot, "Lanjut", {0, 0}, {280, 72}, corners, Kit::PrimaryColor,
        [this] { AdvanceDialogue(); }, 30);
    Pin(next->GetComponent<RectTransform>(), {1, 0}, {-180, 54});
    conversationBack = &Kit::TextButton(
        "Back", foot, "", {0, 0}, {220, 72}, corners, Kit::SecondaryColor, [this] { Back(); }, 26);
    Pin(conversationBack->GetComponent<RectTransform>(), {0, 0}, {150, 54});
    conversationDebt = &Kit::TextButton(
        "Debt", foot, "", {0, 0}, {380, 56}, corners, Kit::DangerColor,
        [this] { OpenDebtConversation(); }, 24);
    Pin(conversationDebt->GetComponent<RectTransform>(), {1, 1}, {-282, -40});
    conversationClose = &Kit::TextButton(
        "Close", foot, "\u2715", {0, 0}, {60, 60}, corners, Kit::SecondaryColor,
        [this] { CloseWindow(); }, 28);
    Pin(conversationClose->GetComponent<RectTransform>(), {1, 1}, {-44, -40});
    // The options line up from the right, clear of the back button on the left.
    for (int i = 0; i < 3; ++i) {
        // The index is captured by value because the callback runs long after the loop has ended.
        engine::Button& option = Kit::TextButton(
            "Option " + std::to_string(i + 1), foot, "", {0, 0}, {300, 72}, corners,
            Kit::PrimaryColor, [this, i] { SelectJob(i); }, 26);
        // Places the options at -822, -506 and -190 from the right edge: a step of 316 for buttons
        // 300 wide, which leaves gaps of 16.
        Pin(option.GetComponent<RectTransform>(), {1, 0}, {-190.0f - 316.0f * (2 - i), 54});
        jobs[static_cast<std::size_t>(i)] = &option;
    }
    tapHint = &ConversationPanelMotion::AddTapHint(*line, "Ketuk untuk lanjut");
    ConversationPanelMotion::LinkTextToButton(line.get(), next.get());
}

// ---- links

void WorkshopUI::Start() {
    // Open() may already have called Start(), so a session found then is kept.
    if (!session_)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
}

// Null until a session is found. Callers test for it, which lets a handler run early without
// touching a record.
RentalGameState* WorkshopUI::State() const {
    return session_ ? &session_->State() : nullptr;
}

const WorkshopAccount* WorkshopUI::Account() const {
    const RentalGameState* state = State();
    return state ? &state->workshop : nullptr;
}

bool WorkshopUI::PushingDamagedMotor() const {
    const PlayerLocomotion2D* player = places_ ? places_->Player() : nullptr;
    return player && player->IsPushingMotor() && player->MotorDamaged();
}

// ---- opening and closing

void WorkshopUI::Open(LocationPoint2D&, std::function<void()> closePlace) {
    // Kept for CloseWindow(), which calls it only when there is no dispatcher to close through.
    closePlace_ = std::move(closePlace);
    Open();
}

// Finds the session itself in case Start() has not run yet; if there is still none, nothing is
// shown. The desk opens before Redraw(), which returns early on a closed desk, and the entrance
// comes last, once its target is visible.
void WorkshopUI::Open() {
    if (!session_)
        Start();
    RentalGameState* state = State();
    if (!state)
        return;
    SpeechBubbleSfx::ShowUI(window.get());
    desk_.Open(*state, Now());
    Redraw();
    RunEntrance();
}

void WorkshopUI::Hide() {
    // Read before anything changes, because IsOpen() is false once the window is hidden. A second
    // Hide() therefore plays no closing sound.
    const bool wasOpen = IsOpen();
    if (motion_)
        motion_->ResetMotion();
    if (wasOpen)
        SpeechBubbleSfx::HideUI(window.get());
    Show(window.get(), false);
    desk_.Hide();
}

void WorkshopUI::OnDisable() {
    // IsOpen() reads the window object's own flag, which can still be set while a parent is being
    // switched off. Hiding first means that a Hide() reached through the dispatcher's Close finds
    // the window already shut.
    if (!IsOpen())
        return;
    Hide();
    if (places_)
        places_->Close(true);
}

void WorkshopUI::CloseWindow() {
    // The dispatcher path returns without hiding here, leaving that to the dispatcher. Only the
    // path without one hides the window and then runs the stored callback.
    if (places_) {
        places_->Close();
        return;
    }
    Hide();
    if (closePlace_)
        closePlace_();
}

bool WorkshopUI::IsAnimating() const {
    return motion_ && motion_->IsAnimating();
}

// ---- each frame

void WorkshopUI::Update() {
    RentalGameState* state = State();
    if (!IsOpen() || !state)
        return;
    const float now = Now();
    const float dt = engine::Time::unscaledDeltaTime();
    // IsAnimating() is passed in so that the rules know when the entrance is still moving.
    desk_.Tick(*state, now, dt, IsAnimating());
    // Tick can close the window through host.close, so it is checked again; going on would refresh
    // and animate a window that has just been hidden.
    if (!IsOpen())
        return;
    // The engine board's own motion advances only with the panel up, the entrance finished and the
    // engine job current, so it stands still behind a conversation.
    if (!desk_.InConversation() && !IsAnimating() && state->workshop.job == WorkshopJob::Engine &&
        engineBoard)
        engineBoard->AdvanceVisual(dt);
    // An equal Look means the texts and controls still hold, and only the live status and the
    // boards need touching. Handlers redraw without this test, which is how a new notice appears
    // even when the Look is equal.
    if (LookOf(*state) == drawn_)
        RefreshStatus(*state);
    else
        Redraw();
    RunEntrance();
}

// The values fill Look by position, so their order must match its fields; two swapped integers
// would still compile. Anything new that a text or control depends on belongs here too, or its
// change would not cause a redraw from Update.
WorkshopUI::Look WorkshopUI::LookOf(const RentalGameState& state) const {
    const WorkshopAccount& account = state.workshop;
    return {desk_.InConversation(),
            desk_.Stage(),
            static_cast<int>(account.stage),
            account.repairStep,
            desk_.DraggedGear(),
            account.pumpStopped,
            account.wireSnagged,
            !state.vitals.IsDead(),
            state.money,
            account.debt};
}

void WorkshopUI::RefreshStatus(RentalGameState& state) {
    if (desk_.InConversation())
        return;
    const WorkshopAccount& account = state.workshop;
    // These two statuses follow values that can move without changing the Look, such as a wire
    // being dragged. For other work the status written by DrawPanel stays until the next full
    // redraw.
    if (account.CleaningCarb())
        SetText(status.get(), desk_.CarburetorStatus(account));
    else if (account.ArrangingEngine())
        SetText(status.get(), desk_.EngineStatus(desk_.Preview(state)));
    MarkBoards();
}

void WorkshopUI::RunEntrance() {
    // Asked on each open frame and after most handlers. The talk moves the footer alone, so its
    // dimmed backdrop stays put, while work moves the whole panel; a missing target simply means
    // no motion.
    const WorkshopDesk::Entrance entrance = desk_.TakeEntrance();
    if (entrance == WorkshopDesk::Entrance::None || !motion_)
        return;
    RectTransform* target = entrance == WorkshopDesk::Entrance::Conversation
                                ? (footer ? footer->GetComponent<RectTransform>() : nullptr)
                                : panel.get();
    if (target)
        motion_->Show(*target, WorkshopDesk::EntranceSeconds);
}

void WorkshopUI::Redraw() {
    RentalGameState* state = State();
    // An action may have closed the window through host.close; a closed desk ends the redraw here,
    // so the panel and conversation are left alone.
    if (!state || !desk_.IsOpen())
        return;
    // Recorded with the redraw, so the next Update compares against what is now on screen and does
    // not draw the same state twice.
    drawn_ = LookOf(*state);
    const bool talking = desk_.InConversation();
    Show(conversation.get(), talking);
    Show(touchBlocker.get(), !talking);
    Show(panel.get(), !talking);
    if (talking)
        DrawConversation(*state);
    else
        DrawPanel(*state);
}

void WorkshopUI::DrawConversation(RentalGameState& state) {
    const WorkshopDesk::ConversationView view = desk_.Conversation(state);
    SetText(speaker.get(), view.speaker);
    SetText(line.get(), view.line);
    // One flag drives both portraits in opposite ways, so exactly one speaker is shown.
    Show(udinPortrait.get(), view.playerSpeaks);
    Show(ujangPortrait.get(), !view.playerSpeaks);
    Apply(next.get(), view.next);
    Apply(conversationBack.get(), view.back);
    Apply(conversationDebt.get(), view.debt);
    // The view must offer an entry for each of the three option buttons; an option not in use is
    // hidden through its control, not left out.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        Apply(jobs[i].get(), view.options[i]);
    if (tapHint && line) {
        SetText(tapHint.get(), view.tapHint);
        ConversationPanelMotion::SetTapHint(*line, *tapHint, view.tapHintShown);
    }
}

void WorkshopUI::DrawPanel(RentalGameState& state) {
    const WorkshopDesk::PanelView view = desk_.Panel(state);
    // At most one board is active, and this must be settled before MarkBoards() at the end, which
    // skips inactive boards: a board shown later would miss its rebuild.
    Show(table.get(), view.board == WorkshopDesk::Board::Tire);
    Show(carburetor.get(), view.board == WorkshopDesk::Board::Carburetor);
    Show(engineBoard.get(), view.board == WorkshopDesk::Board::Engine);
    SetText(wallet.get(), view.wallet);
    SetText(step.get(), view.step);
    SetText(heading.get(), view.heading);
    SetText(body.get(), view.body);
    SetText(status.get(), view.status);
    SetText(notice.get(), desk_.Notice());
    Apply(primary.get(), view.primary);
    Apply(reviewDebt.get(), view.reviewDebt);
    Apply(left.get(), view.left);
    Apply(right.get(), view.right);
    Apply(mark.get(), view.mark);
    MarkBoards();
}

void WorkshopUI::MarkBoards() {
    // The casts give the list a single element type, as the three pointers differ.
    for (WorkshopBoardGraphic* board : {static_cast<WorkshopBoardGraphic*>(table.get()),
                                        static_cast<WorkshopBoardGraphic*>(carburetor.get()),
                                        static_cast<WorkshopBoardGraphic*>(engineBoard.get())}) {
        if (board && board->gameObject().activeSelf()) {
            // The mesh is rebuilt only when marked, so a moving board must be marked every frame.
            // Its touch targets move in the same pass to stay under the drawn spots.
            board->SetVerticesDirty();
            board->PlaceTargets();
        }
    }
}

// ---- what the boards and the soundscape read

float WorkshopUI::BurstAnimation() const {
    const RentalGameState* state = State();
    return state ? desk_.BurstAnimation(*state, Now()) : 1.0f;
}

bool WorkshopUI::CanPlay() const {
    const RentalGameState* state = State();
    return state && IsOpen() && desk_.CanPlay(*state);
}

bool WorkshopUI::CanCleanCarb() const {
    const RentalGameState* state = State();
    return state && IsOpen() && desk_.CanCleanCarb(*state);
}

bool WorkshopUI::CanArrangeEngine() const {
    const RentalGameState* state = State();
    return state && IsOpen() && desk_.CanArrangeEngine(*state);
}

EngineGearPuzzle::Drive WorkshopUI::Preview() const {
    const RentalGameState* state = State();
    return state ? desk_.Preview(*state) : EngineGearPuzzle::Drive{};
}

std::optional<WorkshopUI::SoundFrame> WorkshopUI::Sound() const {
    const WorkshopAccount* account = Account();
    // Nothing at all, not a silent frame, when the window is closed or no record exists, so a
    // listener can tell closed from quiet.
    if (!account || !IsOpen())
        return std::nullopt;
    SoundFrame frame;
    frame.canPlay = CanPlay();
    frame.animating = IsAnimating();
    frame.findLeak = account->stage == TireJobStage::FindLeak;
    frame.pump = account->stage == TireJobStage::Pump;
    frame.leakVisible = account->LeakVisible();
    frame.pumpStopped = account->pumpStopped;
    frame.canArrangeEngine = CanArrangeEngine();
    // The drive is worked out only while gears can be arranged; otherwise the frame keeps its
    // defaults of no turning gears and no jam.
    if (frame.canArrangeEngine) {
        const EngineGearPuzzle::Drive preview = Preview();
        frame.turningGears = preview.rotating;
        frame.jammed = preview.jammed;
    }
    return frame;
}

// ---- buttons and boards, all handed to the rules

void WorkshopUI::Act() {
    // The pattern of the handlers below: the rules run only with a record, while Redraw() checks
    // for itself and does nothing without one. Handlers that skip RunEntrance() leave any entrance
    // to the next Update.
    if (RentalGameState* state = State())
        desk_.Act(*state, Now());
    Redraw();
    RunEntrance();
}

void WorkshopUI::AdvanceDialogue() {
    RentalGameState* state = State();
    if (!state)
        return;
    // Where the new tyre hides its hole: any angle, so the leak must be looked for.
    float hole = engine::SharedRandom().Range(0.0f, 360.0f);
    // The angle must stay in [0, 360). Should Range return its upper end, 360 becomes 0, the same
    // place on the wheel; the negated test also turns a NaN into 0.
    if (!(hole < 360.0f))
        hole = 0.0f;
    desk_.AdvanceDialogue(*state, Now(), hole);
    Redraw();
    RunEntrance();
}

void WorkshopUI::SelectJob(int index) {
    // The option buttons pass 0, 1 or 2, in order from left to right.
    if (RentalGameState* state = State())
        desk_.SelectJob(*state, index, Now());
    Redraw();
    RunEntrance();
}

void WorkshopUI::Back() {
    if (RentalGameState* state = State())
        desk_.Back(*state, Now());
    Redraw();
    RunEntrance();
}

void WorkshopUI::OpenDebtConversation() {
    if (RentalGameState* state = State())
        desk_.OpenDebtConversation(*state);
    Redraw();
    RunEntrance();
}

void WorkshopUI::Rotate(float degrees) {
    // Signed degrees: the arrows pass -18 and 18, so twenty presses of one of them add up to a
    // full turn.
    if (RentalGameState* state = State())
        desk_.Rotate(*state, degrees);
    Redraw();
}

void WorkshopUI::MarkLeak() {
    if (RentalGameState* state = State())
        desk_.MarkLeak(*state, Now());
    Redraw();
}

void WorkshopUI::Rub(float distance) {
    if (RentalGameState* state = State())
        desk_.Rub(*state, distance, Now());
    Redraw();
}

void WorkshopUI::Patch() {
    if (RentalGameState* state = State())
        desk_.Patch(*state, Now());
    Redraw();
}

void WorkshopUI::PlaceEngineGear(int gear, int shaft) {
    // A gear's place goes through the rules first, and the redraw then shows what they accepted,
    // not what the board asked for.
    if (RentalGameState* state = State())
        desk_.PlaceEngineGear(*state, gear, shaft, Now());
    Redraw();
}

void WorkshopUI::RejectEngineGearDrop() {
    if (const RentalGameState* state = State())
        desk_.RejectEngineGearDrop(*state);
    Redraw();
}

void WorkshopUI::MoveCarburetorWire(float horizontal, float vertical) {
    if (RentalGameState* state = State())
        desk_.MoveCarburetorWire(*state, horizontal, vertical, Now());
    // Unlike the other board gestures this one also asks for an entrance at once, without waiting
    // for the next Update.
    Redraw();
    RunEntrance();
}

void WorkshopUI::SaveCarburetorGesture() {
    // Needs a session but not the record itself, and does not redraw; if the call changes anything
    // in the Look, the next Update picks it up.
    if (session_)
        desk_.SaveCarburetorGesture();
}

}  // namespace kv
