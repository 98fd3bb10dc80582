/*
 * Runs the phone from LateUpdate: each frame it settles the battery, looks for chargers near the
 * walker, then either decides whether an open overlay must close or refreshes the launcher and the
 * charge button. The shell is built late, on the first frame that finds the HUD's buttons, so code
 * that can run earlier checks shell_. BeginOverlay and Close are a pair that moves open_ and the
 * walker's phone lock together. Plugging and unplugging go through the session as an action,
 * decided from nearbyCharger_ and nearMotor_ after FindChargers has refreshed them.
 */
#include "game/phone/ui/PlayerPhoneUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Rigidbody2D.h"
#include "game/core/life/AreaTable.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/phone/OjolStandInDriver.h"
#include "game/phone/PhoneBattery.h"
#include "game/phone/PhoneContacts.h"
#include "game/phone/PhoneInventory.h"
#include "game/phone/ui/ChargeButtonLayout.h"
#include "game/phone/ui/PhoneShell.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/dialogue/RentalDialogueUI.h"

namespace kv {

using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

namespace {

constexpr Vec2 ChargeButtonSize{160, 72};
constexpr engine::Color ChargeInk{1.0f, 242.0f / 255.0f, 201.0f / 255.0f, 1.0f};
constexpr const char* SaveFailedTitle = "Cas HP";
constexpr const char* SaveFailedMessage = "Perubahan belum tersimpan. Silakan coba lagi.";

const std::string& SceneOf(const engine::Component& c) {
    // The result is a reference, so an object in no scene needs an empty string that outlives the
    // call.
    static const std::string none;
    const engine::Scene* scene = c.gameObject().scene();
    return scene ? scene->name() : none;
}

// The rectangle in its parent's space.
engine::Rect ParentBounds(const RectTransform& rect) {
    return rect.LocalMatrix().Bounds(rect.rect());
}

}  // namespace

// Both are defined here because the header only declares PhoneShell and OjolStandInDriver, and the
// unique_ptr members need the complete types to delete them.
PlayerPhoneUI::PlayerPhoneUI() = default;
PlayerPhoneUI::~PlayerPhoneUI() = default;

// The walker is looked up before the component is added, so a scene without one gets no phone at
// all and the caller gets null.
PlayerPhoneUI* PlayerPhoneUI::Install(LifeGameSession& session) {
    const engine::Scene* scene = session.gameObject().scene();
    auto* walker = scene ? scene->FindFirstObjectOfType<PlayerLocomotion2D>(true) : nullptr;
    if (walker == nullptr)
        return nullptr;
    auto& phone = session.gameObject().AddComponent<PlayerPhoneUI>();
    phone.Bind(session, walker);
    return &phone;
}

void PlayerPhoneUI::Bind(LifeGameSession& game, PlayerLocomotion2D* walker) {
    session_.Reset(&game);
    player_.Reset(walker);
}

// A driver set before the shell exists is only remembered; TryBuild hands it to the device later.
void PlayerPhoneUI::SetOjolDriver(OjolDriverPort* driver) {
    ojolDriver_ = driver;
    if (shell_)
        shell_->Device().SetOjolDriver(OjolDriver());
}

OjolDriverPort* PlayerPhoneUI::OjolDriver() const {
    return ojolDriver_ != nullptr ? ojolDriver_ : standInDriver_.get();
}

void PlayerPhoneUI::Start() {
    // Taken once the scene is whole: the places join it in parts built after the phone's.
    locations_.clear();
    if (const engine::Scene* scene = gameObject().scene()) {
        for (LocationPoint2D* place : scene->FindObjectsOfType<LocationPoint2D>(true))
            locations_.emplace_back(place);
    }
    // places_ matches locations_ index for index: CollectPlaces fills row i from place i, and the
    // index FindCharger returns is used on locations_. Changing one list alone would pick the
    // wrong place.
    places_.resize(locations_.size());
}

// Zero means no phone, and is also the answer when the session is gone.
int PlayerPhoneUI::OwnedRam() const {
    const LifeGameSession* game = session_.get();
    return game ? PhoneInventory::BestOwnedRam(game->State().inventory) : 0;
}

// A missing session counts as dead, so Open and UseChargeButton, which test this first, can use
// session_ afterwards without a null check.
bool PlayerPhoneUI::Dead() const {
    const LifeGameSession* game = session_.get();
    return game == nullptr || game->State().vitals.IsDead();
}

GameObject* PlayerPhoneUI::ChargeControl() const {
    const RectTransform* rect = chargeControl_.get();
    return rect ? &rect->gameObject() : nullptr;
}

// A missing walker blocks too. A time scale of zero counts as blocked, so the launcher is hidden
// while the game stands still.
bool PlayerPhoneUI::Blocked() const {
    const PlayerLocomotion2D* walker = player_.get();
    if (walker == nullptr)
        return true;
    const LifeGameSession* game = session_.get();
    return walker->InteractionLocked() || walker->IsTakingHit() ||
           engine::Time::timeScale() <= 0.0f || TravelLoadingPanel::IsBusy() ||
           (game && game->SleepInProgress());
}

Vec2 PlayerPhoneUI::Position() const {
    const PlayerLocomotion2D* walker = player_.get();
    if (walker == nullptr)
        return {};
    // The physics body's position is preferred; the transform serves only a walker without a body.
    if (const engine::Rigidbody2D* body = walker->Body())
        return body->position();
    const engine::Vec3 p = walker->gameObject().transform().position();
    return {p.x, p.y};
}

// Rewrites the rows in place for where the walker stands now. It must run before places_ is handed
// to PhoneAccess, since the rows are not updated anywhere else.
void PlayerPhoneUI::CollectPlaces() {
    const Vec2 at = Position();
    for (std::size_t i = 0; i < locations_.size(); ++i) {
        PhoneAccess::Place& row = places_[i];
        const LocationPoint2D* place = locations_[i].get();
        if (place == nullptr) {
            // A destroyed place keeps its row, marked inactive, so the indices after it do not
            // shift. Its other fields keep their old values.
            row.active = false;
            continue;
        }
        const GameObject& object = place->gameObject();
        const engine::Transform* keeper = place->Keeper();
        // Without a keeper the place's own position is used, and hasKeeper tells the two cases
        // apart.
        const engine::Vec3 where = keeper ? keeper->position() : object.transform().position();
        row.id = place->Id();
        row.scene = object.scene() ? object.scene()->name() : std::string();
        row.keeper = {where.x, where.y};
        row.active = object.activeInHierarchy() && place->enabled();
        row.hasKeeper = keeper != nullptr;
        row.canReachCharger = place->CanReachPhoneCharger(at);
        row.inRange = place->InRange(at);
        row.block = 0;
    }
}

void PlayerPhoneUI::FindChargers() {
    LifeGameSession* game = session_.get();
    // Both results are cleared before the early return, so a missing session or walker leaves
    // nothing in reach instead of the previous answer.
    nearbyCharger_.Reset();
    nearMotor_ = false;
    if (game == nullptr || player_.get() == nullptr)
        return;
    const RentalGameState& state = game->State();
    const PlayerLocomotion2D& walker = *player_;
    const Vec2 at = Position();
    nearMotor_ = PhoneAccess::NearMotor(state.showroom, SceneOf(*this),
                                        walker.IsRidingMotor() || walker.IsPushingMotor(), at);
    CollectPlaces();
    const int found = PhoneAccess::FindCharger(state.phoneBattery, SceneOf(*this), places_, at);
    // A negative index means no charger was found, and the reference stays empty.
    if (found >= 0)
        nearbyCharger_ = locations_[static_cast<std::size_t>(found)];
}

std::string PlayerPhoneUI::FindWifi() {
    // The scene is tested first to spare collecting the places on streets that have no Wi-Fi. The
    // rows are collected again here, so the answer does not depend on an earlier FindChargers.
    if (player_.get() == nullptr || SceneOf(*this) != PhoneAccess::ChargerScene)
        return {};
    CollectPlaces();
    return PhoneAccess::WifiAt(SceneOf(*this), places_, Position());
}

// Needs a live session, which LateUpdate has checked. The tests run in two groups: the first
// closes whatever overlay is up, the second only the device.
bool PlayerPhoneUI::ShouldClose(int ownedRam) const {
    const LifeGameSession& game = *session_;
    const RentalGameState& state = game.State();
    const PlayerLocomotion2D* walker = player_.get();
    if (state.caughtPickpocket || TravelLoadingPanel::IsBusy() ||
        engine::Time::timeScale() <= 0.0f || game.SleepInProgress())
        return true;
    // The walker's own lock, not the phone's: the phone holds him while it is open.
    if (walker &&
        (walker->HasInteractionLock() || walker->IsTakingHit() || walker->IsMotorOverturned()))
        return true;
    // Notices and the charge menu stop here. Without this exit the notice for a player with no
    // phone would close on the next frame, because ownedRam is below 1.
    if (!shell_ || !shell_->IsDeviceOpen())
        return false;
    const PhoneBattery& battery = state.phoneBattery;
    // A phone charging at a place closes the device at once, while one charging on the motorbike
    // closes it only when the walker leaves the motorbike.
    return ownedRam < 1 || battery.level <= 0.0 || battery.AtLocation() ||
           (battery.OnMotor() && !nearMotor_);
}

void PlayerPhoneUI::LateUpdate() {
    LifeGameSession* game = session_.get();
    if (game == nullptr)
        return;
    RentalGameState& state = game->State();
    const int ownedRam = OwnedRam();
    // The battery is settled before the death check and before anything below reads it, so the
    // closing rules and the buttons see this frame's charger and phone.
    state.phoneBattery.RecoverFromMissingMotor(state.showroom);
    state.phoneBattery.SelectPhone(ownedRam);
    if (Dead()) {
        // Death takes two frames to clear the screen: the first closes the overlay, the next finds
        // open_ false and hides the launcher with -1.
        if (open_)
            Close();
        else if (shell_)
            RefreshLauncher(-1);
        return;
    }
    // When this is skipped nearMotor_ keeps an older value, but ShouldClose returns before reading
    // it in both cases, and RefreshLauncher treats the phone as unusable.
    if (!state.caughtPickpocket && ownedRam >= 1)
        FindChargers();
    if (open_) {
        if (ShouldClose(ownedRam))
            Close();
        else if (shell_->IsDeviceOpen())
            shell_->Device().RefreshClock(FindWifi());
        // Returns even after closing, so the launcher and the charge button are next refreshed one
        // frame later.
        return;
    }
    // A failed build is tried again every frame until the HUD's buttons exist. While the player is
    // caught no first build is attempted.
    if (!shell_ && (state.caughtPickpocket || !TryBuild()))
        return;
    RefreshLauncher(state.caughtPickpocket ? -1 : ownedRam);
}

// Takes -1 to hide everything, 0 for a player without a phone, who still sees the launcher but no
// charge button and no unread count, and 1 or more for a phone owner. The shell must exist.
void PlayerPhoneUI::RefreshLauncher(int ownedRam) {
    const bool visible = ownedRam >= 0 && !Blocked();
    shell_->SetLauncherVisible(visible);
    RefreshChargeButton(visible && ownedRam > 0);
    if (!visible)
        return;
    const PhoneBattery& battery = session_->State().phoneBattery;
    const bool usable = ownedRam > 0 && battery.level > 0.0 && !battery.AtLocation() &&
                        (!battery.OnMotor() || nearMotor_);
    // A phone out of reach (flat, charging elsewhere) shows no messages.
    shell_->SetUnreadMessages(usable ? UnreadMessages() : 0);
}

int PlayerPhoneUI::UnreadMessages() const {
    const RentalGameState& state = session_->State();
    return PhoneContacts::UnreadMessageCount(state) + state.phoneMessages.UnreadShowroomSms();
}

// Changes nothing until both the action buttons and the bag button are found, which is what lets
// LateUpdate call it again after a failure.
bool PlayerPhoneUI::TryBuild() {
    const engine::Scene* scene = gameObject().scene();
    if (scene == nullptr)
        return false;
    GameObject* actions = scene->Find(ActionButtonsPath);
    RectTransform* actionsRect = actions ? RectTransform::Find(*actions) : nullptr;
    GameObject* bag = actions ? actions->FindChild("Inventory") : nullptr;
    RectTransform* bagRect = bag ? RectTransform::Find(*bag) : nullptr;
    if (actionsRect == nullptr || bagRect == nullptr)
        return false;
    PhoneShell::Actions hooks;
    hooks.open = [this] { Open(); };
    hooks.close = [this] { Close(); };
    hooks.callRatna = [this] { CallRatna(); };
    LifeGameSession* game = session_.get();
    hooks.run = [game](const LifeAction& action) {
        return game ? game->Run(action) : LifeActionResult{};
    };
    shell_ = std::make_unique<PhoneShell>(*bagRect, std::move(hooks), game, SceneOf(*this));
    if (!standInDriver_ && game != nullptr)
        standInDriver_ = std::make_unique<OjolStandInDriver>(*game, player_.get(), SceneOf(*this));
    shell_->Device().SetOjolDriver(OjolDriver());
    PrepareChargeButton(*actionsRect);
    return true;
}

// Prefers the Sleep button as the neighbour and falls back to Sprint. With neither, chargeControl_
// stays empty and RefreshChargeButton does nothing; TryBuild still succeeds, so this is not tried
// again.
void PlayerPhoneUI::PrepareChargeButton(RectTransform& actions) {
    GameObject* anchor = actions.gameObject().FindChild("Sleep");
    if (anchor == nullptr)
        anchor = actions.gameObject().FindChild("Sprint");
    if (anchor == nullptr)
        return;
    RectTransform& anchorRect = RectTransform::Of(*anchor);
    chargeAnchor_.Reset(&anchorRect);
    RectTransform& rect = PhoneScreen::Centered(ChargeButtonName, actions, {}, ChargeButtonSize);
    // Sharing the neighbour's anchors makes the anchored positions of both buttons comparable,
    // which PositionChargeButton relies on when it derives one from the other.
    rect.SetAnchors(anchorRect.anchorMin(), anchorRect.anchorMax());
    engine::Image& back = rect.gameObject().AddComponent<engine::Image>();
    back.color = PhoneShell::HudButtonBackground;
    auto& button = rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &back;
    button.navigation = engine::NavigationMode::None;
    button.onClick.AddListener([this] { UseChargeButton(); });
    engine::Text& label =
        PhoneScreen::Label("Label", rect, "", 25, ChargeInk, 0, 0, ChargeButtonSize.x,
                           ChargeButtonSize.y, engine::TextAnchor::MiddleCenter, true);
    label.rectTransform()->Stretch();
    chargeLabel_.Reset(&label);
    chargeControl_.Reset(&rect);
    // Stays hidden until RefreshChargeButton has a caption for it.
    rect.gameObject().SetActive(false);
}

void PlayerPhoneUI::RefreshChargeButton(bool available) {
    RectTransform* rect = chargeControl_.get();
    if (rect == nullptr)
        return;
    const PhoneBattery& battery = session_->State().phoneBattery;
    // No caption means no button, so the wording and the visibility come from one decision.
    const std::optional<std::string> caption =
        available ? PhoneAccess::ChargeButton(battery, nearbyCharger_.get() != nullptr, nearMotor_)
                  : std::nullopt;
    const bool shown = caption.has_value();
    if (rect->gameObject().activeSelf() != shown)
        rect->gameObject().SetActive(shown);
    if (!shown)
        return;
    PositionChargeButton();
    engine::Text* label = chargeLabel_.get();
    // Written only when it differs, since this runs every frame the button is shown.
    if (label && label->text != *caption)
        label->text = *caption;
}

void PlayerPhoneUI::PositionChargeButton() {
    RectTransform& button = *chargeControl_;
    const RectTransform* anchor = chargeAnchor_.get();
    if (anchor == nullptr)
        return;
    const PlayerLocomotion2D* walker = player_.get();
    const bool riding = SceneOf(*this) == areas::Derode && walker && walker->ActiveMotor();
    // Starts again from the neighbour each time, so the rise added below does not pile up from
    // frame to frame. It must also come before ParentBounds(button), which reads the new position.
    button.SetAnchoredPosition(ChargeButtonLayout::Beside(
        anchor->anchoredPosition(), anchor->sizeDelta(), ChargeButtonSize, riding));
    // A member rather than a local, so its storage is reused between frames.
    siblingBounds_.clear();
    const GameObject& parent = *button.gameObject().parent();
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
        const GameObject* sibling = parent.GetChild(i);
        const RectTransform* other = sibling ? RectTransform::Find(*sibling) : nullptr;
        // Hidden siblings take no room, and the button itself is left out because it would always
        // overlap its own bounds.
        if (other && other != &button && sibling->activeInHierarchy())
            siblingBounds_.push_back(ParentBounds(*other));
    }
    const float rise = ChargeButtonLayout::Climb(ParentBounds(button), siblingBounds_);
    button.SetAnchoredPosition(button.anchoredPosition() + Vec2{0, rise});
}

