/*
 * Three sprite pieces under the player (legs, torso and motorbike body) stand in for his own
 * sprite while he pushes a motorbike; riding, or being drawn as a humanoid, needs the body piece
 * alone. Pixel tables measured on the parked picture feed a Layout, which supplies the cut body,
 * the grip and the wheel places. Layouts and leg sprites are made on first use and cached by
 * sprite. Show and ShowRiding place the pieces through MatchPlayer, which copies the player's look
 * onto them. Show also forces the player's sprite off, so Hide or Dispose has to follow to give it
 * back.
 */
#include "game/player/motor/PlayerMotorPushVisual.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/SpriteRenderer.h"

namespace kv {
namespace {

using Column = PlayerMotorPushVisual::Column;
using engine::Sprite;
using engine::SpritePtr;
using engine::Vec2;
using engine::Vec3;

// The outline of the body: it covers the picture from its top edge down to y at each x, which
// cuts the wheels away. Stored as columns from the top edge.
constexpr Column kMaticOutline[] = {
    {0, 0, 202},   {22, 0, 169},  {47, 0, 150},  {79, 0, 153},  {102, 0, 162}, {121, 0, 176},
    {136, 0, 196}, {147, 0, 228}, {169, 0, 235}, {271, 0, 235}, {278, 0, 181}, {298, 0, 159},
    {319, 0, 170}, {327, 0, 157}, {346, 0, 157}, {373, 0, 163}, {384, 0, 164}};
// Parts that hang below the outline get strips with a top edge of their own. At x 95 the outline
// ends near y 159 while this strip covers 196 to 225, so the wheel pixels in between stay cut
// away.
constexpr Column kMaticExhaust[] = {{42, 188, 192}, {50, 187, 207},  {70, 190, 217},
                                    {95, 196, 225}, {117, 203, 226}, {141, 212, 238},
                                    {152, 210, 236}};
// The strip starts inside the outline (144 to 158 at x 297, where the outline reaches about 160)
// and leaves it further right, so no gap opens between the two.
constexpr Column kMaticFork[] = {
    {297, 144, 158}, {306, 158, 175}, {320, 185, 205}, {327, 202, 218}, {337, 208, 215}};
// The last column has equal top and bottom, which closes the strip in a point.
constexpr Column kMaticShock[] = {
    {72, 188, 192}, {76, 173, 192}, {81, 157, 181}, {86, 150, 166}, {91, 151, 151}};

constexpr Column kBebekOutline[] = {
    {0, 0, 148},   {15, 0, 139},  {30, 0, 117},  {55, 0, 106},  {76, 0, 104},  {105, 0, 113},
    {123, 0, 130}, {133, 0, 157}, {142, 0, 192}, {220, 0, 194}, {249, 0, 184}, {258, 0, 149},
    {269, 0, 126}, {288, 0, 109}, {310, 0, 102}, {339, 0, 101}, {365, 0, 103}, {381, 0, 107}};
constexpr Column kBebekExhaust[] = {
    {40, 177, 183}, {47, 170, 188}, {78, 170, 190}, {118, 174, 192}, {151, 177, 193}};
constexpr Column kBebekFork[] = {
    {286, 108, 117}, {291, 113, 128}, {308, 146, 159}, {314, 158, 169}, {320, 160, 167}};
constexpr Column kBebekShock[] = {
    {71, 157, 164}, {76, 146, 169}, {85, 122, 146}, {94, 97, 122}, {102, 95, 103}};

constexpr Column kSportOutline[] = {
    {0, 0, 135},   {24, 0, 113},  {46, 0, 107},  {78, 0, 106},  {104, 0, 114}, {123, 0, 130},
    {135, 0, 151}, {142, 0, 180}, {155, 0, 214}, {286, 0, 214}, {294, 0, 159}, {314, 0, 141},
    {330, 0, 123}, {353, 0, 154}, {359, 0, 122}, {388, 0, 122}, {426, 0, 128}};
constexpr Column kSportExhaust[] = {{51, 149, 163},  {72, 150, 178},  {104, 160, 190},
                                    {132, 179, 207}, {152, 198, 213}, {172, 204, 213}};
constexpr Column kSportFork[] = {
    {324, 111, 128}, {331, 123, 141}, {349, 160, 184}, {356, 175, 188}, {363, 176, 184}};

constexpr Column kRetroOutline[] = {{0, 0, 180},   {27, 0, 180},  {54, 0, 179},  {93, 0, 181},
                                    {111, 0, 198}, {175, 0, 199}, {238, 0, 199}, {258, 0, 187},
                                    {278, 0, 158}, {298, 0, 150}, {322, 0, 148}, {354, 0, 148}};
constexpr Column kRetroExhaust[] = {{44, 180, 185}, {51, 178, 198},  {71, 179, 202},
                                    {95, 177, 204}, {110, 180, 203}, {124, 186, 201}};
constexpr Column kRetroFork[] = {
    {287, 149, 159}, {293, 149, 173}, {304, 172, 191}, {309, 178, 191}, {315, 183, 187}};

// Everything is in pixels from the top-left corner of the parked picture, y downwards. The wheel
// vectors hold the axle in x and y and the diameter in z.
struct ModelLayout {
    Vec2 grip;
    Vec3 rear;
    Vec3 front;
    std::span<const Column> strips[4];
};

// Indexed by the numeric value of ShowroomMotor, so the entries must keep the order of that enum.
// An empty strip adds no geometry.
const ModelLayout kLayouts[] = {
    {{248, 61},
     {67, 210, 107},
     {329, 210, 108},
     {kMaticOutline, kMaticExhaust, kMaticFork, kMaticShock}},
    {{220, 26},
     {73, 164, 124},
     {316, 165, 123},
     {kBebekOutline, kBebekExhaust, kBebekFork, kBebekShock}},
    {{290, 60}, {69, 172, 148}, {354, 174, 148}, {kSportOutline, kSportExhaust, kSportFork, {}}},
    {{220, 37}, {59, 190, 84}, {309, 189, 87}, {kRetroOutline, kRetroExhaust, kRetroFork, {}}},
};

// A value outside the enum falls back to entry 0 instead of reading past the table.
const ModelLayout& LayoutData(ShowroomMotor model) {
    return kLayouts[IsDefinedMotor(model) ? static_cast<int>(model) : 0];
}

// The pivot in pixels from the sprite's bottom-left corner.
Vec2 PivotPixels(const Sprite& sprite) {
    return {sprite.Pivot().x * sprite.TextureRect().width,
            sprite.Pivot().y * sprite.TextureRect().height};
}

}  // namespace

// ---- Layout --------------------------------------------------------------------------------

PlayerMotorPushVisual::Layout::Layout(ShowroomMotor model, SpritePtr source, const SpritePtr& body)
    : source_(std::move(source)) {
    const ModelLayout& data = LayoutData(model);
    rear_ = data.rear;
    front_ = data.front;
    // Without a source picture there is no pivot or scale to convert with, so the grip keeps its
    // default.
    if (source_ != nullptr)
        grip_ = ToLocal(*source_, data.grip);
    if (body == nullptr || source_ == nullptr)
        return;
    const engine::Rect& b = body->TextureRect();
    const engine::Rect& s = source_->TextureRect();
    const Vec2 pivot = PivotPixels(*body);
    // The columns were measured on the parked picture, and the body picture may have another
    // resolution. If the body is half as wide and high, the scale is 0.5 and a column at x 102
    // ending at 162 lands at 51 and 81.
    const Vec2 scale{s.width > 0 ? b.width / s.width : 1.0f,
                     s.height > 0 ? b.height / s.height : 1.0f};
    // The body's own pivot is passed on, turned to count from the top, so the cut sprite sits
    // exactly where the whole one would.
    body_ = CreateStripSprite(body, {pivot.x, b.height - pivot.y}, scale, data.strips);
}

// Keeps the wheel's sprite but takes its place and size from the layout. Without a source picture
// the axle and diameter stay at their defaults.
PlayerMotorSprites::Wheel PlayerMotorPushVisual::Layout::PlaceWheel(
    const PlayerMotorSprites::Wheel& wheel, bool rearWheel) const {
    PlayerMotorSprites::Wheel placed;
    placed.sprite = wheel.sprite;
    if (source_ == nullptr)
        return placed;
    const Vec3 pixels = rearWheel ? rear_ : front_;
    placed.axle = ToLocal(*source_, {pixels.x, pixels.y});
    // At 100 pixels per unit, a diameter of 107 pixels becomes 1.07 units.
    const float d = pixels.z / source_->PixelsPerUnit();
    placed.diameter = {d, d};
    return placed;
}

// Turns a pixel counted from the top-left into units from the pivot with y upwards. In a picture
// 300 pixels high with its pivot at the middle of the bottom edge, x 150, and 100 pixels per unit,
// pixel (250, 100) becomes (1, 2).
Vec2 PlayerMotorPushVisual::Layout::ToLocal(const Sprite& sprite, Vec2 pixel) {
    const Vec2 pivot = PivotPixels(sprite);
    const float ppu = sprite.PixelsPerUnit();
    return {(pixel.x - pivot.x) / ppu, (sprite.TextureRect().height - pixel.y - pivot.y) / ppu};
}

// ---- cutting -------------------------------------------------------------------------------

SpritePtr PlayerMotorPushVisual::CreateStripSprite(
    const SpritePtr& source, Vec2 pivotFromTopLeft, Vec2 scale,
    std::span<const std::span<const Column>> strips) {
    if (source == nullptr)
        return nullptr;
    const engine::Rect& rect = source->TextureRect();
    const float w = rect.width;
    const float h = rect.height;
    // Sprite pivots are fractions counted from the bottom-left, hence the flipped y. An empty rect
    // gets the bottom centre, which avoids a division by zero.
    const Vec2 pivot{w > 0 ? pivotFromTopLeft.x / w : 0.5f,
                     h > 0 ? 1.0f - pivotFromTopLeft.y / h : 0.0f};
    SpritePtr strip = Sprite::Create(source->GetTexture(), rect, pivot, source->PixelsPerUnit(), {},
                                     source->Name());
    std::vector<Vec2> vertices;
    std::vector<std::uint16_t> triangles;
    for (std::span<const Column> columns : strips) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const Column& c = columns[i];
            // Index of this column's bottom vertex; its top vertex is v + 1, and the next column
            // adds v + 2 and v + 3. Indices are 16 bits wide, so one sprite can hold at most 32768
            // columns.
            const auto v = static_cast<std::uint16_t>(vertices.size());
            vertices.push_back({scale.x * c.x, h - scale.y * c.bottom});
            vertices.push_back({scale.x * c.x, h - scale.y * c.top});
            // Two triangles join a column to the next one of the same strip. The last column
            // starts no quad, which keeps separate strips from being joined together.
            if (i + 1 < columns.size())
                triangles.insert(
                    triangles.end(),
                    {v, static_cast<std::uint16_t>(v + 1), static_cast<std::uint16_t>(v + 2),
                     static_cast<std::uint16_t>(v + 2), static_cast<std::uint16_t>(v + 1),
                     static_cast<std::uint16_t>(v + 3)});
        }
    }
    strip->OverrideGeometry(vertices, triangles);
    return strip;
}

