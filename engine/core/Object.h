#pragma once
// Common base of scene objects and components: a run-unique id, a name, and the "alive" token
// that weak references watch.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

using ObjectId = std::uint64_t;

namespace detail {
// Shared by an object and every Ref to it; the object clears `alive` when it is destroyed.
struct ObjectLife {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run, never reused.
    ObjectId instanceId() const { return id_; }
    virtual const std::string& name() const = 0;

    // True once Destroy was called on this object (or on an owner); the object itself goes away
    // at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Token shared with weak references (created on first use).
    const std::shared_ptr<detail::ObjectLife>& LifeToken() const;

protected:
    Object();

private:
    friend class Lifecycle;
    friend class GameObject;
    ObjectId id_;
    bool destroying_ = false;
    mutable std::shared_ptr<detail::ObjectLife> life_;
};

}  // namespace engine