void PlayerPhoneUI::SetInputLocked(bool locked) {
    if (PlayerLocomotion2D* walker = player_.get())
        walker->SetPhoneInputLocked(locked);
}

// Comes before anything is shown on the shell. The charge button is hidden here because LateUpdate
// does not refresh it while open_ is set. Close undoes the lock.
void PlayerPhoneUI::BeginOverlay() {
    open_ = true;
    if (GameObject* charge = ChargeControl())
        charge->SetActive(false);
    SetInputLocked(true);
}

void PlayerPhoneUI::Open() {
    if (open_ || Blocked() || Dead() || !shell_ || session_->State().caughtPickpocket)
        return;
    RentalGameState& state = session_->State();
    const int ownedRam = OwnedRam();
    // Having no phone skips the charger and Wi-Fi searches; a RAM of 0 makes the shell show its
    // notice instead of the device.
    if (ownedRam <= 0) {
        BeginOverlay();
        shell_->Open(state, 0, "");
        return;
    }
    // Searched again because OpeningNotice depends on nearMotor_, which otherwise dates from the
    // last LateUpdate.
    FindChargers();
    const std::string wifi = FindWifi();
    BeginOverlay();
    if (auto notice = PhoneAccess::OpeningNotice(state.phoneBattery, ownedRam, nearMotor_))
        shell_->ShowNotice(notice->title, notice->message);
    else
        shell_->Open(state, ownedRam, wifi);
}