// The pivot is the point where the torso holds the bike, so placing the piece at the layout's grip
// puts the hands there. The columns are in the torso picture's own pixels, hence the scale of 1.
SpritePtr PlayerMotorPushVisual::CreatePushTorso(const SpritePtr& source) {
    const std::span<const Column> strips[] = {TorsoColumns};
    return CreateStripSprite(source, TorsoGrip, {1, 1}, strips);
}

// Keeps the lowest part of a frame: rects start at the bottom, so reducing the height alone
// removes the upper body. The pivot is the middle of the bottom edge.
SpritePtr PlayerMotorPushVisual::CreatePushLegs(const SpritePtr& frame) {
    if (frame == nullptr)
        return nullptr;
    const engine::Rect& rect = frame->TextureRect();
    // The default rounding mode rounds halves to even.
    const float h = std::nearbyint(rect.height * LegFraction);
    return Sprite::Create(frame->GetTexture(), {rect.x, rect.y, rect.width, h}, {0.5f, 0.0f},
                          frame->PixelsPerUnit(), {}, frame->Name() + " legs");
}

// The torso hangs from its grip, so the waist lies TorsoWaistX - TorsoGrip.x pixels away from it;
// the legs go under that point. The result is for an unflipped player, and a flipped one needs x
// negated.
Vec2 PlayerMotorPushVisual::PushLegOffset(const Sprite& torso, Vec2 grip) {
    return {grip.x + (TorsoWaistX - TorsoGrip.x) / torso.PixelsPerUnit(), FeetLift};
}

