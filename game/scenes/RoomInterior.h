#pragma once
// The rented room's inside, over the walkable room the room's builder makes: the sleep popup (on
// the life controller's object, without the roadside sleep button) and the room's controller
// with its two stations, the bed on the mattress and the door on the left wall, its floating
// action button and its notice.

namespace engine {
class Scene;
}

namespace kv {

class RoomInterior {
public:
    static void Build(engine::Scene& scene);
};

}  // namespace kv
