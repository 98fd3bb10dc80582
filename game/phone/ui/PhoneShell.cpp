/*
 * Owns the phone's launcher button and three full-screen layers: the device, a short notice and
 * the charging menu. Each layer is built on first use, then filled with current values and shown
 * again on later calls. Opening goes through Open, which falls back to the notice when no phone is
 * owned, and showing any layer hides the launcher. Hide puts the device away and hides the layers
 * without destroying them; the destructor does that. Callers supply the open and close actions, so
 * the shell's buttons report a wish and the caller decides when to call Open or Hide.
 */
#include "game/phone/ui/PhoneShell.h"

#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ui/EscapeCloses.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "game/phone/ui/PhonePageKit.h"

namespace kv {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using Kit = PhonePageKit;

namespace {

PhoneDevice::Hooks DeviceHooks(const PhoneShell::Actions& actions) {
    PhoneDevice::Hooks hooks;
    hooks.close = actions.close;
    hooks.run = actions.run;
    hooks.callRatna = actions.callRatna;
    hooks.open = actions.open;
    return hooks;
}

RectTransform& Panel(RectTransform& safe, float w, float h) {
    RectTransform& panel = PhoneScreen::Centered("Panel", safe, {}, {w, h});
    panel.gameObject().AddComponent<UIPanelSafeFit>();
    engine::Image& back = panel.gameObject().AddComponent<engine::Image>();
    back.sprite = Kit::Corners();
    back.type = engine::ImageType::Sliced;
    back.color = Kit::Paper;
    return panel;
}

// Returns the caption, not the button, so callers can change the text later. The button's own
// object is the parent of the returned label. The caption is inset by 8 on both sides: a 428 wide
// button has a 412 wide label.
engine::Text& WideButton(const char* name, RectTransform& parent, float x, float y, float w,
                         float h, Color colour, const std::string& caption, int size,
                         std::function<void()> action) {
    RectTransform& rect = PhoneScreen::Box(name, parent, x, y, w, h);
    PhoneScreen::MakeButton(rect, Kit::Corners(), colour, std::move(action));
    return PhoneScreen::Label("Label", rect, caption, size, Color::White(), 8, 0, w - 16, h,
                              engine::TextAnchor::MiddleCenter, true);
}

// Does nothing to an object that is already gone, and clears the reference either way.
void Destroy(engine::Ref<GameObject>& object) {
    if (GameObject* g = object.get())
        engine::Destroy(g);
    object.Reset();
}

}  // namespace

// The hooks are made from `actions_`, so that member has to be initialised before `device_`; the
// `actions` parameter has already been moved from by then.
PhoneShell::PhoneShell(RectTransform& bagButton, Actions actions, LifeGameSession* session,
                       std::string scene)
    : actions_(std::move(actions)), device_(session, std::move(scene), DeviceHooks(actions_)) {
    // The launcher becomes a sibling of the bag button when that has a parent, and otherwise its
    // child.
    RectTransform* parent = bagButton.parentRect();
    RectTransform& launcher =
        PhoneScreen::Box("Open Phone", parent ? *parent : bagButton, 0, 0, 74, 74);
    // Anchors and pivot are copied before the position, so that the bag button's anchored position
    // means the same spot for the launcher. The added 99 then moves it straight up from there.
    launcher.SetAnchors(bagButton.anchorMin(), bagButton.anchorMax());
    launcher.SetPivot(bagButton.pivot());
    launcher.SetAnchoredPosition(bagButton.anchoredPosition() + engine::Vec2{0, 99});
    engine::Image& back = launcher.gameObject().AddComponent<engine::Image>();
    back.color = HudButtonBackground;
    auto& button = launcher.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &back;
    button.navigation = engine::NavigationMode::None;
    button.onClick.AddListener([this] {
        if (actions_.open)
            actions_.open();
    });
    Kit::DrawIcon(launcher, "phone", 19, 19, 36, Color::White());
    unreadCount_.Reset(&Kit::AddMessageBadge(launcher, 53, -3, 0));
    // Starts hidden and appears only through SetLauncherVisible.
    launcher.gameObject().SetActive(false);
    launcher_.Reset(&launcher.gameObject());
}

// The layers are root objects of their own and their handlers, like the launcher's, hold `this`.
// They must go with the shell, or a later press would call into a destroyed object.
PhoneShell::~PhoneShell() {
    Destroy(launcher_);
    Destroy(modal_);
    Destroy(notice_);
    Destroy(chargeMenu_);
}

void PhoneShell::SetLauncherVisible(bool visible) {
    GameObject* launcher = launcher_.get();
    if (launcher && launcher->activeSelf() != visible)
        launcher->SetActive(visible);
}

// Rewrites the badge only when the number differs from the last one shown, so repeated calls with
// the same count cost no text change.
void PhoneShell::SetUnreadMessages(int count) {
    if (count == displayedUnread_)
        return;
    displayedUnread_ = count;
    if (engine::Text* label = unreadCount_.get())
        Kit::SetBadge(*label, count);
}

// Builds the common base of a layer and returns its safe area, into which the caller puts the
// content. The layer itself is the safe area's parent, which is how the builders reach the object
// to keep.
RectTransform& PhoneShell::CreateModal(const char* name) {
    GameObject& root = GameObject::Create(name);
    // The layer stays inactive while it is being filled, so a half-built screen is never shown;
    // ShowLayer brings it up.
    root.SetActive(false);
    RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = Kit::ModalSortingOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1600, 900};
    scaler.matchWidthOrHeight = 1.0f;
    root.AddComponent<engine::GraphicRaycaster>();
    RectTransform& backdrop = PhoneScreen::Stretch("Backdrop", root);
    // Hit, so a touch beside the phone never reaches the street below.
    backdrop.gameObject().AddComponent<engine::Image>().color = Kit::ModalBackdrop;
    RectTransform& safe = PhoneScreen::Stretch("Safe Area", root);
    safe.gameObject().AddComponent<MainMenuSafeArea>();
    return safe;
}