// ---- the composite -------------------------------------------------------------------------

PlayerMotorPushVisual::PlayerMotorPushVisual(engine::SpriteRenderer& player,
                                             const SpritePtr& torsoSource)
    : player_(&player), torsoSprite_(CreatePushTorso(torsoSource)) {
    engine::GameObject& owner = player.gameObject();
    // Pieces start disabled and stay so until Show or ShowRiding gives them a sprite.
    const auto piece = [&owner](const char* name) {
        engine::GameObject& object = engine::GameObject::Create(name, &owner);
        object.SetLayer(owner.layer());
        auto& renderer = object.AddComponent<engine::SpriteRenderer>();
        renderer.SetEnabled(false);
        return &renderer;
    };
    legs_ = piece("Langkah Dorong Motor");
    torso_ = piece("Karakter Dorong Motor");
    chassis_ = piece("Bodi Motor Dorong");
}

// The key is the body alone: model and parked count only on the first call for a body, and later
// calls get that same Layout back. The reference points into the cache and must not be used after
// Dispose.
const PlayerMotorPushVisual::Layout& PlayerMotorPushVisual::LayoutFor(ShowroomMotor model,
                                                                      const SpritePtr& parked,
                                                                      const SpritePtr& body) {
    auto it = layouts_.find(body.get());
    if (it == layouts_.end()) {
        // The map is keyed by raw address. Holding the sprite keeps that address from being reused
        // by another sprite, which would then find the wrong Layout.
        keptSources_.push_back(body);
        it = layouts_.emplace(body.get(), Layout(model, parked, body)).first;
    }
    return it->second;
}

