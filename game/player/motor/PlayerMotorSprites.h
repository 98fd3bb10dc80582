#pragma once
// PlayerMotorSprites: the pictures of the player's own motorbikes, per model a riding picture
// while moving and one while standing (the rider on the bike, the wheel areas left clear), the
// parked and damaged pictures and the two wheels with their axle and size on the riding picture.
//
// Loaded from the resource "PlayerMotorSprites" (a JSON side file naming the pictures). The bike
// pictures take the file's pixels per unit and pivot; wheels are centred. A model whose riding
// pictures are missing is simply not ready: the player then walks even with a bike.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/base/JsonFwd.h"
#include "engine/base/Math.h"
#include "engine/render/Sprite.h"
#include "game/shops/ShowroomMotor.h"

namespace kv {

class PlayerMotorSprites {
public:
    static constexpr const char* ResourcePath = "player/motor/PlayerMotorSprites";

    struct Wheel {
        engine::SpritePtr sprite;
        // The axle in the local units of the bike picture it belongs to.
        engine::Vec2 axle;
        // The drawn width and height in the same units.
        engine::Vec2 diameter;

        const engine::SpritePtr& Sprite() const { return sprite; }
        engine::Vec2 Axle() const { return axle; }
        engine::Vec2 Diameter() const { return diameter; }
    };

    struct Poses {
        engine::SpritePtr moving;
        engine::SpritePtr stopped;
        engine::SpritePtr parked;
        engine::SpritePtr damaged;
        Wheel rearWheel;
        Wheel frontWheel;

        bool IsReady() const { return moving != nullptr && stopped != nullptr; }
        const engine::SpritePtr& Parked() const { return parked; }
        const engine::SpritePtr& Body(bool isDamaged) const {
            return isDamaged && damaged != nullptr ? damaged : parked;
        }
        const engine::SpritePtr& AtSpeed(bool isMoving) const {
            return isMoving ? moving : stopped;
        }
        const Wheel& RearWheel() const { return rearWheel; }
        const Wheel& FrontWheel() const { return frontWheel; }
        // The bike's looks take turns as it stops, moves, parks and falls: the window keeps
        // every one of them up while the player has the bike, not only the one drawn now.
        void AskAhead() const {
            for (const engine::SpritePtr* look :
                 {&moving, &stopped, &parked, &damaged, &rearWheel.sprite, &frontWheel.sprite}) {
                if (*look != nullptr && (*look)->GetTexture() != nullptr)
                    (*look)->GetTexture()->AskAhead();
            }
        }
    };

    Poses matic;
    Poses bebek;
    Poses sport;
    Poses retro;

    // The model's pictures; an empty set for a value outside the four models.
    const Poses& For(ShowroomMotor model) const;
    // The picture the push torso is cut from, for every model.
    const engine::SpritePtr& PushTorsoSource() const { return matic.moving; }

    // Gives the whole picture at a resource path, or none.
    using PictureSource = std::function<engine::SpritePtr(std::string_view path)>;
    // From the side file's JSON; pictures that cannot be found stay missing.
    static PlayerMotorSprites FromJson(const engine::Json& json, const PictureSource& pictures);
    // The game's set from the resources; null, with one log line, when the side file is missing.
    static std::shared_ptr<const PlayerMotorSprites> Load();

private:
    static const Poses& Empty();
};

}  // namespace kv
