#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>

namespace engine {

// A growing array of plain values for the meshes and draw lists rebuilt every frame. Unlike a
// vector, growing it leaves the new slots unwritten (the caller fills them at once), and
// Clear() keeps the storage, so a steady frame neither zero-fills nor allocates.
template <typename T>
class PodBuffer {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    PodBuffer() = default;
    PodBuffer(const PodBuffer& other) { *this = other; }
    PodBuffer& operator=(const PodBuffer& other) {
        if (this != &other) {
            size_ = 0;
            std::memcpy(Extend(other.size_), other.data(), other.size_ * sizeof(T));
        }
        return *this;
    }
    PodBuffer(PodBuffer&& other) noexcept
        : storage_(std::move(other.storage_)),
          size_(std::exchange(other.size_, 0)),
          capacity_(std::exchange(other.capacity_, 0)) {}
    PodBuffer& operator=(PodBuffer&& other) noexcept {
        storage_ = std::move(other.storage_);
        size_ = std::exchange(other.size_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        return *this;
    }

    void Clear() { size_ = 0; }
    // Room for `count` more values after the last; they are the caller's to write.
    T* Extend(std::size_t count) {
        if (size_ + count > capacity_)
            Grow(std::max(capacity_ * 2, size_ + count));
        T* at = data() + size_;
        size_ += count;
        return at;
    }
    void Append(std::span<const T> values) {
        if (!values.empty())
            std::memcpy(Extend(values.size()), values.data(), values.size() * sizeof(T));
    }
    void PushBack(const T& value) { *Extend(1) = value; }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* data() { return storage_.get(); }
    const T* data() const { return storage_.get(); }
    std::span<T> Span() { return {data(), size_}; }
    std::span<const T> Span() const { return {data(), size_}; }

private:
    struct Release {
        void operator()(T* p) const { ::operator delete(p); }
    };

    void Grow(std::size_t capacity) {
        std::unique_ptr<T, Release> bigger(static_cast<T*>(::operator new(capacity * sizeof(T))));
        if (size_ > 0)
            std::memcpy(bigger.get(), data(), size_ * sizeof(T));
        storage_ = std::move(bigger);
        capacity_ = capacity;
    }

    std::unique_ptr<T, Release> storage_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace engine
