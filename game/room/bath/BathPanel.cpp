/*
 * Draws the tub card from the life state and lets at most one animation run over it. Show builds
 * the overlay if needed and Refresh copies the state onto the widgets. A button press goes to
 * Begin, which checks the limits and stores an animation with its start time; Update then feeds
 * its frames to Apply until the duration has passed, and Finish runs the real rule and redraws.
 * The optional animation_ is the shared switch: while it holds a value, the buttons are off and
 * Refresh leaves the water and token alone.
 */
#include "game/room/bath/BathPanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/travel/OjekMapWindow.h"
#include "game/room/bath/KwhText.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::Vec2;

// Channels come in as 0 to 255 and are divided down to floats from 0 to 1, so an alpha of 150
// becomes about 0.59.
constexpr Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

constexpr Color kInk = Rgb(16, 30, 46);
constexpr Color kTeal = Rgb(0, 93, 89);
constexpr Color kPaper = Rgb(248, 245, 238);
constexpr Color kWater = Rgb(8, 154, 161, 150);
constexpr Color kSurface = Rgb(109, 230, 218, 210);
constexpr Color kStream = Rgb(65, 205, 216, 215);
constexpr Color kDisplay = Rgb(201, 221, 186);
constexpr Color kCapacity = Rgb(209, 215, 213);
constexpr Color kFillButton = Rgb(215, 235, 229);
constexpr Color kDisabled{0.7f, 0.7f, 0.7f, 0.52f};
constexpr Vec2 kCardSize{780, 635};
// Shared by the water, its surface strip and the resizing in ShowWater, so the three keep one
// width.
constexpr float kWaterWidth = 376;
// Full length of the level bar; ShowWater gives each percent 4.8 units of it.
constexpr float kCapacityWidth = 480;

// A flat rectangle that lets clicks through. `at` places the pivot, so with a pivot of {0.5, 0} it
// is the bottom centre and a later change of height grows the rectangle upwards.
engine::Image& Plain(const char* name, RectTransform& parent, Vec2 at, Vec2 size, Color color,
                     Vec2 pivot = {0.5f, 0.5f}) {
    RectTransform& rect = Kit::Rect(name, parent, at, size);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(at);
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.raycastTarget = false;
    return image;
}

// The button must have a child named "Label" that carries a Text.
engine::Text& Caption(engine::Button& button) {
    return *button.gameObject().FindChild("Label")->GetComponent<engine::Text>();
}

// Takes null, so Refresh can pass on whatever its references give.
void Usable(engine::Button* button, bool usable) {
    if (button != nullptr)
        button->SetInteractable(usable);
}

}  // namespace

std::string BathPanel::FormatKwh(std::int64_t hundredths) {
    return KwhText::Format(hundredths);
}

bool BathPanel::Serves(const std::string& locationId) const {
    return locationId == LocationInteraction2D::BathId;
}

// Only remembers the two references; nothing is built until the first Show.
void BathPanel::Configure(LifeGameSession* session, RectTransform* parent) {
    session_ = session;
    parent_ = parent;
}

void BathPanel::Open(LocationPoint2D&, std::function<void()> close) {
    // The scene's life controller may come after this panel was configured.
    if (!session_)
        session_ = LifeGameSession::FindInScene(gameObject().scene());
    // With no parent to build in, the request is dropped and `close` is not called.
    if (RectTransform* parent = parent_.get())
        Show(session_.get(), *parent, std::move(close));
}

// The overlay is reused once built, so `parent` matters only for the call that builds it. A null
// session still opens the panel, with an empty tub.
void BathPanel::Show(LifeGameSession* session, RectTransform& parent, std::function<void()> close) {
    session_ = session;
    closeAction_ = std::move(close);
    if (!overlay_)
        Build(parent);
    engine::GameObject& overlay = *overlay_;
    overlay.transform().SetAsLastSibling();
    overlay.SetActive(true);
    Fit();
    const std::int32_t water = session_ ? session_->State().BathWaterPercent() : 0;
    // Refresh returns early without a session, so the water is set here first or the tub would
    // keep its last level.
    ShowWater(static_cast<float>(water));
    Refresh({});
}

// Dropping a running animation drops its effect too: the rule runs only in Finish, so a fill
// hidden half way changes neither the water nor the token.
void BathPanel::Hide() {
    animation_.reset();
    // The notice has an active flag of its own and would come back with the next Show if it were
    // left on.
    if (notice_)
        notice_->SetActive(false);
    if (overlay_)
        overlay_->SetActive(false);
}

bool BathPanel::IsOpen() const {
    return overlay_ && overlay_->activeInHierarchy();
}

