// The shop windows of every street that has shops: each eatery, the grocery kiosks, the street's
// chain stores, the motorbike dealer and Siskae's fuel kiosk join the scene's place dispatcher
// for the places the street put there. A window is made only for a place the scene has, so an
// area without a kiosk carries no kiosk window.

#include "game/scenes/ShopWindows.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/motorbike_work/fuel/FuelStationUI.h"
#include "game/player/locomotion/PlayerLocomotion2D.h"
#include "game/player/places/LocationInteraction2D.h"
#include "game/player/places/LocationPoint2D.h"
#include "game/residential/ScrapBuyerUI.h"
#include "game/scenes/Areas.h"
#include "game/scenes/SceneRegistry.h"
#include "game/shops/EateryCatalog.h"
#include "game/shops/kelontong/KelontongUI.h"
#include "game/shops/phone/PhoneShopUI.h"
#include "game/shops/showroom/ShowroomPlaceWindow.h"
#include "game/shops/warteg/WartegUI.h"

namespace kv {
namespace {

constexpr std::array<const char*, 2> kKiosks = {"WarungKelontong", "KelontongHighway"};

// The endless street's chain stores and their prices.
const std::vector<KelontongUI::StreetStore>& StreetStores() {
    static const std::vector<KelontongUI::StreetStore> stores = {
        {ShopWindows::IndomaretId, "INDOMARET", 125},
        {ShopWindows::AlfamartId, "ALFAMART", 125},
        {ShopWindows::StreetKelontongId, "WARUNG KELONTONG", 150},
    };
    return stores;
}

std::vector<std::string> PlaceIds(const engine::Scene& scene) {
    std::vector<std::string> ids;
    for (const LocationPoint2D* point : scene.FindObjectsOfType<LocationPoint2D>(false))
        ids.push_back(point->Id());
    return ids;
}

bool Has(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

engine::Vec2 Flat(engine::Vec3 v) {
    return {v.x, v.y};
}

// The point of `id` whose keeper stands nearest the player; an earlier point keeps a tie.
LocationPoint2D* NearestOf(const LocationInteraction2D& dispatcher, const std::string& id) {
    const PlayerLocomotion2D* player = dispatcher.Player();
    if (player == nullptr)
        return nullptr;
    const engine::Vec2 at = Flat(player->transform().position());
    LocationPoint2D* best = nullptr;
    float bestDistance = 0.0f;
    for (const engine::Ref<LocationPoint2D>& ref : dispatcher.Places()) {
        LocationPoint2D* point = ref.get();
        const engine::Transform* keeper = point ? point->Keeper() : nullptr;
        if (keeper == nullptr || point->Id() != id)
            continue;
        const engine::Vec2 d = Flat(keeper->position()) - at;
        const float distance = d.x * d.x + d.y * d.y;
        if (best == nullptr || distance < bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    return best;
}

void AddEatery(LocationInteraction2D& dispatcher, const std::string& id) {
    WartegUI& ui = WartegUI::Install(id);
    engine::Ref<LocationInteraction2D> owner(&dispatcher);
    ui.onForcedClose = [owner] {
        if (LocationInteraction2D* d = owner.get())
            d->Close(true);
    };
    // A meal left pending (closed game, forced close) opens again at its place as soon as the
    // dispatcher is free and the place is open, wherever the player stands.
    ui.resume = [owner, id] {
        LocationInteraction2D* d = owner.get();
        if (d == nullptr || d->DialogOpen())
            return false;
        return d->Resume(NearestOf(*d, id));
    };
    dispatcher.AddWindow(&ui, &ui);
}

void AddKiosk(LocationInteraction2D& dispatcher, std::vector<std::string> kiosks,
              std::vector<KelontongUI::StreetStore> stores) {
    KelontongUI& ui = KelontongUI::Install();
    if (!stores.empty())
        ui.ServeStreetStores(std::move(stores));
    ui.ServeKiosks(std::move(kiosks));
    engine::Ref<LocationInteraction2D> owner(&dispatcher);
    ui.onForcedClose = [owner] {
        if (LocationInteraction2D* d = owner.get())
            d->Close(true);
    };
    dispatcher.AddWindow(&ui, &ui);
}

void AddPhoneShop(LocationInteraction2D& dispatcher) {
    PhoneShopUI& ui = PhoneShopUI::Install();
    dispatcher.AddWindow(&ui, &ui);
}

}  // namespace

// Each window is a build step of its own: a window spreads the street's build over frames.
void ShopWindows::Build(engine::Scene& scene) {
    LocationInteraction2D* dispatcher = nullptr;
    for (LocationInteraction2D* found : scene.FindObjectsOfType<LocationInteraction2D>(true)) {
        dispatcher = found;
        break;
    }
    if (dispatcher == nullptr)
        return;
    engine::SceneManager& scenes = engine::SceneManager::Get();
    std::vector<std::string> ids = PlaceIds(scene);
    // The residential street's places come with its blocks, after this: they are served anyway.
    if (scene.name() == areas::Residential) {
        for (const char* id : {"WartegPerumahan", "WarungKelontong"})
            ids.emplace_back(id);
    }
    for (const Eatery& eatery : EateryCatalog::All()) {
        const std::string id(eatery.locationId);
        if (Has(ids, id))
            scenes.BuildLater([dispatcher, id](engine::Scene&) { AddEatery(*dispatcher, id); });
    }
    std::vector<std::string> kiosks;
    for (const char* kiosk : kKiosks) {
        if (Has(ids, kiosk))
            kiosks.emplace_back(kiosk);
    }
    if (!kiosks.empty()) {
        scenes.BuildLater(
            [dispatcher, kiosks](engine::Scene&) { AddKiosk(*dispatcher, kiosks, {}); });
    }
    std::vector<KelontongUI::StreetStore> stores;
    for (const KelontongUI::StreetStore& store : StreetStores()) {
        if (Has(ids, store.locationId))
            stores.push_back(store);
    }
    if (!stores.empty()) {
        scenes.BuildLater(
            [dispatcher, stores](engine::Scene&) { AddKiosk(*dispatcher, {}, stores); });
    }
    if (Has(ids, ShowroomPlaceWindow::LocationId)) {
        scenes.BuildLater(
            [dispatcher](engine::Scene&) { ShowroomPlaceWindow::Install(*dispatcher); });
    }
    if (Has(ids, FuelCounter::LocationId)) {
        scenes.BuildLater([dispatcher](engine::Scene&) {
            FuelStationUI& kiosk = FuelStationUI::Install(true);
            dispatcher->AddWindow(&kiosk, &kiosk);
        });
    }
    if (Has(ids, PhoneShopCounter::LocationId))
        scenes.BuildLater([dispatcher](engine::Scene&) { AddPhoneShop(*dispatcher); });
    if (Has(ids, std::string(ScrapBuyer::PlaceId))) {
        scenes.BuildLater([dispatcher](engine::Scene&) {
            ScrapBuyerUI& dealer = ScrapBuyerUI::Install();
            dispatcher->AddWindow(&dealer, &dealer);
        });
    }
}

namespace {

constexpr const char* kPart = "Street Places: shop windows";

struct Registration {
    Registration() {
        for (const Area& area : Areas::All()) {
            if (area.shops)
                SceneRegistry::AddPart(area.id, kPart, ShopWindows::Build);
        }
    }
};

const Registration kRegistration;

}  // namespace
}  // namespace kv
