/*
 * Builds the whole house in the constructor as boxes, then keeps its camera and see-through walls
 * up to date. Block is the common path: it records a piece, adds a collider if the box is solid,
 * and appends a scene instance, linking the three by index. Walls are also listed in walls_, which
 * RefreshWallTransparency goes through against the current camera. In a frame FollowCamera must
 * therefore run before that pass, or walls are judged from the previous view.
 */
#include "game/residential/burglary/StealthHouse.h"

#include <cmath>

#include "engine/base/Mat4.h"
#include "engine/three/Primitives3D.h"
#include "game/residential/burglary/ExitPlate.h"

namespace kv {
namespace {

using engine::Bounds;
using engine::Color;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;

constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
            static_cast<float>(b) / 255.0f, 1.0f};
}

constexpr Color kDoor = Rgb(130, 82, 49);
constexpr Color kFrame = Rgb(84, 50, 31);
constexpr Color kHandle = Rgb(210, 168, 85);
constexpr Color kTeak = Rgb(100, 62, 38);
constexpr Color kCanvas = Rgb(226, 208, 172);
constexpr Color kTeal = Rgb(75, 120, 113);
constexpr Color kCream = Rgb(235, 222, 199);
constexpr Color kScreenBody = Rgb(32, 34, 35);
constexpr Color kConcrete = Rgb(154, 145, 130);
constexpr Color kGutter = Rgb(78, 77, 69);
constexpr Color kRoof = Rgb(146, 79, 60);
constexpr Color kLeaves = Rgb(99, 119, 66);
constexpr Color kWood = Rgb(100, 75, 58);
constexpr Color kLane = Rgb(114, 108, 99);

constexpr float kWallHeight = 1.64f;
constexpr float kOuterWall = 0.25f;

// Ours: a view from the south, high over the player's shoulder, so that the north wall's
// pictures, the television and the door face the camera.
engine::Camera3D GameCamera() {
    // The position is left unset here; ResetCamera supplies it once the entrance and the offset
    // are known.
    engine::Camera3D c;
    c.orthographic = false;
    c.fieldOfView = 38.0f;
    c.nearPlane = 0.3f;
    c.farPlane = 60.0f;
    c.rotation = Quat::Euler(56.0f, 0.0f, 0.0f);
    return c;
}

engine::Lighting3D HouseLights() {
    engine::Lighting3D lights;
    lights.ambient = {0.56f, 0.54f, 0.52f, 1.0f};
    lights.directional = {Vec3{0.35f, -1.0f, 0.5f}.Normalized(), Color{1.0f, 0.96f, 0.88f, 1.0f},
                          0.55f};
    return lights;
}

}  // namespace