bool BathPanel::NoticeShown() const {
    return notice_ && notice_->activeInHierarchy();
}

std::string BathPanel::Status() const {
    return status_ ? status_->text : std::string();
}

// ---- building

void BathPanel::Build(RectTransform& parent) {
    // Comes first because the card, the buttons, the meter and the notice all use this sprite.
    corners_ = PhoneScreen::CreateRoundedSprite(cornersTexture_);
    RectTransform& overlay = PhoneScreen::Stretch(OverlayName, parent);
    // Over the name above his head and the HUD, as every place window is.
    auto& canvas = overlay.gameObject().AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = OjekMapWindow::SortingOrder;
    overlay.gameObject().AddComponent<engine::GraphicRaycaster>();
    auto& dim = overlay.gameObject().AddComponent<engine::Image>();
    dim.color = {0, 0, 0, 0.65f};
    dim.raycastTarget = true;
    overlay_ = &overlay.gameObject();

    engine::Image& card = Kit::Card("Tempat Mandi", overlay, {0, 0}, kCardSize, corners_, kPaper);
    card.pixelsPerUnitMultiplier = 0.5f;
    RectTransform& c = *card.rectTransform();
    card_ = &c;
    Kit::Label("Title", c, "Tempat Mandi", 46, kInk, {0, 267}, {650, 64},
               engine::TextAnchor::MiddleCenter, true);
    engine::Button& shut =
        Kit::TextButton("Close Button", c, "×", {341, 268}, {58, 56}, corners_, kInk, [this] {
            // The action is looked up at the click, since each Show can replace it. The Busy test
            // holds even if the button has not been disabled.
            if (!Busy() && closeAction_)
                closeAction_();
        });
    Caption(shut).color = Color::White();
    close_ = &shut;

    BuildTub(c);
    BuildMeter(c);

    level_ = &Kit::Label("Level", c, "", 30, kInk, {0, -101}, {480, 40},
                         engine::TextAnchor::MiddleCenter, true);
    Plain("Capacity", c, {0, -137}, {kCapacityWidth, 13}, kCapacity);
    // The pivot is the left edge, anchored at -240 where the track begins, so a growing width
    // extends to the right only.
    levelFill_ =
        Plain("Capacity Fill", c, {-kCapacityWidth * 0.5f, -137}, {0, 13}, kTeal, {0.0f, 0.5f})
            .rectTransform();
    status_ = &Kit::Label("Status", c, "", 23, kInk, {0, -182}, {700, 40});

    engine::Button& fill = Kit::TextButton(
        "Isi Air", c, "Isi Air", {-182, -254}, {328, 70}, corners_, kFillButton,
        [this] { Begin(false); }, 30);
    Caption(fill).color = kTeal;
    engine::Button& bathe = Kit::TextButton(
        "Mandi", c, "Mandi", {182, -254}, {328, 70}, corners_, kTeal, [this] { Begin(true); }, 30);
    Caption(bathe).color = Color::White();
    for (engine::Button* b : {&fill, &bathe, &shut})
        b->colors.disabledColor = kDisabled;
    fill_ = &fill;
    bathe_ = &bathe;

    // Added after the other widgets so that it lies over them.
    BuildNotice(c);
    FullScreenModalBlocker::Cover(&dim);
    overlay.gameObject().SetActive(false);
}

void BathPanel::BuildTub(RectTransform& card) {
    engine::Image& tub = Kit::Picture("BathTank", card, "ui/bath/BathTank", {-79, 79}, {500, 290});
    RectTransform& t = *tub.rectTransform();
    // Stands on -104 with its pivot at the bottom and grows upwards, to 188 units at 100 percent
    // (100 * 1.88).
    water_ = Plain("Water", t, {0, -104}, {kWaterWidth, 0}, kWater, {0.5f, 0.0f}).rectTransform();
    // The pivot is the top edge, so the strip hangs down from the waterline into the water.
    surface_ =
        Plain("Surface", t, {0, -104}, {kWaterWidth, 9}, kSurface, {0.5f, 1.0f}).rectTransform();
    // The pivot is the top edge, so the jet lengthens downwards from 132 as Apply sets its height.
    stream_ = Plain("Pump Stream", t, {-102, 132}, {12, 0}, kStream, {0.5f, 1.0f}).rectTransform();
    stream_->gameObject().SetActive(false);
    // A child of the card and not of the tub, because DipperRest and the animated positions are
    // card coordinates.
    engine::Image& dipper = Kit::Picture("BathDipper", card, "ui/bath/BathDipper",
                                         BathAnimation::DipperRest, {146, 74});
    dipper.preserveAspect = true;
    dipper_ = dipper.rectTransform();
}

