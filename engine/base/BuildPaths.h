#pragma once

namespace engine::build {

// Where this build found its tree and put what it generates. The paths live in one generated
// source, so every other compile command is the same in any clone and a shared compiler cache
// serves them all.
const char* SourceDir();
const char* GeneratedAssetsDir();

}  // namespace engine::build