void PlayerPhoneUI::Close() {
    if (!open_)
        return;
    // Cleared before Hide, so a second Close arriving meanwhile returns at the check above.
    open_ = false;
    if (shell_)
        shell_->Hide();
    SetInputLocked(false);
}

void PlayerPhoneUI::CallRatna() {
    if (!open_ || !shell_ || !shell_->IsDeviceOpen())
        return;
    if (!ratnaConversation_)
        ratnaConversation_.Reset(RentalDialogueUI::FindInScene(gameObject().scene()));
    RentalDialogueUI* panel = ratnaConversation_.get();
    if (panel == nullptr) {
        // The overlay stays open with its lock held; only its content changes from the device to
        // this notice.
        shell_->ShowNotice("Telepon Bu Ratna", "Panggilan belum bisa tersambung. Coba lagi.");
        return;
    }
    // The phone goes first, so its layer and its input lock are gone before the dialogue starts.
    Close();
    panel->BeginRatnaCall({});
}

// One button with two uses: while the battery is charging it unplugs, otherwise it opens the menu
// of sources in reach.
void PlayerPhoneUI::UseChargeButton() {
    if (open_ || Blocked() || Dead() || OwnedRam() <= 0 || !shell_)
        return;
    FindChargers();
    const PhoneBattery battery = session_->State().phoneBattery;
    LocationPoint2D* charger = nearbyCharger_.get();
    if (battery.IsCharging()) {
        // Only the source in use counts: standing beside the motorbike does not unplug a phone
        // that charges at a place.
        if ((battery.AtLocation() && charger) || (battery.OnMotor() && nearMotor_))
            ApplyCharging(false, true, nullptr);
        return;
    }
    if (charger == nullptr && !nearMotor_)
        return;
    BeginOverlay();
    // A source out of reach is passed as an empty function. With only the motorbike near,
    // atLocation stays empty and onMotor is set.
    std::function<void()> atLocation;
    if (charger)
        atLocation = [this] { AskToCharge(); };
    std::function<void()> onMotor;
    if (nearMotor_)
        onMotor = [this] { ApplyCharging(true, false, nullptr); };
    shell_->ShowCharging(battery.Percent(),
                         charger ? "Numpang Cas di " + charger->DisplayName() : std::string(),
                         std::move(atLocation), std::move(onMotor));
}