void PhoneShell::ShowLayer(GameObject& layer) {
    SetLauncherVisible(false);
    SpeechBubbleSfx::ShowUI(&layer);
}

void PhoneShell::Open(RentalGameState& state, int ownedRam, const std::string& wifi) {
    SetLauncherVisible(false);
    // The owned RAM doubles as the test for having a phone: zero or less leads to the notice and
    // leaves the device untouched.
    if (ownedRam <= 0) {
        ShowNotice("Belum punya HP", "Beli HP dulu di Konter HP.");
        return;
    }
    if (!modal_) {
        RectTransform& safe = CreateModal(DeviceLayer);
        GameObject& layer = safe.parentRect()->gameObject();
        modal_.Reset(&layer);
        // Escape is the phone's Back: one page back, and closed from Home.
        EscapeCloses::Attach(layer, [this] { device_.Back(); });
        device_.BuildDevice(safe);
    }
    // Runs on every opening, not just the first, so the kept device gets the current state, RAM
    // and Wi-Fi before its layer is shown.
    device_.Open(state, ownedRam, wifi);
    ShowLayer(*modal_);
}

// Answers for the device layer alone. It is false while only the notice or the charging menu is
// up, and before the device is first built.
bool PhoneShell::IsDeviceOpen() const {
    const GameObject* layer = modal_.get();
    return layer && layer->activeSelf();
}

void PhoneShell::BuildNotice() {
    RectTransform& safe = CreateModal(NoticeLayer);
    GameObject& layer = safe.parentRect()->gameObject();
    notice_.Reset(&layer);
    EscapeCloses::Attach(layer, actions_.close);
    RectTransform& panel = Panel(safe, 500, 256);
    // Title and message start empty and are kept by reference, because one notice serves every
    // text: ShowNotice fills them before showing the layer.
    hintTitle_.Reset(&PhoneScreen::Label("Title", panel, "", 36, Kit::Ink, 24, 22, 452, 52,
                                         engine::TextAnchor::MiddleCenter, true));
    hintMessage_.Reset(&PhoneScreen::Label("Message", panel, "", 24, Kit::Muted, 24, 78, 452, 84));
    WideButton("Dismiss", panel, 136, 168, 228, 60, Kit::Teal, "Mengerti", 26, [this] {
        if (actions_.close)
            actions_.close();
    });
}

