#pragma once
// One change a window makes to the life, run by the scene's session (LifeGameSession::Run): a
// check that may refuse with the player's text, then the change, saved at once.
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

struct LifeAction {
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
    // What a rolled-back failure says; empty gives the HUD's "Progres belum tersimpan".
    std::string failed;

    static LifeAction RollBack(Apply apply, std::string failed = {}, Check check = {}) {
        return {std::move(check), std::move(apply), Saving::RollBack, std::move(failed)};
    }
    static LifeAction Plain(Apply apply = {}, Check check = {}) {
        return {std::move(check), std::move(apply), Saving::Plain, {}};
    }
};

// How a change went: whether it is in the live record, whether it is on the disk, and the text
// to show (the refusal, or a rolled-back failure; empty otherwise).
struct LifeActionResult {
    bool applied = false;
    bool saved = false;
    std::string text;

    bool Done() const { return applied && saved; }
};

}  // namespace kv
