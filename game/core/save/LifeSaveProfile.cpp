#include "game/core/save/LifeSaveProfile.h"

#include <cmath>
#include <limits>

namespace kv {
namespace {

// A float key read through a double: values beyond the float range become infinite (and so
// fail validation) instead of being narrowed with undefined behaviour.
void ReadFloat(const engine::Json& j, std::string_view key, float& out) {
    double d = out;
    engine::ReadKey(j, key, d);
    const double limit = std::numeric_limits<float>::max();
    if (d > limit) {
        out = std::numeric_limits<float>::infinity();
    } else if (d < -limit) {
        out = -std::numeric_limits<float>::infinity();
    } else {
        out = static_cast<float>(d);
    }
}

// True for a present key whose value is null.
bool IsNull(const engine::Json& j, std::string_view key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_null();
}

// A null history, a null entry list or a null entry leaves the history missing: invalid unless
// an upgrade replaces it.
bool HistoryIsMissing(const engine::Json& history) {
    if (history.is_null())
        return true;
    if (!history.is_object())
        return false;
    const auto entries = history.find("entries");
    if (entries == history.end())
        return false;
    if (entries->is_null())
        return true;
    if (!entries->is_array())
        return false;
    for (const auto& e : *entries) {
        if (e.is_null())
            return true;
    }
    return false;
}

void ReadHistory(const engine::Json& j, LifeSaveProfile& p) {
    const auto it = j.find("history");
    if (it == j.end())
        return;
    if (HistoryIsMissing(*it)) {
        p.historyMissing = true;
        p.history = DeathHistory{};
        return;
    }
    engine::ReadKey(j, "history", p.history);
}

}  // namespace

std::optional<CashAidReceipt> LifeSaveProfile::Pending() const {
    if (pendingId.empty())
        return std::nullopt;
    return CashAidReceipt{pendingId, pendingAmount};
}

void LifeSaveProfile::SetPending(const std::optional<CashAidReceipt>& receipt) {
    pendingId = receipt ? receipt->id : std::string();
    pendingAmount = receipt ? receipt->amount : 0;
}

void to_json(engine::Json& j, const LifeSavePreferences& p) {
    j = engine::Json::object();
    j["effects"] = engine::JsonFloat(p.effects);
    j["music"] = engine::JsonFloat(p.music);
    j["hideFight"] = p.hideFight;
    j["hidePocongFight"] = p.hidePocongFight;
    j["hidePakOgahTutorial"] = p.hidePakOgahTutorial;
}

void from_json(const engine::Json& j, LifeSavePreferences& p) {
    if (!j.is_object())
        throw engine::JsonShapeError("preferences: expected an object");
    ReadFloat(j, "effects", p.effects);
    ReadFloat(j, "music", p.music);
    engine::ReadKey(j, "hideFight", p.hideFight);
    engine::ReadKey(j, "hidePocongFight", p.hidePocongFight);
    engine::ReadKey(j, "hidePakOgahTutorial", p.hidePakOgahTutorial);
}

void to_json(engine::Json& j, const LifeSaveProfile& p) {
    j = engine::Json::object();
    j["format"] = p.format;
    j["owner"] = p.owner;
    j["lifeRevision"] = p.lifeRevision;
    j["progressRevision"] = p.progressRevision;
    j["historyRevision"] = p.historyRevision;
    j["preferencesRevision"] = p.preferencesRevision;
    j["life"] = p.life;
    j["history"] = p.history;
    j["pendingId"] = p.pendingId;
    j["pendingAmount"] = p.pendingAmount;
    j["offlineAidDueUtcTicks"] = p.offlineAidDueUtcTicks;
    j["preferences"] = p.preferences;
}

void from_json(const engine::Json& j, LifeSaveProfile& p) {
    if (!j.is_object())
        throw engine::JsonShapeError("save profile: expected an object");
    engine::ReadKey(j, "format", p.format);
    engine::ReadKey(j, "owner", p.owner);
    engine::ReadKey(j, "lifeRevision", p.lifeRevision);
    engine::ReadKey(j, "progressRevision", p.progressRevision);
    engine::ReadKey(j, "historyRevision", p.historyRevision);
    engine::ReadKey(j, "preferencesRevision", p.preferencesRevision);
    engine::ReadKey(j, "life", p.life);
    ReadHistory(j, p);
    engine::ReadKey(j, "pendingId", p.pendingId);
    engine::ReadKey(j, "pendingAmount", p.pendingAmount);
    engine::ReadKey(j, "offlineAidDueUtcTicks", p.offlineAidDueUtcTicks);
    if (IsNull(j, "preferences")) {
        p.preferencesMissing = true;
    } else {
        engine::ReadKey(j, "preferences", p.preferences);
    }
}

}  // namespace kv
