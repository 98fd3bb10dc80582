// Any save file: the store reads it, decides whether it exists, loads its life and tries an
// ordinary save over it. Nothing but the store's own error may come out, and a file whose
// content (or stored life) cannot be read must still be there, byte for byte, after the save
// was refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/core/life/RentalGameState.h"
#include "game/core/save/LifeSaveStore.h"
#include "game/core/save/SaveError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kv;
    fuzz::MemoryFiles files;
    LifeSaveStore store("/save", files, [](const std::string&) {});
    const engine::Bytes original = fuzz::SaveBytes(data, size);
    files.files[store.SavePath()] = original;

    // Unreadable: the file's content, or the life stored in it, cannot be used.
    bool unreadable = false;
    try {
        LifeSaveStore::ValidateLife(store.ReadProfile());
    } catch (const SaveError& e) {
        unreadable = e.IsUnreadableData();
    }
    const bool exists = store.Exists();
    if (unreadable && !exists)
        std::abort();
    store.ReadPreferences();
    try {
        RentalGameState life = store.Load();
        store.Save(life);
    } catch (const SaveError&) {
    }
    if (unreadable) {
        RentalGameState fresh;
        try {
            store.Save(fresh);
            std::abort();  // an ordinary save went over an unreadable file
        } catch (const SaveError&) {
        }
        if (files.files[store.SavePath()] != original)
            std::abort();
    }
    return 0;
}
