/*
 * Builds named sprites from a JSON description and the picture they are cut from. Load fetches
 * both, then FromJson runs Parse and turns exceptions into an error text, which Load logs. Parse
 * refuses the whole sheet at the first bad entry, so a caller gets either a complete sheet or
 * null. Find and Contains then look up sprites by name in the finished sheet.
 */
#include "engine/world/SpriteSheet.h"
#include "engine/base/Json.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// A missing key counts as success and leaves a and b alone, so the caller's defaults stand. Only a
// key that is present but malformed returns false.
bool ReadPair(const Json& j, const char* key, float& a, float& b, std::string& error) {
    if (!j.contains(key))
        return true;
    const Json& v = j[key];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
        // Appended in place: g++ 12 takes the chain of temporaries for an overflow.
        error.assign("\"").append(key).append("\" must be two numbers");
        return false;
    }
    a = v[0].get<float>();
    b = v[1].get<float>();
    return true;
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::FromJson(const Json& json, TexturePtr texture,
                                                   std::string name, std::string& error) {
    // Reading a field through the Json library throws when its type does not fit, and Parse relies
    // on that for its optional numbers. Catching here keeps such errors on the same path as
    // Parse's own: null plus a text.
    try {
        return Parse(json, std::move(texture), std::move(name), error);
    } catch (const std::exception& e) {
        // A field of the wrong kind ("width": "big").
        error = e.what();
        return nullptr;
    }
}

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(const Json& json, TexturePtr texture,
                                                std::string name, std::string& error) {
    if (!texture) {
        error = "no picture";
        return nullptr;
    }
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        error = "\"sprites\" must be a list";
        return nullptr;
    }
    const float texW = static_cast<float>(texture->Width());
    const float texH = static_cast<float>(texture->Height());
    const float measuredW = json.value("width", texW);
    const float measuredH = json.value("height", texH);
    const float defaultPpu = json.value("pixelsPerUnit", 100.0f);
    if (measuredW <= 0 || measuredH <= 0 || defaultPpu <= 0) {
        error = "\"width\", \"height\" and \"pixelsPerUnit\" must be positive";
        return nullptr;
    }
    // Rects are given in the size the sheet was measured at, which may differ from the loaded
    // picture. If the sheet says width 2048 and the texture is 1024 wide, kx is 0.5 and a rect x
    // of 200 becomes 100.
    const float kx = texW / measuredW;
    const float ky = texH / measuredH;

    auto sheet = std::make_shared<SpriteSheet>();
    sheet->name_ = std::move(name);
    sheet->texture_ = texture;
    std::size_t index = 0;
    for (const Json& s : json["sprites"]) {
        const std::string at = "sprites[" + std::to_string(index++) + "]";
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            error = at + ": \"name\" must be a text";
            return nullptr;
        }
        const std::string spriteName = s["name"].get<std::string>();
        // A missing rect comes back as a null Json, which fails the array test, so absent and
        // malformed rects share one message.
        const Json& r = s.value("rect", Json());
        if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() ||
            !r[2].is_number() || !r[3].is_number()) {
            error = at + " (" + spriteName + "): \"rect\" must be four numbers";
            return nullptr;
        }
        // Here y still counts from the top. It is turned over when the sprite is created: in a
        // texture 256 high, a rect with y 0 and height 64 starts at row 192 from the bottom.
        const float x = r[0].get<float>() * kx, y = r[1].get<float>() * ky;
        const float w = r[2].get<float>() * kx, h = r[3].get<float>() * ky;
        // The half pixel of slack allows for rounding in the scaling: with a texture 1024 wide, a
        // right edge of 1024.5 still passes. The left and top edges get no such slack.
        if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > texW + 0.5f || y + h > texH + 0.5f) {
            error = at + " (" + spriteName + "): \"rect\" lies outside the picture";
            return nullptr;
        }
        Vec2 pivot{0.5f, 0.5f};
        // The centre is the default pivot. On failure ReadPair has already put its message in
        // error, which is then wrapped with the entry's index and name.
        if (!ReadPair(s, "pivot", pivot.x, pivot.y, error)) {
            error = at + " (" + spriteName + "): " + error;
            return nullptr;
        }
        const float ppu = s.value("pixelsPerUnit", defaultPpu);
        if (sheet->sprites_.count(spriteName) != 0) {
            error = at + ": \"" + spriteName + "\" is listed twice";
            return nullptr;
        }
        // Sprite rects count from the bottom row.
        sheet->sprites_[spriteName] =
            Sprite::Create(texture, {x, texH - y - h, w, h}, pivot, ppu, {}, spriteName);
        // Keeps the names in the order the file lists them, apart from the lookup by name.
        sheet->names_.push_back(spriteName);
    }
    return sheet;
}

// Returns null after a warning on any failure. The JSON has to be loaded first because it may name
// the picture.
std::shared_ptr<SpriteSheet> SpriteSheet::Load(std::string_view path) {
    const std::shared_ptr<JsonAsset> side = Resources::Load<JsonAsset>(path);
    if (!side) {
        Log::Warning("Sprite sheet not found: " + std::string(path) + ".json");
        return nullptr;
    }
    const Json& json = JsonOf(side->json);
    // Without a "texture" entry the picture is looked up under the sheet's own path. A named one
    // replaces that path entirely and is not joined to the sheet's folder.
    std::string picture(path);
    if (json.is_object() && json.contains("texture")) {
        const Json& named = json["texture"];
        if (!named.is_string()) {
            Log::Warning("Sprite sheet " + std::string(path) +
                         ".json refused: \"texture\" must be a text");
            return nullptr;
        }
        picture = named.get<std::string>();
    }
    TexturePtr texture = Resources::Load<Texture>(picture);
    if (!texture) {
        Log::Warning("Sprite sheet " + std::string(path) + ".json: picture not found: " + picture);
        return nullptr;
    }
    std::string error;
    auto sheet = FromJson(json, std::move(texture), std::string(path), error);
    if (!sheet)
        Log::Warning("Sprite sheet " + std::string(path) + ".json refused: " + error);
    return sheet;
}

// An unknown name logs a warning and gives null, so callers that merely want to probe should use
// Contains, which is silent.
SpritePtr SpriteSheet::Find(std::string_view sprite) const {
    auto it = sprites_.find(sprite);
    if (it == sprites_.end()) {
        Log::Warning("Sprite \"" + std::string(sprite) + "\" not in sprite sheet " + name_);
        return nullptr;
    }
    return it->second;
}

bool SpriteSheet::Contains(std::string_view sprite) const {
    return sprites_.find(sprite) != sprites_.end();
}

// Loads a single sprite by resource path, without a sheet; a failure is logged and the null is
// passed on to the caller.
SpritePtr LoadSprite(std::string_view path) {
    SpritePtr sprite = Resources::Load<Sprite>(path);
    if (!sprite)
        Log::Warning("Sprite not found: " + std::string(path));
    return sprite;
}

}  // namespace engine
