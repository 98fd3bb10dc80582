/*
 * Runs the stored builder on a detached root and leaves the placing to GameObject.
 */
#include "engine/core/Prefab.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

GameObject& Prefab::Instantiate(GameObject* parent) const {
    return GameObject::CreateDetachedThenPlace(name_, parent, [this](GameObject& root) {
        if (!builder_)
            return;
        try {
            builder_(root);
        } catch (const std::exception& e) {
            // The exception stops here, so the caller still gets a root, filled as far as the
            // builder came.
            Log::Error(std::string("Prefab builder failed: ") + e.what(), name_);
        }
    });
}

}  // namespace engine