void BathPanel::BuildMeter(RectTransform& card) {
    engine::Image& meter = Kit::Card("Meter", card, {272, 84}, {166, 226}, corners_, kInk);
    RectTransform& m = *meter.rectTransform();
    Kit::Label("Sisa Token", m, "Sisa Token", 24, Color::White(), {0, 86}, {150, 32});
    Kit::Card("Display", m, {0, 44}, {146, 44}, corners_, kDisplay);
    // Made after the display and at the same centre, so the digits lie on top of it.
    token_ = &Kit::Label("Token", m, "", 24, kInk, {0, 44}, {136, 40},
                         engine::TextAnchor::MiddleCenter, true);
    token_->resizeTextMinSize = 16;
    Kit::Label("Isi sampai penuh", m, "Isi sampai penuh", 19, Color::White(), {0, 0}, {154, 28});
    fillCost_ = &Kit::Label("Fill Cost", m, "", 27, Color::White(), {0, -36}, {154, 36},
                            engine::TextAnchor::MiddleCenter, true);
    pumpUsed_ = &Kit::Label("Pump Used", m, "", 16, Color::White(), {0, -86}, {154, 28});
}

void BathPanel::BuildNotice(RectTransform& card) {
    RectTransform& notice = PhoneScreen::Stretch(NoticeName, card);
    auto& dim = notice.gameObject().AddComponent<engine::Image>();
    dim.color = {0, 0, 0, 0.55f};
    // Takes the clicks over the whole card, so the buttons underneath cannot be pressed while the
    // notice is up.
    dim.raycastTarget = true;
    engine::Image& popup = Kit::Card("Popup", notice, {0, 0}, {590, 260}, corners_, kPaper);
    RectTransform& p = *popup.rectTransform();
    Kit::Label("Title", p, "Listrik Terputus", 34, kInk, {0, 88}, {540, 48},
               engine::TextAnchor::MiddleCenter, true);
    Kit::Label("Body", p,
               "Listrik terputus karena token habis atau tidak cukup. Beli token listrik melalui "
               "aplikasi PLN di HP.",
               25, kInk, {0, 12}, {540, 96});
    engine::Button& ok = Kit::TextButton(
        "Mengerti", p, "Mengerti", {0, -82}, {228, 56}, corners_, kTeal, [this] { HideNotice(); },
        26);
    Caption(ok).color = Color::White();
    FullScreenModalBlocker::Cover(&dim);
    notice.gameObject().SetActive(false);
    notice_ = &notice.gameObject();
}

// ---- showing

void BathPanel::Fit() {
    // Update calls this while the panel is open, so the card follows a change of the overlay's
    // size.
    RectTransform* card = card_.get();
    const RectTransform* area = overlay_ ? overlay_->GetComponent<RectTransform>() : nullptr;
    if (card == nullptr || area == nullptr)
        return;
    const engine::Rect r = area->rect();
    // An area without a size would scale the card to nothing; the last scale stays instead.
    if (r.width <= 0 || r.height <= 0)
        return;
    // 820 by 675 is the card plus 20 units on each side. The card shrinks but does not grow: an
    // area of 410 by 900 gives min(1, 0.5, 1.33) = 0.5.
    const float scale = std::min({1.0f, r.width / 820.0f, r.height / 675.0f});
    card->SetLocalScale({scale, scale, 1});
}

void BathPanel::ShowWater(float water) {
    // Keeps the water inside the tub and the bar inside its track. At 50 the water is 94 high, the
    // surface sits at -10 and the bar is 240 wide.
    const float w = std::clamp(water, 0.0f, 100.0f);
    const float height = w * BathAnimation::WaterPixelsPerPercent;
    if (RectTransform* r = water_.get())
        r->SetSizeDelta({kWaterWidth, height});
    if (RectTransform* r = surface_.get()) {
        r->SetAnchoredPosition({0, -104 + height});
        // The strip keeps its 9 units of thickness at any level, so an empty tub has to hide it.
        r->gameObject().SetActive(w > 0);
    }
    if (RectTransform* r = levelFill_.get())
        r->SetSizeDelta({w * kCapacityWidth / 100.0f, 13});
    if (engine::Text* t = level_.get())
        t->text = BathAnimation::LevelText(w);
}

