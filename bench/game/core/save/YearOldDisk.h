#pragma once
// The game's data folder for one bench: a scratch folder on the real disk holding the year-old
// life, on the frame benches' 1600 x 900 screen with the built-in font. The folder stops being
// the data folder, and goes, with the bench.

#include <string>

#include "bench/game/core/save/YearOldLife.h"
#include "engine/files/FileSystem.h"
#include "engine/render/FontProvider.h"
#include "engine/ui/Screen.h"
#include "tests/support/ScratchDir.h"

namespace kv {

class YearOldDisk {
public:
    YearOldDisk() {
        engine::Screen::SetSize(1600, 900);
        engine::SetBuiltinFont(nullptr);
        engine::SetPersistentDataPath(dir_.path());
        SaveYearOldLifeOnDisk(dir_.path());
    }
    ~YearOldDisk() { engine::SetPersistentDataPath(""); }
    YearOldDisk(const YearOldDisk&) = delete;
    YearOldDisk& operator=(const YearOldDisk&) = delete;

    const std::string& path() const { return dir_.path(); }

private:
    kv_test::ScratchDir dir_;
};

}  // namespace kv