void PhoneShell::ShowNotice(const std::string& title, const std::string& message) {
    SetLauncherVisible(false);
    if (!notice_)
        BuildNotice();
    hintTitle_->text = title;
    hintMessage_->text = message;
    ShowLayer(*notice_);
}

void PhoneShell::RunPending(const std::function<void()>& action) {
    // Copied first: the action may close the menu, which forgets the pending actions.
    if (std::function<void()> run = action)
        run();
}

void PhoneShell::BuildChargeMenu() {
    RectTransform& safe = CreateModal(ChargeLayer);
    GameObject& layer = safe.parentRect()->gameObject();
    chargeMenu_.Reset(&layer);
    EscapeCloses::Attach(layer, actions_.close);
    RectTransform& panel = Panel(safe, 500, 302);
    chargeTitle_.Reset(&PhoneScreen::Label("Title", panel, "", 32, Kit::Ink, 24, 16, 452, 48,
                                           engine::TextAnchor::MiddleCenter, true));
    // The handler looks up the stored action when pressed, not when built. The menu is built once,
    // yet a press runs what the latest ShowCharging supplied.
    locationChargeLabel_.Reset(&WideButton("Charge at Location", panel, 36, 74, 428, 64, Kit::Teal,
                                           "", 22, [this] { RunPending(locationChargeAction_); }));
    // Steps from the label up to the button's object, so that hiding it removes the whole button
    // and not just its caption.
    chargeAtLocation_.Reset(&locationChargeLabel_->rectTransform()->parentRect()->gameObject());
    engine::Text& motor =
        WideButton("Charge on Motor", panel, 36, 150, 428, 64, Kit::Teal, "Cas di Motor", 22,
                   [this] { RunPending(motorChargeAction_); });
    chargeOnMotor_.Reset(&motor.rectTransform()->parentRect()->gameObject());
    WideButton("Close", panel, 136, 228, 228, 54, Kit::Chrome, "Tutup", 24, [this] {
        if (actions_.close)
            actions_.close();
    });
}

// Stores the two actions and fits the menu to them. An empty function means that way of charging
// isn't offered, and its button is hidden. A percentage of 40 gives the title "Cas HP · 40%".
void PhoneShell::ShowCharging(int percent, const std::string& locationLabel,
                              std::function<void()> atLocation, std::function<void()> onMotor) {
    SetLauncherVisible(false);
    if (!chargeMenu_)
        BuildChargeMenu();
    chargeTitle_->text = "Cas HP · " + std::to_string(percent) + "%";
    locationChargeAction_ = std::move(atLocation);
    motorChargeAction_ = std::move(onMotor);
    chargeAtLocation_->SetActive(static_cast<bool>(locationChargeAction_));
    chargeOnMotor_->SetActive(static_cast<bool>(motorChargeAction_));
    locationChargeLabel_->text = locationLabel;
    RectTransform& motor = *RectTransform::Find(*chargeOnMotor_);
    // The motor button keeps its own slot at 150 below the panel's top when the location button
    // shows, and moves up to that button's slot at 74 when it doesn't, so no gap is left.
    motor.SetAnchoredPosition({36, locationChargeAction_ ? -150.0f : -74.0f});
    ShowLayer(*chargeMenu_);
}

// Closes whatever is up, whichever layer it is, and keeps the built layers for next time. The
// launcher isn't brought back here; that takes a call to SetLauncherVisible.
void PhoneShell::Hide() {
    device_.PutAway();
    for (GameObject* layer : {modal_.get(), notice_.get(), chargeMenu_.get()}) {
        if (layer)
            SpeechBubbleSfx::HideUI(layer);
    }
    // Drops the callbacks and whatever they captured. This can happen while one of them is
    // running, which is why RunPending works on a copy.
    locationChargeAction_ = nullptr;
    motorChargeAction_ = nullptr;
}

}  // namespace kv