void BathPanel::Refresh(const std::string& message) {
    const LifeGameSession* life = session_.get();
    if (life == nullptr)
        return;
    const RentalGameState& s = life->State();
    const std::int32_t water = s.BathWaterPercent();
    // During an animation the state still holds the values from before the rule, and writing them
    // here would undo what Apply shows.
    if (!animation_) {
        ShowWater(static_cast<float>(water));
        token_->text = FormatKwh(s.ElectricityTokenHundredths());
    }
    fillCost_->text = FormatKwh(s.BathFillHundredths());
    pumpUsed_->text = "Pakai " + FormatKwh(s.BathElectricityHundredths());
    status_->text = message.empty() && !animation_ ? BathAnimation::IdleStatus(water) : message;
    const bool idle = !animation_;
    // At 30 percent only filling is offered, at 50 both, at 100 only bathing.
    Usable(fill_.get(), idle && BathAnimation::CanFill(water));
    Usable(bathe_.get(), idle && BathAnimation::CanBathe(water));
    Usable(close_.get(), idle);
}

// Leaves the panel open. Begin raised the notice without starting anything, so there is nothing to
// undo.
void BathPanel::HideNotice() {
    if (notice_)
        notice_->SetActive(false);
}

void BathPanel::Begin(bool bathing) {
    LifeGameSession* life = session_.get();
    // Begin is public and can be called without a click, so the conditions behind the buttons are
    // tested again, along with the player's health.
    if (animation_ || life == nullptr || !IsOpen() || life->State().vitals.hp <= 0.0)
        return;
    const RentalGameState& s = life->State();
    const std::int32_t water = s.BathWaterPercent();
    if (bathing ? !BathAnimation::CanBathe(water) : !BathAnimation::CanFill(water))
        return;
    // A full tub has already returned above, so the notice appears only when there is room for
    // water. Bathing skips this test.
    if (!bathing && !s.CanFillBath()) {
        notice_->transform().SetAsLastSibling();
        notice_->SetActive(true);
        return;
    }
    // Must be set before Refresh, which reads it to switch the buttons off. It keeps the starting
    // water and token, from which the frames are worked out.
    animation_.emplace(bathing, water, s.ElectricityTokenHundredths());
    startedAt_ = engine::Time::unscaledTime();
    Refresh(BathAnimation::RunningStatus(bathing));
    // Draws the first frame now rather than at the next Update.
    Apply(animation_->At(0));
}

void BathPanel::Apply(const BathAnimation::Frame& frame) {
    ShowWater(frame.water);
    if (RectTransform* d = dipper_.get()) {
        d->SetAnchoredPosition(frame.dipper);
        d->SetLocalRotationZ(frame.dipperDegrees);
    }
    if (RectTransform* s = stream_.get()) {
        s->gameObject().SetActive(frame.stream);
        // A hidden stream keeps its old size; a shown one is held at a height of zero or more.
        if (frame.stream)
            s->SetSizeDelta({frame.streamWidth, std::max(0.0f, frame.streamHeight)});
    }
    // Only filling counts the token down; during a bath the meter keeps the text it had.
    if (animation_ && !animation_->Bathing())
        token_->text = FormatKwh(frame.token);
}

void BathPanel::Update() {
    if (!IsOpen())
        return;
    Fit();
    if (!animation_)
        return;
    const float elapsed = engine::Time::unscaledTime() - startedAt_;
    // A time at or past the duration draws no last frame: Finish takes the end picture from the
    // state.
    if (elapsed < animation_->Duration()) {
        Apply(animation_->At(elapsed));
        return;
    }
    Finish();
}

void BathPanel::Finish() {
    // A copy, because the reset below empties the optional while the status line still needs the
    // direction and the starting water.
    const BathAnimation done = *animation_;
    LifeGameSession* life = session_.get();
    bool saved = false;
    if (life != nullptr) {
        const bool bathing = done.Bathing();
        // The animated numbers are not written back; the rule works on the state itself. Without a
        // session `saved` stays false.
        saved = life->Run(LifeAction::RollBack(
                              [bathing](RentalGameState& s) { return s.TryUseBath(bathing, {}); }))
                    .Done();
    }
    // Must come before Refresh, which would otherwise keep the buttons off and skip the state's
    // water and token.
    animation_.reset();
    if (RectTransform* d = dipper_.get()) {
        d->SetAnchoredPosition(BathAnimation::DipperRest);
        d->SetLocalRotationZ(0);
    }
    if (stream_)
        stream_->gameObject().SetActive(false);
    // Read after the rule has run, so the status line and the tub agree.
    const std::int32_t water = life != nullptr ? life->State().BathWaterPercent() : 0;
    Refresh(BathAnimation::FinishedStatus(done.Bathing(), saved, done.From(), water));
}

void BathPanel::OnDestroy() {
    corners_.reset();
    cornersTexture_.reset();
}

}  // namespace kv
