/*
 * Reads the list of passenger looks from JSON and picks one for a given hour. Parse fills the
 * variants, IsReady tells whether the list can be used, ChooseForHour returns an index or -1, and
 * For turns an index into a look. The pose methods choose among picture paths and fall back to the
 * basic pose when a variant lacks the finer one.
 */
#include "game/motorbike_work/ojol/OjolPickupPassenger.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Json.h"

namespace kv {
namespace {

std::string TextAt(const engine::Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool FlagAt(const engine::Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

// Hour 5 still counts as night and 6 as day: a look with neither flag is refused at 5 and allowed
// at 6, while a night-only one is refused from 6 on even if male.
bool OjolPickupPassenger::Variant::AvailableAt(int hour) const {
    if (hour > 5)
        return !afterMidnightOnly;
    return male || afterMidnightOnly;
}

const std::string& OjolPickupPassenger::Variant::WaitingPose(bool alternate) const {
    return alternate && !waitingAlternate.empty() ? waitingAlternate : waiting;
}

const std::string& OjolPickupPassenger::Variant::SeatedPose(bool alternate) const {
    return alternate && !seatedAlternate.empty() ? seatedAlternate : seated;
}

const std::string& OjolPickupPassenger::Variant::WalkingPose(float t) const {
    if (walking.empty())
        return waiting;
    // Time picks the frame and wraps around: with three frames, t = 0.5 gives 3.5, floored to 3,
    // and so frame 0 again. Negative time counts as zero, which keeps the index from going below
    // the list.
    const auto frame = static_cast<long long>(std::floor(std::max(0.0f, t) * 7.0f));
    return walking[static_cast<std::size_t>(frame % static_cast<long long>(walking.size()))];
}

float OjolPickupPassenger::Variant::HoverHeight(float t) const {
    // Gliders bob between 0.17 and 0.35; the others stay on the ground.
    return glides ? 0.26f + 0.09f * std::sin(3.8f * t) : 0.0f;
}

OjolPickupPassenger OjolPickupPassenger::Parse(std::string_view json) {
    OjolPickupPassenger list;
    // Parsing without exceptions: broken text gives a value that is no object, and the next check
    // turns it into an empty list.
    const engine::Json j = engine::Json::parse(json, nullptr, false);
    if (!j.is_object() || !j.contains("passengers") || !j["passengers"].is_array())
        return list;
    for (const engine::Json& row : j["passengers"]) {
        // One row of the wrong kind discards the whole list, including rows already read. A wrong
        // or absent field inside a row only leaves that field at its default.
        if (!row.is_object())
            return {};
        Variant v;
        v.displayName = TextAt(row, "displayName");
        v.waiting = TextAt(row, "waiting");
        v.waitingAlternate = TextAt(row, "waitingAlternate");
        v.seated = TextAt(row, "seated");
        v.seatedAlternate = TextAt(row, "seatedAlternate");
        v.fallen = TextAt(row, "fallen");
        if (const auto w = row.find("walking"); w != row.end() && w->is_array()) {
            for (const engine::Json& frame : *w) {
                if (frame.is_string())
                    v.walking.push_back(frame.get<std::string>());
            }
        }
        v.glides = FlagAt(row, "glides");
        v.male = FlagAt(row, "male");
        v.afterMidnightOnly = FlagAt(row, "afterMidnightOnly");
        if (const auto s = row.find("scaleOverride"); s != row.end() && s->is_number()) {
            const double scale = s->get<double>();
            // Zero means no override, and SizeMultiplier then answers 1.
            v.scaleOverride = std::isfinite(scale) ? static_cast<float>(scale) : 0.0f;
        }
        list.passengers.push_back(std::move(v));
    }
    return list;
}

// An empty list is not ready, and a single look without a waiting or seated picture makes the
// whole list unready.
bool OjolPickupPassenger::IsReady() const {
    return !passengers.empty() && std::all_of(passengers.begin(), passengers.end(),
                                              [](const Variant& v) { return v.IsReady(); });
}

// Never fails: an index out of range, such as the -1 of ChooseForHour, gives the first look, and
// an empty list gives a shared blank one. The reference lasts only as long as the list is left
// unchanged.
const OjolPickupPassenger::Variant& OjolPickupPassenger::For(int index) const {
    static const Variant none;
    if (passengers.empty())
        return none;
    return index >= 0 && index < Count() ? passengers[static_cast<std::size_t>(index)]
                                         : passengers.front();
}

int OjolPickupPassenger::ChooseForHour(int hour, int previous, engine::IRandom& random) const {
    int choice = -1;
    int k = 0;
    for (int i = 0; i < Count(); ++i) {
        if (i == previous || !passengers[static_cast<std::size_t>(i)].AvailableAt(hour))
            continue;
        ++k;
        // Picks evenly in one pass: the k-th candidate replaces the choice with chance 1/k. Of
        // three, the first survives with 1 × 1/2 × 2/3 = 1/3. The first candidate always wins its
        // draw, so a choice exists once there is any candidate.
        if (random.Range(0, k) == 0)
            choice = i;
    }
    if (choice >= 0)
        return choice;
    if (previous >= 0 && previous < Count() &&
        passengers[static_cast<std::size_t>(previous)].AvailableAt(hour))
        return previous;
    return -1;
}

}  // namespace kv
