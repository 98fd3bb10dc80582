#pragma once
// A small hero for the animator tests: clip and controller files in a scratch asset folder,
// sprites named like sheet rects, and an engine with a loaded scene to hold the objects.

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/world/AnimationSprites.h"
#include "engine/world/SpriteRenderer.h"
#include "tests/support/ScratchDir.h"

namespace animtest {

// Idle (2 frames a second) -> Walk (4 frames a second) on speed; any state -> Hurt on the
// trigger hit; Hurt (0.5 s, once) back to Idle at its end; Idle -> Wave when mood is 2;
// Wave -> Idle at half of a loop, unless armed.
inline constexpr const char* kHeroController = R"({
  "parameters": [
    {"name": "speed", "type": "float"},
    {"name": "hit", "type": "trigger"},
    {"name": "armed", "type": "bool", "default": false},
    {"name": "mood", "type": "int", "default": 0},
    {"name": "cadence", "type": "float", "default": 1}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Walk", "clip": "hero/Walk", "speedParameter": "cadence",
     "transitions": [{"to": "Idle", "conditions": [
       {"parameter": "speed", "mode": "less", "threshold": 0.1}]}]},
    {"name": "Idle", "clip": "hero/Idle",
     "transitions": [
       {"to": "Walk", "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 0.1}]},
       {"to": "Wave", "conditions": [{"parameter": "mood", "mode": "equals", "threshold": 2}]}]},
    {"name": "Hurt", "clip": "hero/Hurt", "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Wave", "clip": "hero/Wave", "speed": 2,
     "transitions": [{"to": "Idle", "exitTime": 0.5, "conditions": [
       {"parameter": "armed", "mode": "ifNot"}]}]}
  ],
  "anyState": [{"to": "Hurt", "conditions": [{"parameter": "hit", "mode": "if"}]}]
})";

inline constexpr const char* kIdleClip =
    R"({"sprites": [{"frameRate": 2, "frames": ["hero/idle_0", "hero/idle_1"]}]})";
inline constexpr const char* kWalkClip = R"({"sprites": [{"path": "", "frameRate": 4,
    "frames": ["hero/walk_0", "hero/walk_1", "hero/walk_2", "hero/walk_3"]}]})";
// Hurt: a red flash fading back to white, the arm swinging out and turning, the shadow
// shrinking in steps.
inline constexpr const char* kHurtClip = R"({
  "loop": false, "length": 0.5,
  "sprites": [{"keys": [{"time": 0, "sprite": "hero/hurt"}]}],
  "properties": [
    {"property": "color", "keys": [{"time": 0, "value": [1, 0, 0]}, {"time": 0.5, "value": [1, 1, 1, 0.5]}]},
    {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [1, 2]}]},
    {"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]},
    {"path": "Shadow", "property": "scale", "interpolation": "step",
     "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.3, "value": [0.5, 0.5, 1]}]}
  ]})";
inline constexpr const char* kWaveClip =
    R"({"length": 1, "sprites": [{"keys": [{"time": 0, "sprite": "hero/wave"}]}]})";

class AnimationAssets {
public:
    AnimationAssets() {
        Write("hero/Hero.json", kHeroController);
        Write("hero/Idle.json", kIdleClip);
        Write("hero/Walk.json", kWalkClip);
        Write("hero/Hurt.json", kHurtClip);
        Write("hero/Wave.json", kWaveClip);
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(dir_.path());
        for (const char* name : {"hero/idle_0", "hero/idle_1", "hero/walk_0", "hero/walk_1",
                                 "hero/walk_2", "hero/walk_3", "hero/hurt", "hero/wave"})
            sprites_[name] =
                engine::Sprite::Create(nullptr, {0, 0, 16, 32}, {0.5f, 0}, 16, {}, name);
        engine::AnimationSprites::SetResolver([this](std::string_view name) {
            auto it = sprites_.find(std::string(name));
            return it == sprites_.end() ? nullptr : it->second;
        });
    }
    ~AnimationAssets() {
        engine::AnimationSprites::SetResolver(nullptr);
        engine::Resources::ResetRoot();
        engine::Resources::ClearCache();
    }
    AnimationAssets(const AnimationAssets&) = delete;
    AnimationAssets& operator=(const AnimationAssets&) = delete;

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(dir_.path()) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        engine::Resources::ClearCache();
    }
    // The name of the sprite a renderer shows ("" for none).
    static std::string Shown(const engine::SpriteRenderer& r) {
        return r.sprite() ? r.sprite()->Name() : std::string();
    }

private:
    kv_test::ScratchDir dir_;
    std::map<std::string, engine::SpritePtr> sprites_;
};

// An engine with a loaded scene and a hero object: a sprite renderer on the root, a child
// "Body" with "Arm" under it, and a child "Shadow".
class HeroScene {
public:
    HeroScene() {
        engine.scenes().RegisterScene("Stage", [](engine::Scene&) {});
        engine.scenes().LoadScene("Stage");
        engine.Step(0.0);
        hero = &engine::GameObject::Create("Hero");
        renderer = &hero->AddComponent<engine::SpriteRenderer>();
        arm = &hero->CreateChild("Body").CreateChild("Arm");
        arm->transform().SetLocalPosition({0, 0, 4});
        shadow = &hero->CreateChild("Shadow");
    }

    engine::Engine engine;
    engine::GameObject* hero = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    engine::GameObject* arm = nullptr;
    engine::GameObject* shadow = nullptr;
};

}  // namespace animtest