// The order matters: entrance_ must be set before FurnishHouse, because Picture compares against
// it, and the camera offset needs the view's rotation.
StealthHouse::StealthHouse(const StealthLevels::LayoutEdit& plan)
    : cube_(engine::Primitives3D::Cube()), plate_(engine::Primitives3D::Quad()) {
    transparentWalls_[0].blend = engine::BlendMode::Alpha;
    plateMaterial_[0].texture = ExitPlate::Picture();
    // Unlit, so the plate shows its drawn colours whatever the house lights are.
    plateMaterial_[0].unlit = true;
    scene_.lighting = HouseLights();
    pieces_.reserve(256);
    scene_.instances.reserve(264);

    const StealthLevels::Layout layout = StealthLevels::Get(plan);
    entrance_ = layout.Entrance;
    const float d = entrance_.x;
    Block("Lantai", {0, -0.16f, 0}, {16, 0.3f, 12}, {0.66f, 0.56f, 0.42f, 1.0f}, true);
    // The two north pieces run from x = -8 to d - 0.82 and from d + 0.82 to 8, leaving a gap 1.64
    // wide for the door. With d = -6 the left one is 1.18 wide and centred at -7.41. Both widths
    // stay positive only while d lies within 7.18 of the middle, which the 7.15 limit in
    // StealthLevels::Validate ensures.
    Wall("Utara kiri", (d - 8.82f) / 2.0f, 6, d + 7.18f, kOuterWall);
    Wall("Utara kanan", (d + 8.82f) / 2.0f, 6, 7.18f - d, kOuterWall);
    // Solid, but added through Block and not AddWall, so the door never turns see-through.
    const int door = Block("Pintu masuk", {d, 0.78f, 6}, {1.55f, 1.56f, 0.18f}, kDoor, true);
    AddExitSign(door);
    Block("Kusen atas pintu", {d, 1.6f, 6}, {1.68f, 0.08f, 0.29f}, kFrame, false);
    Block("Kusen pintu", {d - 0.785f, 0.82f, 6}, {0.1f, kWallHeight, 0.29f}, kFrame, false);
    Block("Kusen pintu", {d + 0.785f, 0.82f, 6}, {0.1f, kWallHeight, 0.29f}, kFrame, false);
    Block("Gagang pintu", {d + 0.49f, 0.8f, 5.87f}, {0.18f, 0.08f, 0.12f}, kHandle, false);
    Wall("Selatan", 0, -6, 16, kOuterWall);
    Wall("Barat", -8, 0, kOuterWall, 12);
    Wall("Timur", 8, 0, kOuterWall, 12);
    for (const StealthLevels::Wall& wall : layout.Walls)
        AddWall("Sekat ruangan", wall.Center, wall.Size, Plaster);
    FurnishHouse(plan.tvX, plan.bed);
    // The floor's top is at -0.01 and the marker's at about 0.03, so the two faces don't flicker
    // against each other.
    Block("Titik mulai", {entrance_.x, 0.015f, entrance_.z}, StartMarkerSize,
          {0.24f, 0.55f, 0.38f, 1.0f}, false);
    BuildNeighborhood(d);

    view_ = GameCamera();
    // Stepping back 18 units along the view direction keeps the followed point, 0.55 above the
    // floor position, in the middle of the picture. At a 56 degree pitch that puts the camera
    // about 15.5 up and 10 to the south.
    cameraOffset_ = Vec3::Up() * 0.55f - view_.Forward() * 18.0f;
    ResetCamera();
}

// Returns the index of the new piece. The label is kept as a view, so the caller must pass text
// that outlives the house, such as a literal.
int StealthHouse::Block(std::string_view label, Vec3 position, Vec3 size, Color color, bool solid,
                        Quat rotation) {
    Piece piece{label, position, size, color, solid, rotation, inNeighbourhood_};
    // Turned boxes are decor: the queries know only boxes square to the axes.
    if (solid)
        piece.collider = physics_.AddBox(Bounds{position, size * 0.5f}, WallLayer);
    // Taken before the push, so it is the index of the instance about to be added. It can differ
    // from the piece index, since the exit sign adds an instance without a piece.
    piece.instance = static_cast<int>(scene_.instances.size());
    // The instance refers to cube_ and blocks_ inside this object, which is one reason a house
    // can't be copied.
    scene_.instances.push_back(
        {&cube_, engine::Mat4::TRS(position, rotation, size), blocks_, color});
    pieces_.push_back(piece);
    return static_cast<int>(pieces_.size()) - 1;
}

void StealthHouse::AddWall(std::string_view label, Vec3 center, Vec3 size, Color color) {
    // Only boxes added here can turn see-through. SetWallState repaints them in Plaster, so a wall
    // given another colour would lose it at its first change.
    walls_.push_back({Block(label, center, size, color, true), false});
}

void StealthHouse::Wall(std::string_view label, float x, float z, float width, float depth) {
    AddWall(label, {x, kWallHeight / 2.0f, z}, {width, kWallHeight, depth}, Plaster);
}

// The plate hangs on the door's inner face, 0.45 above its centre, 1.2 x 0.36 like a 120 x 36
// panel at a hundredth of a unit per point.
void StealthHouse::AddExitSign(int door) {
    const Piece& d = pieces_[static_cast<std::size_t>(door)];
    // In fractions of the door's size: 0.29 x 1.56 is about 0.45 up, and -0.53 x 0.18 puts the
    // plate 0.005 in front of the face at -0.09, clear of depth fighting.
    const Vec3 local{0.0f, 0.29f, -0.53f};
    const Vec3 at = d.center + Vec3{local.x * d.size.x, local.y * d.size.y, local.z * d.size.z};
    // Goes straight into the scene without a piece, so Find and Count don't see it and it has no
    // collider.
    scene_.instances.push_back({&plate_, engine::Mat4::TRS(at, Quat::Identity(), {1.2f, 0.36f, 1}),
                                plateMaterial_, Color::White()});
}

