#pragma once
// The two locks every kind of player offers the windows that hold him: the controls lock (the
// bag, the travel map, the profile overlay) and the phone's input lock. They are independent;
// either one stops him. The side-view walker and the top-down walker of the traffic job both
// answer here, so a window locks whichever player its scene has without knowing which.

#include "engine/base/Math.h"

namespace engine {
class Scene;
}

namespace kv {

class PlayerControlLock {
public:
    virtual ~PlayerControlLock() = default;

    // Held by either lock (the side-view walker also counts a duel or a fall as held).
    virtual bool IsControlLocked() const = 0;
    // The controls lock alone.
    virtual bool HasControlLock() const = 0;
    // Each drops the input held so far, so that nothing walks on once the lock is released.
    virtual void SetControlsLocked(bool locked) = 0;
    virtual void SetPhoneInputLocked(bool locked) = 0;
    // Where he stands (a parked bike is left there) and where a save or a trip puts him.
    virtual engine::Vec2 StandingPosition() const = 0;
    virtual void PlaceAt(engine::Vec2 position) = 0;

    // The active player of the scene; null when it has none.
    static PlayerControlLock* Find(const engine::Scene* scene);
};

}  // namespace kv
