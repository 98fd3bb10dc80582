#include "game/shops/showroom/ShowroomMotorIcons.h"

#include "engine/resources/Resources.h"

namespace kv {

void ShowroomMotorIcons::Configure(engine::SpritePtr maticIcon, engine::SpritePtr sportIcon,
                                   engine::SpritePtr retroIcon, engine::SpritePtr bebekIcon) {
    matic = std::move(maticIcon);
    sport = std::move(sportIcon);
    retro = std::move(retroIcon);
    bebek = std::move(bebekIcon);
}

void ShowroomMotorIcons::ConfigureDefault() {
    using engine::Resources;
    Configure(Resources::Load<engine::Sprite>("player/motor/MaticParked"),
              Resources::Load<engine::Sprite>("player/motor/SportParked"),
              Resources::Load<engine::Sprite>("player/motor/RetroParked"),
              Resources::Load<engine::Sprite>("player/motor/BebekParked"));
}

engine::SpritePtr ShowroomMotorIcons::GetIcon(ShowroomMotor motor) const {
    switch (motor) {
        case ShowroomMotor::Matic:
            return matic;
        case ShowroomMotor::Sport:
            return sport;
        case ShowroomMotor::Retro:
            return retro;
        case ShowroomMotor::Bebek:
            return bebek;
    }
    return nullptr;
}

}  // namespace kv
