// Every sprite sheet among the game's assets loads with its picture: rects inside the picture,
// no name twice, nothing logged.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Json.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/world/SpriteSheet.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(SpriteSheetAssets, EverySheetLoads) {
    SdlHeadlessBackend backend(64, 64);
    const fs::path root = Resources::Root();
    int sheets = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        // With exceptions turned off, text that does not parse gives a discarded value, which is
        // not an object, so the check below skips it like any other JSON that is not a sheet.
        const Json json = Json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("sprites") || !json.contains("texture"))
            continue;
        // Load takes the path relative to the asset root, without extension and with forward
        // slashes: root/a/b.json becomes a/b.
        std::string path = fs::relative(entry.path(), root).replace_extension().generic_string();
        // A new capture for each sheet ties logged lines to the path in the failure message.
        LogCapture log;
        const SpriteSheetPtr sheet = SpriteSheet::Load(path);
        ASSERT_NE(sheet, nullptr) << path;
        EXPECT_EQ(sheet->size(), json["sprites"].size()) << path;
        EXPECT_EQ(log.Lines().size(), 0u) << path;
        ++sheets;
    }
    // Keeps the test from passing on an empty or wrong asset folder, where the loop would check
    // nothing.
    EXPECT_GE(sheets, 1) << "the demo sheet at least";
    Resources::ClearCache();
}

}  // namespace
}  // namespace engine
