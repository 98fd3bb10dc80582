/*
 * Wraps one carrom round in a window and keeps its controls, labels and board in step with it.
 * Open wires the listeners on first use, creates the round, copies its starting aim into the
 * sliders, binds the board and places the pockets. Slider moves and board touches both end in
 * SetAim, which lets the round limit the values and then writes them back. Refresh derives button
 * states and captions from the round and the pause state, so a change to the round shows only
 * after a refresh.
 */
#include "game/residential/bins/BinCarromView.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/residential/ScrapCatalog.h"

namespace kv {
namespace {

using Kit = MenuWindowKit;
using engine::Color;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vec2;

constexpr const char* Instructions =
    "Sodok bola kuning dengan master putih. Masuk lubang = dapat barang.\n"
    "Master masuk lubang = gagal. Satu sodokan untuk setiap bak.";
constexpr float BoardY = 58.0f;
constexpr float LabelOffset = 56.0f;
constexpr float IconSize = 50.0f;

engine::Text* LabelOf(engine::Button& button) {
    engine::GameObject* child = button.gameObject().FindChild("Label");
    return child ? child->GetComponent<engine::Text>() : nullptr;
}

// Skips a missing text and leaves an equal one untouched, so repeated refreshes do not reassign
// it.
void Write(engine::Text* text, const char* value) {
    if (text && text->text != value)
        text->text = value;
}

std::int32_t Rounded(float value) {
    // Halves go to the even neighbour, as the labels have always read.
    return static_cast<std::int32_t>(std::nearbyint(value));
}

engine::Slider& AimSlider(std::string name, RectTransform& card, Vec2 at, float min, float max,
                          const engine::SpritePtr& corners) {
    engine::Slider& slider = Kit::VolumeSlider(std::move(name), card, at, {380, 44}, corners);
    slider.SetRange(min, max);
    return slider;
}

}  // namespace

BinCarromView& BinCarromView::Install(int drawOrder) {
    return InstallOn<BinCarromView>("Bin Carrom Window", drawOrder);
}

void BinCarromView::Build() {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    RectTransform& card = BuildCard(WindowName, corners);
    instructions = &Kit::Label("Instructions", card, Instructions, 24, Kit::Ink, {0, 368},
                               {960, 64}, TextAnchor::MiddleCenter);
    // The graphic takes its scale from this width: 724 * 1.1 = 796.4 makes it draw at BoardScale,
    // the factor PlacePockets uses for icons and labels.
    RectTransform& boardRect = Kit::Rect(
        "Board", card, {0, BoardY},
        {BinCarromGraphic::FrameWidth * BoardScale, BinCarromGraphic::FrameHeight * BoardScale});
    board = &boardRect.gameObject().AddComponent<BinCarromGraphic>();
    // Created blank at the centre, because positions, names and colours depend on the seed and are
    // set on each Open.
    for (std::size_t i = 0; i < pocketLabels.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        pocketIcons[i] = &Kit::Rect("Pocket Icon " + n, boardRect, {0, 0}, {IconSize, IconSize})
                              .gameObject()
                              .AddComponent<ScrapItemIcon>();
        pocketLabels[i] = &Kit::Label("Pocket Label " + n, boardRect, "", 22, Kit::Ink, {0, 0},
                                      {230, 34}, TextAnchor::MiddleCenter, true);
    }
    BuildControls(card);
}

void BinCarromView::BuildControls(RectTransform& card) {
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    status = &Kit::Label("Status", card, "", 26, Kit::Gold, {0, -248}, {960, 48},
                         TextAnchor::MiddleCenter, true);
    angleLabel = &Kit::Label("Angle Label", card, "", 26, Kit::Ink, {-400, -304}, {170, 44},
                             TextAnchor::MiddleLeft, true);
    angle = &AimSlider("Angle", card, {-110, -304}, 0, 360, corners);
    powerLabel = &Kit::Label("Power Label", card, "", 26, Kit::Ink, {-400, -364}, {170, 44},
                             TextAnchor::MiddleLeft, true);
    // The same limits as in BinCarromRound::Aim, so the slider can show whatever power the round
    // accepts.
    power = &AimSlider("Power", card, {-110, -364}, 0.15f, 1, corners);
    shoot = &Kit::TextButton("Shoot", card, "SODOK", {330, -300}, {300, 64}, corners,
                             Kit::PrimaryColor, {}, 30);
    close = &Kit::TextButton("Close", card, "Batalkan", {330, -370}, {300, 56}, corners,
                             Kit::SecondaryColor, {}, 26);
    shootLabel = LabelOf(*shoot);
    closeLabel = LabelOf(*close);
}

void BinCarromView::Wire() {
    // Open may run many times on the same widgets; a second set of listeners would handle each
    // click and move twice.
    if (bound_)
        return;
    bound_ = true;
    shoot->onClick.AddListener([this] { Shoot(); });
    close->onClick.AddListener([this] { Close(); });
    angle->onValueChanged.AddListener([this](float value) { SetAim(value, power->value()); });
    power->onValueChanged.AddListener([this](float value) { SetAim(angle->value(), value); });
}

void BinCarromView::Open(std::int32_t seed, ResolveFunction onResolve) {
    Wire();
    round_.emplace(seed);
    resolve_ = std::move(onResolve);
    // Set without notifying, since the listeners would otherwise run SetAim before the board and
    // pockets are ready for the new round.
    angle->SetValueWithoutNotify(round_->Angle());
    power->SetValueWithoutNotify(round_->Power());
    // The board keeps a plain pointer to the round, so it is bound after emplace has built the new
    // one.
    board->Bind(&*round_, this);
    PlacePockets();
    Show();
}

void BinCarromView::PlacePockets() {
    const auto& products = ScrapCatalog::Products();
    for (int i = 0; i < BinCarromRound::PocketCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const Vec2 pocket = round_->Pocket(i);
        const std::int32_t product = round_->Product(i);
        if (ScrapItemIcon* icon = pocketIcons[k].get()) {
            RectTransform::Of(icon->gameObject()).SetAnchoredPosition(pocket * BoardScale);
            icon->SetProduct(product);
        }
        engine::Text* label = pocketLabels[k].get();
        if (!label)
            continue;
        // Names sit outside the frame, whose half height is 192: a top pocket at 180 puts its
        // label at 236, or 259.6 after scaling, and the bottom row mirrors this.
        const float y = pocket.y > 0 ? pocket.y + LabelOffset : pocket.y - LabelOffset;
        RectTransform::Of(label->gameObject()).SetAnchoredPosition(Vec2{pocket.x, y} * BoardScale);
        // Product indices run from 0 to 5, so the catalogue must hold at least six entries.
        label->text = std::string(products[static_cast<std::size_t>(product)].Name);
        label->color = BinCarromGraphic::ItemColor(product);
    }
}

void BinCarromView::SetAim(float angleDegrees, float powerShare) {
    if (!round_ || Paused())
        return;
    // After the shot the round ignores this call, and the lines below return the sliders to the
    // aim that was played.
    round_->Aim(angleDegrees, powerShare);
    angle->SetValueWithoutNotify(round_->Angle());
    power->SetValueWithoutNotify(round_->Power());
    Refresh();
}

void BinCarromView::AimAt(Vec2 point) {
    if (!round_ || !Aiming() || Paused())
        return;
    const Vec2 d = point - round_->Master();
    // A touch on the master itself has no direction; the aim stays.
    if (d.SqrMagnitude() <= 1.0f)
        return;
    // atan2 answers between -180 and 180 while the slider runs from 0 to 360: a point straight
    // below the master gives -90, which becomes 270.
    float degrees = std::atan2(d.y, d.x) * engine::kRad2Deg;
    if (degrees < 0)
        degrees += 360.0f;
    SetAim(degrees, round_->Power());
}

std::string BinCarromView::RoundResult() {
    // The round is passed as mutable so the function can claim the reward. Without a function or a
    // round the text is empty.
    return resolve_ && round_ ? resolve_(*round_) : std::string();
}

bool BinCarromView::Aiming() const {
    return round_ && !round_->Shot() && !round_->Complete();
}

void BinCarromView::Refresh() {
    if (!round_)
        return;
    const bool aiming = Aiming() && !Paused();
    angle->SetInteractable(aiming);
    power->SetInteractable(aiming);
    // Disabled while the discs run, and while paused before the end; a complete round leaves the
    // button usable under its new caption.
    shoot->SetInteractable(aiming || round_->Complete());
    Write(shootLabel.get(), round_->Complete() ? "SELESAI"
                            : round_->Shot()   ? "BOLA BERGERAK..."
                                               : "SODOK");
    Write(closeLabel.get(), round_->Complete() ? "Tutup" : "Batalkan");
    Write(instructions.get(), Instructions);
    RefreshLabels();
    // Once resolved, the status line is left alone so that the result text stays on it.
    if (!Resolved()) {
        Write(status.get(),
              Paused()          ? "Dijeda"
              : !round_->Shot() ? "Sentuh papan untuk membidik, atur tenaga, lalu tekan SODOK."
              : round_->TargetPocket() < 0 ? "Menunggu kedua bola berhenti..."
                                           : "Target masuk! Menunggu master berhenti...");
    }
    board->Refresh();
}

void BinCarromView::RefreshLabels() {
    const std::int32_t degrees = Rounded(round_->Angle());
    // Comparing whole numbers avoids rebuilding the text for moves too small to show. The
    // remembered values start at INT_MIN, which no aim reaches, so the first refresh writes both
    // labels.
    if (degrees != displayedAngle_ && angleLabel) {
        displayedAngle_ = degrees;
        angleLabel->text = "Arah  " + std::to_string(degrees) + "\u00b0";
    }
    const std::int32_t percent = Rounded(round_->Power() * 100.0f);
    if (percent != displayedPower_ && powerLabel) {
        displayedPower_ = percent;
        powerLabel->text = "Tenaga  " + std::to_string(percent) + "%";
    }
}

}  // namespace kv
