#pragma once
// SpriteSheet: many sprites on one texture, so a street of them draws in few batches. A sheet
// is a JSON side file next to its picture (same path, ".json"):
//
//   { "texture": "world/demo/DemoSheet",      // picture path, default: the sheet's own path
//     "width": 512, "height": 256,            // the size the rects were measured on
//     "pixelsPerUnit": 100,                   // default 100, a sprite may give its own
//     "filter": "bilinear",                   // or "point" (informative: the picture's loader
//     decides) "sprites": [ { "name": "walker/idle", "rect": [x, y, w, h], "pivot": [0.5, 0] } ] }
//
// Rects are in pixels from the picture's top-left corner, as drawn; when the picture comes out
// at another size, rects are scaled to it. Pivot defaults to the centre.
//
// A missing or malformed sheet, or a missing picture, logs one warning naming the file and
// gives no sheet; asking a sheet for a name it lacks logs one warning naming both and gives no
// sprite (a renderer given none draws nothing).

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/JsonFwd.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteSheet {
public:
    static std::shared_ptr<SpriteSheet> Load(std::string_view path);
    // From a parsed side file and its picture; null with `error` set when malformed.
    static std::shared_ptr<SpriteSheet> FromJson(const Json& json, TexturePtr texture,
                                                 std::string name, std::string& error);

    const std::string& name() const { return name_; }
    const TexturePtr& texture() const { return texture_; }
    // Sprite names in the order the file lists them.
    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return names_.size(); }

    // Null, with a warning, when the sheet has no such sprite.
    SpritePtr Find(std::string_view sprite) const;
    bool Contains(std::string_view sprite) const;

private:
    static std::shared_ptr<SpriteSheet> Parse(const Json& json, TexturePtr texture,
                                              std::string name, std::string& error);

    std::string name_;
    TexturePtr texture_;
    std::vector<std::string> names_;
    std::map<std::string, SpritePtr, std::less<>> sprites_;
};

using SpriteSheetPtr = std::shared_ptr<SpriteSheet>;

// A whole picture as a sprite by resource path, or null with one warning naming the path.
SpritePtr LoadSprite(std::string_view path);

}  // namespace engine