void PlayerPhoneUI::AskToCharge() {
    // The menu may have been open for a while, so the charger is looked up again rather than taken
    // from when the menu was opened.
    FindChargers();
    LocationPoint2D* charger = nearbyCharger_.get();
    Close();
    if (charger == nullptr)
        return;
    // The dialogue may answer much later, so the callback holds a Ref and tests it instead of
    // keeping a raw pointer to a place that could be destroyed.
    engine::Ref<LocationPoint2D> place(charger);
    RentalDialogueUI* panel = RentalDialogueUI::FindInScene(gameObject().scene());
    if (panel == nullptr)
        return;
    panel->BeginPhoneCharging(*charger, [this, place] {
        if (LocationPoint2D* p = place.get())
            ApplyCharging(false, false, p);
    });
}

// The arguments choose one of three changes: unplug set means unplug, else motor set means plug in
// on the motorbike, else plug in at `requested`.
void PlayerPhoneUI::ApplyCharging(bool motor, bool unplug, LocationPoint2D* requested) {
    FindChargers();
    LifeGameSession* game = session_.get();
    if (game == nullptr)
        return;
    // Tested again here because the call can come from a dialogue answered after the player died,
    // was caught or lost the phone.
    const bool usable = !Dead() && !game->State().caughtPickpocket && OwnedRam() > 0;
    const LifeActionResult result =
        usable ? game->Run(ChargingChange(motor, unplug, requested)) : LifeActionResult{};
    // Closed before the result is looked at, so a failure notice begins a fresh overlay and a
    // success simply leaves the phone shut.
    Close();
    if (!result.applied && !result.text.empty()) {
        BeginOverlay();
        shell_->ShowNotice(SaveFailedTitle, result.text);
    }
}

