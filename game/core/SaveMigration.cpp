/*
 * Reads a life save from JSON text, upgrades the one older format it accepts and validates the
 * result. Bad JSON or wrongly shaped fields end as Argument errors, while a null document or
 * broken rules end as the invalid-profile error.
 */
#include "game/core/SaveMigration.h"

#include <string>

#include "game/core/SaveError.h"
#include "game/core/SaveValidator.h"

namespace kv {
namespace {

constexpr std::int32_t kUpgradableFormat = 2;

engine::Json ParseJson(std::string_view text) {
    engine::Json j;
    std::string error;
    if (!engine::TryParseJson(text, j, &error)) throw SaveError(SaveErrorKind::Argument, error);
    return j;
}

}  // namespace

// Restarts life, history and progress but leaves preferences and their revision as parsed. With
// the other revisions at zero, the validator's ordering rule holds.
void SaveMigration::UpgradeProfile(LifeSaveProfile& p) {
    p.format = LifeSaveProfile::CurrentFormat;
    p.life.clear();
    p.SetPending(std::nullopt);
    p.history = DeathHistory{};
    p.historyMissing = false;
    p.offlineAidDueUtcTicks = 0;
    p.lifeRevision = 0;
    p.progressRevision = 0;
    p.historyRevision = 0;
    p.ProgressReset = true;
}

LifeSaveProfile SaveMigration::ParseProfile(std::string_view json) {
    const engine::Json j = ParseJson(json);
    // The literal null is no profile at all.
    if (j.is_null()) throw SaveError::Invalid(SaveValidator::ProfileInvalidMessage);
    LifeSaveProfile p;
    try {
        from_json(j, p);
    } catch (const engine::JsonShapeError& e) {
        throw SaveError(SaveErrorKind::Argument, e.what());
    } catch (const nlohmann::json::exception& e) {
        throw SaveError(SaveErrorKind::Argument, e.what());
    }
    // Upgrading has to precede validation, which accepts the current format only.
    if (p.format == kUpgradableFormat) UpgradeProfile(p);
    SaveValidator::ValidateProfile(p);
    return p;
}

}  // namespace kv
