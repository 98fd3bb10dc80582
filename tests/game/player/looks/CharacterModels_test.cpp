// A model read ahead on its own thread is the model a plain load gives, a missing one fails with
// the same reason, and a model already loaded is not read again.
#include "game/player/looks/CharacterModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/three/Model3D.h"

namespace kv {
namespace {

struct Loaded {
    std::shared_ptr<const engine::Model3D> model;
    std::string error;
};

Loaded LoadFresh(const std::string& name, bool ahead) {
    CharacterModels::ClearCache();
    if (ahead)
        CharacterModels::LoadAhead(name);
    Loaded out{CharacterModels::Load(name), CharacterModels::Error(name)};
    return out;
}

class CharacterModelsAhead : public ::testing::Test {
protected:
    void TearDown() override { CharacterModels::ClearCache(); }
};

TEST_F(CharacterModelsAhead, GivesWhatAPlainLoadGives) {
    for (const char* name : {CharacterModels::Player, "NoSuchModel"}) {
        SCOPED_TRACE(name);
        const Loaded plain = LoadFresh(name, false);
        const Loaded ahead = LoadFresh(name, true);
        EXPECT_EQ(ahead.error, plain.error);
        ASSERT_EQ(ahead.model != nullptr, plain.model != nullptr);
        if (plain.model == nullptr)
            continue;
        EXPECT_EQ(ahead.model->nodes.size(), plain.model->nodes.size());
        EXPECT_EQ(ahead.model->meshes.size(), plain.model->meshes.size());
        EXPECT_EQ(ahead.model->clips.size(), plain.model->clips.size());
        EXPECT_EQ(ahead.model->IsHumanoid(), plain.model->IsHumanoid());
    }
}

TEST_F(CharacterModelsAhead, KeepsTheModelAlreadyLoaded) {
    const auto first = CharacterModels::Load(CharacterModels::Player);
    CharacterModels::LoadAhead(CharacterModels::Player);
    EXPECT_EQ(CharacterModels::Load(CharacterModels::Player), first);
}

}  // namespace
}  // namespace kv
