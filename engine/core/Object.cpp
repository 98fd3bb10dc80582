/*
 * Numbers objects from 1 with an atomic counter and creates the life token on demand.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<ObjectId> nextObjectId{1};
}

Object::Object() : id_(nextObjectId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() {
    // Without a token, no weak reference was ever made.
    if (life_)
        life_->alive = false;
}

const std::shared_ptr<detail::ObjectLife>& Object::LifeToken() const {
    if (!life_)
        life_ = std::make_shared<detail::ObjectLife>();
    return life_;
}

}  // namespace engine
