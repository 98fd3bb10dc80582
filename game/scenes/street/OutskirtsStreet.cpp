/*
 * Assembles the outskirts street in code: road, camera, sky, ground strips and house fronts at
 * once, then furniture and player in steps queued with the scene manager. Later steps lean on
 * earlier ones: the player is clamped to the road, and the camera follows the player. The finished
 * OutskirtsStreet, with its player filled in, reaches the caller through the built callback and
 * not as a return value. Pictures may be missing throughout; the helpers then still create the
 * named objects and leave out what needs a picture's size. The reader of the cigarette points is
 * apart from the building and works on plain JSON.
 */
#include "game/scenes/street/OutskirtsStreet.h"
#include "engine/base/Json.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/world/Animator.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/Rigidbody2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "engine/world/WorldCamera.h"
#include "game/player/effects/PlayerFlySwarm.h"
#include "game/player/effects/PlayerSmoking.h"
#include "game/player/effects/WalkingCigarette.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/looks/CharacterModels.h"
#include "game/player/looks/TovanPlayerVisual.h"
#include "game/player/poses/PlayerCaughtPanic.h"
#include "game/player/poses/PlayerDeathAnimation.h"
#include "game/player/poses/PlayerHitReaction.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/player/road/RoadCameraFollow2D.h"
#include "game/scenes/street/StreetParallax.h"
#include "game/scenes/street/StreetSky.h"

