// Scenes gathered from the files that build them, with the parts other files add.
#include "game/scenes/SceneRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace kv {
namespace {

// Leaves a root object in the scene being built, so that a test can tell from the roots which
// builders ran and in what order.
void Mark(const char* name) {
    engine::GameObject::Create(name);
}

// Test A registers the low rank first and test B the high one, and both must end with "real". Test
// C settles the tie: with equal ranks the later registration replaces the earlier.
TEST(SceneRegistryTest, TheHigherRankWinsWhateverTheOrderOfRegistration) {
    SceneRegistry::Add(
        "Rank Test A", [](engine::Scene&) { Mark("stand-in"); }, 0);
    SceneRegistry::Add(
        "Rank Test A", [](engine::Scene&) { Mark("real"); }, 1);
    SceneRegistry::Add(
        "Rank Test B", [](engine::Scene&) { Mark("real"); }, 1);
    SceneRegistry::Add(
        "Rank Test B", [](engine::Scene&) { Mark("stand-in"); }, 0);
    SceneRegistry::Add(
        "Rank Test C", [](engine::Scene&) { Mark("first"); }, 1);
    SceneRegistry::Add(
        "Rank Test C", [](engine::Scene&) { Mark("second"); }, 1);

    // The registry is static and outlives this engine, so each test here uses scene names of its
    // own.
    engine::Engine e;
    SceneRegistry::RegisterAll(e.scenes());
    const struct {
        const char* scene;
        const char* root;
    } expected[] = {{"Rank Test A", "real"}, {"Rank Test B", "real"}, {"Rank Test C", "second"}};
    for (const auto& c : expected) {
        ASSERT_TRUE(e.scenes().LoadScene(c.scene));
        EXPECT_NE(e.scenes().activeScene()->FindRoot(c.root), nullptr) << c.scene;
        // A single root shows that the losing builder did not run as well.
        EXPECT_EQ(e.scenes().activeScene()->rootCount(), 1u) << c.scene;
    }
}

// Part "b" is added before "a" and still runs after it. The second "a" takes the place of the
// first, so "old a" must leave no root.
TEST(SceneRegistryTest, PartsRunAfterTheBuilderInNameOrderAndCanComeLater) {
    SceneRegistry::Add("Part Test", [](engine::Scene&) { Mark("scene"); });
    SceneRegistry::AddPart("Part Test", "b", [](engine::Scene&) { Mark("b"); });
    SceneRegistry::AddPart("Part Test", "a", [](engine::Scene&) { Mark("old a"); });
    SceneRegistry::AddPart("Part Test", "a", [](engine::Scene&) { Mark("a"); });
    engine::Engine e;
    SceneRegistry::RegisterAll(e.scenes());
    // Added after RegisterAll but before the load: parts are looked up when the scene is built,
    // not copied at registration.
    SceneRegistry::AddPart("Part Test", "c", [](engine::Scene&) { Mark("c"); });
    ASSERT_TRUE(e.scenes().LoadScene("Part Test"));
    std::vector<std::string> roots;
    for (engine::GameObject* root : e.scenes().activeScene()->GetRootGameObjects()) {
        roots.push_back(root->name());
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"scene", "a", "b", "c"}));
}

// A part may be added for a scene that has no builder; it must neither list that scene nor make it
// loadable.
TEST(SceneRegistryTest, APartAloneMakesNoScene) {
    SceneRegistry::AddPart("Only A Part", "x", [](engine::Scene&) {});
    const std::vector<std::string> names = SceneRegistry::Scenes();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Only A Part"), 0);
    engine::Engine e;
    SceneRegistry::RegisterAll(e.scenes());
    EXPECT_FALSE(e.scenes().CanLoadScene("Only A Part"));
}

}  // namespace
}  // namespace kv
