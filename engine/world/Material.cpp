/*
 * Creates the default material on first use and returns that same object afterwards.
 */
#include "engine/world/Material.h"

namespace engine {

const std::shared_ptr<Material>& Material::DefaultSprite() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>();
    return material;
}

}  // namespace engine