// The television group moves along the north wall with t, and the bedroom group moves with bed,
// whose y is a z on the floor. Only the boxes passed true block movement and sight; the thin or
// raised ones are for looks.
void StealthHouse::FurnishHouse(float t, Vec2 bed) {
    Block("Karpet ruang TV", {t, 0.004f, 4.45f}, {3.2f, 0.015f, 2.75f}, kTeal, false);
    Block("Meja TV", {t, 0.3f, 5.44f}, {2.25f, 0.6f, 0.7f}, kTeak, true);
    Block("Laci TV kiri", {t - 0.54f, 0.31f, 5.08f}, {0.91f, 0.3f, 0.035f}, kCanvas, false);
    Block("Laci TV kanan", {t + 0.54f, 0.31f, 5.08f}, {0.91f, 0.3f, 0.035f}, kCanvas, false);
    Block("Kaki TV", {t, 0.66f, 5.45f}, {0.64f, 0.12f, 0.3f}, kScreenBody, false);
    Block("Bodi televisi", {t, 1.09f, 5.5f}, {1.48f, 0.85f, 0.13f}, kScreenBody, false);
    // Its front lies at z 5.416, just ahead of the body's at 5.435, so the screen isn't buried in
    // the casing.
    Block("Layar televisi", {t, 1.09f, 5.426f}, {1.34f, 0.71f, 0.02f}, Rgb(64, 103, 123), false);
    Picture(t - 1.75f, 1.14f, Rgb(148, 98, 68));
    Picture(t + 1.75f, 1.14f, kTeal);
    // Takes the side away from a door in the west: an entrance at -6 gives -4.55, which is 1.45
    // from the door and so passes the clearance test in Picture. An entrance at 0 gives 4.7.
    Picture(entrance_.x < -3.0f ? -4.55f : 4.7f, 1.19f, Rgb(166, 125, 59));
    const float bx = bed.x;
    const float bz = bed.y;
    Block("Ranjang kayu", {bx, 0.19f, bz}, {2.62f, 0.38f, 1.45f}, kTeak, true);
    Block("Sandaran ranjang", {bx - 1.32f, 0.5f, bz}, {0.15f, 1, 1.45f}, kTeak, true);
    Block("Kasur", {bx - 0.01f, 0.45f, bz}, {2.46f, 0.22f, 1.36f}, kCream, true);
    Block("Selimut", {bx + 0.39f, 0.57f, bz}, {1.58f, 0.05f, 1.36f}, kTeal, false);
    Block("Bantal", {bx - 0.91f, 0.64f, bz}, {0.49f, 0.17f, 0.88f}, kCream, false);
    Block("Meja samping ranjang", {bx + 1.78f, 0.24f, bz - 0.39f}, {0.61f, 0.48f, 0.6f}, kTeak,
          true);
    Block("Lampu kamar", {bx + 1.78f, 0.66f, bz - 0.39f}, {0.28f, 0.3f, 0.28f}, kCanvas, false);
}

void StealthHouse::Picture(float x, float y, Color artwork) {
    // The frame reaches 0.345 to each side and the door's posts reach 0.835, together 1.18, so
    // centres at least 1.2 apart can't overlap.
    if (std::fabs(x - entrance_.x) < PictureDoorClearance)
        return;
    // The three layers step towards the room, with fronts at z 5.815, 5.7925 and 5.7785, so each
    // stays visible over the one behind.
    Block("Bingkai dinding", {x, y, 5.85f}, {0.69f, 0.57f, 0.07f}, kTeak, false);
    Block("Paspartu", {x, y, 5.805f}, {0.55f, 0.43f, 0.025f}, kCanvas, false);
    Block("Gambar", {x, y, 5.786f}, {0.39f, 0.29f, 0.015f}, artwork, false);
}

