#pragma once
// The persistent online services are made with the first scene, in its load, before its first
// frame: an object made before any scene is loaded would open an untitled scene of its own.

#include <functional>

namespace kv {

class FirstSceneCreation {
public:
    // Runs `create` once, as the next scene (the first one) has loaded.
    static void Run(std::function<void()> create);
};

}  // namespace kv