const SpritePtr& PlayerMotorPushVisual::LegsFor(const SpritePtr& frame) {
    // Gives the null case something lasting to return a reference to.
    static const SpritePtr none;
    if (frame == nullptr)
        return none;
    auto it = legSprites_.find(frame.get());
    if (it == legSprites_.end()) {
        keptSources_.push_back(frame);
        it = legSprites_.emplace(frame.get(), CreatePushLegs(frame)).first;
    }
    return it->second;
}

// Callers must have checked that the player still exists. The offset is used as given, so they
// also mirror it themselves when the player is flipped.
void PlayerMotorPushVisual::MatchPlayer(engine::SpriteRenderer& piece, const SpritePtr& sprite,
                                        int order, Vec2 offset) const {
    const engine::SpriteRenderer& player = *player_;
    if (piece.sprite() != sprite)
        piece.SetSprite(sprite);
    piece.transform().SetLocalPosition({offset.x, offset.y, 0.0f});
    if (piece.flipX() != player.flipX())
        piece.SetFlipX(player.flipX());
    piece.SetColor(player.color());
    if (piece.sharedMaterial() != player.sharedMaterial())
        piece.SetSharedMaterial(player.sharedMaterial());
    piece.SetSortingLayer(player.sortingLayer());
    piece.SetSortingOrder(player.sortingOrder() + order);
    // The saved state is tested, not forcedOff(), because Show has forced the player off itself
    // and the pieces would vanish with him. If he was already hidden before that, they stay hidden
    // too.
    piece.SetEnabled(player.enabled() && !previousPlayerHidden_ && sprite != nullptr);
}

const PlayerMotorPushVisual::Layout& PlayerMotorPushVisual::Show(ShowroomMotor model,
                                                                 const SpritePtr& parked,
                                                                 const SpritePtr& body,
                                                                 bool humanoid) {
    const Layout& layout = LayoutFor(model, parked, body);
    engine::SpriteRenderer* player = player_.get();
    if (player == nullptr || !chassis_ || !torso_ || !legs_)
        return layout;
    // ShowRiding leaves its own scale and rotation on the chassis, and pushing needs it upright at
    // full size.
    chassis_->transform().SetLocalScale({1, 1, 1});
    chassis_->transform().SetLocalRotation(engine::Quat::Identity());
    // The 3D figure replaces legs and torso, so just the bike body is drawn and the player's
    // sprite is not forced off here.
    if (humanoid) {
        legs_->SetEnabled(false);
        torso_->SetEnabled(false);
        MatchPlayer(*chassis_, layout.Body(), RidingBodyOrderOffset, {});
        return layout;
    }
    // The earlier state is saved once per showing. Saving it again on a later call would record
    // the forced-off state set here, and Hide would then leave the player invisible.
    if (!isShowing_) {
        previousPlayerHidden_ = player->forcedOff();
        player->SetForcedOff(true);
        isShowing_ = true;
    }
    const float sign = player->flipX() ? -1.0f : 1.0f;
    const Vec2 grip = layout.Grip();
    MatchPlayer(*chassis_, layout.Body(), RidingBodyOrderOffset, {});
    MatchPlayer(*torso_, torsoSprite_, 0, {grip.x * sign, grip.y});
    // The fallback of 1 avoids reading a missing torso sprite, which is the case after Dispose.
    const float ppu = torsoSprite_ != nullptr ? torsoSprite_->PixelsPerUnit() : 1.0f;
    const float legsX = grip.x + (TorsoWaistX - TorsoGrip.x) / ppu;
    // The legs come from the player's current frame, so they keep stepping with his animation
    // although his sprite is not drawn. Order -1 puts them behind the torso.
    MatchPlayer(*legs_, LegsFor(player->sprite()), -1, {sign * legsX, FeetLift});
    return layout;
}