// Never solid, which is what allows a rotation here: a collider would ignore the turn.
void StealthHouse::Decor(std::string_view label, Vec3 position, Vec3 size, Color color,
                         Quat rotation) {
    Block(label, position, size, color, false, rotation);
}

void StealthHouse::BuildNeighborhood(float door) {
    // Block copies this flag into each piece, so everything added until it is cleared below counts
    // as outside the house.
    inNeighbourhood_ = true;
    // Heights are staggered to keep faces apart: the ground's top is at -0.22, the side lane's at
    // -0.10, the other lanes' at -0.09 and the paving joints' at -0.082.
    Decor("Tanah perumahan", {0, -0.37f, 0}, {84, 0.3f, 84}, Rgb(117, 123, 81));
    Decor("Gang depan", {0, -0.17f, 9.7f}, {54, 0.16f, 4}, kLane);
    Decor("Gang samping", {-11.5f, -0.18f, -4}, {3.8f, 0.16f, 24}, kLane);
    Decor("Gang belakang", {0, -0.17f, -9.35f}, {46, 0.16f, 2.25f}, kLane);
    Decor("Bahu gang", {0, -0.1f, 7.36f}, {52, 0.18f, 0.65f}, kConcrete);
    Decor("Selokan", {0, -0.14f, 7.77f}, {52, 0.08f, 0.18f}, kGutter);
    for (int i = -17; i <= 17; ++i)
        Decor("Sambungan paving", {1.5f * static_cast<float>(i), -0.086f, 9.82f},
              {0.022f, 0.008f, 3.75f}, kGutter);
    Decor("Jalur ke pintu", {door, -0.075f, 6.9f}, {1.65f, 0.14f, 1.85f}, kConcrete);
    House(-9.4f, 15, Rgb(175, 161, 129));
    House(-3.15f, 15, Rgb(157, 167, 141));
    House(3.1f, 15, Rgb(171, 154, 139));
    House(9.35f, 15, Rgb(145, 161, 163));
    House(-17, 4.5f, Rgb(161, 168, 148));
    House(-17, -1.75f, Rgb(170, 157, 136));
    Plant(-7.35f, 6.68f);
    Plant(7.35f, 6.68f);
    Plant(8.75f, -5.65f);
    inNeighbourhood_ = false;
}

void StealthHouse::House(float x, float z, Color facade) {
    Decor("Rumah tetangga", {x, 0.94f, z}, {5.15f, 2.25f, 3.6f}, facade);
    // Each pass builds one side: a roof slope tilted 28 degrees one way or the other, and a door
    // and window on one long face. These sit 1.82 from the centre, just proud of the wall at 1.8.
    // The fence below stands on the lower z side only.
    for (float s : {-1.0f, 1.0f}) {
        Decor("Atap genteng", {x, 2.62f, z + 0.99f * s}, {5.63f, 0.15f, 2.24f}, kRoof,
              Quat::Euler(28.0f * s, 0, 0));
        Decor("Pintu tetangga", {x - 1.05f, 0.76f, z - 1.82f * s}, {0.79f, 1.8f, 0.08f}, kWood);
        Decor("Jendela", {x + 0.83f, 1.21f, z - 1.82f * s}, {1.48f, 0.8f, 0.09f}, kGutter);
        Decor("Bingkai jendela", {x + 0.83f, 1.21f, z - 1.87f * s}, {0.075f, 0.8f, 0.04f}, kWood);
    }
    Decor("Pagar depan", {x + 0.68f, 0.23f, z - 2.85f}, {3.8f, 0.72f, 0.19f}, kConcrete);
    Decor("Pilar pagar", {x - 2.51f, 0.38f, z - 2.85f}, {0.26f, 1.02f, 0.26f}, kConcrete);
    Plant(x + 2, z - 2.48f);
}

