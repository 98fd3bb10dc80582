// The door pop-up's look: one warm card in the style of the life windows, the room's front or
// its inside on the left, the heading, the words and the buttons on the right; the motorbike
// row under the words; a full black night with crickets while he sleeps; a toast when he wakes.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/ConversationPanelMotion.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/room/dialogue/RentalDialogueUI.h"
#include "game/room/door/RentalHomeUI.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::TextAnchor;

constexpr Color kPicture{0.20f, 0.16f, 0.12f, 1.0f};
constexpr Color kStatus{0.93f, 0.84f, 0.66f, 1.0f};
constexpr int kOrder = 24;

// Works only on a button that has a "Label" child carrying a Text, since both lookups are used
// without a check.
engine::Text& Caption(engine::Button& b) {
    return *b.gameObject().FindChild("Label")->GetComponent<engine::Text>();
}

}  // namespace

// Stores the door point and the panel before Build runs, then builds the widgets on a screen of
// their own. The returned reference is the component held by `owner`.
RentalHomeUI& RentalHomeUI::Install(engine::GameObject& owner, engine::Vec3 door,
                                    RentalDialogueUI* panel) {
    auto& ui = owner.AddComponent<RentalHomeUI>();
    ui.door_ = door;
    ui.panel_ = panel;
    ui.Build(Kit::Screen("Rental Door UI", kOrder));
    return ui;
}

