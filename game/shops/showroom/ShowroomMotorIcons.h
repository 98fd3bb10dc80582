#pragma once
// One picture per dealer model for the catalogue rows; sits on the dealer's place object. The
// default pictures are the bikes' own parked side views.

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class ShowroomMotorIcons : public engine::Component {
public:
    engine::SpritePtr matic, sport, retro, bebek;

    void Configure(engine::SpritePtr maticIcon, engine::SpritePtr sportIcon,
                   engine::SpritePtr retroIcon, engine::SpritePtr bebekIcon);
    // The parked pictures of assets/player/motor.
    void ConfigureDefault();
    // None for a value that is not a model.
    engine::SpritePtr GetIcon(ShowroomMotor motor) const;
};

}  // namespace kv
