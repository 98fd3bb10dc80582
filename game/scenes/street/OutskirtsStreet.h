#pragma once
// The outskirts street of "GamePlay" ("Pinggiran Kota"), built in code: the camera following
// the player along the road strip, the sky and the far town, the road with its kerb and
// pavement, the shop fronts and houses of the places on this street with their keepers at the
// doors, lamps, trees and power poles, and the player himself.
//
// The player object carries the body, the sprite, the animator and the movement; the smoking,
// the cigarette, the flies and (from the life controller) the nickname label join it. The
// motorbike's pictures and buttons are added to the same object by their own builders.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/JsonFwd.h"
#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Sprite;
class WorldCamera;
}  // namespace engine

namespace kv {

class PlayerLocomotion2D;
class RoadBounds2D;

struct OutskirtsStreet {
    // Sorting layers of the street, back to front.
    enum Layer { Sky = 0, Far = 1, Ground = 2, Buildings = 3, Street = 4 };

    static constexpr const char* PlayerObject = "Player";
    static constexpr const char* CameraObject = "Main Camera";
    static constexpr const char* RoadObject = "Road Strip";
    static constexpr const char* SheetPath = "player/sprites/PlayerSheet";
    static constexpr const char* ControllerPath = "player/animation/Player";
    // Where a life without a saved position stands: at the door of the rented rooms (a new life
    // is placed there by the main menu too, at the left end of the road strip).
    static constexpr engine::Vec2 StartSpot{-14.4f, -2.92f};
    static constexpr float CameraY = -0.8f;
    static constexpr float CameraSize = 4.5f;

    engine::WorldCamera* camera = nullptr;
    RoadBounds2D* road = nullptr;
    engine::GameObject* player = nullptr;
    PlayerLocomotion2D* locomotion = nullptr;

    // Builds the street in the scene being loaded, its furniture and its player as build steps
    // of their own; `built` gets the street once its player stands in it. Missing pictures leave
    // their pieces empty (one warning each); the player then stands invisible but still walks.
    static void Build(std::function<void(const OutskirtsStreet&)> built);

    // A picture of the street's art by path, standing on `pivot`, drawn at `ppu` pixels of the
    // drawing a world unit. Null (quietly, where no pictures load at all, as in unit tests) when
    // it is missing.
    static std::shared_ptr<engine::Sprite> Picture(const std::string& path, engine::Vec2 pivot,
                                                   float ppu = 100.0f);

    // Where the cigarette sits on a frame of the player's sheet: at the mouth on the standing
    // and walking frames, its tip in the hand on the smoking ones (world units from the pivot).
    struct CigaretteMark {
        std::string frame;
        bool inHand = false;
        engine::Vec2 point;
    };
    struct CigaretteMarks {
        std::vector<CigaretteMark> marks;
        // Points (or the density they are measured in) of the wrong shape, left out.
        int skipped = 0;
    };
    static CigaretteMarks ReadCigaretteMarks(const engine::Json& sheet);
};

}  // namespace kv
