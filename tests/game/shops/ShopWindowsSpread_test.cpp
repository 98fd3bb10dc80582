// A shop window built over frames, as the window spreads the street's build, is the window built
// at once: the same objects in the same order, active or not alike, showing the same texts in
// the same fonts and sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/core/ui/WartegReferenceTheme.h"
#include "game/shops/kelontong/KelontongUI.h"
#include "game/shops/warteg/WartegUI.h"
#include "tests/game/core/ui/KitScene.h"
#include "tests/game/core/ui/ThemeFixture.h"

namespace {

std::vector<std::string> WindowBuilt(const kvtest::ThemeFixture& look,
                                     const std::function<void()>& install, const char* root,
                                     bool spread) {
    kvtest::KitScene kit;
    kv::WartegReferenceTheme::SetShared(std::make_shared<kv::WartegReferenceTheme>(look.theme));
    kit.eng().scenes().RegisterScene("Shop", [&install](engine::Scene&) { install(); });
    kit.eng().scenes().SetSpreadsBuilds(spread);
    kit.eng().scenes().LoadScene("Shop");
    for (int frame = 0; frame < 200 && kit.eng().scenes().activeScene()->name() != "Shop"; ++frame)
        kit.Frame();
    std::vector<std::string> lines;
    engine::GameObject* window = kit.eng().scenes().Find(root);
    if (window == nullptr) {
        kv::WartegReferenceTheme::SetShared(nullptr);
        return lines;
    }
    window->ForEachInTree([&lines](engine::GameObject& o) {
        std::string line = o.name() + (o.activeSelf() ? " on" : " off");
        if (const auto* text = o.GetComponent<engine::Text>()) {
            line += " \"" + text->text + "\" " + std::to_string(text->fontSize) + " " +
                    std::to_string(text->lineSpacing) + " " +
                    std::to_string(reinterpret_cast<std::uintptr_t>(text->font));
        }
        lines.push_back(line);
    });
    kv::WartegReferenceTheme::SetShared(nullptr);
    return lines;
}

TEST(ShopWindowsSpread, BuiltOverFramesIsBuiltAtOnce) {
    const struct {
        const char* root;
        std::function<void()> install;
    } windows[] = {
        {"Warteg Window", [] { kv::WartegUI::Install("Warteg"); }},
        {"Kelontong UI", [] { kv::KelontongUI::Install(); }},
    };
    const kvtest::ThemeFixture look;  // one theme, so both builds draw with the same fonts
    for (const auto& w : windows) {
        SCOPED_TRACE(w.root);
        const std::vector<std::string> whole = WindowBuilt(look, w.install, w.root, false);
        ASSERT_GT(whole.size(), 100u) << "the window's rows are there";
        EXPECT_EQ(WindowBuilt(look, w.install, w.root, true), whole);
    }
}

}  // namespace