namespace kv {
namespace {

using engine::GameObject;
using engine::SpritePtr;
using engine::SpriteRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr float kRoadTop = -2.62f;      // the kerb's foot: asphalt below, pavement above
constexpr float kPavementTop = -1.52f;  // where the fronts of the buildings stand
constexpr float kStreetMin = -17.0f;    // the ground runs a little past the scenery's ends
constexpr float kStreetMax = 77.0f;

// A picture of the street's art by path, standing on `pivot`, drawn at `ppu` pixels of the
// drawing a world unit. Null (quietly, where no pictures load at all, as in unit tests) when it
// is missing.
SpritePtr Picture(const std::string& path, Vec2 pivot, float ppu = 100.0f) {
    if (!engine::Resources::HasLoader<engine::Sprite>())
        return nullptr;
    SpritePtr loaded = engine::LoadSprite(path);
    if (!loaded)
        return nullptr;
    // The loader may rasterise the drawing at another density than its own pixels.
    const float drawnWidth = loaded->WorldSize().x * loaded->PixelsPerUnit();
    // Corrects for the raster's density. If the drawing is 400 pixels wide but its texture
    // rectangle is 800, the ratio is 2, and a ppu of 100 becomes 200 texture pixels a unit: the
    // picture still comes out 4 units wide.
    const float density = loaded->TextureRect().width / drawnWidth * ppu;
    return engine::Sprite::Create(loaded->GetTexture(), loaded->TextureRect(), pivot, density, {},
                                  path);
}

// The position is in the world even when a parent is given; callers that want a local place set it
// afterwards. A null sprite still yields the object, so children can hang on it.
SpriteRenderer& Place(const char* name, const SpritePtr& sprite, Vec3 at, int layer, int order,
                      GameObject* parent = nullptr) {
    GameObject& go =
        parent != nullptr ? GameObject::Create(name, parent) : GameObject::Create(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.SetSprite(sprite);
    r.SetSortingLayer(layer);
    r.SetSortingOrder(order);
    return r;
}

// A row of tiles along the whole street, each stretched to `height` world units.
void Tiles(const char* name, const std::string& path, float bottom, float height, int order) {
    const SpritePtr tile = Picture(path, {0.0f, 0.0f});
    // Made before the picture is checked, so the row exists by name even when it stays empty.
    GameObject& row = GameObject::Create(name);
    if (!tile)
        return;
    const Vec2 size = tile->WorldSize();
    // A hair of overlap hides the seams between tiles.
    const float step = size.x - 0.01f;
    // Only the height is scaled. The pivot is the lower left corner, so the tile grows upwards
    // from bottom and keeps its width, which the step depends on.
    const float sy = height / size.y;
    // Tiles 4 units wide advance by 3.99: 24 of them start between -17 and about 74.8, and the
    // last runs past the street's end at 77.
    for (float x = kStreetMin; x < kStreetMax; x += step) {
        SpriteRenderer& r =
            Place("Tile", tile, {x, bottom, 0}, OutskirtsStreet::Ground, order, &row);
        r.transform().SetLocalScale({1.0f, sy, 1.0f});
    }
}

// ---- sky and far scenery

void BuildSky(engine::WorldCamera& camera, StreetSky& sky) {
    sky.camera = &camera;
    const SpritePtr skyPicture = Picture("world/street/SkyDay", {0.5f, 0.0f});
    if (skyPicture) {
        // Hung on the camera: the sky never scrolls.
        SpriteRenderer& r =
            Place("Sky", skyPicture, {0, 0, 0}, OutskirtsStreet::Sky, 0, &camera.gameObject());
        const Vec2 size = skyPicture->WorldSize();
        const float viewHeight = 2 * OutskirtsStreet::CameraSize;
        // The pivot is the picture's foot, so the sky begins a little below the middle of the view
        // and leaves the lower part to the ground. A local z of 10 brings it from the camera's -10
        // to the world's 0.
        r.transform().SetLocalPosition({0, -OutskirtsStreet::CameraSize * 0.45f, 10});
        // Stretched to 40 units across and slightly more than one view high, whatever the
        // drawing's own size.
        r.transform().SetLocalScale({40.0f / size.x, viewHeight * 1.05f / size.y, 1});
        sky.sky = &r;
    }
    struct Band {
        const char* name;
        const char* path;
        float y, follow, drift;
        int order;
    };
    // Runs on across both bands, so the second band's copies follow the first's in sky.farScenery.
    // Copies beyond that array's size are drawn but not recorded.
    std::size_t farIndex = 0;
    for (const Band b :
         {Band{"Clouds", "world/street/Clouds", 1.6f, 0.92f, 0.08f, 1},
          Band{"Distant Town", "world/street/DistantTown", kPavementTop + 0.15f, 0.65f, 0.0f, 2}}) {
        const SpritePtr picture = Picture(b.path, {0.5f, 0.0f});
        // The band and its parallax exist even without a picture; the tile width then keeps its
        // default.
        GameObject& band = GameObject::Create(b.name);
        band.transform().SetPosition({0, b.y, 0});
        auto& parallax = band.AddComponent<StreetParallax>();
        parallax.camera = &camera.transform();
        parallax.follow = b.follow;
        parallax.drift = b.drift;
        if (!picture)
            continue;
        // The 0.02 makes neighbouring copies overlap, so no gap shows between them.
        parallax.tileWidth = picture->WorldSize().x - 0.02f;
        // Four copies side by side. With a tile width of 20 their centres lie at -20, 0, 20 and 40
        // from the band's own position.
        for (int i = -1; i <= 2; ++i) {
            SpriteRenderer& r =
                Place("Copy", picture, {0, 0, 0}, OutskirtsStreet::Far, b.order, &band);
            r.transform().SetLocalPosition({parallax.tileWidth * static_cast<float>(i), 0, 0});
            if (farIndex < sky.farScenery.size())
                sky.farScenery[farIndex++] = &r;
        }
    }
}

// ---- buildings and the people at their doors

struct Front {
    const char* name;
    const char* picture;  // under world/street, or a folder of its own under world/
    float x;
    const char* keeper;  // under world/keepers, or null
    float keeperX;       // from the front's centre
};

// Keep the size in the type equal to the number of rows: a spare element would be zero-filled, and
// BuildFronts makes a std::string from its picture, which must not be null.
constexpr std::array<Front, 13> kFronts = {{
    {"Kontrakan", "KontrakanOpen", -10.0f, nullptr, 0},
    {"Rumah Bu Ratna", "RatnaHouseOpen", -1.6f, "BuRatna", 1.1f},
    {"Warteg", "WartegOpen", 5.6f, "WartegCook", -0.9f},
    {"Warung Kelontong", "KelontongOpen", 12.6f, "KioskKeeper", 0.6f},
    {"Showroom Motor", "ShowroomOpen", 20.6f, "Salesman", -1.6f},
    {"Konter HP", "KonterHPOpen", 28.1f, "PhoneClerk", 0.4f},
    {"Nasi Padang", "NasiPadangOpen", 34.6f, "PadangCook", -0.8f},
    {"Pangkalan Ojek", "PangkalanOjekOpen", 41.6f, "OjekDriver_0", -0.9f},
    {"Bengkel", "areas/BengkelOpen", 48.4f, "Mechanic", -1.2f},
    {"Bensin Eceran", "areas/FuelStall", 55.2f, "Siskae", 1.4f},
    {"Pengepul", "areas/PengepulOpen", 62.0f, "ScrapDealer", 1.0f},
    {"Rumah Warga 4", "House1", 68.8f, nullptr, 0},
    {"Rumah Warga 5", "House0", 75.6f, nullptr, 0},
}};

void BuildFronts() {
    GameObject& row = GameObject::Create("Buildings");
    for (const Front& f : kFronts) {
        // A slash in the name picks the folder: "House1" becomes world/street/House1, while
        // "areas/BengkelOpen" becomes world/areas/BengkelOpen.
        const std::string folder =
            std::string(f.picture).find('/') == std::string::npos ? "world/street/" : "world/";
        const SpritePtr picture = Picture(folder + f.picture, {0.5f, 0.0f});
        SpriteRenderer& front =
            Place(f.name, picture, {f.x, kPavementTop, 0}, OutskirtsStreet::Buildings, 0, &row);
        if (f.keeper == nullptr)
            continue;
        // Keepers are cut at 200 pixels a unit, so they stand half as tall as the same drawing
        // would at the default 100.
        const SpritePtr keeper =
            Picture(std::string("world/keepers/") + f.keeper, {0.5f, 0.0f}, 200.0f);
        // The offset counts from the front's centre: the Warteg's cook stands at 5.6 - 0.9 = 4.7.
        // Order 10 puts the keeper before the front, which has order 0 in the same layer.
        Place("Keeper", keeper, {f.x + f.keeperX, kPavementTop - 0.06f, 0},
              OutskirtsStreet::Buildings, 10, &front.gameObject());
    }
    // Two more drivers wait at the motorbike-taxi base.
    for (int i = 1; i <= 2; ++i) {
        const std::string name = "OjekDriver_" + std::to_string(i);
        const SpritePtr driver = Picture("world/keepers/" + name, {0.5f, 0.0f}, 200.0f);
        // They stand at 42.2 and 42.8 with orders 12 and 13, in front of the keeper's 10. The 41.6
        // repeats the x of the Pangkalan Ojek row, so moving that front means changing it here
        // too.
        Place("Driver", driver, {41.6f + 0.6f * static_cast<float>(i), kPavementTop - 0.1f, 0},
              OutskirtsStreet::Buildings, 11 + i, &row);
    }
}

// ---- street furniture

void BuildFurniture(StreetSky& sky) {
    GameObject& props = GameObject::Create("Street Furniture");
    const SpritePtr lamp = Picture("world/street/StreetLamp", {0.5f, 0.0f}, 125.0f);
    const SpritePtr glow = Picture("world/street/LampGlow", {0.5f, 0.5f}, 80.0f);
    const SpritePtr tree = Picture("world/street/Tree", {0.5f, 0.0f}, 110.0f);
    const SpritePtr pole = Picture("world/street/PowerPole", {0.5f, 0.0f}, 100.0f);
    const SpritePtr fence = Picture("world/street/Fence", {0.5f, 0.0f}, 100.0f);
    // Lamps sort by the line where the fronts stand and not by their own foot, which is 0.2 lower.
    const int back = RoadBounds2D::SortingOrderAt(kPavementTop);

    for (const float x :
         {-5.0f, 2.0f, 9.1f, 16.6f, 24.6f, 31.3f, 38.1f, 45.0f, 51.8f, 58.6f, 65.4f, 72.2f}) {
        SpriteRenderer& r = Place("Street Lamp", lamp, {x, kPavementTop - 0.2f, 0},
                                  OutskirtsStreet::Street, back, &props);
        // Without the lamp's picture there is no height to hang the glow at, so it is left out.
        if (lamp) {
            // The glow hangs at the lamp's head, over the street.
            const float head = lamp->WorldSize().y * 0.93f;
            SpriteRenderer& g = Place("Lamp Glow", glow, {x + 0.38f, kPavementTop - 0.2f + head, 0},
                                      OutskirtsStreet::Street, back + 1, &r.gameObject());
            // The glow is drawn by its own renderer and handed to the sky, one for each lamp.
            sky.AddGlow(&g);
        }
    }
    for (const float x : {-15.2f, -4.3f, 15.9f, 44.6f, 52.3f, 72.6f}) {
        Place("Tree", tree, {x, kPavementTop + 0.05f, 0}, OutskirtsStreet::Buildings, 20, &props);
    }
    // Garden fences only where houses stand; the workshop, the fuel stall and the scrap yard open
    // on the street, and no tree hides the yard's sign.
    for (const float x : {65.4f}) {
        Place("Fence", fence, {x, kPavementTop, 0}, OutskirtsStreet::Buildings, 15, &props);
    }

    // Power poles along the far side, with their sagging cables between them.
    std::vector<float> poles;
    // Gives eight poles, from -14 to 77 in steps of 13, and so seven spans of cable.
    for (float x = -14.0f; x <= 78.0f; x += 13.0f)
        poles.push_back(x);
    for (std::size_t i = 0; i < poles.size(); ++i) {
        Place("Power Pole", pole, {poles[i], kPavementTop + 0.08f, 0}, OutskirtsStreet::Buildings,
              25, &props);
    }
    // The cables are fastened by the height of the pole's picture, so without it there are none.
    if (!pole)
        return;
    const float top = kPavementTop + 0.08f + pole->WorldSize().y * 0.9f;
    // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap round to a huge
    // number for an empty list.
    for (std::size_t i = 0; i + 1 < poles.size(); ++i) {
        for (int wire = 0; wire < 2; ++wire) {
            GameObject& go = GameObject::Create("Cable", &props);
            auto& line = go.AddComponent<engine::LineRenderer>();
            constexpr int kPoints = 12;
            std::array<Vec3, kPoints> points{};
            // The second wire hangs 0.28 below the first.
            const float y0 = top - 0.28f * static_cast<float>(wire);
            for (int k = 0; k < kPoints; ++k) {
                // Divided by the number of gaps and not of points, so u runs from exactly 0 to
                // exactly 1 and the ends meet the poles.
                const float u = static_cast<float>(k) / (kPoints - 1);
                const float x = poles[i] + (poles[i + 1] - poles[i]) * u;
                // A parabola: 4u(1 - u) is 0 at both poles and 1 halfway, where the sag would be
                // the full 0.55. At point 5, u is 5/11 and the wire hangs about 0.545 down.
                points[static_cast<std::size_t>(k)] = {x, y0 - 0.55f * 4 * u * (1 - u), 0};
            }
            line.SetPositions(points);
            line.SetWidth(0.03f, 0.03f);
            line.SetColors({0.13f, 0.14f, 0.17f, 1}, {0.13f, 0.14f, 0.17f, 1});
            line.capVertices = 2;
            line.SetSortingLayer(OutskirtsStreet::Buildings);
            // One above the poles' 25, so the cables pass in front of them.
            line.SetSortingOrder(26);
        }
    }
}

// ---- the player

bool Named(const std::string& name, const char* prefix) {
    return name.rfind(prefix, 0) == 0;
}

// Provides every frame of the sheet under its name, so that the animation clips find them, and
// tells the cigarette where it sits: at the mouth on the standing and walking frames, in the
// raised hand (drawn in the art, its tip given) on the smoking ones.
void ProvideFrames(const engine::SpriteSheet& sheet, WalkingCigarette& cigarette) {
    for (const std::string& name : sheet.names())
        engine::Resources::Provide<engine::Sprite>(name, sheet.Find(name));
    // The points lie in the JSON beside the sheet, under the same path. Without it the frames are
    // still provided and the cigarette is left unconfigured.
    const auto side = engine::Resources::Load<engine::JsonAsset>(OutskirtsStreet::SheetPath);
    if (!side)
        return;
    const OutskirtsStreet::CigaretteMarks marks =
        OutskirtsStreet::ReadCigaretteMarks(engine::JsonOf(side->json));
    if (marks.skipped > 0) {
        std::string line = OutskirtsStreet::SheetPath;
        line.append(".json: ")
            .append(std::to_string(marks.skipped))
            .append(" cigarette points of the wrong shape left out");
        engine::Log::Warning(line);
    }
    // Frames and points are parallel lists: entry i of one belongs to entry i of the other. Both
    // pushes in the loop therefore choose by the same inHand flag.
    std::vector<SpritePtr> mouthFrames, handFrames;
    std::vector<Vec2> mouths, tips;
    for (const OutskirtsStreet::CigaretteMark& m : marks.marks) {
        // A mark for a frame the sheet does not hold is dropped without being counted as skipped.
        if (!sheet.Contains(m.frame))
            continue;
        (m.inHand ? handFrames : mouthFrames).push_back(sheet.Find(m.frame));
        (m.inHand ? tips : mouths).push_back(m.point);
    }
    cigarette.Configure(std::move(mouthFrames), std::move(mouths));
    cigarette.ConfigureHandTips(std::move(handFrames), std::move(tips));
}

// Turns a pair of pixels into world units: [25, 50] at 100 pixels a unit gives (0.25, 0.5).
// Anything but an array of exactly two numbers gives no point. The caller makes sure beforehand
// that the key is present.
std::optional<Vec2> PointOf(const engine::Json& entry, const char* key, float ppu) {
    const engine::Json& p = entry[key];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        return std::nullopt;
    const Vec2 v{p[0].get<float>() / ppu, p[1].get<float>() / ppu};
    // Catches numbers too large for a float, which would otherwise place the cigarette at
    // infinity.
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        return std::nullopt;
    return v;
}

// Adds the components in an order some of them rely on, then the sheet's frames and the
// controller. Each early return still hands back a player that can move and has his look, just
// without sprite frames.
GameObject& BuildPlayer(RoadBounds2D& road) {
    GameObject& player = GameObject::Create(OutskirtsStreet::PlayerObject);
    // Clamped to the road, so a start spot outside the bounds cannot put him off the street.
    const Vec2 start = road.Clamp(OutskirtsStreet::StartSpot);
    player.transform().SetPosition({start.x, start.y, 0});
    player.AddComponent<engine::Rigidbody2D>();
    auto& sprite = player.AddComponent<SpriteRenderer>();
    sprite.SetSortingLayer(OutskirtsStreet::Street);
    auto& animator = player.AddComponent<engine::Animator>();
    auto& locomotion = player.AddComponent<PlayerLocomotion2D>();
    locomotion.ConfigureRoad(&road);
    auto& smoking = player.AddComponent<PlayerSmoking>();
    auto& cigarette = player.AddComponent<WalkingCigarette>();
    player.AddComponent<PlayerFlySwarm>();
    player.AddComponent<PlayerHitReaction>();
    auto& death = player.AddComponent<PlayerDeathAnimation>();
    player.AddComponent<PlayerCaughtPanic>();  // before the look, which reads its clock
    // The 3D humanoid in the sprite's place; without the generated model the sprite stays.
    auto& look = player.AddComponent<TovanPlayerVisual>();
    look.modelScale = 0.76f;  // as tall as the walking frames he replaces
    look.ConfigureModel(CharacterModels::Load(CharacterModels::Player));
    // Queued as a step of its own. The lambda holds the look by reference, so the component has to
    // stay alive until that step has run.
    engine::SceneManager::Get().BuildLater([&look](engine::Scene&) { look.PrepareTarget(); });
    // The death pose lasts as long as the model's own clip. Without that clip the duration keeps
    // its default.
    if (const TovanPlayerVisual::ClipPtr& dying = look.clips[static_cast<int>(LookClip::Death)])
        death.modelPoseDuration = dying->length;
    locomotion.ConfigureHumanoidLook(&look);

    smoking.Configure(nullptr, nullptr, Picture("world/street/SmokePuff", {0.5f, 0.5f}, 100.0f));
    if (!engine::Resources::HasLoader<engine::Sprite>())
        return player;
    const engine::SpriteSheetPtr sheet = engine::SpriteSheet::Load(OutskirtsStreet::SheetPath);
    if (!sheet)
        return player;
    // The frames have to be provided before the controller is loaded below, because its clips look
    // them up by name.
    ProvideFrames(*sheet, cigarette);
    sprite.SetSprite(sheet->Find("player/idle"));
    animator.LoadController(OutskirtsStreet::ControllerPath);
    return player;
}

}  // namespace

// Reads what it can and does not fail as a whole: a bad point is counted in skipped, and the
// others are kept. JSON that is no object, or has no sprites, gives an empty result with nothing
// counted.
OutskirtsStreet::CigaretteMarks OutskirtsStreet::ReadCigaretteMarks(const engine::Json& json) {
    CigaretteMarks out;
    if (!json.is_object() || !json.contains("sprites"))
        return out;
    // Stays at 100 when the sheet names no density. A density that is no number, or not above
    // zero, counts as one skipped entry, and the points are then read at 100.
    float ppu = 100.0f;
    if (json.contains("pixelsPerUnit")) {
        const engine::Json& density = json["pixelsPerUnit"];
        if (density.is_number() && density.get<float>() > 0.0f)
            ppu = density.get<float>();
        else
            ++out.skipped;
    }
    const engine::Json& sprites = json["sprites"];
    if (!sprites.is_array()) {
        ++out.skipped;
        return out;
    }
    for (const engine::Json& s : sprites) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            continue;  // the sheet itself refuses such an entry, with its own warning
        const std::string name = s["name"].get<std::string>();
        // A tip outranks a mouth: a frame with both is taken as held in the hand.
        const bool inHand = s.contains("tip");
        // A mouth counts on the idle and walking frames alone. One on "player/walk_3" is used,
        // while one on a frame of another name is passed over without being counted.
        const bool atMouth = !inHand && s.contains("mouth") &&
                             (name == "player/idle" || Named(name, "player/walk_"));
        if (!inHand && !atMouth)
            continue;
        // A malformed tip is counted and the frame dropped; its mouth, if it has one, is not tried
        // instead.
        if (const std::optional<Vec2> p = PointOf(s, inHand ? "tip" : "mouth", ppu))
            out.marks.push_back({name, inHand, *p});
        else
            ++out.skipped;
    }
    return out;
}

// Returns before the street need be complete. Whatever depends on the player belongs in built,
// which runs in a queued step once he and the camera's follower are set up.
void OutskirtsStreet::Build(std::function<void(const OutskirtsStreet&)> built) {
    OutskirtsStreet street;
    GameObject& roadObject = GameObject::Create(RoadObject);
    // The road comes first because the player's start, the camera's follower and his locomotion
    // all take it.
    street.road = &roadObject.AddComponent<RoadBounds2D>();

    GameObject& cameraObject = GameObject::Create(CameraObject);
    cameraObject.transform().SetPosition({StartSpot.x, CameraY, -10});
    street.camera = &cameraObject.AddComponent<engine::WorldCamera>();
    street.camera->orthographic = true;
    street.camera->orthographicSize = CameraSize;
    street.camera->isMain = true;
    auto& sky = cameraObject.AddComponent<StreetSky>();

    BuildSky(*street.camera, sky);
    // The strips overlap so that no gap shows: the road ends at -2.82, the gutter covers -2.84 to
    // -2.58, the kerb -2.62 to -2.42, and the pavement starts at -2.44. The rising order draws the
    // later strip on top.
    Tiles("Road", "world/street/Road", -5.6f, kRoadTop - 0.2f + 5.6f, 0);
    Tiles("Gutter", "world/street/Gutter", kRoadTop - 0.22f, 0.26f, 1);
    Tiles("Kerb", "world/street/Kerb", kRoadTop, 0.2f, 2);
    Tiles("Pavement", "world/street/Pavement", kRoadTop + 0.18f, kPavementTop - kRoadTop, 3);
    BuildFronts();
    engine::SceneManager& scenes = engine::SceneManager::Get();
    // Capturing sky by reference outlives this function because it is a component of the camera's
    // object and not a local.
    scenes.BuildLater([&sky](engine::Scene&) { BuildFurniture(sky); });
    // The street is a local, so the step takes a copy and needs mutable to fill in the player.
    // That copy is the one built receives.
    scenes.BuildLater([street, &cameraObject, built = std::move(built)](engine::Scene&) mutable {
        street.player = &BuildPlayer(*street.road);
        street.locomotion = street.player->GetComponent<PlayerLocomotion2D>();
        // The motorbikes' pictures, a step of their own: read in the player's Start they made
        // the frame the street wakes in the longest of the change.
        engine::SceneManager::Get().BuildLater([locomotion = street.locomotion](engine::Scene&) {
            locomotion->SetMotorSprites(PlayerMotorSprites::Load());
        });
        // Added here and not with the camera, since it needs the player's transform and
        // locomotion.
        auto& follow = cameraObject.AddComponent<RoadCameraFollow2D>();
        follow.Configure(&street.player->transform(), street.road);
        follow.EnableMotorLookAhead(street.locomotion);
        // The motorbikes' pictures are loaded in a separate step, so built should not count on
        // them being set.
        built(street);
    });
}

SpritePtr OutskirtsStreet::Picture(const std::string& path, Vec2 pivot, float ppu) {
    // The kv:: is needed: a bare Picture inside this member would find the member itself and call
    // it without end.
    return kv::Picture(path, pivot, ppu);
}

}  // namespace kv
