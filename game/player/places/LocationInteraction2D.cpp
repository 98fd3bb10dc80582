/*
 * Runs the player's visits to places: it finds the nearest keeper in range, floats a marker there,
 * and opens the place's window or a plain dialog. Update either watches over what is open through
 * KeepOpenWindow or looks for a place through SelectNearest, which leads to OpenCurrent. current_
 * is the place on offer, opened_ the one being visited. Opening goes through HoldPlayer, which
 * locks the player and hides the controls, and Close is the counterpart that gives both back, so
 * each way out of a visit must reach it.
 */
#include "game/player/places/LocationInteraction2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/WorldCamera.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/core/ui/MarkerClearance.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/TravelLoadingPanel.h"

namespace kv {

namespace {

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

// Writes only a changed value, so repeated calls with the same text do not mark the vertices
// dirty.
void SetTextOf(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text != value) {
        text->text = value;
        text->SetVerticesDirty();
    }
}

}  // namespace

LocationInteraction2D* LocationInteraction2D::FindInScene(const engine::Scene* scene) {
    if (scene == nullptr || !scene->isLoaded())
        return nullptr;
    // The first one found ends the search: every place looks it up as the street wakes.
    return scene->FindFirstObjectOfType<LocationInteraction2D>(true);
}

std::string LocationInteraction2D::MarkerText(const LocationPoint2D& place) {
    if (place.KeeperName().empty())
        return place.DisplayName();
    return MarkerPrefix + place.KeeperName();
}

