#pragma once
// The sound device of the window build, through OpenAL Soft.

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Opens the default device. Returns nothing when there is no device (a machine without sound,
// a CI runner); the caller then keeps the silent backend.
std::unique_ptr<AudioBackend> MakeOpenAlAudioBackend();

}  // namespace engine
