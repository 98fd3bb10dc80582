#pragma once
// One change a window makes to the life, run by the scene's session (LifeGameSession::Run): a
// check that may refuse with the player's text, then the change, saved at once.
//
// RunOn is that run on any record with any store, so that a window's rules can be tried on a
// plain record and a failing store, without a scene.
//
// Most changes must not outlive a failed save: the session applies them to a copy of the
// record, stores it, and on a failure puts the previous record back and returns `failed`. A few
// are kept in memory when the disk fails, the HUD's notice telling the player until a save
// succeeds (the warteg's meal, the kiosk's purchases and its tab, paying the landlady): those
// say `Plain`.

#include <functional>
#include <string>
#include <utility>

#include "game/core/life/RentalGameState.h"

namespace kv {

// How a change went: whether it is in the live record, whether it is on the disk, and the text
// to show (the refusal, or a rolled-back failure; empty otherwise).
struct LifeActionResult {
    bool applied = false;
    bool saved = false;
    std::string text;

    bool Done() const { return applied && saved; }
};

struct LifeAction {
    // What the HUD's save notice says, and a rolled-back failure without a text of its own: the
    // progress since the last good save is not on the disk.
    static constexpr const char* SaveFailedNotice = "Progres belum tersimpan";

    enum class Saving {
        RollBack,  // a failed save undoes the change and returns `failed`
        Plain,     // a failed save keeps the change; the HUD's notice tells it
    };
    using Check = std::function<std::string(const RentalGameState&)>;
    // False when it turned out there was nothing to change: nothing is saved or shown.
    using Apply = std::function<bool(RentalGameState&)>;

    // Empty when the change may go ahead, else why not, in the player's words.
    Check check;
    // The change itself; empty stores the record as it stands.
    Apply apply;
    Saving saving = Saving::RollBack;
    // What a rolled-back failure says; empty gives SaveFailedNotice.
    std::string failed;
    // The scene the save names; empty: the session's own. A trip's departure names its
    // destination, so that a game closed during the trip continues there, costs paid once.
    std::string savedAs;
    // The change puts a whole other record in place (a trip's copy, or the one it replaced given
    // back): work begun on the record before (a motorbike's fuel step) can tell it is gone.
    bool replacesRecord = false;

    static LifeAction RollBack(Apply apply, std::string failed = {}, Check check = {}) {
        LifeAction action;
        action.check = std::move(check);
        action.apply = std::move(apply);
        action.failed = std::move(failed);
        return action;
    }
    static LifeAction Plain(Apply apply = {}, Check check = {}) {
        LifeAction action;
        action.check = std::move(check);
        action.apply = std::move(apply);
        action.saving = Saving::Plain;
        return action;
    }
    // Puts `record` in place of the live one.
    static LifeAction Replace(RentalGameState record, Saving saving, std::string failed = {});

    // The same action with its save naming `scene`.
    LifeAction SavedAs(std::string scene) && {
        savedAs = std::move(scene);
        return std::move(*this);
    }

    // Runs the action on `live`: the check, then the change (on a copy when it rolls back), then
    // `store`, which saves `live` as it then stands. A rolled-back failure puts the previous
    // record back in `live`.
    LifeActionResult RunOn(RentalGameState& live, const std::function<bool()>& store) const;
};

}  // namespace kv
