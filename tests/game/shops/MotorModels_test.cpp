#include "game/shops/MotorModels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/BuildPaths.h"
#include "engine/base/Json.h"
#include "game/shops/ShowroomAccount.h"

namespace kv {
namespace {

std::string AssetPath(const std::string& path) {
    return std::string(engine::build::SourceDir()) + "/assets/" + path;
}

// A model the dealer sells needs its row, its parked picture and its riding poses in the
// picture set: a new enum value without them would be a bike nobody could see or buy.
TEST(MotorModelsTest, EveryModelHasOneRowItsPicturesAndItsPoses) {
    std::ifstream file(AssetPath("player/motor/PlayerMotorSprites.json"));
    std::stringstream text;
    text << file.rdbuf();
    engine::Json sprites;
    ASSERT_TRUE(engine::TryParseJson(text.str(), sprites));

    std::set<ShowroomMotor> seen;
    for (const MotorModel& row : MotorModels::kAll) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(IsDefinedMotor(row.model));
        EXPECT_TRUE(seen.insert(row.model).second);
        EXPECT_EQ(MotorModels::Find(row.model), &row);
        EXPECT_TRUE(std::filesystem::exists(AssetPath(std::string(row.parkedPicture) + ".svg")));
        EXPECT_TRUE(sprites.contains(row.key));
        // New bikes take a tenth down; the used one is bought on the weekly credit without.
        EXPECT_EQ(row.downPayment, row.used ? 0 : row.cashPrice / 10);
    }
    for (std::int32_t n = 0; IsDefinedMotor(static_cast<ShowroomMotor>(n)); ++n)
        EXPECT_EQ(seen.count(static_cast<ShowroomMotor>(n)), 1u) << n;
    EXPECT_EQ(MotorModels::Find(static_cast<ShowroomMotor>(4)), nullptr);
    EXPECT_EQ(ShowroomAccount::Catalog.size(), seen.size());
}

}  // namespace
}  // namespace kv
