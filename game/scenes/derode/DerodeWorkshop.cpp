/*
 * Runs the roadside repair from the talk button to the repaired bike rolling back out.
 * SetStorefront tells which bays are workshops; Update looks for one in reach and offers the
 * button, and Open takes the dialogue panel for that bay. Advance and Choose carry the talk until
 * a repair is chosen, after which Update steps the phases RollIn, Wrench and RollOut and returns
 * to Talking for the closing line. selected_ and phase_ tie this together: selected_ stays at the
 * bay's index while the panel is held, and Close gives both back.
 */
#include "game/scenes/derode/DerodeWorkshop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/session/LifeGameSession.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SpeechBubbleSfx.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/travel/TravelLoadingPanel.h"
#include "game/scenes/street/OutskirtsStreet.h"

namespace kv {
namespace {

using engine::Vec2;

// These offsets are world units from the storefront's position, so a bay's mechanic and bike
// follow wherever its storefront stands.
constexpr Vec2 kMechanicAtDoor{1.39f, 0.04f};
constexpr Vec2 kMechanicAtWork{0.84f, 0.11f};
constexpr Vec2 kBayMotorPosition{-0.57f, 0.13f};
// Runs the three wrench pictures forward and back, so the loop goes from the last to the first
// through the middle one without a jump.
constexpr int kWrenchCycle[] = {0, 1, 2, 1};
constexpr engine::Color kButtonColour{0.165f, 0.224f, 0.180f, 0.98f};
constexpr engine::Color kLabelColour{1.0f, 0.933f, 0.776f, 1.0f};

engine::SpritePtr BowoPicture(const char* name) {
    return OutskirtsStreet::Picture(std::string("world/derode/PakBowo/") + name, {0.5f, 0.0f},
                                    200.0f);
}

// Eases a roll in and out, with no speed at either end. Expects t from 0 to 1: 0.25 gives about
// 0.16, 0.5 gives 0.5 and 1 gives 1.
float Smooth(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// A lower y gives a higher order, so what stands nearer the bottom of the screen is drawn in
// front. With base 104, y = 1.25 gives 104 - 125 = -21.
int OrderAt(float y, int base) {
    return base - static_cast<int>(engine::RoundHalfEven(y * 100.0f));
}

Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

}  // namespace

// Loads the pictures first and builds the button last. The bays are sized once here, one for each
// storefront slot, and the slot number is the index used throughout.
DerodeWorkshop::DerodeWorkshop(LifeGameSession& session, PlayerLocomotion2D& player,
                               RentalDialogueUI* panel, engine::RectTransform* safeArea,
                               int storefronts, float streetY)
    : session_(&session),
      player_(&player),
      panel_(panel),
      streetY_(streetY),
      bays_(static_cast<std::size_t>(storefronts)) {
    idle_ = BowoPicture("Bowo_Idle");
    portrait_ = BowoPicture("Bowo_Portrait");
    for (int i = 0; i < 3; ++i)
        wrench_[static_cast<std::size_t>(i)] =
            BowoPicture(("Bowo_Wrench_" + std::to_string(i + 1)).c_str());
    const bool pictures = idle_ && portrait_ &&
                          std::all_of(wrench_.begin(), wrench_.end(),
                                      [](const engine::SpritePtr& p) { return p != nullptr; }) &&
                          player.MotorSprites() != nullptr;
    // Leaving here keeps enabled_ unset and the button null. SetStorefront, Update and Open test
    // enabled_ first, so the street runs on without a workshop.
    if (panel_ == nullptr || safeArea == nullptr || !pictures) {
        engine::Log::Error("Bengkel Derode membutuhkan HUD, dialog, dan sprite Pak Bowo.");
        return;
    }
    enabled_ = true;
    engine::TexturePtr corners;
    const engine::SpritePtr rounded = PhoneScreen::CreateRoundedSprite(corners);
    // Wide enough for "Sedang diperbaiki…" on one line, the longest of its captions.
    engine::RectTransform& button = PhoneScreen::Centered(ButtonName, *safeArea, {}, {290, 56});
    PhoneScreen::MakeButton(button, rounded, kButtonColour, [this] { Open(); });
    label_ = &PhoneScreen::Label("Label", button, TalkCaption, 24, kLabelColour, 0, 0, 270, 56,
                                 engine::TextAnchor::MiddleCenter, true);
    button_ = &button;
    button.gameObject().SetActive(false);
}

// A selected bay means the panel is still held by this object, so it has to be given back before
// the object goes.
DerodeWorkshop::~DerodeWorkshop() {
    if (selected_ >= 0 && panel_ != nullptr)
        panel_->EndWorkshop();
}

// ---- the bays ---------------------------------------------------------------------------------

void DerodeWorkshop::SetStorefront(int index, engine::SpriteRenderer* storefront, bool isWorkshop) {
    if (!enabled_ || index < 0 || index >= static_cast<int>(bays_.size()))
        return;
    Bay& bay = bays_[static_cast<std::size_t>(index)];
    // A slot that has not yet been a workshop needs no mechanic, so the bay is left untouched.
    if (bay.mechanic == nullptr && !isWorkshop)
        return;
    bay.storefront = storefront;
    // The mechanic is made the first time a slot becomes a workshop and then kept. When the slot
    // shows another shop he is merely hidden, and the next workshop there uses him again.
    if (bay.mechanic == nullptr && storefront != nullptr) {
        engine::GameObject& go = engine::GameObject::Create("Pak Bowo", &storefront->gameObject());
        bay.mechanic = &go.AddComponent<engine::SpriteRenderer>();
        bay.mechanic->SetSortingLayer(storefront->sortingLayer());
        bay.mechanic->SetSharedMaterial(storefront->sharedMaterial());
    }
    bay.open = isWorkshop;
    if (bay.mechanic == nullptr)
        return;
    bay.mechanic->gameObject().SetActive(isWorkshop);
    // During a repair his pose and place belong to StepRepair. Repainting the storefront must not
    // send him back to the door halfway through.
    const bool working = index == selected_ && phase_ != Phase::Idle && phase_ != Phase::Talking;
    if (isWorkshop && !working)
        PlaceMechanic(bay, idle_, kMechanicAtDoor);
}

// Sets the mechanic's pose at a world offset from the storefront. He is its child, so the local
// scale is divided by the storefront's: at scale 2 he gets half of MechanicScale and keeps his
// size. The lower bound avoids dividing by zero.
void DerodeWorkshop::PlaceMechanic(Bay& bay, const engine::SpritePtr& pose, Vec2 offset) {
    if (bay.mechanic == nullptr || bay.storefront == nullptr)
        return;
    const engine::Transform& front = bay.storefront->transform();
    const engine::Vec3 at = front.position();
    bay.mechanic->SetSprite(pose);
    bay.mechanic->transform().SetPosition({at.x + offset.x, at.y + offset.y, at.z});
    const float s = MechanicScale / std::max(0.001f, front.lossyScale().y);
    bay.mechanic->transform().SetLocalScale({s, s, 1});
    // The base is 2 above the bike's in PlaceBike, so he is drawn over the bike while working.
    // With the storefront at y = 0 he gets 104 - 11 = 93 and the bike 102 - 13 = 89.
    bay.mechanic->SetSortingOrder(OrderAt(at.y + offset.y, 104));
}

// Reads the storefront without a check, so the bay must have one.
Vec2 DerodeWorkshop::BayPoint(const Bay& bay) const {
    return Flat(bay.storefront->transform().position()) + kBayMotorPosition;
}

// ---- who may talk, and where ----------------------------------------------------------------

bool DerodeWorkshop::MayTalk() const {
    return !player_->IsDead() && !player_->IsTakingHit() && !player_->InteractionLocked() &&
           !player_->HasOjolPassenger() && !panel_->IsOpen() && engine::Time::timeScale() > 0.0f &&
           !TravelLoadingPanel::IsBusy();
}

// Returns the open bay with the smallest reach, or -1. A reach above 1 is too far, exactly 1 still
// counts, and on a tie the later slot wins.
int DerodeWorkshop::FindNearby() const {
    if (player_->Body() == nullptr)
        return -1;
    const Vec2 at = player_->Body()->position();
    int best = -1;
    float bestReach = 1.0f;
    for (std::size_t i = 0; i < bays_.size(); ++i) {
        const Bay& bay = bays_[i];
        if (!bay.open || bay.storefront == nullptr)
            continue;
        const float reach =
            RoadsideRepair::Reach(at, bay.storefront->transform().position().x, streetY_);
        if (reach <= bestReach) {
            best = static_cast<int>(i);
            bestReach = reach;
        }
    }
    return best;
}

// ---- each frame ------------------------------------------------------------------------------

void DerodeWorkshop::Update(float seconds) {
    if (!enabled_)
        return;
    if (selected_ >= 0) {
        const Bay& bay = bays_[static_cast<std::size_t>(selected_)];
        // Death, arrest, a blow or the bay ceasing to be a workshop breaks off the talk or the
        // repair. As payment comes at the end of the wrench phase, breaking off before that costs
        // nothing.
        if (player_->IsDead() || player_->IsCaught() || player_->IsTakingHit() || !bay.open) {
            Close();
            return;
        }
        if (phase_ == Phase::Talking) {
            HideButton();
            return;
        }
        StepRepair(seconds);
        // Checked again because StepRepair may just have finished the roll out and reopened the
        // talk, where the button must stay hidden.
        if (selected_ >= 0 && phase_ != Phase::Talking)
            ShowButton(selected_, bay.storefront->transform().position().y + 2.31f, WorkingCaption,
                       false);
        return;
    }
    nearby_ = MayTalk() ? FindNearby() : -1;
    if (nearby_ < 0) {
        HideButton();
        return;
    }
    const Bay& bay = bays_[static_cast<std::size_t>(nearby_)];
    // Top of the mechanic's picture: at y = 1 with a picture 4 high and a scale of 0.5, it is 3.
    // Without a picture, a fixed height above the storefront stands in.
    const float head =
        bay.mechanic != nullptr && bay.mechanic->sprite() != nullptr
            ? bay.mechanic->transform().position().y +
                  bay.mechanic->sprite()->WorldSize().y * bay.mechanic->transform().lossyScale().y
            : bay.storefront->transform().position().y + 2.0f;
    ShowButton(nearby_, head + 0.24f, TalkCaption, true);
    // ShowButton may have hidden the button because the spot is off screen or there is no camera,
    // so E counts only when it is really shown.
    if (buttonShown_ && engine::Input::Main().GetKeyDown(engine::Key::E))
        Open();
}

// Takes the world point above the bay through screen coordinates into the parent's local space,
// and hides the button if any step fails.
void DerodeWorkshop::ShowButton(int index, float anchorY, const char* caption, bool clickable) {
    const Bay& bay = bays_[static_cast<std::size_t>(index)];
    const engine::WorldCamera* camera = engine::WorldCamera::Main();
    if (camera == nullptr || bay.storefront == nullptr) {
        HideButton();
        return;
    }
    const float x = bay.storefront->transform().position().x + kMechanicAtDoor.x;
    const engine::Vec3 screen = camera->WorldToScreenPoint({x, anchorY, 0});
    const bool visible = screen.z > 0.0f && screen.x >= 0.0f &&
                         screen.x <= static_cast<float>(engine::Screen::width()) &&
                         screen.y >= 0.0f &&
                         screen.y <= static_cast<float>(engine::Screen::height());
    engine::RectTransform* parent = button_->parentRect();
    Vec2 local;
    if (!visible || parent == nullptr ||
        !engine::ScreenPointToLocalPoint(*parent, {screen.x, screen.y}, nullptr, local)) {
        HideButton();
        return;
    }
    const engine::Rect area = parent->rect();
    const Vec2 half = button_->sizeDelta() * 0.5f;
    // Keeps the whole button inside the parent. With a left edge at -400 and a width of 290, x =
    // -390 becomes -255. The max keeps the upper limit from falling below the lower one when the
    // parent is smaller than the button, which std::clamp does not allow.
    local.x = std::clamp(local.x, area.xMin() + half.x,
                         std::max(area.xMin() + half.x, area.xMax() - half.x));
    local.y = std::clamp(local.y, area.yMin() + half.y,
                         std::max(area.yMin() + half.y, area.yMax() - half.y));
    // An anchored position counts from the anchor, not from the parent's origin, so the anchor's
    // point is subtracted.
    const Vec2 anchor{area.xMin() + area.width * button_->anchorMin().x,
                      area.yMin() + area.height * button_->anchorMin().y};
    button_->SetAnchoredPosition(local - anchor);
    if (label_->text != caption)
        label_->text = caption;
    if (auto* press = button_->gameObject().GetComponent<engine::Button>())
        press->SetInteractable(clickable);
    // The sound belongs to the change from hidden to shown; this runs again each frame while the
    // button stays up.
    if (!buttonShown_)
        SpeechBubbleSfx::Play();
    buttonShown_ = true;
    button_->gameObject().SetActive(true);
}

void DerodeWorkshop::HideButton() {
    buttonShown_ = false;
    if (button_ != nullptr)
        button_->gameObject().SetActive(false);
}

// ---- the talk --------------------------------------------------------------------------------

void DerodeWorkshop::Say(const RoadsideRepair::Line& line) {
    panel_->WorkshopLine(line.fromPlayer, line.text, line.caption, line.options);
}

// Reached from the button as well as from E, so it tests the conditions and searches for the bay
// itself instead of using nearby_. If the panel refuses, nothing has changed yet.
void DerodeWorkshop::Open() {
    if (!enabled_ || selected_ >= 0 || !MayTalk())
        return;
    const int bay = FindNearby();
    if (bay < 0 || !panel_->BeginWorkshop(*this, portrait_))
        return;
    selected_ = bay;
    phase_ = Phase::Talking;
    HideButton();
    panel_->ShowWorkshop();
    Say(talk_.Open(session_->State()));
}

void DerodeWorkshop::Advance() {
    if (phase_ != Phase::Talking)
        return;
    // At step 3 the talk has no further line to ask for, so advancing ends the visit.
    if (talk_.Step() == 3) {
        Close();
        return;
    }
    RoadsideRepair::Line line;
    if (talk_.Advance(session_->State(), line))
        Say(line);
}

void DerodeWorkshop::Choose(int index) {
    if (phase_ != Phase::Talking)
        return;
    const PlayerMotorSprites* set = player_->MotorSprites();
    const std::optional<ShowroomMotor> model = player_->ActiveMotor();
    // The repair needs a parked picture and both wheel pictures. A missing damaged picture does
    // not count against it, because StartRepair then uses the parked one.
    bool ready = false;
    if (set != nullptr && model.has_value()) {
        const PlayerMotorSprites::Poses& poses = set->For(*model);
        ready = poses.parked != nullptr && poses.rearWheel.sprite != nullptr &&
                poses.frontWheel.sprite != nullptr;
    }
    RoadsideRepair::Line line;
    switch (talk_.Choose(index, session_->State(), ready, line)) {
        case RoadsideRepair::Choice::Ignore:
            return;
        case RoadsideRepair::Choice::Close:
            Close();
            return;
        case RoadsideRepair::Choice::Line:
            Say(line);
            return;
        case RoadsideRepair::Choice::Repair:
            // The panel is hidden but not ended: it stays held through the repair, so that the
            // closing line can be shown in it.
            panel_->HideWorkshop();
            StartRepair();
            return;
    }
}

// Also works with no bay selected; then the panel is not ended, since it was not held. The
// selection and phase are reset before EndWorkshop, so Advance or Choose called from there would
// return at once.
void DerodeWorkshop::Close() {
    ClearRepairVisuals();
    if (selected_ >= 0) {
        Bay& bay = bays_[static_cast<std::size_t>(selected_)];
        if (bay.open)
            PlaceMechanic(bay, idle_, kMechanicAtDoor);
    }
    const bool held = selected_ >= 0;
    selected_ = -1;
    phase_ = Phase::Idle;
    HideButton();
    if (held)
        panel_->EndWorkshop();
}

// ---- the repair ------------------------------------------------------------------------------

void DerodeWorkshop::StartRepair() {
    Bay& bay = bays_[static_cast<std::size_t>(selected_)];
    const PlayerMotorSprites::Poses& poses = player_->MotorSprites()->For(*player_->ActiveMotor());
    damagedBike_ = poses.damaged != nullptr ? poses.damaged : poses.parked;
    repairedBike_ = poses.parked;
    // Remembers which record the repair began on. StepRepair compares it before charging, so a
    // record replaced in the meantime is not billed.
    repairRecord_ = session_->RecordGeneration();
    paid_ = false;
    elapsed_ = 0.0f;
    // Start of the roll in and also the end of the roll out, so the bike comes back to where it
    // was taken.
    rollFrom_ = player_->Body() != nullptr ? player_->Body()->position()
                                           : Flat(player_->transform().position());
    engine::GameObject& go =
        engine::GameObject::Create("Motor Servis", &bay.storefront->gameObject());
    bike_ = &go.AddComponent<engine::SpriteRenderer>();
    if (const engine::SpriteRenderer* look = player_->Visual()) {
        bike_->SetSharedMaterial(look->sharedMaterial());
        bike_->SetSortingLayer(look->sortingLayer());
        bike_->SetFlipX(look->flipX());
    }
    // His own bike picture is not drawn while the copy is in the bay.
    player_->SetMotorInWorkshop(true);
    phase_ = Phase::RollIn;
    // Places the copy at the street end straight away, so it has a picture and a position before
    // the first step.
    PlaceBike(0.0f, false);
}

// Puts the bike on the line from the street (s = 0) to the bay (s = 1) and blends its size the
// same way. From x = 4 to a bay at x = 2, s = 0.25 gives 3.5.
void DerodeWorkshop::PlaceBike(float s, bool repaired) {
    if (bike_ == nullptr || selected_ < 0)
        return;
    const Bay& bay = bays_[static_cast<std::size_t>(selected_)];
    const Vec2 bayPoint = BayPoint(bay);
    const Vec2 at = rollFrom_ + (bayPoint - rollFrom_) * s;
    const float streetScale = player_->transform().lossyScale().y;
    const float scale = streetScale + (BayMotorScale - streetScale) * s;
    // As with the mechanic, the bike is a child of the storefront, so its scale is divided out
    // again.
    const float front = std::max(0.001f, bay.storefront->transform().lossyScale().y);
    bike_->SetSprite(repaired ? repairedBike_ : damagedBike_);
    bike_->transform().SetPosition({at.x, at.y, bay.storefront->transform().position().z});
    bike_->transform().SetLocalScale({scale / front, scale / front, 1});
    bike_->SetSortingOrder(OrderAt(at.y, 102));
    const float span = bayPoint.y - streetY_;
    // The shading follows the height reached between street and bay, not s. In the bay the colour
    // is 0.82, 0.79, 0.74, darker and slightly warmer; a span of 0 leaves it unshaded.
    const float l = span != 0.0f ? engine::Clamp01((at.y - streetY_) / span) : 0.0f;
    bike_->SetColor({1.0f - 0.18f * l, 1.0f - 0.21f * l, 1.0f - 0.26f * l, 1.0f});
}

void DerodeWorkshop::StepRepair(float seconds) {
    Bay& bay = bays_[static_cast<std::size_t>(selected_)];
    // Taken before the time is added, so the frame that ends a roll has already drawn the bike
    // exactly at its goal.
    const float t = engine::Clamp01(elapsed_ / RoadsideRepair::RollSeconds);
    switch (phase_) {
        case Phase::RollIn:
            PlaceBike(Smooth(t), false);
            elapsed_ += seconds;
            if (t >= 1.0f) {
                phase_ = Phase::Wrench;
                elapsed_ = 0.0f;
            }
            return;
        case Phase::Wrench: {
            // Five pictures a second, four to a round. At 0.5 s the frame is 2 and shows the third
            // picture; at 0.7 s it is 3 and shows the second again.
            const int frame = static_cast<int>(std::floor(elapsed_ * 5.0f)) % 4;
            PlaceMechanic(bay, wrench_[static_cast<std::size_t>(kWrenchCycle[frame])],
                          kMechanicAtWork);
            elapsed_ += seconds;
            if (elapsed_ < RoadsideRepair::RepairSeconds)
                return;
            // Paid only now, and only when the repair is stored.
            const std::optional<ShowroomMotor> model = session_->State().ActiveMotor();
            // The order matters: Run, which carries out the repair, is reached only with an active
            // motor and an unchanged record. If any part fails, the bike rolls out still showing
            // its damaged picture.
            paid_ = model.has_value() && session_->RecordGeneration() == repairRecord_ &&
                    session_->Run(RoadsideRepair::Repair(*model)).Done();
            if (paid_)
                session_->Refresh();
            PlaceMechanic(bay, idle_, kMechanicAtDoor);
            phase_ = Phase::RollOut;
            elapsed_ = 0.0f;
            return;
        }
        case Phase::RollOut:
            PlaceBike(1.0f - Smooth(t), paid_);
            elapsed_ += seconds;
            if (t < 1.0f)
                return;
            // The copy goes before the talk reopens, so the player's own bike is drawn again when
            // the closing line appears.
            ClearRepairVisuals();
            // He stops pushing only after a paid repair; otherwise the bike stays as it came.
            if (paid_)
                player_->StopPushingMotor();
            phase_ = Phase::Talking;
            panel_->ShowWorkshop();
            Say(talk_.Ending(paid_, player_->MotorOutOfFuel(), session_->State()));
            return;
        default:
            return;
    }
}

// Called at the end of a repair and from Close, so it must cope with there being no bike. The
// pointer is cleared along with the object, and the player's own bike is released in either case.
void DerodeWorkshop::ClearRepairVisuals() {
    if (bike_ != nullptr) {
        engine::Destroy(&bike_->gameObject());
        bike_ = nullptr;
    }
    damagedBike_.reset();
    repairedBike_.reset();
    player_->SetMotorInWorkshop(false);
}

}  // namespace kv
