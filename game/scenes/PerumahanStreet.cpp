#include "game/scenes/PerumahanStreet.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/SpriteSheet.h"
#include "game/core/menus/MenuWindowKit.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/KeeperActivityAnimation.h"
#include "game/player/places/LocationBusinessHours.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/player/places/PlaceKeepers.h"
#include "game/player/road/RoadBounds2D.h"
#include "game/residential/PerumahanScavenging.h"
#include "game/residential/PerumahanScene.h"
#include "game/residential/ScavengerHook.h"
#include "game/residential/ScrapItemIcon.h"
#include "game/residential/bins/BinCarromView.h"
#include "game/residential/bins/BinSnakesView.h"
#include "game/scenes/Areas.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/street/OutskirtsStreet.h"

namespace kv {
namespace {

using engine::GameObject;
using engine::SpriteRenderer;

constexpr float kPavementTop = -1.52f;
// The ground rows run 94 units; copies either side cover the ±165 units the player keeps to.
constexpr float kGroundRun = 94.0f;
constexpr float kEndless = 1.0e6f;
constexpr int kSearchFrames = 4;

// One of a block's places, as the dispatcher and its windows know it.
struct BlockPlace {
    ScavengeNodeKind kind;
    const char* id;
    const char* name;
    const char* picture;
    const char* keeper;  // under world/keepers
    float keeperX;
    const char* greeting;
    const char* services;
    KeeperActivity activity;
    bool ojek;
};

constexpr std::array<BlockPlace, 3> kPlaces = {{
    {ScavengeNodeKind::Shop, "WarungKelontong", "Warung Kelontong", "world/residential/KioskCart",
     "KioskKeeper", 0.9f, "Cari apa, Mas? Air, rokok, mi instan, ada semua.",
     "Belanja kebutuhan harian", KeeperActivity::Grocery, false},
    {ScavengeNodeKind::Food, "WartegPerumahan", "Warteg Perumahan", "world/residential/FoodStall",
     "WartegCook", -1.0f, "Mampir, Mas. Sayur lodeh baru matang.", "Makan di tempat",
     KeeperActivity::Cooking, false},
    {ScavengeNodeKind::Ojek, "PangkalanOjek", "Pangkalan Ojek", "world/street/PangkalanOjekOpen",
     "OjekDriver_0", -0.9f, "Mau ke mana? Ongkos ke semua area sama.", "Antar ke area lain",
     KeeperActivity::Seated, true},
}};

GameObject* BuildPlace(ScavengeNodeKind kind, GameObject& parent) {
    for (const BlockPlace& p : kPlaces) {
        if (p.kind != kind)
            continue;
        GameObject& front = GameObject::Create(p.name, &parent);
        auto& look = front.AddComponent<SpriteRenderer>();
        look.SetSprite(OutskirtsStreet::Picture(p.picture, {0.5f, 0.0f}, 100.0f));
        look.SetSortingLayer(OutskirtsStreet::Street);
        look.SetSortingOrder(RoadBounds2D::SortingOrderAt(-2.12f));
        GameObject& keeper = GameObject::Create("Keeper", &front);
        keeper.transform().SetLocalPosition({p.keeperX, -0.06f, 0});
        auto& person = keeper.AddComponent<SpriteRenderer>();
        person.SetSprite(OutskirtsStreet::Picture(std::string("world/keepers/") + p.keeper,
                                                  {0.5f, 0.0f}, 200.0f));
        person.SetSortingLayer(OutskirtsStreet::Street);
        person.SetSortingOrder(look.sortingOrder() + 1);
        GameObject& anchor = GameObject::Create("Marker Anchor", &keeper);
        anchor.transform().SetLocalPosition({0, 2.05f, 0});
        auto& point = front.AddComponent<LocationPoint2D>();
        point.Configure(p.id, p.name, PlaceKeepers::Name(p.id, areas::Residential), p.greeting,
                        p.services, &keeper.transform(), &anchor.transform());
        point.interactionRadius = 2.1f;
        auto& hours = front.AddComponent<LocationBusinessHours>();
        hours.Configure(&point, p.ojek, &look, nullptr, {&keeper});
        keeper.AddComponent<KeeperActivityAnimation>().Configure(p.activity);
        return &front;
    }
    return nullptr;
}

// The places' pictures, held for as long as the street stands: its places are made as blocks
// come, after the window's cache has let go of every picture nothing held when the scene woke,
// and reading one again took 3 ms of the main thread.
std::vector<engine::SpritePtr> PlacePictures() {
    std::vector<engine::SpritePtr> held;
    if (!engine::Resources::HasLoader<engine::Sprite>())
        return held;
    for (const BlockPlace& p : kPlaces) {
        held.push_back(engine::LoadSprite(p.picture));
        held.push_back(engine::LoadSprite(std::string("world/keepers/") + p.keeper));
    }
    return held;
}

PerumahanScene::Art BlockArt() {
    PerumahanScene::Art art;
    art.background = OutskirtsStreet::Picture("world/residential/Block", {0.5f, 0.0f}, 100.0f);
    art.backgroundY = kPavementTop;
    art.backgroundLayer = OutskirtsStreet::Buildings;
    art.spotLayer = OutskirtsStreet::Street;
    for (std::size_t i = 0; i < 6; ++i)
        art.props[i] = ScrapItemIcon::ForProduct(static_cast<std::int32_t>(i));
    art.props[PerumahanScene::FullBin] =
        OutskirtsStreet::Picture("world/residential/BinFull", {0.5f, 0.0f}, 100.0f);
    art.props[PerumahanScene::SearchedBin] =
        OutskirtsStreet::Picture("world/residential/BinSearched", {0.5f, 0.0f}, 100.0f);
    return art;
}

// The ground rows again on both sides, so the road never ends within the player's reach.
void ExtendGround(engine::Scene& scene) {
    for (const char* row : {"Road", "Gutter", "Kerb", "Pavement"}) {
        GameObject* original = scene.Find(row);
        if (original == nullptr)
            continue;
        for (const float shift : {-2 * kGroundRun, -kGroundRun, kGroundRun}) {
            GameObject& copy = engine::Instantiate(*original);
            const engine::Vec3 at = original->transform().position();
            copy.transform().SetPosition({at.x + shift, at.y, at.z});
        }
    }
}

// Over the houses, clear of the player and of the HUD's panels and buttons on every screen:
// the notice and the hint under it in the middle, the action button to the right.
void BuildScavengingHud(engine::Scene& scene, PerumahanScene& street, GameObject& world) {
    // Appended in place: g++ 12 misreads the temporaries of `a + b` as an overflow.
    std::string path = GamePlay::HudObject;
    path += "/Safe Area";
    GameObject* safeObject = scene.Find(path);
    auto* safe = safeObject ? safeObject->GetComponent<engine::RectTransform>() : nullptr;
    if (safe == nullptr)
        return;
    engine::TexturePtr texture;
    const engine::SpritePtr corners = PhoneScreen::CreateRoundedSprite(texture);
    using Kit = MenuWindowKit;
    PerumahanScavenging::Parts parts;
    parts.scene = &street;
    parts.action = &Kit::TextButton("Scavenge Action", *safe, "", {380, -40}, {320, 76}, corners,
                                    Kit::PrimaryColor, {}, 30);
    engine::Image& hintBack =
        Kit::Card("Scavenge Hint", *safe, {0, -4}, {600, 44}, corners, {0, 0, 0, 0.55f});
    parts.hint =
        &Kit::Label("Text", *hintBack.rectTransform(), "", 24, Kit::Ink, {0, 0}, {584, 40});
    engine::Image& noticeBack =
        Kit::Card("Scavenge Notice", *safe, {0, 74}, {600, 80}, corners, Kit::CardColor);
    parts.notice =
        &Kit::Label("Text", *noticeBack.rectTransform(), "", 26, Kit::Gold, {0, 0}, {580, 74});
    if (engine::Resources::HasLoader<engine::Sprite>()) {
        if (const auto sheet = engine::SpriteSheet::Load(OutskirtsStreet::SheetPath)) {
            for (int i = 0; i < kSearchFrames; ++i) {
                if (engine::SpritePtr frame = sheet->Find("player/search_" + std::to_string(i)))
                    parts.searchFrames.push_back(std::move(frame));
            }
        }
    }
    // Modal above the HUD: the bins' two games.
    parts.carrom = &BinCarromView::Install();
    parts.snakes = &BinSnakesView::Install();
    world.AddComponent<PerumahanScavenging>().Configure(parts);
}

}  // namespace

void PerumahanStreet::Build(engine::Scene& scene) {
    // The outskirts' lamps and poles stand along its own houses, not along these blocks.
    if (GameObject* props = scene.Find("Street Furniture"))
        props->SetActive(false);
    ExtendGround(scene);
    if (GameObject* road = scene.Find(OutskirtsStreet::RoadObject)) {
        if (auto* bounds = road->GetComponent<RoadBounds2D>()) {
            const engine::Rect band = bounds->Bounds();
            bounds->Configure({-kEndless, band.y, 2 * kEndless, band.height},
                              {-kEndless, kEndless});
        }
    }
    GameObject& world = GameObject::Create(WorldObject);
    auto& street = world.AddComponent<PerumahanScene>();
    street.Configure(
        BlockArt(),
        [held = std::make_shared<const std::vector<engine::SpritePtr>>(PlacePictures())](
            ScavengeNodeKind kind, GameObject& parent) { return BuildPlace(kind, parent); });
    BuildScavengingHud(scene, street, world);
    // Here he goes about with his scavenger's stick.
    if (auto* player = scene.FindFirstObjectOfType<PlayerLocomotion2D>())
        player->gameObject().AddComponent<ScavengerHook>();
}

}  // namespace kv
