#pragma once
// MotorSaddle: where the rider sits on each model's riding picture, in the picture's local
// units (facing right, around its pivot), measured from the handlebar grip the picture set
// gives, and how far below the saddle his feet rest (the scooter's floorboard, the pegs of the
// others). Measured on our own bike pictures, whose wheels stand about 1.3 units apart.

#include <optional>

#include "engine/base/Math.h"
#include "game/shops/MotorModels.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

struct MotorSaddle {
    // A pusher walks with his hips this far behind the bar: his arms, a little bent, reach it.
    static constexpr float PushHipsBehindGrip = 0.6f;

    engine::Vec2 saddle;  // the saddle's back end: the seat lies 0.57 ahead of it
    float pegDrop = 0.42f;

    static MotorSaddle For(std::optional<ShowroomMotor> model, engine::Vec2 grip) {
        // Without a bike (pushing, or a number that is no model) he sits as on the scooter.
        const MotorModel* row = MotorModels::Find(model.value_or(ShowroomMotor::Matic));
        if (row == nullptr)
            row = MotorModels::Find(ShowroomMotor::Matic);
        MotorSaddle s;
        s.saddle = grip + engine::Vec2{row->saddleBackX, row->saddleBackY};
        s.pegDrop = row->pegDrop;
        return s;
    }
};

}  // namespace kv
