#pragma once
// A motorbike picture set without textures: every picture has the size our SVGs are drawn at,
// the set's density and pivot, so the cut pieces and placements are the game's own numbers.

#include <memory>

#include "engine/render/Sprite.h"
#include "game/player/motor/PlayerMotorSprites.h"

namespace kv::motor_test {

inline engine::SpritePtr Picture(float w, float h, engine::Vec2 pivot = {0.5f, 0.0f},
                                 float ppu = 200.0f) {
    return engine::Sprite::Create(nullptr, {0, 0, w, h}, pivot, ppu);
}

// The Matic pictures with the riding picture's wheels as the side file gives them.
inline PlayerMotorSprites::Poses MaticPoses() {
    PlayerMotorSprites::Poses p;
    p.moving = Picture(417, 368);
    p.stopped = Picture(417, 368);
    p.parked = Picture(385, 264);
    p.damaged = Picture(385, 264);
    p.rearWheel = {Picture(109, 109, {0.5f, 0.5f}), {-0.5975f, 0.27f}, {0.535f, 0.535f}};
    p.frontWheel = {Picture(110, 110, {0.5f, 0.5f}), {0.7125f, 0.27f}, {0.54f, 0.54f}};
    return p;
}

inline std::shared_ptr<PlayerMotorSprites> MaticOnly() {
    auto set = std::make_shared<PlayerMotorSprites>();
    set->matic = MaticPoses();
    return set;
}

}  // namespace kv::motor_test