// Everything that depends on where the player stands is copied into locals first. The action
// captures those by value and touches only the state it is given, not this component.
LifeAction PlayerPhoneUI::ChargingChange(bool motor, bool unplug, LocationPoint2D* requested) {
    const bool nearMotor = nearMotor_;
    const int ram = OwnedRam();
    const LocationPoint2D* charger = nearbyCharger_.get();
    const bool hasCharger = charger != nullptr;
    // The place asked for must still be the charger found now. If the walker has moved to another
    // one, this is false and the plug is refused.
    const bool atCharger = requested != nullptr && requested == charger;
    std::string scene = SceneOf(*this);
    std::string id = atCharger ? requested->Id() : std::string();
    std::string name = atCharger ? requested->DisplayName() : std::string();
    return LifeAction::RollBack(
        [=](RentalGameState& state) {
            // Each branch tests its conditions before touching the battery, so returning false
            // leaves the state as it was.
            PhoneBattery& battery = state.phoneBattery;
            if (unplug) {
                // Refuses when nothing is charging or the source in use is out of reach: on the
                // motorbike nearMotor decides, otherwise hasCharger.
                if (!battery.IsCharging() || !(battery.OnMotor() ? nearMotor : hasCharger))
                    return false;
                battery.Unplug();
                battery.SelectPhone(ram);
            } else if (motor) {
                if (battery.IsCharging() || !nearMotor)
                    return false;
                battery.PlugOnMotor(state.showroom.LastMotor());
            } else {
                if (battery.IsCharging() || !atCharger)
                    return false;
                battery.PlugAtLocation(scene, id, name, 0);
            }
            return true;
        },
        SaveFailedMessage);
}

void PlayerPhoneUI::OnDisable() {
    // Releases the walker's phone lock if an overlay is open. With none open it does nothing, so
    // the launcher and the charge button are hidden separately below.
    Close();
    if (shell_)
        shell_->SetLauncherVisible(false);
    if (GameObject* charge = ChargeControl())
        charge->SetActive(false);
}

void PlayerPhoneUI::OnDestroy() {
    shell_.reset();
    // The charge button hangs under the HUD's action buttons, not under this object, so it has to
    // be destroyed by hand.
    if (GameObject* charge = ChargeControl())
        engine::Destroy(charge);
}

}  // namespace kv
