/*
 * Recolours the sky, the camera background, the far scenery and the lamp glows from the hour of
 * the game clock. Start looks up the scene's life session; LateUpdate turns its time of day into
 * one tint and one glow strength, both resting on the same darkness curve, so the lamps come up as
 * the sky goes down. Without a session the colours stay as they were.
 */
#include "game/scenes/street/StreetSky.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "game/core/hud/DayNightOverlay.h"
#include "game/core/session/LifeGameSession.h"

namespace kv {
namespace {

using engine::Color;

constexpr Color kDay{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kDusk{1.0f, 0.72f, 0.56f, 1.0f};
constexpr Color kNight{0.20f, 0.24f, 0.42f, 1.0f};
constexpr Color kDayClear{0.56f, 0.78f, 0.92f, 1.0f};

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// Closeness to the hour `at`, 1 there and 0 from `width` hours away.
float Near(double hour, double at, double width) {
    // Falls off in a straight line: with a width of 1.5, 17:15 is 0.75 hours from 18:00 and gives
    // 0.5.
    return static_cast<float>(std::clamp(1.0 - std::fabs(hour - at) / width, 0.0, 1.0));
}

double HourNow(const LifeGameSession& session) {
    return static_cast<double>(session.State().Now().TimeOfDayTicks()) /
           static_cast<double>(engine::DateTime::kTicksPerHour);
}

}  // namespace

Color StreetSky::SkyTint(double hour) {
    const float dark = DayNightOverlay::DarknessAt(hour);
    // The warm light of sunrise and sunset, strongest at 06:00 and 18:00.
    const float warm = std::max(Near(hour, 6.0, 1.5), Near(hour, 18.0, 1.5));
    // Night is mixed in last, so full darkness hides whatever warmth is left.
    return Mix(Mix(kDay, kDusk, warm), kNight, dark);
}

float StreetSky::LampGlow(double hour) {
    // The factor brings the lamps to full strength before full darkness: 0.5 gives 0.7, and from
    // about 0.72 on it is 1.
    return std::clamp(DayNightOverlay::DarknessAt(hour) * 1.4f, 0.0f, 1.0f);
}

void StreetSky::AddGlow(engine::SpriteRenderer* glow) {
    // Null is refused here because LateUpdate uses the stored glows unchecked; glows past MaxGlows
    // are dropped silently.
    if (glow != nullptr && glowCount < MaxGlows)
        glows[glowCount++] = glow;
}

void StreetSky::Start() {
    session_ = LifeGameSession::FindInScene(gameObject().scene());
}

void StreetSky::LateUpdate() {
    if (session_ == nullptr)
        return;
    const double hour = HourNow(*session_);
    const Color tint = SkyTint(hour);
    if (sky != nullptr)
        sky->SetColor(tint);
    if (camera != nullptr)
        camera->backgroundColor = {kDayClear.r * tint.r, kDayClear.g * tint.g, kDayClear.b * tint.b,
                                   1.0f};
    // Far scenery takes only 65% of the tint, so at full night its red is 0.48 where the sky's is
    // 0.20.
    const Color far = Mix(tint, kDay, 0.35f);
    for (engine::SpriteRenderer* r : farScenery) {
        if (r != nullptr)
            r->SetColor(far);
    }
    const float glow = LampGlow(hour);
    for (std::size_t i = 0; i < glowCount; ++i) {
        glows[i]->SetEnabled(glow > 0.02f);
        glows[i]->SetColor({1.0f, 0.93f, 0.7f, glow});
    }
}

}  // namespace kv