// Compares squared distances, which order the same way without a root: a keeper 3 across and 4 up
// counts as 25. The strict comparison lets the earlier place in the list win a tie. Returns null
// when nobody is in range.
LocationPoint2D* LocationInteraction2D::Nearest(
    const std::vector<engine::Ref<LocationPoint2D>>& places, engine::Vec2 player) {
    LocationPoint2D* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<LocationPoint2D>& ref : places) {
        LocationPoint2D* point = ref.get();
        if (point == nullptr || !point->InRange(player))
            continue;
        const engine::Vec2 keeper = Flat(point->Keeper()->position());
        const float dx = keeper.x - player.x;
        const float dy = keeper.y - player.y;
        const float distance = dx * dx + dy * dy;
        if (best == nullptr || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

void LocationInteraction2D::Configure(const Parts& parts) {
    player_ = parts.player;
    marker_ = parts.marker;
    interactButton_ = parts.interactButton;
    markerLabel_ = parts.markerLabel;
    dialog_ = parts.dialog;
    title_ = parts.title;
    keeperText_ = parts.keeperText;
    body_ = parts.body;
    serviceText_ = parts.serviceText;
    closeButton_ = parts.closeButton;
    joystickGroup_ = parts.joystickGroup;
    actionGroup_ = parts.actionGroup;
}

// Adding a window twice changes nothing. The list stays sorted by row, since a new window goes
// before the first one of a higher row: with rows 0, 1, 1, 2 a further 1 lands just before the 2.
void LocationInteraction2D::AddWindow(PlaceWindow* window, engine::Component* owner) {
    if (window == nullptr || owner == nullptr)
        return;
    if (std::any_of(windows_.begin(), windows_.end(),
                    [window](const Entry& e) { return e.window == window; }))
        return;
    // Stable: windows of one row keep the order they joined in.
    const int row = static_cast<int>(window->Row());
    auto at = std::find_if(windows_.begin(), windows_.end(), [row](const Entry& e) {
        return static_cast<int>(e.window->Row()) > row;
    });
    windows_.insert(at, Entry{window, owner});
}

void LocationInteraction2D::RemoveWindow(PlaceWindow* window) {
    // Cleared along with the list entry, so openWindow_ does not go on pointing at a window that
    // has left.
    if (openWindow_ == window)
        openWindow_ = nullptr;
    std::erase_if(windows_, [window](const Entry& e) { return e.window == window; });
}

void LocationInteraction2D::Awake() {
    if (engine::GameObject* dialog = dialog_.get())
        dialog->SetActive(false);
    SetMarkerVisible(false);
}

void LocationInteraction2D::Start() {
    const engine::Scene* scene = gameObject().scene();
    if (player_.get() == nullptr && scene != nullptr) {
        std::vector<PlayerLocomotion2D*> players = scene->FindObjectsOfType<PlayerLocomotion2D>();
        if (!players.empty())
            player_ = players.front();
    }
    RefreshLocations();
    // Guards the click handlers and text links against being set up a second time should Start run
    // again.
    if (!wired_) {
        wired_ = true;
        engine::OnClick(interactButton_.get(), [this] { OpenCurrent(); });
        engine::OnClick(closeButton_.get(), [this] { Close(); });
        ConversationPanelMotion::LinkTextToButton(markerLabel_.get(), interactButton_.get());
        ConversationPanelMotion::LinkTextToButton(body_.get(), closeButton_.get());
        if (engine::Text* body = body_.get())
            ConversationPanelMotion::AddTapHint(*body, TapHint);
        // ShowGenericDialog looks for this component on the dialog to play the opening motion, so
        // it is added when the dialog came without one.
        if (engine::GameObject* dialog = dialog_.get();
            dialog && dialog->GetComponent<ConversationPanelMotion>() == nullptr)
            dialog->AddComponent<ConversationPanelMotion>();
    }
    session_ = LifeGameSession::FindInScene(scene);
    // Paired with RemoveModalWindow in OnDestroy; the session holds this object as a modal window
    // in between.
    if (LifeGameSession* session = session_.get())
        session->AddModalWindow(this);
}

// Update stops while disabled and could no longer end a visit, so it is ended here by force;
// otherwise the player would stay locked with the controls hidden.
void LocationInteraction2D::OnDisable() {
    Close(true);
    HideMarker();
}

void LocationInteraction2D::OnDestroy() {
    if (LifeGameSession* session = session_.get())
        session->RemoveModalWindow(this);
}

// Rebuilds the list from scratch. A place that joins the scene later is not considered by Nearest
// until this runs again.
void LocationInteraction2D::RefreshLocations() {
    places_.clear();
    const engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return;
    for (LocationPoint2D* point : scene->FindObjectsOfType<LocationPoint2D>(false))
        places_.emplace_back(point);
}

// Prefers the physics body's position to the transform's, and gives (0, 0) when there is no
// player.
engine::Vec2 LocationInteraction2D::PlayerPoint() const {
    const PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return {};
    if (const engine::Rigidbody2D* body = player->Body())
        return body->position();
    return Flat(player->transform().position());
}

bool LocationInteraction2D::GenericDialogOpen() const {
    return genericOpen_;
}

// Free-standing windows do not count as a dialog here; Update deals with them in a branch of its
// own, and Close leaves them shown.
bool LocationInteraction2D::DialogOpen() const {
    if (genericOpen_)
        return true;
    return FindWindow([](const PlaceWindow& w) { return w.IsShown() && !w.FreeStanding(); }) !=
           nullptr;
}

std::string LocationInteraction2D::DialogTitle() const {
    const engine::Text* title = title_.get();
    return title != nullptr ? title->text : std::string();
}

bool LocationInteraction2D::BlocksClose() const {
    return FindWindow([](const PlaceWindow& w) { return w.IsShown() && w.BlocksClose(); }) !=
           nullptr;
}

// The shown window decides first: unless it closes on trips, neither a hit nor a busy travel panel
// matters.
bool LocationInteraction2D::ClosesOnHitOrTrip() const {
    if (FindWindow([](const PlaceWindow& w) { return w.IsShown() && w.ClosesOnTrip(); }) == nullptr)
        return false;
    const PlayerLocomotion2D* player = player_.get();
    return (player != nullptr && player->IsTakingHit()) || TravelLoadingPanel::IsBusy();
}

// The order of the checks sets their priority. A duel hides the marker but leaves an open window
// alone, while death or being caught closes it by force. The search for a new place runs only when
// no window or dialog is shown.
void LocationInteraction2D::Update() {
    PlayerLocomotion2D* player = player_.get();
    if (player == nullptr)
        return;
    if (player->IsInDuel()) {
        HideMarker();
        return;
    }
    if (player->IsDead() || player->IsCaught()) {
        if (DialogOpen())
            Close(true);
        HideMarker();
        return;
    }
    // A travel map opened for a ride rather than a visit to the base keeps the street quiet.
    if (FindWindow([](const PlaceWindow& w) { return w.IsShown() && w.FreeStanding(); })) {
        HideMarker();
        return;
    }
    if (DialogOpen()) {
        HideMarker();
        KeepOpenWindow();
        return;
    }
    SelectNearest();
}

void LocationInteraction2D::KeepOpenWindow() {
    if (ClosesOnHitOrTrip()) {
        Close(true);
        return;
    }
    const LocationPoint2D* point = opened_.get();
    // The place itself has gone, been disabled or shut for the day, so the visit ends even if its
    // window blocks closing.
    if (point == nullptr || !point->isActiveAndEnabled() || !point->IsOpen()) {
        Close(true);
        return;
    }
    const bool blocked = BlocksClose();
    // A blocking window stays up when the player is out of range, and Escape is ignored meanwhile.
    // Without one, Escape or leaving the range asks for an unforced close, which a busy bath can
    // still refuse.
    if (blocked || point->InRange(PlayerPoint())) {
        if (!blocked && engine::Input::Main().GetKeyDown(engine::Key::Escape))
            Close(false);
        return;
    }
    Close(false);
}

// Sets current_ even when the marker turns out to be off screen, so OpenCurrent works on the
// latest nearest place.
void LocationInteraction2D::SelectNearest() {
    LocationPoint2D* previous = current_.get();
    LocationPoint2D* found = Nearest(places_, PlayerPoint());
    current_ = found;
    if (found == nullptr) {
        SetMarkerVisible(false);
        return;
    }
    // Read before SetMarkerVisible overwrites it; the test below needs last frame's value to tell
    // a marker that has just appeared.
    const bool wasVisible = markerVisible_;
    bool visible = true;
    engine::Vec3 screen{};
    if (const engine::WorldCamera* camera = engine::WorldCamera::Main()) {
        const engine::Transform* anchor = found->MarkerAnchor();
        screen = camera->WorldToScreenPoint((anchor ? anchor : &found->transform())->position());
        // A point behind the camera can still project inside the screen's edges, hence the test on
        // z as well.
        visible = screen.z > 0.0f && screen.x >= 0.0f &&
                  screen.x <= static_cast<float>(engine::Screen::width()) && screen.y >= 0.0f &&
                  screen.y <= static_cast<float>(engine::Screen::height());
        if (visible)
            PlaceMarker(*found, screen);
    }
    SetMarkerVisible(visible);
    if (!visible)
        return;
    // Sound and caption change only when the marker appears or moves to another place, not in each
    // frame it is shown. It is placed a second time because FitMarker may have changed the width
    // that PlaceMarker clamps with.
    if (!wasVisible || previous != found) {
        SpeechBubbleSfx::Play();
        SetTextOf(markerLabel_.get(), MarkerText(*found));
        FitMarker();
        PlaceMarker(*found, screen);
    }
    // Only a marker the player can see opens with E.
    if (engine::Input::Main().GetKeyDown(engine::Key::E))
        OpenCurrent();
}

// The caption on one line: the marker grows with the keeper's name up to a width that still
// leaves the HUD's corner blocks apart, and a longer one is set smaller.
void LocationInteraction2D::FitMarker() {
    engine::RectTransform* marker = marker_.get();
    engine::Text* label = markerLabel_.get();
    if (marker == nullptr || label == nullptr)
        return;
    // Taken once, before the first resize. Read later, it would be the width of the previous
    // caption, and the marker could grow but not shrink back. The clamp below needs it to be no
    // larger than MarkerMaxWidth.
    if (markerBaseWidth_ <= 0.0f)
        markerBaseWidth_ = marker->sizeDelta().x;
    // Measured at the caption's own size, before best fit shrinks anything.
    const float wanted = label->preferredWidth() + 2.0f * MarkerPadding;
    marker->SetSizeDelta(
        {std::clamp(wanted, markerBaseWidth_, MarkerMaxWidth), marker->sizeDelta().y});
}

// Works in three spaces: the screen point is adjusted for the title block, turned into the
// parent's local space, clamped there so the whole marker fits, and then expressed relative to the
// anchor. A failed conversion leaves the marker where it was.
void LocationInteraction2D::PlaceMarker(const LocationPoint2D&, engine::Vec3 screen) {
    engine::RectTransform* marker = marker_.get();
    engine::RectTransform* parent = marker ? marker->parentRect() : nullptr;
    if (parent == nullptr)
        return;
    const LifeGameSession* life = session_.get();
    const engine::Vec2 centre = MarkerClearance::BelowBlock(
        {screen.x, screen.y}, *marker, life != nullptr ? life->TitleAnchor() : nullptr);
    engine::Vec2 local;
    if (!engine::ScreenPointToLocalPoint(*parent, centre, nullptr, local))
        return;
    const engine::Rect area = parent->rect();
    const engine::Vec3 scale = marker->localScale();
    const float halfW = marker->sizeDelta().x * 0.5f * std::fabs(scale.x);
    const float halfH = marker->sizeDelta().y * 0.5f * std::fabs(scale.y);
    // The inner max covers a marker wider than its parent, where the upper bound would fall below
    // the lower one, which std::clamp does not allow. With a parent from -100 to 100 and a half
    // width of 120, both bounds become 20 and the left edges line up.
    local.x = std::clamp(local.x, area.xMin() + halfW,
                         std::max(area.xMin() + halfW, area.xMax() - halfW));
    local.y = std::clamp(local.y, area.yMin() + halfH,
                         std::max(area.yMin() + halfH, area.yMax() - halfH));
    // The anchored position counts from the anchor's point inside the parent.
    const engine::Vec2 anchor{area.xMin() + area.width * marker->anchorMin().x,
                              area.yMin() + area.height * marker->anchorMin().y};
    // For a parent from -400 to 400 and an anchor at 0, the anchor point is -400, so a local x of
    // 100 becomes 500; with the anchor at 0.5 it stays 100.
    marker->SetAnchoredPosition({local.x - anchor.x, local.y - anchor.y});
}

// The flag is kept even without a marker object, and SetActive is called only on a real change, as
// this runs each frame.
void LocationInteraction2D::SetMarkerVisible(bool visible) {
    markerVisible_ = visible;
    if (engine::RectTransform* marker = marker_.get()) {
        if (marker->gameObject().activeSelf() != visible)
            marker->gameObject().SetActive(visible);
    }
}

void LocationInteraction2D::HideMarker() {
    SetMarkerVisible(false);
}

void LocationInteraction2D::SetControls(bool enabled) {
    controlsShown_ = enabled;
    for (engine::CanvasGroup* group : {joystickGroup_.get(), actionGroup_.get()}) {
        if (group == nullptr)
            continue;
        // Alpha alone would leave invisible controls that still catch touches, so the input flags
        // change with it.
        group->alpha = enabled ? 1.0f : 0.0f;
        group->interactable = enabled;
        group->blocksRaycasts = enabled;
    }
}

// Unlocks movement only; the window stays open and the controls stay as they are, unlike in Close.
void LocationInteraction2D::LetPlayerGo() {
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(false);
}

void LocationInteraction2D::HoldPlayer() {
    HideMarker();
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(true);
    SetControls(false);
}

// The bath row is left out even if it serves the place, because OpenCurrent reaches it through
// BathWindow with conditions of its own.
PlaceWindow* LocationInteraction2D::WindowFor(const LocationPoint2D& place) const {
    return FindWindow([&place](const PlaceWindow& w) {
        return w.Row() != PlaceWindowRow::Bath && w.Serves(place.Id());
    });
}

PlaceWindow* LocationInteraction2D::BathWindow() const {
    return FindWindow([](const PlaceWindow& w) { return w.Row() == PlaceWindowRow::Bath; });
}

// Makes the place current and then passes through all the checks of OpenCurrent, so nothing opens
// if, say, the player is out of range.
void LocationInteraction2D::OpenLocation(LocationPoint2D* place) {
    if (place == nullptr || DialogOpen())
        return;
    current_ = place;
    OpenCurrent();
}

// Reopens a place's window without the range, lock and refusal checks of OpenCurrent. It has no
// plain dialog to fall back on: without a matching window it returns false and changes nothing.
bool LocationInteraction2D::Resume(LocationPoint2D* place) {
    PlayerLocomotion2D* player = player_.get();
    if (place == nullptr || DialogOpen() || player == nullptr || player->IsDead() ||
        !place->isActiveAndEnabled() || !place->IsOpen())
        return false;
    PlaceWindow* window = WindowFor(*place);
    if (window == nullptr)
        return false;
    current_ = place;
    opened_ = place;
    HoldPlayer();
    // Set before Open, as is the hold on the player, so that a window calling its close callback
    // at once finds everything in place for Close to undo.
    openWindow_ = window;
    window->Open(*place, [this] { Close(); });
    return true;
}

void LocationInteraction2D::OpenCurrent() {
    LocationPoint2D* point = current_.get();
    PlayerLocomotion2D* player = player_.get();
    if (DialogOpen() || point == nullptr || player == nullptr || player->IsDead() ||
        player->InteractionLocked() || !point->InRange(PlayerPoint()))
        return;
    const bool fuel = point->Id() == LocationPoint2D::FuelKioskId;
    // The kiosk has extra conditions: it does not open during a hit, while game time stands still
    // or while the travel panel is busy.
    if (fuel && (player->IsTakingHit() || engine::Time::timeScale() <= 0.0f ||
                 TravelLoadingPanel::IsBusy()))
        return;
    opened_ = point;
    SetTextOf(title_.get(), point->DisplayName());
    SetTextOf(keeperText_.get(), point->KeeperName());
    SetTextOf(body_.get(), point->Greeting());
    SetTextOf(serviceText_.get(), point->Services());
    if (fuel)
        player->SettleMotorFuel();

    // Handled before HoldPlayer below, so backing out for want of a session or window only has to
    // clear opened_; the player has not been locked yet.
    if (point->Id() == BathId) {
        PlaceWindow* bath = BathWindow();
        if (session_.get() == nullptr || bath == nullptr) {
            opened_ = nullptr;
            return;
        }
        HoldPlayer();
        openWindow_ = bath;
        bath->Open(*point, [this] { Close(); });
        return;
    }

    // From here on each branch shows something, so the player can be held before the choice is
    // made.
    HoldPlayer();
    PlaceWindow* window = WindowFor(*point);
    if (window == nullptr) {
        ShowGenericDialog(*point, point->Greeting(), point->Services());
        return;
    }
    // A window may decline the visit; its notice then replaces the greeting in the plain dialog,
    // with no services listed, and openWindow_ is left unset.
    if (std::optional<std::string> notice = window->RefusalNotice()) {
        ShowGenericDialog(*point, *notice, std::string());
        return;
    }
    openWindow_ = window;
    window->Open(*point, [this] { Close(); });
}

// Expects the caller to have held the player. It writes the texts itself because a refusal's
// differ from those OpenCurrent filled in.
void LocationInteraction2D::ShowGenericDialog(const LocationPoint2D& place, const std::string& body,
                                              const std::string& services) {
    SetTextOf(title_.get(), place.DisplayName());
    SetTextOf(keeperText_.get(), place.KeeperName());
    SetTextOf(body_.get(), body);
    SetTextOf(serviceText_.get(), services);
    // Set before the dialog is looked up, so DialogOpen reports the visit, and Close can end it,
    // even without a dialog object.
    genericOpen_ = true;
    engine::GameObject* dialog = dialog_.get();
    if (dialog == nullptr)
        return;
    dialog->SetActive(true);
    SpeechBubbleSfx::ShowUI(dialog);
    engine::Transform* card = dialog->transform().Find("Panel");
    auto* motion = dialog->GetComponent<ConversationPanelMotion>();
    // The motion is optional: without a child called "Panel" that has a RectTransform, the dialog
    // simply appears.
    if (card != nullptr && motion != nullptr) {
        if (auto* rect = card->gameObject().GetComponent<engine::RectTransform>())
            motion->Show(*rect);
    }
}

void LocationInteraction2D::HideGenericDialog() {
    // Close calls this on each successful pass, so the flag keeps the hiding sound from playing
    // when no plain dialog was open.
    if (!genericOpen_)
        return;
    genericOpen_ = false;
    engine::GameObject* dialog = dialog_.get();
    if (dialog == nullptr)
        return;
    if (auto* motion = dialog->GetComponent<ConversationPanelMotion>())
        motion->ResetMotion();
    SpeechBubbleSfx::HideUI(dialog);
    dialog->SetActive(false);
}

// An unforced close can be refused, by a busy bath or by a window that blocks closing, and then
// the player stays held. A forced one asks neither. With nothing open it still unlocks the player
// and brings the controls back.
void LocationInteraction2D::Close(bool force) {
    if (PlaceWindow* bath = BathWindow(); bath && bath->IsShown()) {
        if (!force && bath->Busy())
            return;
        bath->Hide();
    }
    if (!force && BlocksClose())
        return;
    // Used as a loop: the predicate hides what it meets and returns false, so the search goes on
    // to the next window instead of stopping at the first.
    FindWindow([](PlaceWindow& w) {
        if (w.IsShown() && !w.FreeStanding())
            w.Hide();
        return false;
    });
    HideGenericDialog();
    opened_ = nullptr;
    openWindow_ = nullptr;
    if (PlayerLocomotion2D* player = player_.get())
        player->SetInteractionLocked(false);
    SetControls(true);
}

}  // namespace kv
