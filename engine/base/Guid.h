#pragma once
// Random identifiers.

#include <string>

namespace engine {

// A fresh random (version 4) identifier as 32 lowercase hexadecimal digits, no dashes.
// Thread-safe.
std::string NewGuidN();

}  // namespace engine
