#pragma once
// MotorSaddle: where the rider sits on each model's riding picture, in the picture's local
// units (facing right, around its pivot), measured from the handlebar grip the picture set
// gives: the saddle's back end lies behind and below the bar.

#include <optional>

#include "engine/base/Math.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class MotorSaddle {
public:
    static engine::Vec2 For(std::optional<ShowroomMotor> model, engine::Vec2 grip) {
        engine::Vec2 back{-1.12f, -0.42f};
        if (model == ShowroomMotor::Sport)
            back = {-1.05f, -0.36f};
        else if (model == ShowroomMotor::Retro)
            back = {-1.15f, -0.45f};
        return grip + back;
    }
};

}  // namespace kv
