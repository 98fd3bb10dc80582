#pragma once
// The home screen's wallpaper: a deep blue night rising into teal along a soft wave, with a
// glow on the right. Made in code, small, and stretched over the screen (its gradients do not
// show the stretch).

#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace kv {

class PhoneWallpaper {
public:
    static constexpr int Width = 110;
    static constexpr int Height = 180;
    static constexpr const char* TextureName = "Phone Wallpaper";

    // The colour at column `column` and row `row` (row 0 the bottom).
    static engine::Color32 Pixel(int column, int row);
    // Every pixel, row by row from the bottom.
    static std::vector<engine::Color32> Pixels();
    static engine::TexturePtr Create();
};

}  // namespace kv
