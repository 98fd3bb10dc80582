#pragma once
// A running engine with one loaded scene, a 1000 x 500 screen and an orthographic camera of
// size 5 at the origin: world (x, y) lands on screen pixel (500 + 50 x, 250 + 50 y).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Screen.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldCamera.h"
#include "engine/world/WorldRenderPass.h"

namespace worldtest {

class WorldScene {
public:
    WorldScene() {
        engine::Screen::SetSize(1000, 500);
        engine_.scenes().RegisterScene("World", [](engine::Scene&) {});
        engine_.scenes().LoadScene("World");
        engine_.Step(1.0 / 60.0);
        camera = &MakeCamera("Main Camera", {0, 0, -10});
    }
    ~WorldScene() { engine::Screen::SetSize(1600, 900); }

    engine::WorldCamera& MakeCamera(std::string name, engine::Vec3 position) {
        engine::GameObject& go = engine::GameObject::Create(std::move(name));
        go.transform().SetPosition(position);
        return go.AddComponent<engine::WorldCamera>();
    }

    // A plain texture of one colour.
    static engine::TexturePtr Solid(int w, int h, engine::Color32 c,
                                    engine::FilterMode filter = engine::FilterMode::Point) {
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(w) * h, c);
        return engine::CreateTexture({"solid", w, h, filter, engine::WrapMode::Clamp},
                                     pixels.data());
    }
    // A 100 x 100 pixel sprite at 100 pixels per unit: one world unit square, pivot centred.
    static engine::SpritePtr Square(engine::Vec2 pivot = {0.5f, 0.5f}) {
        return engine::Sprite::Create(Solid(100, 100, {255, 255, 255, 255}), {0, 0, 100, 100},
                                      pivot, 100.0f);
    }

    engine::SpriteRenderer& MakeSprite(std::string name, engine::SpritePtr sprite,
                                       engine::Vec3 position, engine::Color color = {1, 1, 1, 1}) {
        engine::GameObject& go = engine::GameObject::Create(std::move(name));
        go.transform().SetPosition(position);
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(std::move(sprite));
        r.SetColor(color);
        return r;
    }

    // What the main camera draws, as it stands now.
    const engine::DrawList& Draw() {
        list.Clear();
        engine::WorldRenderPass::Main().Prepare();
        engine::WorldRenderPass::Main().DrawCamera(*camera, list);
        return list;
    }

    engine::Engine& eng() { return engine_; }

    engine::WorldCamera* camera = nullptr;
    engine::DrawList list;

private:
    engine::Engine engine_;
};

// The colour of each quad-or-triangle group in draw order: the first vertex of every triangle
// command's first triangle, walking triangles `stride` indices at a time.
inline std::vector<engine::Color32> TriangleColours(const engine::DrawList& list,
                                                    std::size_t stride) {
    std::vector<engine::Color32> out;
    for (const engine::DrawCommand& c : list.Commands()) {
        if (c.kind != engine::DrawKind::Triangles)
            continue;
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += stride)
            out.push_back(list.Vertices()[list.Indices()[i]].color);
    }
    return out;
}

}  // namespace worldtest