// Fits the cut body onto the riding picture by its two axles and returns the grip in the space of
// motorArt, not mirrored for a flipped player. Legs and torso are left as they are, so going from
// pushing to riding needs a Hide in between.
Vec2 PlayerMotorPushVisual::ShowRiding(ShowroomMotor model, const PlayerMotorSprites::Poses& poses,
                                       const engine::Transform& motorArt) {
    const Layout& layout = LayoutFor(model, poses.parked, poses.parked);
    engine::SpriteRenderer* player = player_.get();
    if (player == nullptr || !chassis_)
        return layout.Grip();
    const Vec2 lr = layout.PlaceWheel(poses.rearWheel, true).axle;
    const Vec2 lf = layout.PlaceWheel(poses.frontWheel, false).axle;
    const Vec2 pr = poses.rearWheel.axle;
    const Vec2 pf = poses.frontWheel.axle;
    const float span = lf.x - lr.x;
    // The scale comes from the horizontal distance between the axles alone. Equal axle positions,
    // as in a layout without a source picture, give 1 instead of a division by zero.
    const float s = span != 0.0f ? (pf.x - pr.x) / span : 1.0f;
    MatchPlayer(*chassis_, layout.Body(), RidingBodyOrderOffset, {});
    engine::Transform& chassis = chassis_->transform();
    chassis.SetLocalScale({s, s, 1});
    // Moves the scaled layout's axle midpoint onto the riding one. With layout axles at x -1 and 1
    // and riding axles at 0 and 3, s is 1.5 and c.x is 1.5, so the axles land at 0 and 3.
    const Vec2 c = ((pf + pr) - (lr + lf) * s) * 0.5f;
    const float cx = player->flipX() ? -c.x : c.x;
    const engine::Transform& playerTransform = player->transform();
    // The chassis hangs under the player, not under motorArt, so the point goes through world
    // space into the player's. This has to come after MatchPlayer, which resets the local position
    // to zero.
    chassis.SetLocalPosition(
        playerTransform.InverseTransformPoint(motorArt.TransformPoint({cx, c.y, 0})));
    chassis.SetLocalRotation(playerTransform.rotation().Inverse() * motorArt.rotation());
    return c + layout.Grip() * s;
}

// Can be called repeatedly: the player's forced-off state is restored only if Show took it over,
// and to what it was before, so a sprite hidden by something else stays hidden.
void PlayerMotorPushVisual::Hide() {
    for (engine::SpriteRenderer* piece : {legs_.get(), torso_.get(), chassis_.get()})
        if (piece != nullptr)
            piece->SetEnabled(false);
    if (isShowing_) {
        if (engine::SpriteRenderer* player = player_.get())
            player->SetForcedOff(previousPlayerHidden_);
        isShowing_ = false;
    }
}

// The torso sprite is made only in the constructor, so a later Show would draw no torso, while
// layouts and legs would be built again.
void PlayerMotorPushVisual::Dispose() {
    Hide();
    // The renderers outlive this call, so they must drop their sprites for the pictures to be
    // freed.
    for (engine::SpriteRenderer* piece : {legs_.get(), torso_.get(), chassis_.get()})
        if (piece != nullptr)
            piece->SetSprite(nullptr);
    torsoSprite_.reset();
    legSprites_.clear();
    layouts_.clear();
    // Cleared after the maps, so that no key outlives the sprite whose address it holds.
    keptSources_.clear();
}

}  // namespace kv
