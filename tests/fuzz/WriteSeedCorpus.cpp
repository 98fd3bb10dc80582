// Writes the starting corpus of the fuzzers into a directory: real saves made by the store
// itself (with and without a life, with a death history and receipts), the older formats,
// plain profile texts for the text path of the save fuzzers, and model files ("model-*") for
// the model loader's fuzzer.
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/base/Json.h"
#include "engine/base/JsonRecord.h"
#include "game/core/life/RentalGameState.h"
#include "game/core/save/DeathHistoryStore.h"
#include "game/core/save/LifeSaveStore.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/support/TestHumanoid.h"

namespace {

void Put(const std::string& dir, const std::string& name, const engine::Bytes& bytes) {
    std::ofstream out(dir + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    using namespace kv;
    fuzz::MemoryFiles files;
    LifeSaveStore store("/save", files, [](const std::string&) {});

    store.Migrate();
    store.Load();
    Put(dir, "profile-without-life", files.files[store.SavePath()]);

    RentalGameState life;
    life.nickname = "Sari";
    life.money = 54'321;
    life.gameSeconds = 400'000.25;
    life.kelontong.debt = 20'000;
    life.phoneDebt = 150'000;
    life.enteredHouses = {"A-1", "B-7"};
    store.Save(life);
    Put(dir, "profile-with-life", files.files[store.SavePath()]);
    store.WritePending(CashAidReceipt{"0123456789abcdef0123456789abcdef", 100'000});
    store.UpdatePreferences([](LifeSavePreferences& p) {
        p.music = 0.3f;
        p.hideFight = true;
    });
    life.vitals.hp = 0.0;
    life.vitals.hunger = 0.0;
    DeathHistoryStore::Finish(store, life);
    const engine::Bytes full = files.files[store.SavePath()];
    Put(dir, "profile-with-death", full);

    const LifeSaveProfile profile = store.ReadProfile();
    Put(dir, "text-profile", engine::ToBytes(engine::Json(profile).dump()));
    Put(dir, "text-life-only", engine::ToBytes(profile.life));
    Put(dir, "text-format-2",
        engine::ToBytes(R"({"format":2,"owner":"g","life":"{}","preferencesRevision":3,)"
                        R"("preferences":{"effects":0.5,"music":0.25,"hideFight":true}})"));
    Put(dir, "text-null-history", engine::ToBytes(R"({"history":null})"));
    // A due time that stays on the device: the cloud round trip must not count it as a change.
    Put(dir, "text-offline-aid-due", engine::ToBytes(R"({"offlineAidDueUtcTicks":5})"));
    Put(dir, "older-life-format", fuzz::SaveBytes(reinterpret_cast<const std::uint8_t*>("{}"), 2));
    engine::Bytes older = full;
    older[3] = '1';
    Put(dir, "older-life-format-packed", older);
    Put(dir, "magic-only", engine::ToBytes("KVN2"));

    // Models: a small skinned humanoid with clips, as binary and as text, and without texture.
    Put(dir, "model-humanoid.glb", kv_test::HumanoidGlb({.rings = 2, .sides = 3}));
    Put(dir, "model-hopper.gltf",
        kv_test::WriteGltf(kv_test::MakeHumanoidGltf(
                               {.rings = 1, .sides = 3, .texture = false, .armatureClip = true}),
                           false));
    return 0;
}
