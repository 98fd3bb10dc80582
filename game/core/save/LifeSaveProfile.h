#pragma once
// The save profile: everything durable of the game in one record. The life travels inside it as
// a JSON text so that a profile can be read, merged and rewritten without touching the life.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/FieldTable.h"
#include "game/core/save/DeathHistory.h"

namespace kv {

// Audio and tutorial preferences of the profile.
struct LifeSavePreferences {
    float effects = 1.0f;  // sound-effect volume 0..1
    float music = 0.65f;   // music volume 0..1
    bool hideFight = false;
    bool hidePocongFight = false;
    bool hidePakOgahTutorial = false;

    bool operator==(const LifeSavePreferences&) const = default;
};

// A cash-aid receipt that has not been credited to a life yet.
struct CashAidReceipt {
    std::string id;
    std::int32_t amount = 0;

    bool operator==(const CashAidReceipt&) const = default;
};

class LifeSaveProfile {
public:
    static constexpr std::int32_t CurrentFormat = 3;

    std::int32_t format = CurrentFormat;
    std::string owner;  // the cloud account that owns this save; empty for none
    std::int64_t lifeRevision = 0;
    std::int64_t progressRevision = 0;  // never below lifeRevision
    std::int64_t historyRevision = 0;
    std::int64_t preferencesRevision = 0;
    std::string life;  // the life record's JSON text; empty when there is no life
    DeathHistory history;
    std::string pendingId;
    std::int32_t pendingAmount = 0;  // 0 exactly when pendingId is empty
    std::int64_t offlineAidDueUtcTicks = 0;
    LifeSavePreferences preferences;

    // Not stored: set by a read that dropped the progress of an older format, so that the boot
    // migration writes the file anew.
    bool ProgressReset = false;
    // Not stored: the text held null (or a null entry) where the history or the preferences
    // belong. Such a profile is invalid unless an upgrade replaces the history.
    bool historyMissing = false;
    bool preferencesMissing = false;

    bool HasLife() const { return !life.empty(); }
    std::optional<CashAidReceipt> Pending() const;
    void SetPending(const std::optional<CashAidReceipt>& receipt);
};

// The twelve stored keys in their fixed order. Volumes are written in their shortest decimal form
// (0.65, not 0.6499999761581421) and still read back to the same float; a null history or
// preferences is noted by the reader (historyMissing, preferencesMissing).
constexpr auto Fields(engine::RecordOf<LifeSavePreferences>) {
    using P = LifeSavePreferences;
    return engine::FieldList(engine::Field{"effects", &P::effects}.Shortest().Saturating(),
                             engine::Field{"music", &P::music}.Shortest().Saturating(),
                             engine::Field{"hideFight", &P::hideFight},
                             engine::Field{"hidePocongFight", &P::hidePocongFight},
                             engine::Field{"hidePakOgahTutorial", &P::hidePakOgahTutorial});
}

constexpr auto Fields(engine::RecordOf<LifeSaveProfile>) {
    using P = LifeSaveProfile;
    return engine::FieldList(
        engine::Field{"format", &P::format}, engine::Field{"owner", &P::owner},
        engine::Field{"lifeRevision", &P::lifeRevision},
        engine::Field{"progressRevision", &P::progressRevision},
        engine::Field{"historyRevision", &P::historyRevision},
        engine::Field{"preferencesRevision", &P::preferencesRevision},
        engine::Field{"life", &P::life},
        engine::Field{"history", &P::history}.Required(&P::historyMissing),
        engine::Field{"pendingId", &P::pendingId},
        engine::Field{"pendingAmount", &P::pendingAmount},
        engine::Field{"offlineAidDueUtcTicks", &P::offlineAidDueUtcTicks},
        engine::Field{"preferences", &P::preferences}.Required(&P::preferencesMissing));
}

}  // namespace kv
