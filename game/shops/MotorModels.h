#pragma once
// The dealer's motorbike models, one row each in the dealer's shop order: the name the player
// reads, the prices, the key of its riding pictures and of its room stock, its parked picture,
// and where the rider sits on it. A new model is a row here, its enum value and its pictures.

#include <array>
#include <cstdint>
#include <optional>

#include "game/shops/ShowroomMotor.h"

namespace kv {

struct MotorModel {
    ShowroomMotor model;
    const char* name;
    std::int32_t cashPrice;
    std::int32_t downPayment;
    // A used bike sells on the weekly credit without a down payment.
    bool used;
    const char* key;            // "matic": its poses in the riding picture set
    const char* parkedPicture;  // the dealer's and the bag's picture of it
    // The saddle's back end from the handlebar grip on the riding picture (facing right), and
    // how far below it the feet rest: the scooter's floorboard, the pegs of the others.
    float saddleBackX;
    float saddleBackY;
    float pegDrop;
};

class MotorModels {
public:
    static constexpr std::array<MotorModel, 4> kAll{{
        {ShowroomMotor::Matic, "Motor Matic", 20'000'000, 2'000'000, false, "matic",
         "player/motor/MaticParked", -0.98f, -0.33f, 0.42f},
        {ShowroomMotor::Sport, "Motor Sport", 30'000'000, 3'000'000, false, "sport",
         "player/motor/SportParked", -0.92f, -0.28f, 0.38f},
        {ShowroomMotor::Retro, "Matic Retro", 35'000'000, 3'500'000, false, "retro",
         "player/motor/RetroParked", -1.0f, -0.34f, 0.42f},
        {ShowroomMotor::Bebek, "Bebek Jadul", 2'500'000, 0, true, "bebek",
         "player/motor/BebekParked", -0.98f, -0.33f, 0.4f},
    }};

    // The row of a model; null for a number that is no model.
    static constexpr const MotorModel* Find(ShowroomMotor model) {
        for (const MotorModel& row : kAll) {
            if (row.model == model)
                return &row;
        }
        return nullptr;
    }
};

}  // namespace kv
