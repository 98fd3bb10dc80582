#pragma once
// A theme whose every style has its own sprite, and a body and button font of their own, so a
// test can tell which style and font an element took.

#include <map>
#include <memory>
#include <string>

#include "engine/render/FontProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/core/ui/WartegReferenceTheme.h"

namespace kvtest {

inline engine::SpritePtr FlatSprite(const std::string& name, engine::Color32 pixel) {
    engine::TextureDesc desc;
    desc.name = name;
    desc.width = 4;
    desc.height = 4;
    const std::vector<engine::Color32> pixels(16, pixel);
    engine::TexturePtr texture = engine::CreateTexture(desc, pixels.data());
    return engine::Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 100.0f, {}, name);
}

struct ThemeFixture {
    ThemeFixture() {
        const char* names[] = {"panel", "receipt", "button", "close", "plus",
                               "minus", "row",     "bill",   "tab"};
        std::optional<kv::WartegReferenceTheme::Style>* slots[] = {
            &theme.panel, &theme.receipt, &theme.button, &theme.close, &theme.plus,
            &theme.minus, &theme.row,     &theme.bill,   &theme.tab};
        for (int i = 0; i < 9; ++i) {
            kv::WartegReferenceTheme::Style style;
            style.sprite = FlatSprite(names[i], {200, 200, 200, 255});
            style.color = {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1};
            style.type = engine::ImageType::Sliced;
            style.ppu = 2.0f + static_cast<float>(i);
            *slots[i] = style;
            byName[names[i]] = style.sprite;
        }
        theme.font.set = true;
        theme.font.owned = bodyFont;
        theme.buttonFont.set = true;
        theme.buttonFont.owned = buttonFont;
        theme.bodyColor = {0.1f, 0.1f, 0.1f, 1};
        theme.titleColor = {0.4f, 0.15f, 0.05f, 1};
        theme.buttonText = {0.05f, 0.05f, 0.2f, 1};
        theme.buttonColors.highlightedColor = {0.5f, 0.6f, 0.7f, 1};
    }
    // The style an image took, by the sprite it shows ("" for none of the theme's).
    std::string StyleOf(const engine::SpritePtr& sprite) const {
        for (const auto& [name, s] : byName) {
            if (s == sprite)
                return name;
        }
        return "";
    }

    std::shared_ptr<engine::FakeFont> bodyFont = std::make_shared<engine::FakeFont>();
    std::shared_ptr<engine::FakeFont> buttonFont = std::make_shared<engine::FakeFont>();
    kv::WartegReferenceTheme theme;
    std::map<std::string, engine::SpritePtr> byName;
};

}  // namespace kvtest