// Creates each widget once and keeps references to those that change later. The button callbacks
// capture `this`, so they are valid only as long as this component lives.
void RentalHomeUI::Build(engine::RectTransform& safe) {
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(cornerTexture_);

    // The marker hangs on `safe`, not inside the window, so it can show while the pop-up is
    // closed.
    engine::Button& marker = Kit::TextButton(
        "Door Marker", safe, "Pintu Kontrakan", {0, 0}, {260, 70}, corners, Kit::PrimaryColor,
        [this] { Open(); }, 28);
    // Dark ink: the kit's light caption reads too faintly on the orange over a bright street.
    Caption(marker).color = Kit::InsetColor;
    marker_ = marker.gameObject().GetComponent<engine::RectTransform>();

    engine::RectTransform& window = Kit::ModalWindow("Rental Door", safe, {1180, 620}, corners);
    window_ = &window.gameObject();
    // The kit names the window's body "Card", so the lookup has to come before the rename; after
    // it, a search for "Card" would no longer find this object.
    engine::GameObject& cardObject = *window.gameObject().FindChild("Card");
    cardObject.SetName("Panel");
    card_ = cardObject.GetComponent<engine::RectTransform>();
    motion_ = &window.gameObject().AddComponent<ConversationPanelMotion>();
    engine::RectTransform& card = *card_;

    Kit::Card("Picture Frame", card, {-330, 10}, {420, 420}, corners, kPicture);
    // Front and inside share one place and size, so just one of them should be active at a time.
    // At 400 in a 420 frame they leave a rim of 10 on each side.
    exterior_ =
        &Kit::Picture("Exterior", card, "world/street/KontrakanOpen", {-330, 10}, {400, 400})
             .gameObject();
    exterior_->GetComponent<engine::Image>()->preserveAspect = true;
    interior_ = &Kit::Picture("Interior", card, "world/room/KontrakanRoom", {-330, 10}, {400, 400})
                     .gameObject();
    interior_->GetComponent<engine::Image>()->preserveAspect = true;

    heading_ = &Kit::Label("Heading", card, "", 38, Kit::Gold, {130, 245}, {420, 60},
                           TextAnchor::MiddleLeft, true);
    description_ = &Kit::Label("Description", card, "", 28, Kit::Ink, {185, 110}, {510, 150},
                               TextAnchor::UpperLeft);
    engine::Button& shut = Kit::TextButton(
        "Close", card, "Tutup", {470, 245}, {160, 60}, corners, Kit::SecondaryColor,
        [this] { Close(); }, 28);
    close_ = &shut;
    closeLabel_ = &Caption(shut);

    enter_ = &Kit::TextButton(
        "Enter", card, "MASUK", {80, -240}, {200, 72}, corners, Kit::PrimaryColor,
        [this] { Enter(); }, 30);
    rest_ = &Kit::TextButton(
        "Rest", card, "ISTIRAHAT", {300, -240}, {220, 72}, corners, Kit::SecondaryColor,
        [this] { ShowSleep(); }, 28);
    // TIDUR sits exactly where ISTIRAHAT does, so the two must take turns. It is a child of the
    // card and not of the sleep form, so hiding the form does not hide it.
    sleepButton_ = &Kit::TextButton(
        "Sleep", card, "TIDUR", {300, -240}, {220, 72}, corners, Kit::PrimaryColor,
        [this] { StartSleep(); }, 30);

    // The sleep form: how long, in hours or days, and when he would wake.
    engine::RectTransform& form = Kit::Rect("Sleep Form", card, {0, 0}, {1180, 620});
    sleepForm_ = &form.gameObject();
    amount_ = &Kit::TextInput("Amount", form, "8", {110, -5}, {200, 72}, corners);
    // The starting value goes in silently and before the listener is added, because prediction_ is
    // not created until further down.
    amount_->SetTextWithoutNotify("8");
    amount_->onValueChanged.AddListener([this](const std::string&) { RefreshPrediction(); });
    const char* units[] = {"Jam", "Hari"};
    // The index is the unit's number: 0 for hours, which is also unit_'s starting value, and 1 for
    // days. It is captured by value, so each button keeps its own. The centres come out at x 270
    // and 390, leaving 10 between buttons 110 wide.
    for (int i = 0; i < 2; ++i) {
        unitButtons_[i] = &Kit::TextButton(units[i], form, units[i],
                                           {270.0f + 120.0f * static_cast<float>(i), -5}, {110, 72},
                                           corners, Kit::SecondaryColor, [this, i] {
                                               unit_ = i;
                                               RefreshPrediction();
                                           });
    }
    // The wake time reads in dark ink on a paper slip.
    Kit::Card("Prediction Slip", form, {185, -95}, {520, 86}, corners, {1.0f, 0.92f, 0.73f, 1.0f});
    prediction_ = &Kit::Label("Prediction", form, "", 26, PredictionInk, {185, -95}, {510, 80},
                              TextAnchor::MiddleCenter, true);

    // The motorbike row and the list of stored models.
    auto rowButton = [&](const char* name, const char* caption, std::function<void()> action) {
        engine::Button& b = Kit::TextButton(name, card, caption, {185, -145}, {154, 62}, corners,
                                            Kit::SecondaryColor, std::move(action), 22);
        // A caption box of 144 by 42 keeps the text 5 from the button's sides and 10 from its top
        // and bottom.
        Caption(b).gameObject().GetComponent<engine::RectTransform>()->SetSizeDelta({144, 42});
        return &b;
    };
    store_ = rowButton("Store Motor", "SIMPAN MOTOR", [this] { StoreMotor(); });
    // One button both opens and leaves the list, which is why its caption is kept: Compute
    // switches it between AMBIL MOTOR and KEMBALI.
    take_ = rowButton("Take Motor", "AMBIL MOTOR", [this] { ToggleMotorSelection(); });
    takeLabel_ = &Caption(*take_);
    swap_ = rowButton("Swap Motor", "TUKAR MOTOR", [this] { OpenMotorSelection(true); });
    // One button per catalog model, whether stored or not, so an index in models_ and modelLabels_
    // is a catalog position. The section's own list skips models with none stored, so its indexes
    // can differ. The buttons start hidden in one spot, over the description's area.
    for (const ShowroomMotor model : ShowroomAccount::Catalog) {
        engine::Button& b = Kit::TextButton(
            "Model " + ShowroomAccount::Name(model), card, "", {185, 165}, {415, 42}, corners,
            Kit::InsetColor, [this, model] { TakeMotor(model); }, 24);
        models_.push_back(&b);
        modelLabels_.push_back(&Caption(b));
        b.gameObject().SetActive(false);
    }
    status_ = &Kit::Label("Rental Motor Status", card, "", 24, kStatus, {185, -69}, {510, 65},
                          TextAnchor::MiddleCenter);

    // Night over everything while he sleeps, and the crickets in it.
    engine::RectTransform& night = PhoneScreen::Stretch("Sleep Blackout", *safe.parentRect());
    auto& dark = night.gameObject().AddComponent<engine::Image>();
    dark.color = {0.01f, 0.02f, 0.05f, 1.0f};
    // Takes the pointer while the night is active, so a tap does not reach the buttons beneath.
    dark.raycastTarget = true;
    // The group lets one opacity fade the dark image and its caption together.
    blackoutGroup_ = &night.gameObject().AddComponent<engine::CanvasGroup>();
    blackout_ = &night.gameObject();
    sleepCaption_ = &Kit::Label("Caption", night, "", 40, Kit::Ink, {0, 0}, {1000, 160},
                                TextAnchor::MiddleCenter, true);
    crickets_ = engine::AudioSystem::Instance().CreateSource();
    // There may be no audio source, so crickets_ can stay null and later uses have to allow for
    // that. Nothing plays yet.
    if (crickets_) {
        crickets_->SetLoop(true);
        crickets_->SetClip(engine::Resources::Load<engine::AudioClip>("Audio/Crickets"));
    }

    engine::Image& toast = Kit::Card("Wake Toast", safe, {0, 300}, {820, 130}, corners);
    toast_ = &toast.gameObject();
    toastText_ = &Kit::Label("Text", *toast.gameObject().GetComponent<engine::RectTransform>(), "",
                             30, Kit::Ink, {0, 0}, {780, 110});
}

}  // namespace kv