void StealthHouse::Plant(float x, float z) {
    Decor("Pot", {x, 0.12f, z}, {0.43f, 0.48f, 0.43f}, kRoof);
    Decor("Daun", {x, 0.58f, z}, {0.48f, 0.49f, 0.48f}, kLeaves, Quat::Euler(18, 28, 12));
    Decor("Daun muda", {x + 0.13f, 0.83f, z - 0.08f}, {0.29f, 0.37f, 0.32f}, Rgb(125, 143, 79),
          Quat::Euler(-20, 0, -22));
}

// nth counts from zero among pieces with the same label, in building order: Find("Kusen pintu", 1)
// is the post on the door's higher x side. A negative or too large nth gives null.
const StealthHouse::Piece* StealthHouse::Find(std::string_view label, int nth) const {
    for (const Piece& piece : pieces_) {
        // nth drops only on a matching label, because && skips the right side otherwise.
        if (piece.label == label && nth-- == 0)
            return &piece;
    }
    return nullptr;
}

int StealthHouse::Count(std::string_view label) const {
    int n = 0;
    for (const Piece& piece : pieces_)
        n += piece.label == label ? 1 : 0;
    return n;
}

void StealthHouse::ResetCamera() {
    view_.position = entrance_ + cameraOffset_;
    // Without this, the next FollowCamera would carry on with the speed from before the reset.
    cameraVelocity_ = {};
}

void StealthHouse::FollowCamera(Vec3 player, float deltaTime) {
    // SmoothDamp keeps its speed in cameraVelocity_ between frames, so this should run once a
    // frame with that frame's time.
    view_.position = engine::SmoothDamp(view_.position, player + cameraOffset_, cameraVelocity_,
                                        CameraSmoothTime, deltaTime);
}

// Shoots a ray from the camera through the person's chest on the screen and asks whether the wall
// is met first. Someone outside the picture isn't hidden by any wall, so walls don't fade for
// people the player can't see anyway.
bool StealthHouse::OccludesActor(const Bounds& wall, Vec3 feet) const {
    const Vec3 chest = feet + Vec3::Up() * ChestHeight;
    Vec3 viewport;
    if (!view_.WorldToViewport(chest, aspect_, viewport))
        return false;
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f)
        return false;
    const engine::Ray ray = view_.ViewportToRay({viewport.x, viewport.y}, aspect_);
    float hit = 0.0f;
    if (!wall.IntersectRay(ray, hit))
        return false;
    // The projection on the ray puts the chest's distance in the same measure as hit: a wall met
    // at 15 hides a chest at 18, one met at 19 doesn't.
    return hit < Dot(ray.direction, chest - ray.origin);
}

bool StealthHouse::HidesAnyone(const Bounds& wall, Vec3 player,
                               std::span<const Vec3> residents) const {
    if (OccludesActor(wall, player))
        return true;
    for (Vec3 resident : residents) {
        if (OccludesActor(wall, resident))
            return true;
    }
    return false;
}

void StealthHouse::RefreshWallTransparency(Vec3 player, std::span<const Vec3> residents) {
    for (WallEntry& wall : walls_) {
        const Piece& piece = pieces_[static_cast<std::size_t>(wall.piece)];
        // Bounds come from the collider, so a wall fades by the same box that blocks movement.
        const Bounds& bounds = physics_.Box(piece.collider).bounds;
        SetWallState(wall, HidesAnyone(bounds, player, residents));
    }
}

void StealthHouse::SetWallState(WallEntry& wall, bool seeThrough) {
    // Leaves unchanged walls alone, so wallChanges_ counts real turns and not frames.
    if (wall.seeThrough == seeThrough)
        return;
    wall.seeThrough = seeThrough;
    const Piece& piece = pieces_[static_cast<std::size_t>(wall.piece)];
    engine::MeshInstance3D& instance = scene_.instances[static_cast<std::size_t>(piece.instance)];
    // The material and the alpha must change together: the alpha needs the blending material to
    // show.
    instance.materials = seeThrough ? std::span<const engine::Material3D>(transparentWalls_)
                                    : std::span<const engine::Material3D>(blocks_);
    instance.color = {Plaster.r, Plaster.g, Plaster.b, seeThrough ? SeeThroughAlpha : 1.0f};
    ++wallChanges_;
}

}  // namespace kv
