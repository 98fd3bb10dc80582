#pragma once
// Test screens lay their boxes out the way a designer reads a mock-up: x right and y down from
// the parent's top-left corner, in canvas units.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace kv_test {

inline engine::RectTransform& Box(const std::string& name, engine::GameObject& parent, float x,
                                  float y, float w, float h) {
    engine::RectTransform& rt = engine::RectTransform::Create(name, &parent);
    rt.SetAnchors({0, 1}, {0, 1});
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, -y});
    return rt;
}

}  // namespace kv_test
