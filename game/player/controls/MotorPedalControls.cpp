/*
 * Builds two pedals from the run toggle's sprites and rectangle and rearranges the controls
 * between walking and riding. The constructor works out the places once; Refresh then picks
 * between saved places, never adding to the present one, so it can run again and again. The pedals
 * keep track of their own fingers, and Accelerating and Braking only ask them. After Dispose both
 * answer false.
 */
#include "game/player/controls/MotorPedalControls.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/player/controls/MotorPedal.h"
#include "game/player/controls/MotorPedalIcon.h"
#include "game/player/controls/SprintToggle.h"

namespace kv {
namespace {

constexpr engine::Color Rgb(int r, int g, int b, int a = 255) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
}

struct PedalLook {
    const char* name;
    const char* label;
    engine::Color rim;
    engine::Color surface;
    float iconTilt;
};

constexpr PedalLook kGas{"Gas", "GAS", Rgb(243, 205, 116), Rgb(70, 65, 39, 245), -12.0f};
constexpr PedalLook kBrake{"Rem", "REM", Rgb(221, 150, 127), Rgb(96, 49, 41, 245), 0.0f};
constexpr engine::Color kIconColor = Rgb(255, 238, 197);

engine::SpritePtr ChildSprite(engine::GameObject& owner, std::string_view name) {
    engine::GameObject* child = owner.FindChild(name);
    engine::Image* image = child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
    return image != nullptr ? image->sprite : nullptr;
}

engine::RectTransform& CentredChild(const char* name, engine::GameObject& parent, engine::Vec2 size,
                                    engine::Vec2 position) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

// Works leftwards from the parking button, whose x depends on its own width alone; the run toggle
// gives the row's y. With widths of 120 for the toggle and 100 for parking, park is at x -70,
// brake at -70 - 122 = -192 and gas at -192 - 132 = -324. With centred pivots that leaves exactly
// Gap between neighbours.
MotorPedalControls::Layout MotorPedalControls::LayoutFor(engine::Vec2 sprintPosition,
                                                         float sprintWidth, float parkingWidth) {
    Layout layout;
    layout.park = {-0.5f * parkingWidth - 20.0f, sprintPosition.y};
    layout.brake = layout.park - engine::Vec2{(sprintWidth + parkingWidth) * 0.5f + Gap, 0.0f};
    layout.gas = layout.brake - engine::Vec2{sprintWidth + Gap, 0.0f};
    return layout;
}

// The parking button's walking place is saved in the initialiser list, before Refresh can move it.
MotorPedalControls::MotorPedalControls(SprintToggle& sprint, engine::RectTransform& park,
                                       const engine::FontProvider* font, float parkingWidth)
    : sprint_(&sprint), park_(&park), sleepPosition_(park.anchoredPosition()) {
    const engine::RectTransform& sprintRect = engine::RectTransform::Of(sprint.gameObject());
    const Layout layout =
        LayoutFor(sprintRect.anchoredPosition(), sprintRect.sizeDelta().x, parkingWidth);
    parkPosition_ = layout.park;
    // Only the part of the height above the pivot is added: y 90, height 100 and pivot 0.5 give a
    // top of 140.
    pedalTop_ = layout.gas.y + (1.0f - sprintRect.pivot().y) * sprintRect.sizeDelta().y;
    brake_ = BuildPedal(true, layout.brake, font);
    gas_ = BuildPedal(false, layout.gas, font);
}

MotorPedal* MotorPedalControls::BuildPedal(bool brake, engine::Vec2 position,
                                           const engine::FontProvider* font) {
    const PedalLook& look = brake ? kBrake : kGas;
    engine::GameObject& sprintObject = sprint_->gameObject();
    const engine::RectTransform& sprintRect = engine::RectTransform::Of(sprintObject);
    engine::GameObject* parent = sprintObject.transform().parent() != nullptr
                                     ? &sprintObject.transform().parent()->gameObject()
                                     : nullptr;

    // The parent, anchors, pivot and size match the run toggle's, so positions from LayoutFor hold
    // for the pedal too.
    engine::RectTransform& rect = engine::RectTransform::Create(look.name, parent);
    rect.SetAnchors(sprintRect.anchorMin(), sprintRect.anchorMax());
    rect.SetPivot(sprintRect.pivot());
    rect.SetSizeDelta(sprintRect.sizeDelta());
    rect.SetAnchoredPosition(position);
    engine::GameObject& pedalObject = rect.gameObject();
    auto& rim = pedalObject.AddComponent<engine::Image>();
    rim.sprite = ChildSprite(sprintObject, "Ring");
    rim.color = look.rim;

    // Six units smaller than the rim both ways and centred, so a border of 3 shows all round.
    engine::GameObject& surfaceObject =
        CentredChild("Surface", pedalObject, sprintRect.sizeDelta() - engine::Vec2{6, 6}, {0, 0})
            .gameObject();
    auto& surface = surfaceObject.AddComponent<engine::Image>();
    // Our run toggle paints its round face on itself, where other looks keep a "Surface" child;
    // either way the pedal's face stays round.
    surface.sprite = ChildSprite(sprintObject, "Surface");
    if (surface.sprite == nullptr) {
        if (const auto* face = sprintObject.GetComponent<engine::Image>())
            surface.sprite = face->sprite;
    }
    surface.color = look.surface;
    surface.raycastTarget = false;

    engine::RectTransform& iconRect = CentredChild("Pedal Icon", pedalObject, {53, 53}, {0, 9});
    iconRect.SetLocalRotationZ(look.iconTilt);
    auto& icon = iconRect.gameObject().AddComponent<MotorPedalIcon>();
    icon.SetBrake(brake);
    icon.color = kIconColor;
    icon.raycastTarget = false;

    auto& label = CentredChild("Label", pedalObject, {84, 24}, {0, -27})
                      .gameObject()
                      .AddComponent<engine::Text>();
    label.text = look.label;
    label.font = font;
    label.fontStyle = engine::FontStyleKind::Bold;
    label.fontSize = 18;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.verticalOverflow = engine::VerticalWrapMode::Overflow;
    label.color = kIconColor;
    label.raycastTarget = false;

    // Configure saves the face's present colour as the resting one, so it must follow the
    // assignment of surface.color. The pedal then stays hidden until Refresh shows it.
    auto& pedal = pedalObject.AddComponent<MotorPedal>();
    pedal.Configure(&surface);
    pedalObject.SetActive(false);
    return &pedal;
}

bool MotorPedalControls::Accelerating() const {
    return gas_ != nullptr && gas_->Held();
}

bool MotorPedalControls::Braking() const {
    return brake_ != nullptr && brake_->Held();
}

// Call this while the group stands at its normal place: the position read here is the one Refresh
// returns it to.
void MotorPedalControls::LiftWhileShown(engine::RectTransform& group) {
    lifted_.Reset(&group);
    liftedRest_ = group.anchoredPosition();
}

// A group that is already high enough stays put, as the lift is never below 0. With y 100, pivot
// 0.5, height 80 and pedal top 140, the bottom is 60, the lift 140 + 12 - 60 = 92 and the result
// 192.
float MotorPedalControls::LiftedY(float groupY, float groupPivotY, float groupHeight,
                                  float pedalTop) {
    const float bottom = groupY - groupPivotY * groupHeight;
    return groupY + std::max(0.0f, pedalTop + Gap - bottom);
}

void MotorPedalControls::Refresh(bool riding, bool visible, bool usable) {
    // Hiding the run toggle also ends running, because its OnDisable clears the flag.
    sprint_->gameObject().SetActive(!riding);
    if (engine::RectTransform* group = lifted_.get()) {
        const engine::Vec2 at =
            visible ? engine::Vec2{liftedRest_.x, LiftedY(liftedRest_.y, group->pivot().y,
                                                          group->sizeDelta().y, pedalTop_)}
                    : liftedRest_;
        if (group->anchoredPosition() != at)
            group->SetAnchoredPosition(at);
    }
    park_->SetAnchoredPosition(riding ? parkPosition_ : sleepPosition_);
    for (MotorPedal* pedal : {gas_, brake_}) {
        if (pedal == nullptr)
            continue;
        pedal->gameObject().SetActive(visible);
        // A hidden pedal is made unusable too, which drops its finger, so it cannot come back
        // still pressed.
        pedal->SetUsable(visible && usable);
    }
}

// Usability is left alone: a finger still resting on a pedal counts again only after a new press.
void MotorPedalControls::Release() {
    for (MotorPedal* pedal : {gas_, brake_})
        if (pedal != nullptr)
            pedal->Release();
}

void MotorPedalControls::Dispose() {
    sprint_->gameObject().SetActive(true);
    if (gas_ != nullptr)
        engine::Destroy(&gas_->gameObject());
    if (brake_ != nullptr)
        engine::Destroy(&brake_->gameObject());
    // With null here, the queries and Release pass over pedals that are gone.
    gas_ = nullptr;
    brake_ = nullptr;
}

}  // namespace kv
