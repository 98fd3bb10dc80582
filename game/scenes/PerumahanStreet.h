#pragma once
// Perumahan Kota's endless street: the outskirts' make of street with its own fixed row put
// away, its road without ends, and the residential blocks with their kiosk, eatery and taxi
// stand coming and going around the player.

namespace engine {
class Scene;
}

namespace kv {

class PerumahanStreet {
public:
    static constexpr const char* WorldObject = "Perumahan";

    // After the street itself is built: the road loses its ends and the blocks take over.
    static void Build(engine::Scene& scene);
};

}  // namespace kv
