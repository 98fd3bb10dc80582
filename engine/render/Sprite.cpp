/*
 * Builds sprites and turns their pixel rect into texture, world and pivot-relative rectangles; a
 * custom mesh is stored only once every index has been checked.
 */
#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit, SpriteBorder border, std::string name) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<Sprite> s(new Sprite());
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Keeps the divisor in WorldSize above zero.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    s->border_ = border;
    s->name_ = std::move(name);
    return s;
}

Rect Sprite::UvRect() const {
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0)
        return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->Width());
    const float h = static_cast<float>(texture_->Height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

Vec2 Sprite::WorldSize() const {
    return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
}

Rect Sprite::LocalBounds() const {
    const Vec2 size = WorldSize();
    // 200 x 100 pixels at 100 per unit with a centred pivot give x -1, y -0.5, width 2, height 1.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

bool Sprite::OverrideGeometry(std::span<const Vec2> vertices, std::span<const uint16_t> triangles) {
    if (vertices.empty() || triangles.empty()) {
        vertices_.clear();
        triangles_.clear();
        return true;
    }
    if (triangles.size() % 3 != 0)
        return false;
    // All checks come before the first assign, so a refusal leaves the previous mesh whole.
    for (const uint16_t i : triangles) {
        if (i >= vertices.size())
            return false;
    }
    vertices_.assign(vertices.begin(), vertices.end());
    triangles_.assign(triangles.begin(), triangles.end());
    return true;
}

}  // namespace engine
