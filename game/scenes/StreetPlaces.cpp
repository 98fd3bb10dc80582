// The places of the outskirts street: each shop front with a keeper at its door becomes a
// place with its hours, its open and closed look and a keeper who moves while he works; the
// HUD gains the "Bicara: " marker, the place dialog and the travel map (AreaPlaces).

#include <array>

#include "engine/core/Scene.h"
#include "game/player/places/PlaceKeepers.h"
#include "game/scenes/AreaPlaces.h"
#include "game/scenes/GamePlay.h"
#include "game/scenes/SceneRegistry.h"

namespace kv {
namespace {

// Each row joins a front's name under the buildings root to a place, and its third string is the
// id other parts match on. "WarungKelontong", for example, is also listed in ShopWindows' kKiosks,
// so changing it here alone would leave that front without its kiosk window. A nullptr picture
// means the row supplies no closed look, as for the taxi stand and the bottled fuel. The array
// size must follow the rows: an extra row fails to compile, while a missing one leaves a
// default-valued entry at the end.
constexpr std::array<AreaPlace, 9> kPlaces = {{
    {"Warteg", "world/street/WartegClosed", "Warteg", "Warteg Bu Sri", PlaceKeepers::Name("Warteg"),
     "Mau makan apa hari ini? Nasi, sayur, lauk, semua masih hangat.", "Makan di tempat",
     KeeperActivity::Cooking, false},
    {"Warung Kelontong", "world/street/KelontongClosed", "WarungKelontong", "Warung Kelontong",
     PlaceKeepers::Name("WarungKelontong"), "Cari apa, Mas? Air, rokok, mi instan, ada semua.",
     "Belanja kebutuhan harian", KeeperActivity::Grocery, false},
    {"Showroom Motor", "world/street/ShowroomClosed", "ShowroomMotor", "Showroom Motor",
     PlaceKeepers::Name("ShowroomMotor"),
     "Silakan lihat-lihat dulu. Motor bekas terawat, bisa kredit.", "Jual beli motor",
     KeeperActivity::Seated, false},
    {"Konter HP", "world/street/KonterHPClosed", "KonterHP", "Konter HP",
     PlaceKeepers::Name("KonterHP"), "Pulsa, paket data, atau mau ganti HP?",
     "Pulsa, paket data, HP", KeeperActivity::Grocery, false},
    {"Nasi Padang", "world/street/NasiPadangClosed", "NasiPadang", "Rumah Makan Padang",
     PlaceKeepers::Name("NasiPadang"), "Silakan, Uda. Rendang baru matang.", "Makan di tempat",
     KeeperActivity::Cooking, false},
    {"Pangkalan Ojek", nullptr, "PangkalanOjek", "Pangkalan Ojek",
     PlaceKeepers::Name("PangkalanOjek", GamePlay::SceneName),
     "Mau ke mana? Ongkos ke semua area sama.", "Antar ke area lain", KeeperActivity::Seated, true},
    {"Bengkel", "world/areas/BengkelClosed", "BengkelMotor", "Bengkel Motor",
     PlaceKeepers::Name("BengkelMotor"), "Motornya kenapa, Bang? Sini saya lihat.",
     "Servis dan tambal ban", KeeperActivity::Seated, false},
    {"Bensin Eceran", nullptr, "BensinEceran", "Bensin Eceran", PlaceKeepers::Name("BensinEceran"),
     "Bensin botolan, seliter sepuluh ribu.", "Isi bensin", KeeperActivity::Grocery, false},
    {"Pengepul", "world/areas/PengepulClosed", "PengepulBarangBekas", "Pengepul Barang Bekas",
     PlaceKeepers::Name("PengepulBarangBekas"), "Bawa botol, kardus, atau besi? Saya timbang.",
     "Jual barang bekas", KeeperActivity::Seated, false},
}};

// The part name also sets the order. The registry keeps parts in a map sorted by name, and "Street
// Places" sorts before "Street Places: rental", "Street Places: shop windows" and "Street Places:
// workshop". The places therefore exist when those parts search for them; a name sorting later
// would leave them finding none of these.
const ScenePartRegistrar kStreetPlaces(GamePlay::SceneName, "Street Places",
                                       [](engine::Scene& scene) {
                                           // The table has static storage, so the lambda needs no
                                           // capture and the rows stay valid whenever the scene is
                                           // built.
                                           AreaPlaces::Build(scene, "Buildings", kPlaces);
                                       });

}  // namespace
}  // namespace kv
