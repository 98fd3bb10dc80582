#pragma once
// Marks a window whose text colours were checked by the contrast pass; nothing at run time.

#include <memory>

#include "engine/core/Component.h"

namespace kv {

class UITextContrastGuard : public engine::Component {
public:
    UITextContrastGuard() = default;
    UITextContrastGuard(const UITextContrastGuard& other) : engine::Component(other) {}
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<UITextContrastGuard>(*this);
    }
};

}  // namespace kv
