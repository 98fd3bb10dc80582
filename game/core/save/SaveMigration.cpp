/*
 * Turns stored JSON into a validated profile or life, bringing older layouts up to date on the
 * way. ParseProfile reads the outer profile, upgrades one old format and then validates; the life
 * inside stays text until it is given to Parse, directly or through ValidateLife. Parse fills in
 * what older lives lack, validates, then applies the remaining conversions. Parser and shape
 * errors become a SaveError of kind Argument, while broken rules give InvalidData.
 */
#include "game/core/save/SaveMigration.h"

#include <string>
#include <vector>

#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/SaveError.h"
#include "game/core/save/SaveValidator.h"
#include "game/phone/PhoneInventory.h"
#include "game/shops/EateryCatalog.h"

namespace kv {
namespace {

// Any other old format is left as it is and then refused by ValidateProfile, which accepts only
// CurrentFormat.
constexpr std::int32_t kUpgradableFormat = 2;

engine::Json ParseJson(std::string_view text) {
    engine::Json j;
    std::string error;
    if (!engine::TryParseJson(text, j, &error))
        throw SaveError(SaveErrorKind::Argument, error);
    return j;
}

// Whether any object anywhere in `root` has the key. Walks with its own stack, so deeply
// nested input cannot exhaust the call stack.
bool HasKeyAnywhere(const engine::Json& root, std::string_view key) {
    std::vector<const engine::Json*> pending{&root};
    while (!pending.empty()) {
        const engine::Json* j = pending.back();
        pending.pop_back();
        if (j->is_object()) {
            // Presence is enough: a key whose value is null counts too.
            if (j->contains(key))
                return true;
            for (const auto& [k, v] : j->items()) {
                if (v.is_structured())
                    pending.push_back(&v);
            }
        } else if (j->is_array()) {
            for (const auto& v : *j) {
                if (v.is_structured())
                    pending.push_back(&v);
            }
        }
    }
    return false;
}

bool IsBlank(std::string_view text) {
    // Empty text is blank as well, because the search then finds nothing.
    return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos;
}

// Lives from before the title rules: every place that holds a debt counts as a credit place.
void RecordDebtCredits(RentalGameState& s) {
    using Place = RentalGameState::CreditLocation;
    for (const Eatery& eatery : EateryCatalog::All()) {
        if (!eatery.cashOnly && eatery.credit && eatery.AccountIn(s).debt > 0)
            s.RecordTitleCredit(*eatery.credit);
    }
    const std::pair<std::int32_t, Place> debts[] = {
        {s.kelontong.debt, Place::Kelontong},
        {s.fuelCredit.debt, Place::Fuel},
    };
    for (const auto& [debt, place] : debts) {
        if (debt > 0)
            s.RecordTitleCredit(place);
    }
}

}  // namespace

RentalGameState SaveMigration::Parse(std::string_view json) {
    const engine::Json j = ParseJson(json);
    if (j.is_null())
        throw SaveError::Invalid(SaveValidator::LifeInvalidMessage);
    // This has to be asked of the JSON: once read into the record, a missing meter cannot be told
    // from a stored one. A match at any depth counts, not just one among the vitals.
    const bool hasStamina = HasKeyAnywhere(j, "stamina");
    const bool hasHydration = HasKeyAnywhere(j, "hydration");
    RentalGameState s;
    // A part the life cannot do without, given as null, breaks the life (the table says which).
    engine::ReadReport report;
    try {
        engine::ReadRecord(j, s, &report);
    } catch (const engine::JsonShapeError& e) {
        throw SaveError(SaveErrorKind::Argument, e.what());
    } catch (const nlohmann::json::exception& e) {
        throw SaveError(SaveErrorKind::Argument, e.what());
    }
    // Lives from before those meters existed.
    if (!hasStamina)
        s.vitals.stamina = PlayerVitals::MaxMeter;
    if (!hasHydration)
        s.vitals.hydration = PlayerVitals::MaxMeter;
    s.cigarettes.MigrateDuration();
    // An old balance moves into phoneCredit only when no credit is active there, and is then
    // zeroed so that the same debt is not held twice.
    if (s.phoneDebt > 0 && !s.phoneCredit.IsActive()) {
        s.phoneCredit = PhoneCredit::FromBalance(s.phoneDebt, s.gameSeconds);
        s.phoneDebt = 0;
    }
    // The steps above come first so that the rules judge the completed life; the steps below work
    // on a life that has already passed.
    SaveValidator::Validate(&s, report.Any());
    if (s.pinjol.stage == PinjolAccount::Stage::Paid)
        s.pinjol = s.pinjol.ResetLoan();
    s.kitchen.UpgradeIngredientUnits();
    RecordDebtCredits(s);
    s.phoneMobileData.MigrateLegacyBalance(s.gameSeconds);
    s.phoneBattery.SelectPhone(PhoneInventory::BestOwnedRam(s.inventory));
    if (IsBlank(s.nickname))
        s.nickname = "Udin";
    return s;
}

void SaveMigration::ValidateLife(const LifeSaveProfile& profile) {
    // The parsed life is dropped: only a thrown SaveError matters, and the stored text stays
    // unchanged.
    if (profile.HasLife())
        Parse(profile.life);
}

void SaveMigration::UpgradeProfile(LifeSaveProfile& p) {
    // The current format, the cleared historyMissing and the zero revisions are what
    // ValidateProfile asks for; with both at 0, progressRevision is not behind lifeRevision. The
    // preferences and preferencesRevision are not touched.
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
    if (j.is_null())
        throw SaveError::Invalid(SaveValidator::ProfileInvalidMessage);
    LifeSaveProfile p;
    try {
        engine::ReadRecord(j, p);
    } catch (const engine::JsonShapeError& e) {
        throw SaveError(SaveErrorKind::Argument, e.what());
    } catch (const nlohmann::json::exception& e) {
        throw SaveError(SaveErrorKind::Argument, e.what());
    }
    if (p.format == kUpgradableFormat)
        UpgradeProfile(p);
    SaveValidator::ValidateProfile(p);
    return p;
}

}  // namespace kv
