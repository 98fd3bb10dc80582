#pragma once
// One picture per dealer model for the catalogue rows; sits on the dealer's place object. The
// default pictures are the bikes' own parked side views.

#include <array>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "game/shops/MotorModels.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class ShowroomMotorIcons : public engine::Component {
public:
    void Configure(ShowroomMotor motor, engine::SpritePtr icon);
    // Each model's parked picture (its catalogue row names it).
    void ConfigureDefault();
    // None for a value that is not a model.
    engine::SpritePtr GetIcon(ShowroomMotor motor) const;

private:
    // In the order of the model catalogue.
    std::array<engine::SpritePtr, MotorModels::kAll.size()> icons_;
};

}  // namespace kv
