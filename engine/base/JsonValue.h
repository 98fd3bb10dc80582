#pragma once
// A JSON value held by a class whose header must not carry the JSON library: the value lives
// behind a pointer, and only .cpp files that include engine/base/Json.h look inside it
// (engine::JsonOf). A new JsonValue holds null.

#include <memory>

namespace engine {

class JsonValue {
public:
    struct Impl;

    JsonValue();
    ~JsonValue();
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(JsonValue&& other) noexcept;

    Impl& Get() { return *impl_; }
    const Impl& Get() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
