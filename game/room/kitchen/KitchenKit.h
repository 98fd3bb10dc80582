#pragma once
// The kitchen panel's builders: boxes placed from the parent's top-left corner with y running
// down, plain or rounded, the cream labels and the rounded buttons with their centred caption.

#include <functional>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class RectTransform;
}  // namespace engine

namespace kv {

class KitchenKit {
public:
    explicit KitchenKit(engine::SpritePtr corners) : corners_(std::move(corners)) {}

    // A box showing `tint`, rounded with the panel's corners or square; never a click target.
    engine::Image& Card(const std::string& name, engine::RectTransform& parent, float x, float y,
                        float w, float h, engine::Color tint, bool rounded = true) const;
    engine::Text& Label(engine::RectTransform& parent, const std::string& text, float x, float y,
                        float w, float h, int size,
                        engine::TextAnchor align = engine::TextAnchor::MiddleLeft) const;
    // Caption "Label" of size 28, ink on gold and cream on every other tint.
    engine::Button& Button(engine::RectTransform& parent, const std::string& name,
                           const std::string& caption, float x, float y, float w, float h,
                           engine::Color tint, std::function<void()> click) const;
    static engine::Text& Caption(engine::Button& button);

private:
    engine::SpritePtr corners_;
};

}  // namespace kv
