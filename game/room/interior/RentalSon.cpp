/*
 * Puts a figure into the room, sizes it against the player's own sprite, walks it frame by frame
 * and supplies the name and portrait for a talk. Spawn() sets up the flat sprite first and adds
 * the 3D visual when the model loads, handing it the component as its walker source. FacePlayer()
 * and WalkTo() both write walking_, which AnimatorState() turns into the idle or walking pose.
 * Walker() keeps the portrait it finds in portrait_, so later talks reuse it.
 */
#include "game/room/interior/RentalSon.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "engine/world/WorldCamera.h"
#include "game/player/looks/CharacterModels.h"

namespace kv {
namespace {

engine::SpritePtr Figure() {
    if (!engine::Resources::HasLoader<engine::Sprite>())
        return engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f);
    engine::SpritePtr loaded = engine::LoadSprite(RentalSon::Picture);
    if (!loaded)
        return engine::Sprite::Create(nullptr, {0, 0, 100, 180}, {0.5f, 0}, 100.0f);
    const float drawnWidth = loaded->WorldSize().x * loaded->PixelsPerUnit();
    // Keeps the drawn size when the texture's resolution differs from it: the new sprite comes out
    // drawnWidth / 100 units wide. A rect 50 wide that stands for 100 drawn pixels gets density
    // 50, and 50 / 50 is the same 1 unit as 100 / 100.
    const float density = loaded->TextureRect().width / drawnWidth * 100.0f;
    return engine::Sprite::Create(loaded->GetTexture(), loaded->TextureRect(), {0.5f, 0.0f},
                                  density, {}, RentalSon::Picture);
}

}  // namespace

RentalSon& RentalSon::Spawn(engine::GameObject* parent, engine::Vec2 at, float playerX,
                            engine::WorldCamera* view, const engine::SpriteRenderer* look) {
    engine::GameObject& go = engine::GameObject::Create(DisplayName, parent);
    go.transform().SetPosition({at.x, at.y, 0});
    auto& figure = go.AddComponent<engine::SpriteRenderer>();
    figure.SetSprite(Figure());
    // A head taller than the player's own figure, whatever the room's scale.
    float scale = 0.45f;
    if (look != nullptr) {
        figure.SetSharedMaterial(look->sharedMaterial());
        figure.SetSortingLayer(look->sortingLayer());
        figure.SetSortingOrder(look->sortingOrder() - 1);
        const engine::SpritePtr& player = look->sprite();
        const float own = figure.sprite() ? figure.sprite()->LocalBounds().height : 0.0f;
        // Without a player sprite, or with a figure of no height to divide by, the 0.45 stays.
        // Otherwise he ends up 1.05 times the player's height on screen: a player sprite 1.8 high
        // at scale 0.5 and an own height of 1.8 give 0.9 * 1.05 / 1.8 = 0.525.
        if (player && own > 0.0f)
            scale = player->LocalBounds().height * look->transform().lossyScale().y * 1.05f / own;
    }
    go.transform().SetLocalScale({scale, scale, 1});
    // Added before the visual because Configure() needs its address as the walker source.
    auto& son = go.AddComponent<RentalSon>();
    if (auto model = CharacterModels::Load(Model)) {
        auto& visual = go.AddComponent<PedestrianModelVisual>();
        visual.Configure(&son, {model}, PedestrianMotionClips::From(*model), view, 0, 1.0f, {});
        visual.SelectModel();
    }
    son.FacePlayer(playerX);
    return son;
}

void RentalSon::FacePlayer(float playerX) {
    walking_ = false;
    // The flip assumes a picture that looks right; with the player at exactly his x he stays
    // unflipped.
    if (auto* figure = GetComponent<engine::SpriteRenderer>())
        figure->SetFlipX(playerX < transform().position().x);
}

bool RentalSon::WalkTo(engine::Vec2 target, float seconds) {
    const engine::Vec3 p = transform().position();
    const float dx = target.x - p.x;
    const float dy = target.y - p.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Returning here also keeps the divisions by distance below away from zero.
    if (distance < ArrivedWithin) {
        walking_ = false;
        return true;
    }
    walking_ = true;
    // On an almost vertical walk he keeps the side he last faced instead of flickering between the
    // two.
    if (auto* figure = GetComponent<engine::SpriteRenderer>(); figure && std::fabs(dx) > 1e-4f)
        figure->SetFlipX(dx < 0);
    // A negative frame time counts as zero, and the cap at distance stops him on the target. A
    // frame of 0.1 s allows 1.792 * 0.1 = 0.1792 units.
    const float step = std::min(distance, WalkSpeed * std::max(0.0f, seconds));
    transform().SetPosition({p.x + dx / distance * step, p.y + dy / distance * step, p.z});
    if (auto* visual = GetComponent<PedestrianModelVisual>())
        visual->AdvanceStride(step, false);
    // Arrival is reported in the same frame as the last step. walking_ is still set then;
    // FacePlayer() or another call within reach clears it.
    return distance - step < ArrivedWithin;
}

ConversationWalker RentalSon::Walker() {
    ConversationWalker walker;
    walker.displayName = DisplayName;
    if (!portrait_) {
        if (auto* visual = GetComponent<PedestrianModelVisual>()) {
            PixelRect head;
            if (engine::TexturePtr picture = visual->CapturePortrait(head)) {
                const float full = static_cast<float>(PedestrianModelVisual::PortraitResolution);
                const engine::Rect r =
                    head.width > 0 && head.height > 0
                        ? engine::Rect{static_cast<float>(head.x), static_cast<float>(head.y),
                                       static_cast<float>(head.width),
                                       static_cast<float>(head.height)}
                        : engine::Rect{0, 0, full, full};
                portrait_ = engine::Sprite::Create(picture, r, {0.5f, 0.5f}, 100.0f);
            }
        }
    }
    if (portrait_) {
        walker.portrait = portrait_;
        return walker;
    }
    // His drawn figure's head and shoulders, where no model could be captured.
    if (auto* figure = GetComponent<engine::SpriteRenderer>(); figure && figure->sprite()) {
        const engine::SpritePtr& whole = figure->sprite();
        const engine::Rect r = whole->TextureRect();
        // The top 42 percent of the picture, with y counted from the bottom: a rect 200 high gives
        // h = 84, starting 116 above r.y. This crop is cached too, so the model is not asked again
        // afterwards.
        const float h = r.height * 0.42f;
        portrait_ = engine::Sprite::Create(
            whole->GetTexture(), {r.x, r.y + r.height - h, r.width, h}, {0.5f, 0.5f}, 100.0f);
        walker.portrait = portrait_;
    }
    return walker;
}

}  // namespace kv
