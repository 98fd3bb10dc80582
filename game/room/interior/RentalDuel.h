#pragma once
// RentalDuel: what the room needs of the street's one-on-one duel engine to let the player fight
// Bu Ratna's son. The engine comes with the street's people; until a scene hands the room one,
// "Ajak ribut" is refused and the son asks again a little later.

#include <functional>

namespace kv {

class RentalSon;

class RentalDuel {
public:
    virtual ~RentalDuel() = default;
    // False when no duel can start now. Once it is decided, `finished(won)` runs with won = the
    // son was beaten; a duel ended any other way never calls it.
    virtual bool Start(RentalSon& son, std::function<void(bool won)> finished,
                       bool allowLowHealth) = 0;
    // A duel (or a chase) is running.
    virtual bool Active() const = 0;
};

}  // namespace kv
