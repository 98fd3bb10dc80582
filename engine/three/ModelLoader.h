#pragma once
// ModelLoader: glTF 2.0 models (.glb, and .gltf with embedded or neighbouring buffers) into a
// Model3D. Reads node trees (TRS or matrix), meshes with several primitives (positions,
// normals, uvs, vertex colours, indices), skins (up to four weights a vertex), base-colour
// materials (the texture decoded to a PixelImage) and animations (translation, rotation and
// scale; step, linear and cubic spline).
//
// Clip events and frame rate, which glTF has no place for, are read from each animation's
// extras:
//   "extras": {"frameRate": 30,
//              "events": [{"time": 0.32, "function": "Check4Hit"},
//                         {"time": 0.1, "function": "PlaySFX", "string": "Whoosh"}]}
// "time" (seconds) and "function" are required in an event; "string", "float" and "int" are
// optional. Without a frame rate a clip counts as 30 frames per second.
//
// What our models look like in the file (tools/modelgen writes them so, and an editor's
// export of a humanoid does too): glTF's own conventions (right-handed, y up, metres, the
// character facing +z), a root node "Armature" above the bones, bones named as HumanBoneName
// gives them ("Hips", "LeftUpperArm", ...), one skin over them, and clips that key those bones'
// rotations (and the hips' translation). A rig that is not humanoid (the hopping ghost's
// "Armature" with its "Bone") loads without the humanoid option.
//
// A file that cannot be used gives no model and an error that names the file and what is wrong
// (truncated data, a missing buffer, an accessor outside its buffer, a skin naming a missing
// node, ...). Nothing here throws. Files a model refers to are read only from the model's own
// folder (no absolute paths, no "..").

#include <memory>
#include <string>

#include "engine/base/Bytes.h"
#include "engine/three/Model3D.h"

namespace engine {

class FileSystem;

struct ModelLoadOptions {
    // The model must have every required humanoid bone, and each of its clips must animate at
    // least one of them (a character model and its clips).
    bool humanoid = false;
};

struct ModelLoadResult {
    std::shared_ptr<Model3D> model;  // null when the model is unavailable
    std::string error;               // "<file>: <what is wrong>" when it is

    bool Ok() const { return model != nullptr; }
};

class ModelLoader {
public:
    // Reads the file through `files` (the shared file system when null).
    static ModelLoadResult LoadFile(const std::string& path, const ModelLoadOptions& options = {},
                                    FileSystem* files = nullptr);
    // `bytes` hold a .glb (they start with "glTF") or the JSON text of a .gltf. `name` names the
    // model in errors. Referenced files are looked up in `folder` through `files`; with an empty
    // folder every external reference is an error.
    static ModelLoadResult LoadMemory(ByteView bytes, const std::string& name,
                                      const ModelLoadOptions& options = {},
                                      const std::string& folder = {}, FileSystem* files = nullptr);

    // Lets Resources::Load<Model3D>("Characters/Tovan") find .glb and .gltf files; a model that
    // fails to load is logged as an error and gives nullptr.
    static void RegisterResourceLoader();
};

}  // namespace engine
