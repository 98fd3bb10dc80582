#pragma once
// Ref<T>: a weak, non-owning reference to a GameObject or Component that turns null once the
// object is really gone (after the end-of-frame destroy, or when its scene unloads). Use it to
// hold on to objects in other components; plain pointers are fine within one call.
//
//     engine::Ref<Label> label = &someLabel;
//     if (Label* l = label.get()) l->SetText("...");

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}              // NOLINT: implicit like a pointer
    Ref(T* object) { Reset(object); }   // NOLINT: implicit like a pointer
    Ref(T& object) { Reset(&object); }  // NOLINT

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT
        Reset(other.get());
    }

    void Reset(T* object = nullptr) {
        // Checked here rather than on the class, so a Ref to a type still being declared (a
        // control that refers to its own kind) compiles on every compiler.
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a GameObject or Component type");
        ptr_ = object;
        life_ = object ? object->LifeToken() : nullptr;
    }

    // The object, or nullptr when it never was or has been destroyed.
    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::ObjectLife> life_;
};

}  // namespace engine
