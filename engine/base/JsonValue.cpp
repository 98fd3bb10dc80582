/*
 * Defines copying and moving here, where Impl must be complete; every operation leaves both
 * objects owning an Impl, since Get() dereferences impl_ unchecked.
 */
#include "engine/base/JsonValue.h"

#include "engine/base/Json.h"

namespace engine {

JsonValue::JsonValue() : impl_(std::make_unique<Impl>()) {}
JsonValue::~JsonValue() = default;
JsonValue::JsonValue(const JsonValue& other) : impl_(std::make_unique<Impl>(*other.impl_)) {}
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other)
        *impl_ = *other.impl_;
    return *this;
}
// A moved-from value holds null again rather than nothing.
JsonValue::JsonValue(JsonValue&& other) noexcept : impl_(std::make_unique<Impl>()) {
    impl_.swap(other.impl_);
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
    // The contents move and the pointers stay put, so each side keeps its own Impl.
    impl_->json = std::move(other.impl_->json);
    other.impl_->json = nullptr;
    return *this;
}

}  // namespace engine
