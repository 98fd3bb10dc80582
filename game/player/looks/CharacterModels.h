#pragma once
// CharacterModels: the generated character and prop models (tools/modelgen writes them at build
// time beside the build), loaded once each and shared by every look that shows them. A model
// that cannot be loaded gives null and is not tried again; Error tells why, for the look that
// needed it to say in its one log line.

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
    // Starts reading the model on a thread of its own, so that its first Load only waits for
    // what is left (the player's took 50 ms and more of the frame that built the street).
    static void LoadAhead(const std::string& name);
    // The folder searched: $KV_GENERATED_ASSETS/models, else the build's own.
    static std::string Folder();
    // Why the model of that name could not be loaded ("" when it was, or never asked for).
    static std::string Error(const std::string& name);
    static void ClearCache();
};

}  // namespace kv
