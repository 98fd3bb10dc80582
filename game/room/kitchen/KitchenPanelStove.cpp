// The gas cylinder on the kitchen panel: the regulator game that takes it off and fits it back,
// lighting the stove (a regulator fitted askew blows the cylinder up), the dry pot's countdown
// and the room fire it ends in.

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/sound/GameplaySfx.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/room/interior/KontrakanInterior.h"
#include "game/room/kitchen/KitchenKit.h"
#include "game/room/kitchen/KitchenPanel.h"

namespace kv {
namespace {

using engine::Color;
using engine::RectTransform;

// Channels run from 0 to 255 and are not clamped; alpha is fixed at 1, so every colour made here
// is opaque.
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

struct Shape {
    const char* name;
    float x, y, w, h;
    Color color;
};

// Eases in and out with zero slope at both ends. The clamp comes first because the cubic turns
// back outside 0 to 1. A quarter of the way in gives 0.0625 * 2.5 = 0.156.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

// ---- building

void KitchenPanel::BuildRegulator(RectTransform& card) {
    // Builds the game once and leaves it hidden. MoveCylinder and PlaceRegulator use the title,
    // hint, buttons, lever and hose layer set here without null checks, so this must run before
    // either of them.
    const KitchenKit kit(corners_);
    engine::Image& back = kit.Card("Pasang regulator", card, 0, 0, 1080, 656, Ink);
    back.raycastTarget = true;
    RectTransform& game = *back.rectTransform();
    regulatorGame_ = &game.gameObject();
    regulatorTitle_ = &kit.Label(game, "Pasang Regulator", 34, 20, 760, 65, 43);
    regulatorHint_ = &kit.Label(game, "", 35, 83, 850, 42, 24);
    regulatorHint_->fontStyle = engine::FontStyleKind::Normal;
    RectTransform& area =
        *kit.Card("Area pemasangan", game, 35, 145, 595, 465, CardColor).rectTransform();
    BuildCylinder(area);
    // The hose gets its own layer, created before the regulator. PlaceRegulator adds the segments
    // later, and as children of this layer they cannot end up behind the regulator in the area's
    // child order.
    hoseLayer_ = &PhoneScreen::Box("Selang fleksibel", area, 0, 0, 595, 465);
    RectTransform& regulator = PhoneScreen::Box("Regulator", area, 0, 0, 160, 98);
    regulator_ = &regulator;
    BuildRegulatorParts(regulator);

    // The fit's y grows downwards, so up is negative. A sideways step of 6.5 is well under the
    // 22-wide aligned window (11 to each side), so presses cannot jump over it: from an offset of
    // 68, nine presses leave 9.5, which counts as aligned.
    kit.Button(game, "Atas", "↑", 798, 157, 86, 67, Row, [this] { MoveRegulator(0, -12); });
    kit.Button(game, "Kiri", "←", 703, 233, 86, 67, Row, [this] { MoveRegulator(-6.5f, 0); });
    kit.Button(game, "Kanan", "→", 893, 233, 86, 67, Row, [this] { MoveRegulator(6.5f, 0); });
    kit.Button(game, "Bawah", "↓", 798, 309, 86, 67, Row, [this] { MoveRegulator(0, 12); });
    lockButton_ = &kit.Button(game, "Putar Pengunci", "Putar Pengunci", 673, 420, 336, 74, Gold,
                              [this] { LockRegulator(); });
    lockCaption_ = &KitchenKit::Caption(*lockButton_);
    // Shares its rectangle with the lock button. MoveCylinder and MoveRegulator switch the two so
    // that only one of them is active at a time.
    doneButton_ = &kit.Button(game, "Selesai lepas", "Selesai", 673, 420, 336, 74, Gold,
                              [this] { TakeCylinder(); })
                       .gameObject();
    kit.Button(game, "Batal pasang", "Batal", 673, 523, 336, 64, Row,
               [this] { CancelRegulatorGame(); });
    BuildRegulatorWarning(card);
    game.gameObject().SetActive(false);
}

// The drawing has to agree with RegulatorFit: the valve tip's top edge is at 228, which is
// ValveTop, and its middle is at 282 + 15.5 = 297.5, half of the 595-wide area, where an offset of
// 0 centres the regulator. Move the shapes and those constants together.
void KitchenPanel::BuildCylinder(RectTransform& area) {
    const KitchenKit kit(corners_);
    const Color dark = Rgb(111, 130, 23), body = Rgb(164, 179, 44), light = Rgb(193, 203, 70);
    const Shape shapes[] = {
        {"Cincin kaki", 201, 410, 193, 44, dark},
        {"Bukaan cincin kaki", 250, 425, 95, 18, CardColor},
        {"Pelindung pentil kiri", 208, 199, 22, 116, dark},
        {"Pelindung pentil kanan", 365, 199, 22, 116, dark},
        {"Pegangan tabung", 210, 193, 175, 23, body},
        {"Bahu tabung", 183, 276, 229, 84, light},
        {"Badan tabung", 159, 305, 277, 126, body},
        {"Kampuh tabung", 164, 376, 267, 6, dark},
        {"Pantulan tabung", 183, 320, 57, 9, light},
        {"Dudukan pentil", 252, 269, 91, 20, dark},
        {"Pentil tabung", 285, 230, 25, 46, Rgb(169, 121, 49)},
        {"Ujung pentil", 282, 228, 31, 9, Rgb(221, 178, 89)},
    };
    for (const Shape& s : shapes)
        kit.Card(s.name, area, s.x, s.y, s.w, s.h, s.color);
    engine::Text& label =
        kit.Label(area, "3 kg", 236, 340, 124, 35, 28, engine::TextAnchor::MiddleCenter);
    label.color = Rgb(111, 130, 23);
}

void KitchenPanel::BuildRegulatorParts(RectTransform& regulator) {
    const KitchenKit kit(corners_);
    const Color blue = Rgb(0, 115, 180), sky = Rgb(41, 166, 220);
    const Shape before[] = {
        {"Pipa kiri regulator", 9, 41, 62, 16, blue},    {"Sambungan selang", 13, 19, 23, 37, blue},
        {"Cincin sambungan selang", 10, 19, 29, 8, sky}, {"Badan regulator", 50, 32, 71, 51, blue},
        {"Kubah regulator", 42, 9, 96, 43, sky},         {"Bibir regulator", 36, 32, 106, 20, blue},
    };
    for (const Shape& s : before)
        kit.Card(s.name, regulator, s.x, s.y, s.w, s.h, s.color);
    // The lever hangs on a box of zero size, and lever_ points to that box rather than to the red
    // bar. Turning it swings the bar about a point 4 pixels from its right end and halfway up its
    // height, not about the bar's middle.
    RectTransform& pivot = PhoneScreen::Box("Poros tuas merah", regulator, 58.5f, 60, 0, 0);
    RectTransform& lever = PhoneScreen::Box("Tuas merah", pivot, -42, -6, 46, 12);
    auto& leverImage = lever.gameObject().AddComponent<engine::Image>();
    leverImage.color = Rgb(244, 76, 52);
    leverImage.sprite = corners_;
    leverImage.type = engine::ImageType::Sliced;
    leverImage.raycastTarget = false;
    lever_ = &pivot;
    // These parts are kept apart from the first array so that the lever is created between the two
    // groups. The connector ends at 78 + 18 = 96, which must stay equal to
    // RegulatorFit::ConnectorBottom for the lift-off test to match the picture.
    const Shape after[] = {
        {"Dudukan tuas merah", 42, 44, 33, 32, Rgb(235, 70, 91)},
        {"Poros pengunci", 117, 49, 32, 20, Rgb(43, 48, 55)},
        {"Pengunci hitam", 134, 34, 26, 52, Rgb(24, 28, 34)},
        {"Pantulan pengunci", 139, 39, 5, 40, Rgb(69, 77, 86)},
        {"Sambungan pentil", 68, 78, 25, 18, Rgb(151, 163, 172)},
    };
    for (const Shape& s : after)
        kit.Card(s.name, regulator, s.x, s.y, s.w, s.h, s.color);
}

void KitchenPanel::BuildRegulatorWarning(RectTransform& card) {
    const KitchenKit kit(corners_);
    engine::Image& back = kit.Card("Peringatan regulator", card, 0, 0, 1080, 656, Ink);
    back.raycastTarget = true;
    RectTransform& warning = *back.rectTransform();
    kit.Label(warning, "Peringatan", 100, 113, 880, 80, 46, engine::TextAnchor::MiddleCenter);
    engine::Text& text = kit.Label(warning,
                                   "Pemasangan regulator harus presisi. Jika meleset, tabung bisa "
                                   "meledak saat kompor dinyalakan.",
                                   125, 213, 830, 115, 34, engine::TextAnchor::MiddleCenter);
    text.fontStyle = engine::FontStyleKind::Normal;
    kit.Button(warning, "Lanjut regulator", "Lanjut", 365, 404, 350, 76, Gold,
               [this] { HideRegulatorWarning(); });
    warning_ = &warning.gameObject();
    warning.gameObject().SetActive(false);
}

// ---- the regulator game

bool KitchenPanel::RegulatorShown() const {
    // activeSelf reads only the game's own flag, which can stay set while the panel is closed,
    // hence the IsShown test as well.
    return IsShown() && regulatorGame_ && regulatorGame_->activeSelf();
}

bool KitchenPanel::RegulatorWarningShown() const {
    return IsShown() && warning_ && warning_->activeSelf();
}

void KitchenPanel::HideRegulatorWarning() {
    if (warning_)
        warning_->SetActive(false);
}

// Opens the game in the direction the saved state calls for: taking off when the cylinder is in
// place, fitting when it is carried. Nothing is saved here; only FinishRegulatorTurn (fitting) and
// TakeCylinder (taking off) change the state.
void KitchenPanel::MoveCylinder() {
    const LifeGameSession* life = Session();
    if (life == nullptr || !CanCook() || !Alive())
        return;
    const bool detach = !life->State().kitchen.cylinderCarried;
    if (detach) {
        fit_.BeginDetach();
    } else {
        engine::IRandom& random = engine::SharedRandom();
        // The side is drawn in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; two draws inside the call could swap.
        const float side = random.Value();
        fit_.BeginFit(side, random.Value());
    }
    regulatorTitle_->text = detach ? "Lepas Regulator" : "Pasang Regulator";
    regulatorHint_->text = detach ? "Buka pengunci untuk mulai melepas regulator."
                                  : "Sejajarkan regulator dengan pentil, lalu putar pengunci.";
    lockCaption_->text = detach ? "Buka Pengunci" : "Putar Pengunci";
    // 90 degrees is the locked lever and 0 the open one; LockRegulator turns between the same two
    // angles.
    lever_->SetLocalRotationZ(detach ? 90.0f : 0.0f);
    // An earlier removal may have hidden the lock button, disabled it and left the done button
    // showing, so all three are put back.
    lockButton_->gameObject().SetActive(true);
    lockButton_->SetInteractable(true);
    doneButton_->SetActive(false);
    PlaceRegulator();
    regulatorGame_->transform().SetAsLastSibling();
    regulatorGame_->SetActive(true);
}

// Converts the fit's position (y down) to an anchored one (y up) and lays the hose to it. The
// 217.5 is (595 - 160) / 2, which centres the regulator at offset 0. Seated at (0, 154) it lands
// at (217.5, -154), with the hose ending at (242.5, -175).
void KitchenPanel::PlaceRegulator() {
    const engine::Vec2 at = fit_.Position();
    const engine::Vec2 anchored{at.x + 217.5f, -at.y};
    regulator_->SetAnchoredPosition(anchored);
    const auto points = RegulatorFit::Hose(anchored.x + 25, anchored.y - 21);
    for (std::size_t k = 0; k < hose_.size(); ++k) {
        // Segments are created on the first pass and only laid out anew afterwards. The loop reads
        // points[k + 1], so hose_ may hold no more than HoseSegments entries.
        if (!hose_[k]) {
            RectTransform& segment =
                PhoneScreen::Box("Selang " + std::to_string(k), *hoseLayer_, 0, 0, 1, 8);
            // With the pivot in the middle, a segment can be placed at the midpoint of its two
            // points and turned there.
            segment.SetPivot({0.5f, 0.5f});
            auto& image = segment.gameObject().AddComponent<engine::Image>();
            image.color = Rgb(255, 106, 32);
            image.raycastTarget = false;
            hose_[k] = &segment;
        }
        const engine::Vec2 a = points[k], b = points[k + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        RectTransform& segment = *hose_[k];
        segment.SetAnchoredPosition({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f});
        // The 3 extra pixels make neighbouring segments overlap, so bends show no gaps. The angle
        // below is converted from radians to degrees.
        segment.SetSizeDelta({std::sqrt(dx * dx + dy * dy) + 3, 8});
        segment.SetLocalRotationZ(std::atan2(dy, dx) * 57.2957795f);
    }
}

void KitchenPanel::MoveRegulator(float dx, float dy) {
    if (turn_ || !RegulatorShown())
        return;
    // Move returns true just once per removal, on the press that lifts the regulator off; after
    // that the fit ignores further presses. Until the lock is opened, presses during a removal
    // change nothing either.
    if (fit_.Move(dx, dy)) {
        regulatorHint_->text = "Regulator sudah terlepas. Tekan Selesai untuk mengambil tabung.";
        lockButton_->gameObject().SetActive(false);
        doneButton_->SetActive(true);
    }
    PlaceRegulator();
}

// Starts the lever's turn and nothing more; its effect waits for AnimateTurn to reach the end.
// Alignment is not checked here, so a regulator that is askew can be locked too.
void KitchenPanel::LockRegulator() {
    const LifeGameSession* life = Session();
    if (turn_ || life == nullptr || !CanCook() || !Alive() || !RegulatorShown())
        return;
    const bool carried = life->State().kitchen.cylinderCarried;
    // Detaching must be the opposite of carried; if they are equal, the state has changed since
    // the game was opened. The second half refuses to open a lock that is already open.
    if (fit_.Detaching() == carried || (fit_.Detaching() && fit_.Unlocked()))
        return;
    lockButton_->SetInteractable(false);
    turn_ = Turn{engine::Time::unscaledTime(), fit_.Detaching() ? 90.0f : 0.0f,
                 fit_.Detaching() ? 0.0f : 90.0f};
}

// The time passed in must come from the same unscaled clock that LockRegulator stored. Halfway
// through opening, the lever stands at 90 + 0.5 * (0 - 90) = 45 degrees.
void KitchenPanel::AnimateTurn(float now) {
    if (!turn_)
        return;
    const float t = std::clamp((now - turn_->startedAt) / LockTurnSeconds, 0.0f, 1.0f);
    lever_->SetLocalRotationZ(turn_->fromDegrees +
                              Smooth(t) * (turn_->toDegrees - turn_->fromDegrees));
    if (t < 1.0f)
        return;
    // Cleared before finishing, so the result is applied once and MoveRegulator accepts presses
    // again.
    turn_.reset();
    FinishRegulatorTurn();
}

// Repeats the checks made at the press because the session, the player or the cylinder may have
// changed during the turn. Opening the lock only unlocks the fit; closing it ends the game and
// stores the result.
void KitchenPanel::FinishRegulatorTurn() {
    LifeGameSession* life = Session();
    if (life == nullptr || !CanCook() || !Alive())
        return;
    KontrakanKitchen& kitchen = life->State().kitchen;
    if (fit_.Detaching()) {
        if (kitchen.cylinderCarried)
            return;
        fit_.Unlock();
        lockCaption_->text = "Pengunci Terbuka";
        regulatorHint_->text = "Geser regulator ke atas sampai terlepas.";
        return;
    }
    if (!kitchen.cylinderCarried)
        return;
    // Only the sideways offset counts: the height the lock is turned at does not matter.
    const bool misaligned = !fit_.Aligned();
    regulatorGame_->SetActive(false);
    // Both fields change in one action, so the cylinder is never put back without its fit being
    // recorded. The flag is overwritten on each fit, which is how a good fit clears an earlier bad
    // one.
    const LifeActionResult fitted = life->Run(LifeAction::RollBack(
        [misaligned](RentalGameState& s) {
            s.kitchen.cylinderCarried = false;
            s.kitchen.regulatorMisaligned = misaligned;
            return true;
        },
        "Pemasangan gagal disimpan. Coba lagi."));
    RefreshKitchen(fitted.text);
    // The warning follows every successful fit, aligned or not, so it does not tell the player how
    // this one went.
    if (fitted.Done()) {
        warning_->transform().SetAsLastSibling();
        warning_->SetActive(true);
    }
}

void KitchenPanel::CancelRegulatorGame() {
    // Without this reset a running turn would still reach FinishRegulatorTurn, which does not
    // check that the game is open, and would fit the cylinder after the player had cancelled.
    turn_.reset();
    if (regulatorGame_)
        regulatorGame_->SetActive(false);
}

// Last step of a removal, reached from the button that MoveRegulator shows after lift-off. It does
// not ask the fit whether the regulator is off; it relies on that button being hidden until then.
void KitchenPanel::TakeCylinder() {
    LifeGameSession* life = Session();
    if (life == nullptr || !CanCook() || !Alive() || life->State().kitchen.cylinderCarried)
        return;
    regulatorGame_->SetActive(false);
    const LifeActionResult taken = life->Run(LifeAction::RollBack(
        [](RentalGameState& s) {
            // A carried cylinder cannot burn.
            s.kitchen.dryStoveFireAt = 0;
            s.kitchen.cylinderCarried = true;
            return true;
        },
        "Pengambilan gagal disimpan. Coba lagi."));
    if (taken.Done())
        RefreshKitchen("Tabung dibawa (" + std::to_string(life->State().kitchen.gasPercent) +
                       "%).");
    else
        RefreshKitchen(taken.text);
}

// ---- the stove

bool KitchenPanel::IgniteStove() {
    // True means that no blast stands in the way, not that the stove can burn: a carried cylinder
    // or an empty one also gives true, so the caller must check those itself. False means no
    // session, a dead player or a blast just set off.
    LifeGameSession* life = Session();
    if (life == nullptr || !Alive())
        return false;
    KontrakanKitchen& kitchen = life->State().kitchen;
    if (kitchen.cylinderCarried || kitchen.gasPercent <= 0 || !kitchen.regulatorMisaligned)
        return true;
    // The regulator stays askew: only taking it off, exchanging and fitting it again mends it.
    kitchen.gasPercent = 0;
    if (IsShown())
        CloseKitchen();
    GameplaySfx::Play("Burst", 1.0f, 0.65f, true);
    blast_->transform().SetAsLastSibling();
    blast_->gameObject().SetActive(true);
    blast_->color.a = 1.0f;
    blastStartedAt_ = engine::Time::unscaledTime();
    RentalGameState& s = life->State();
    // The loss equals his whole health, so any health left afterwards means the loss was held off.
    // That decides between running an action and only refreshing.
    s.ApplyVitalsLoss(s.vitals.hp, 0, 0, "Ledakan tabung gas");
    if (s.vitals.hp > 0)
        life->Run(LifeAction::Plain());
    else
        life->Refresh();
    return false;
}

bool KitchenPanel::BlastShown() const {
    return blast_ && blast_->gameObject().activeSelf();
}

// Fades the blast evenly: a quarter of the way through, alpha is 0.75. BlastShown stays true until
// the object is switched off at the end.
void KitchenPanel::AnimateBlast(float now) {
    if (!blastStartedAt_)
        return;
    const float t = (now - *blastStartedAt_) / BlastSeconds;
    blast_->color.a = std::clamp(1.0f - t, 0.0f, 1.0f);
    if (t < 1.0f)
        return;
    blastStartedAt_.reset();
    blast_->gameObject().SetActive(false);
}

// ---- the dry pot and the fire

bool KitchenPanel::CountdownShown() const {
    return countdown_ && countdown_->activeInHierarchy();
}
std::string KitchenPanel::CountdownText() const {
    return countdownLabel_ ? countdownLabel_->text : std::string();
}
float KitchenPanel::CountdownFill() const {
    // 532 is the width of the full bar and must match the one in UpdateDryStove; a width of 266
    // reads as 0.5.
    return countdownFill_ ? countdownFill_->sizeDelta().x / 532.0f : 0.0f;
}

void KitchenPanel::RefreshDryStoveDisplay() {
    UpdateDryStove();
}

// With no deadline set it plays out the bar's refill; with one it counts down and starts the fire.
// The countdown runs on game seconds, the refill on unscaled time. Once the room burns it does
// nothing, leaving the rest to AnimateFire.
void KitchenPanel::UpdateDryStove() {
    LifeGameSession* life = Session();
    if (life == nullptr || !Alive() || roomBurning_)
        return;
    const KontrakanKitchen& kitchen = life->State().kitchen;
    const float now = engine::Time::unscaledTime();
    if (kitchen.dryStoveFireAt <= 0) {
        // A negative start means that no refill is running.
        if (dryStoveRefillStartedAt_ < 0)
            return;
        const float t = now - dryStoveRefillStartedAt_;
        // The bar grows evenly from where it stood to full. From 0.4, halfway through, it shows
        // 0.4 + 0.5 * 0.6 = 0.7, or about 372 pixels. It then stays full for DryStoveFullHold
        // before it is hidden.
        const float share = std::clamp(t / DryStoveRefillDuration, 0.0f, 1.0f);
        countdownFill_->SetSizeDelta(
            {532.0f * (dryStoveRefillFrom_ + share * (1.0f - dryStoveRefillFrom_)), 8});
        if (t >= DryStoveRefillDuration + DryStoveFullHold) {
            dryStoveRefillStartedAt_ = -1;
            countdown_->SetActive(false);
        } else if (CookingShown()) {
            countdown_->SetActive(true);
        }
        return;
    }
    const double remaining = std::max(0.0, kitchen.dryStoveFireAt - life->State().gameSeconds);
    // Only the display depends on the cooking view. The deadline test below stands outside this
    // block, so the pot catches fire with the view closed as well.
    if (CookingShown()) {
        countdown_->SetActive(true);
        heating_->SetActive(false);
        countdownFill_->SetSizeDelta(
            {532.0f * static_cast<float>(remaining / DryStoveDuration), 8});
        // Rounded up, so 61 seconds reads 2 minutes, 60 reads 1, and 0 appears only at the
        // deadline itself. The text is rebuilt only when the number changes.
        const auto minutes = static_cast<std::int32_t>(std::ceil(remaining / 60.0));
        if (minutes != displayedCountdown_) {
            displayedCountdown_ = minutes;
            countdownLabel_->text =
                "Wadah kosong · " + std::to_string(minutes) + " menit sebelum kebakaran";
        }
    }
    // During a travel loading screen the fire is put off, not dropped: remaining stays at 0, and a
    // later call starts it.
    if (remaining <= 0 && !TravelLoadingPanel::IsBusy())
        CatchFire();
}

void KitchenPanel::CatchFire() {
    if (IsShown())
        CloseKitchen();
    if (KontrakanInterior* room = room_.get(); room && room->player) {
        room->player->ResetInput();
        room->player->SetInteractionLocked(true);
    }
    // Keeps UpdateDryStove from starting the fire again, since the expired deadline stays in the
    // state until FinishRoomFire clears it.
    roomBurning_ = true;
    ShowFire(true);
    GameplaySfx::Play("Burst", 1.0f, 0.7f);
    fireStartedAt_ = engine::Time::unscaledTime();
}

void KitchenPanel::AnimateFire(float now) {
    if (!fireStartedAt_)
        return;
    for (std::size_t i = 0; i < roomFireEffects.size(); ++i) {
        if (engine::GameObject* fire = roomFireEffects[i].get()) {
            // Each flame has its own speed and phase, so they do not move in step: flame 2 runs at
            // now * 11 + 3.4.
            const float f = now * (9.0f + static_cast<float>(i)) + static_cast<float>(i) * 1.7f;
            const engine::Vec3 base = fire->transform().localScale();
            // Only the sign of the current x scale is kept, so a mirrored flame stays mirrored and
            // the size does not build up from frame to frame. Width moves between 0.84 and 1.00,
            // height between 0.78 and 1.02.
            const float sx = std::copysign(0.92f + 0.08f * std::sin(f), base.x);
            fire->transform().SetLocalScale({sx, 0.9f + 0.12f * std::sin(1.3f * f + 0.5f), 1});
        }
    }
    if (now - *fireStartedAt_ >= FireSeconds)
        FinishRoomFire();
}

void KitchenPanel::FinishRoomFire() {
    fireStartedAt_.reset();
    LifeGameSession* life = Session();
    if (life == nullptr)
        return;
    RentalGameState& s = life->State();
    // Must be cleared before roomBurning_ is, or the next UpdateDryStove would find the old
    // deadline and light the room again. If he dies, roomBurning_, the flames and the player's
    // lock are left as they are here.
    s.kitchen.dryStoveFireAt = 0;
    s.ApplyVitalsLoss(s.vitals.hp, 0, 0, "Terbakar di kontrakan");
    if (s.vitals.hp > 0) {
        // The charm kept every loss off him: the fire burns out and the stove is off.
        batch_.Reset(s.gameSeconds, false);
        roomBurning_ = false;
        ShowFire(false);
        LockPlayer(false);
        life->Run(LifeAction::Plain());
    } else {
        life->Refresh();
    }
}

void KitchenPanel::ShowFire(bool shown) {
    for (auto& fire : roomFireEffects)
        if (engine::GameObject* o = fire.get())
            o->SetActive(shown);
}

}  // namespace kv
