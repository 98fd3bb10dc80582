#pragma once
// PlayerMotorPushVisual: what is drawn in place of the player's sprite while he pushes his bike.
// The bike's body without its wheels, a torso cut out of the riding picture with its hands on
// the handlebar grip, and the lower part of his current walking frame as legs. While a 3D look
// rides the bike, the body alone is fitted to the riding picture's wheels.
//
// The pieces are strip sprites: lists of pixel columns (x, top, bottom) of a picture, drawn as
// quads between neighbouring columns, so only the covered parts show. The pixel tables were
// measured on each model's parked picture (and the torso on the Matic riding picture); a body
// picture of another size is cut at the proportional places. Pieces are cut once per picture
// and per walking frame and cached until Dispose.

#include <map>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/player/motor/PlayerMotorSprites.h"
#include "game/shops/ShowroomMotor.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace kv {

class PlayerMotorPushVisual {
public:
    // A column of a picture in pixels from its top-left corner.
    struct Column {
        float x = 0, top = 0, bottom = 0;
    };

    static constexpr Column TorsoColumns[] = {
        {92, 151, 180}, {104, 133, 193}, {136, 103, 200}, {164, 70, 200},  {169, 17, 196},
        {198, 16, 189}, {214, 19, 161},  {238, 24, 165},  {263, 145, 174}, {276, 149, 169}};
    static constexpr engine::Vec2 TorsoGrip{270, 165};
    static constexpr float TorsoWaistX = 172;
    static constexpr float LegFraction = 0.41f;
    static constexpr float FeetLift = 0.18f;
    static constexpr int RidingBodyOrderOffset = 2;

    class Layout {
    public:
        Layout() = default;
        // The model's layout on `source` (its parked picture), with the body cut from `body`.
        // Any value outside the four models takes the Matic data.
        Layout(ShowroomMotor model, engine::SpritePtr source, const engine::SpritePtr& body);

        // The wheel's picture placed on the cut body: axle and size from the layout's pixels.
        PlayerMotorSprites::Wheel PlaceWheel(const PlayerMotorSprites::Wheel& wheel,
                                             bool rearWheel) const;
        // A pixel (from the top-left) of `sprite` in its local units around the pivot.
        static engine::Vec2 ToLocal(const engine::Sprite& sprite, engine::Vec2 pixel);

        const engine::SpritePtr& Source() const { return source_; }
        const engine::SpritePtr& Body() const { return body_; }
        engine::Vec2 Grip() const { return grip_; }
        // Axle x, axle y and wheel diameter in pixels of the source.
        engine::Vec3 Rear() const { return rear_; }
        engine::Vec3 Front() const { return front_; }

    private:
        engine::SpritePtr source_;
        engine::Vec3 rear_;
        engine::Vec3 front_;
        engine::SpritePtr body_;
        engine::Vec2 grip_;
    };

    // A new sprite over `source` drawing only the strips: pivot in pixels from the top-left,
    // columns scaled by `scale`. Neighbouring columns of a strip form quads; strips stay apart.
    static engine::SpritePtr CreateStripSprite(const engine::SpritePtr& source,
                                               engine::Vec2 pivotFromTopLeft, engine::Vec2 scale,
                                               std::span<const std::span<const Column>> strips);
    static engine::SpritePtr CreatePushTorso(const engine::SpritePtr& source);
    // The bottom 41% of a walking frame, standing on its bottom edge.
    static engine::SpritePtr CreatePushLegs(const engine::SpritePtr& frame);
    // Where the legs stand relative to the bike's origin when it faces right.
    static engine::Vec2 PushLegOffset(const engine::Sprite& torso, engine::Vec2 grip);

    // Three child pieces under the player's sprite object, on its layer, disabled.
    PlayerMotorPushVisual(engine::SpriteRenderer& player, const engine::SpritePtr& torsoSource);
    PlayerMotorPushVisual(const PlayerMotorPushVisual&) = delete;
    PlayerMotorPushVisual& operator=(const PlayerMotorPushVisual&) = delete;

    // Draws the pushing composite for this frame; the caller places the wheels from the layout.
    const Layout& Show(ShowroomMotor model, const engine::SpritePtr& parked,
                       const engine::SpritePtr& body, bool humanoid);
    // Fits the body to the riding picture's wheels for a 3D rider; gives the grip in the riding
    // picture's local space.
    engine::Vec2 ShowRiding(ShowroomMotor model, const PlayerMotorSprites::Poses& poses,
                            const engine::Transform& motorArt);
    void Hide();
    void Dispose();

    bool IsShowing() const { return isShowing_; }
    engine::SpriteRenderer* Chassis() const { return chassis_.get(); }
    engine::SpriteRenderer* Torso() const { return torso_.get(); }
    engine::SpriteRenderer* Legs() const { return legs_.get(); }
    const engine::SpritePtr& TorsoSprite() const { return torsoSprite_; }

private:
    const Layout& LayoutFor(ShowroomMotor model, const engine::SpritePtr& parked,
                            const engine::SpritePtr& body);
    const engine::SpritePtr& LegsFor(const engine::SpritePtr& frame);
    void MatchPlayer(engine::SpriteRenderer& piece, const engine::SpritePtr& sprite, int order,
                     engine::Vec2 offset) const;

    engine::Ref<engine::SpriteRenderer> player_;
    engine::Ref<engine::SpriteRenderer> legs_;
    engine::Ref<engine::SpriteRenderer> torso_;
    engine::Ref<engine::SpriteRenderer> chassis_;
    engine::SpritePtr torsoSprite_;
    std::map<const engine::Sprite*, engine::SpritePtr> legSprites_;
    std::map<const engine::Sprite*, Layout> layouts_;
    // Keeps the walking frames and bodies alive while their cut pieces are cached.
    std::vector<engine::SpritePtr> keptSources_;
    bool isShowing_ = false;
    bool previousPlayerHidden_ = false;
};

}  // namespace kv
