#pragma once
// During Instantiate: which copied object stands for which original. Map() gives the copy of an
// object inside the copied tree, and the object itself for anything outside it, so references
// to shared things (a scene's camera, a service) are kept and references inside the tree move
// to the copy.

#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class CloneMap {
public:
    template <class T>
    T* Map(T* original) const {
        if (!original)
            return nullptr;
        auto it = map_.find(original);
        if (it == map_.end())
            return original;
        return static_cast<T*>(it->second);
    }
    template <class T>
    void Remap(T*& pointer) const {
        pointer = Map(pointer);
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        ref.Reset(Map(ref.get()));
    }
    // True when `original` lies in the copied tree.
    bool Contains(const Object* original) const { return map_.count(original) != 0; }

    void Add(const Object* original, Object* copy) { map_[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
