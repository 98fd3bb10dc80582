/*
 * Works out a departing passenger's wait, path, speech, fade and end from the reason and elapsed
 * time. Walked turns elapsed time into walking time, which Ground, Alpha and Ended then take;
 * Complaint uses the raw elapsed time.
 */
#include "game/motorbike_work/ojol/OjolPassengerDeparture.h"

#include <algorithm>

namespace kv {

float OjolPassengerDeparture::WaitFor(DepartureReason reason) {
    switch (reason) {
        case DepartureReason::Crash:
            return ComplaintSeconds;
        case DepartureReason::Arrival:
            return DismountSeconds;
        default:
            return 0.0f;
    }
}

float OjolPassengerDeparture::Walked(DepartureReason reason, float elapsed) {
    // Stays at zero during the wait, so the passenger stands still until it is over.
    return std::max(0.0f, elapsed - WaitFor(reason));
}

engine::Vec2 OjolPassengerDeparture::Ground(engine::Vec2 start, std::int64_t startOrigin,
                                            std::int64_t currentOrigin, float walked,
                                            float direction) {
    // Re-bases the start when the origin has moved: from 5 to 7 gives -2, shifting x back two
    // block widths.
    const auto blocks = static_cast<float>(startOrigin - currentOrigin);
    const float x = start.x + blocks * BlockWidth + walked * direction * Speed;
    // The sidewalk height is reached after 1.1 seconds of walking, then held.
    const float t = std::clamp(walked / 1.1f, 0.0f, 1.0f);
    return {x, start.y + (SidewalkY - start.y) * t};
}

const char* OjolPassengerDeparture::Complaint(DepartureReason reason, float elapsed) {
    if (elapsed >= ComplaintSeconds)
        return nullptr;
    switch (reason) {
        case DepartureReason::Crash:
            return CrashComplaint;
        case DepartureReason::OutOfFuel:
            return FuelComplaint;
        default:
            return nullptr;
    }
}

float OjolPassengerDeparture::Alpha(DepartureReason reason, float walked) {
    if (reason != DepartureReason::Arrival)
        return 1.0f;
    // Fades over the last second of the walk.
    return std::clamp(WalkSeconds - walked, 0.0f, 1.0f);
}

bool OjolPassengerDeparture::Ended(float walked, float viewportX) {
    return walked > WalkSeconds ||
           (walked > OffViewAfter && (viewportX < -0.14f || viewportX > 1.14f));
}

}  // namespace kv
