#pragma once
// A part of the scene that shows the life (the meters, the night's shade). The session finds
// the views on its own object when it takes the record and brings each up to date on every
// refresh, so that it knows none of them and the HUD sits above it.

namespace kv {

class LifeGameSession;
class RentalGameState;

class LifeView {
public:
    // The record is in place and the player stands where it says.
    virtual void BeginShowing(LifeGameSession& session) = 0;
    virtual void ShowLife(const RentalGameState& state) = 0;

protected:
    ~LifeView() = default;
};

}  // namespace kv
