/*
 * Turns the session's clock into a shade over the scene and a sun or moon icon. Initialize stores
 * the session, and from then on Refresh takes the hour from its state, maps it to a darkness and
 * writes the shade's colour, the canvas switch and the icon, touching only what differs. Disabling
 * puts the daytime look back, and destroying also destroys the overlay's object tree.
 */
#include "game/core/hud/DayNightOverlay.h"

#include <algorithm>

#include "engine/base/Calendar.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {
namespace {

float Smooth(double t) {
    const double c = std::clamp(t, 0.0, 1.0);
    return static_cast<float>(c * c * (3.0 - 2.0 * c));
}

double HourOfDay(const engine::DateTime& now) {
    return static_cast<double>(now.TimeOfDayTicks()) /
           static_cast<double>(engine::DateTime::kTicksPerHour);
}

}  // namespace

float DayNightOverlay::DarknessAt(double hour) {
    if (hour < 5.0 || hour >= 19.0)
        return 1.0f;
    if (hour < 6.0)
        return 1.0f - Smooth(hour - 5.0);
    if (hour < 17.0)
        return 0.0f;
    // Two hours of dusk are squeezed into 0..1 before easing: 18:30 gives 0.75, which Smooth turns
    // into about 0.84.
    return Smooth((hour - 17.0) * 0.5);
}

LifeGameSession* DayNightOverlay::owner() const {
    return static_cast<LifeGameSession*>(owner_.get());
}

void DayNightOverlay::Initialize(LifeGameSession& owner) {
    owner_ = &owner;
    Refresh();
}

void DayNightOverlay::Refresh() {
    // OnEnable may come before Initialize; with no session yet this does nothing, and Initialize
    // refreshes once it has one.
    LifeGameSession* session = owner();
    engine::Image* image = shade.get();
    if (!session || !image || !isActiveAndEnabled())
        return;

    const float darkness = DarknessAt(HourOfDay(session->State().Now()));
    const float alpha = darkness * nightOpacity;
    const engine::Color color = nightColor.WithAlpha(alpha);
    if (image->color != color)
        image->color = color;
    if (engine::Canvas* c = canvas.get()) {
        const bool visible = alpha > VisibleAlpha;
        if (c->enabled() != visible)
            c->SetEnabled(visible);
    }
    // The icon flips at half darkness, so the moon shows up to and including 5:30 and again from
    // 18:00.
    if (darkness >= 0.5f) {
        ShowIcon(moonIcon, MoonTint);
    } else {
        ShowIcon(dayIcon, dayIconColor);
    }
}

void DayNightOverlay::ShowIcon(const engine::SpritePtr& sprite, engine::Color tint) {
    engine::Image* icon = weather.get();
    if (!icon)
        return;
    if (icon->sprite != sprite)
        icon->sprite = sprite;
    if (icon->color != tint)
        icon->color = tint;
}

// Refresh does nothing while the component is disabled, so the shade has to be switched off here
// or it would stay over the scene.
void DayNightOverlay::OnDisable() {
    if (engine::Canvas* c = canvas.get())
        c->SetEnabled(false);
    ShowIcon(dayIcon, dayIconColor);
}

void DayNightOverlay::OnDestroy() {
    if (engine::GameObject* tree = root.get())
        engine::Destroy(tree);
}

}  // namespace kv
