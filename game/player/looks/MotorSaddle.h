#pragma once
// MotorSaddle: where the rider sits on each model's riding picture, in the picture's local
// units (facing right, around its pivot), measured from the handlebar grip the picture set
// gives, and how far below the saddle his feet rest (the scooter's floorboard, the pegs of the
// others). Measured on our own bike pictures, whose wheels stand about 1.3 units apart.

#include <optional>

#include "engine/base/Math.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

struct MotorSaddle {
    // A pusher walks with his hips this far behind the bar: his arms, a little bent, reach it.
    static constexpr float PushHipsBehindGrip = 0.6f;

    engine::Vec2 saddle;  // the saddle's back end: the seat lies 0.57 ahead of it
    float pegDrop = 0.42f;

    static MotorSaddle For(std::optional<ShowroomMotor> model, engine::Vec2 grip) {
        MotorSaddle s;
        engine::Vec2 back{-0.98f, -0.33f};
        if (model == ShowroomMotor::Sport) {
            back = {-0.92f, -0.28f};
            s.pegDrop = 0.38f;
        } else if (model == ShowroomMotor::Retro) {
            back = {-1.0f, -0.34f};
        } else if (model == ShowroomMotor::Bebek) {
            s.pegDrop = 0.4f;
        }
        s.saddle = grip + back;
        return s;
    }
};

}  // namespace kv
