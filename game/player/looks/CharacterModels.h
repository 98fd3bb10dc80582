#pragma once
// CharacterModels: the generated character and prop models (tools/modelgen writes them at build
// time beside the build), loaded once each and shared by every look that shows them. A model
// that cannot be loaded gives null and one log line; it is not tried again.

#include <memory>
#include <string>

namespace engine {
class Model3D;
}

namespace kv {

class CharacterModels {
public:
    static constexpr const char* Player = "Player";

    // `name` is the file stem ("Player", "Pedestrian_Female_B", "BackBasket").
    static std::shared_ptr<const engine::Model3D> Load(const std::string& name);
    // The folder searched: $KV_GENERATED_ASSETS/models, else the build's own.
    static std::string Folder();
    static void ClearCache();
};

}  // namespace kv
