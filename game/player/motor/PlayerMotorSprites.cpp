/*
 * Builds the set of motorbike pictures from a JSON side file, with one group of poses and wheels
 * per model. Load fetches the file and passes FromJson a function that finds pictures by path;
 * FromJson walks the model table and reads the section under each model's key. Every picture is
 * cut again from its texture with the density and pivot given in that section. Missing or
 * malformed entries do not stop the reading: they leave a null sprite or a default value, and
 * Poses::IsReady later tells whether a model can be ridden.
 */
#include "game/player/motor/PlayerMotorSprites.h"
#include "engine/base/Json.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/shops/MotorModels.h"

namespace kv {
namespace {

using engine::Json;
using engine::SpritePtr;
using engine::Vec2;

// Takes the value only when it is an array of exactly two numbers. A half-valid pair such as [0.5,
// "x"] gives the whole fallback, not a mix of the two.
Vec2 ReadVec2(const Json& json, const char* key, Vec2 fallback) {
    const auto it = json.find(key);
    if (it == json.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::string ReadPath(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The found picture re-cut with the set's own density and pivot (the loaders give centred
// pictures at their default density).
SpritePtr Picture(const PlayerMotorSprites::PictureSource& pictures, const std::string& path,
                  Vec2 pivot, float pixelsPerUnit) {
    // ReadPath gives an empty string for an absent or non-text entry, so such an entry ends here
    // as a null sprite without a lookup.
    if (path.empty())
        return nullptr;
    SpritePtr whole = pictures(path);
    if (whole == nullptr)
        return nullptr;
    // The sprite is named after the last part of the path: "a/b/c" gives "c". Without a slash,
    // npos + 1 wraps to 0 and the whole path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    return engine::Sprite::Create(whole->GetTexture(), whole->TextureRect(), pivot, pixelsPerUnit,
                                  {}, std::move(name));
}

PlayerMotorSprites::Wheel ReadWheel(const Json& json,
                                    const PlayerMotorSprites::PictureSource& pictures,
                                    float pixelsPerUnit) {
    PlayerMotorSprites::Wheel wheel;
    if (!json.is_object())
        return wheel;
    // The pivot is the middle of the picture, so a wheel turns about its own centre, while axle
    // and diameter stay in the units of the bike picture. Both share the bike's density to keep
    // the sizes matching.
    wheel.sprite = Picture(pictures, ReadPath(json, "sprite"), {0.5f, 0.5f}, pixelsPerUnit);
    wheel.axle = ReadVec2(json, "axle", {});
    wheel.diameter = ReadVec2(json, "diameter", {});
    return wheel;
}

PlayerMotorSprites::Poses ReadPoses(const Json& json,
                                    const PlayerMotorSprites::PictureSource& pictures) {
    PlayerMotorSprites::Poses poses;
    if (!json.is_object())
        return poses;
    const auto density = json.find("pixelsPerUnit");
    // Zero, negative and non-numeric densities are replaced by 100, because the density divides
    // pixels into world units.
    const float ppu = density != json.end() && density->is_number() && density->get<float>() > 0
                          ? density->get<float>()
                          : 100.0f;
    // The default pivot is the middle of the bottom edge, so a bike stands on its position.
    const Vec2 pivot = ReadVec2(json, "pivot", {0.5f, 0.0f});
    poses.moving = Picture(pictures, ReadPath(json, "moving"), pivot, ppu);
    poses.stopped = Picture(pictures, ReadPath(json, "stopped"), pivot, ppu);
    poses.parked = Picture(pictures, ReadPath(json, "parked"), pivot, ppu);
    poses.damaged = Picture(pictures, ReadPath(json, "damaged"), pivot, ppu);
    const auto rear = json.find("rearWheel");
    const auto front = json.find("frontWheel");
    if (rear != json.end())
        poses.rearWheel = ReadWheel(*rear, pictures, ppu);
    if (front != json.end())
        poses.frontWheel = ReadWheel(*front, pictures, ppu);
    return poses;
}

// Each model's poses in the set; the side file names them by the model's key.
using Set = PlayerMotorSprites;
// Both For and FromJson go through this table. A model without a row here would not be read from
// the file, and For would answer it with the empty poses.
constexpr std::pair<ShowroomMotor, Set::Poses Set::*> kPoses[] = {
    {ShowroomMotor::Matic, &Set::matic},
    {ShowroomMotor::Bebek, &Set::bebek},
    {ShowroomMotor::Sport, &Set::sport},
    {ShowroomMotor::Retro, &Set::retro},
};

}  // namespace

// One static object backs the reference, so callers can keep it as long as they like.
const PlayerMotorSprites::Poses& PlayerMotorSprites::Empty() {
    static const Poses empty;
    return empty;
}

const PlayerMotorSprites::Poses& PlayerMotorSprites::For(ShowroomMotor model) const {
    for (const auto& [motor, poses] : kPoses) {
        if (motor == model)
            return this->*poses;
    }
    return Empty();
}

PlayerMotorSprites PlayerMotorSprites::FromJson(const Json& json, const PictureSource& pictures) {
    PlayerMotorSprites set;
    if (!json.is_object())
        return set;
    const auto read = [&](const char* key, Poses& out) {
        const auto it = json.find(key);
        if (it != json.end())
            out = ReadPoses(*it, pictures);
    };
    // A model listed in kPoses must also be known to MotorModels::Find, whose result is
    // dereferenced here.
    for (const auto& [motor, poses] : kPoses)
        read(MotorModels::Find(motor)->key, set.*poses);
    return set;
}

std::shared_ptr<const PlayerMotorSprites> PlayerMotorSprites::Load() {
    // A process without picture loaders (the headless rules tests) has no pictures at all.
    if (!engine::Resources::HasLoader<engine::Sprite>())
        return nullptr;
    const auto file = engine::Resources::Load<engine::JsonAsset>(ResourcePath);
    if (file == nullptr) {
        engine::Log::Warning("Motorbike pictures missing (" + std::string(ResourcePath) +
                             "): the player stays on foot");
        return nullptr;
    }
    return std::make_shared<PlayerMotorSprites>(FromJson(
        engine::JsonOf(file->json),
        [](std::string_view path) { return engine::Resources::Load<engine::Sprite>(path); }));
}

}  // namespace kv
