/*
 * Checks how a catalogue number becomes a picture and how the icon component shows it. ForProduct
 * looks up a sprite by the product's icon name and keeps the ones it finds in a cache that
 * outlives a single icon. SetProduct puts the result on the component, or disables it when there
 * is none.
 */
#include "game/residential/ScrapItemIcon.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"

namespace kv {
namespace {

// Pictures provided in code stand for assets that appear under the icon folder.
class ScrapItemIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cache and the provided pictures are shared by the whole process, so both are emptied
        // before and after each test; a sprite left over from one test would otherwise satisfy the
        // next.
        ScrapItemIcon::ClearCache();
        engine::Resources::ClearProvided();
        engine::Resources::SetRoot(testing::TempDir());  // no icon files there
    }
    void TearDown() override {
        ScrapItemIcon::ClearCache();
        engine::Resources::ClearProvided();
        engine::Resources::ResetRoot();
    }
    static engine::SpritePtr Picture() { return engine::Sprite::Create(nullptr, {0, 0, 32, 16}); }
};

TEST_F(ScrapItemIconTest, OutsideTheCatalogueThereIsNoPicture) {
    // The first and the last product get pictures, so a number clamped into the range would
    // wrongly return one of them for -1 or 6.
    engine::Resources::Provide<engine::Sprite>("ScrapIcons/plastic", Picture());
    engine::Resources::Provide<engine::Sprite>("ScrapIcons/copper", Picture());
    EXPECT_EQ(ScrapItemIcon::ForProduct(-1), nullptr);
    EXPECT_EQ(ScrapItemIcon::ForProduct(6), nullptr);
    EXPECT_NE(ScrapItemIcon::ForProduct(0), nullptr);
    EXPECT_NE(ScrapItemIcon::ForProduct(5), nullptr);
}

TEST_F(ScrapItemIconTest, AMissingPictureIsLookedForAgain) {
    // This miss must not be cached, or the picture provided below would stay unseen.
    EXPECT_EQ(ScrapItemIcon::ForProduct(3), nullptr);
    const engine::SpritePtr iron = Picture();
    engine::Resources::Provide<engine::Sprite>("ScrapIcons/iron", iron);
    EXPECT_EQ(ScrapItemIcon::ForProduct(3), iron);
    // The source is emptied while the cache is kept, so the last lookup can only be answered from
    // the cache.
    engine::Resources::ClearProvided();
    EXPECT_EQ(ScrapItemIcon::ForProduct(3), iron) << "a found picture stays loaded";
}

TEST_F(ScrapItemIconTest, SetProductShowsThePictureOrNothing) {
    engine::Engine engine;
    engine.scenes().RegisterScene("Icons", [](engine::Scene&) {});
    engine.scenes().LoadScene("Icons");
    engine::GameObject& object = engine::GameObject::Create("Icon");
    engine::RectTransform::Of(object);
    auto& icon = object.AddComponent<ScrapItemIcon>();
    // A tint other than white, to show that SetProduct resets the colour and lets the picture
    // appear in its own colours.
    icon.color = {0.2f, 0.3f, 0.4f, 0.5f};
    icon.SetProduct(1);
    EXPECT_FALSE(icon.enabled()) << "no cardboard picture yet";
    EXPECT_EQ(icon.sprite, nullptr);
    const engine::SpritePtr cardboard = Picture();
    engine::Resources::Provide<engine::Sprite>("ScrapIcons/cardboard", cardboard);
    // The same number is set again on purpose: SetProduct has to repeat the lookup even though the
    // product has not changed.
    icon.SetProduct(1);
    EXPECT_TRUE(icon.enabled());
    EXPECT_EQ(icon.sprite, cardboard);
    EXPECT_TRUE(icon.preserveAspect);
    EXPECT_FALSE(icon.raycastTarget);
    EXPECT_EQ(icon.color, engine::Color::White());
    EXPECT_EQ(icon.Product(), 1);
    icon.SetProduct(-1);
    EXPECT_FALSE(icon.enabled());
}

}  // namespace
}  // namespace kv
