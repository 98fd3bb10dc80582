#pragma once
// Failures of SDL and its satellite libraries, carrying SDL's own explanation.

#include <stdexcept>
#include <string>

namespace engine {

class SdlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws SdlError("<what>: <SDL_GetError()>").
[[noreturn]] void ThrowSdlError(const std::string& what);

}  // namespace engine
