#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

// What a UI component is, so that the UI passes can sort an object's components with one
// virtual call instead of a dynamic_cast per type.
enum class UiKind : uint8_t {
    Other,
    RectTransform,
    Canvas,
    CanvasGroup,
    Graphic,
    Mask,
    RectMask,
    Effect,  // Shadow, Outline
    Raycaster,
    Layout,  // layout groups, fitters, layout elements
};

// Base of every UI component. Creating or destroying one bumps a global generation counter,
// which tells the per-object caches of UI parts (RectTransform::Parts) to look again.
class UiBehaviour : public Component {
public:
    ~UiBehaviour() override;
    virtual UiKind uiKind() const { return UiKind::Other; }

    static uint64_t Generation() { return generation_; }

protected:
    UiBehaviour();
    UiBehaviour(const UiBehaviour& other);

private:
    static inline uint64_t generation_ = 1;
};

}  // namespace engine
