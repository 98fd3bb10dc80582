// Costs of the code-built UI kit: a steady frame with open modal windows (backdrop edges, panel
// fits, safe areas refreshing every frame), and preparing a large window with the theme, fit,
// button-font and contrast passes.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/MainMenuSafeArea.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/core/ui/SharedPanelTheme.h"
#include "game/core/ui/StyledImage.h"
#include "game/core/ui/UIPanelSafeFit.h"
#include "game/core/ui/WartegReferenceTheme.h"

namespace {

using engine::GameObject;
using kv::PhoneScreen;

// Builds a canvas root with a stretched safe-area child and returns the child, so that callers add
// their windows inside it. Code that needs the whole tree, to prepare or destroy it, reaches the
// root through the child's parent().
GameObject& MakeScreen(int order) {
    GameObject& root = GameObject::Create("Bench UI " + std::to_string(order));
    engine::RectTransform::Of(root);
    root.AddComponent<engine::Canvas>().sortingOrder = order;
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::GraphicRaycaster>();
    GameObject& safe = PhoneScreen::Stretch("Safe Area", root).gameObject();
    safe.AddComponent<kv::MainMenuSafeArea>();
    return safe;
}

// The benchmark argument is the number of windows. Each gets a canvas of its own with its index as
// sorting order, so 20 windows also mean 20 canvases, scalers and safe areas in the frame.
void BM_FrameWithOpenModalWindows(benchmark::State& state) {
    engine::Screen::SetSize(1600, 900);
    // Insets the safe area by 48 at both sides: 48 + 1504 = 1552, which leaves 48 of the 1600.
    engine::Screen::SetSafeArea({48, 0, 1504, 900});
    engine::Engine engine;
    engine.scenes().RegisterScene("Bench", [](engine::Scene&) {});
    engine.scenes().LoadScene("Bench");
    const int windows = static_cast<int>(state.range(0));
    for (int i = 0; i < windows; ++i) {
        GameObject& safe = MakeScreen(i);
        auto& window = PhoneScreen::Centered("Settings Window", safe, {0, 0}, {900, 600});
        window.gameObject().AddComponent<engine::Image>().color = {0, 0, 0, 0.5f};
        // At 1000 high the panel is taller than its 600 window, so the fit component has an
        // oversized panel to deal with.
        auto& panel = PhoneScreen::Centered("Panel", window, {0, 0}, {800, 1000});
        kv::StyledImage::Mark(panel.gameObject().AddComponent<engine::Image>(),
                              kv::WindowStyle::Panel);
        panel.gameObject().AddComponent<kv::UIPanelSafeFit>();
        kv::FullScreenModalBlocker::Cover(window.gameObject().GetComponent<engine::Image>());
    }
    // Untimed frames first, so that the new windows' first-frame work stays out of the steady
    // cost.
    for (int i = 0; i < 3; ++i)
        engine.Step(1.0 / 60.0);
    for (auto _ : state)
        engine.Step(1.0 / 60.0);
    engine::Screen::SetSafeAreaProvider(nullptr);
}
BENCHMARK(BM_FrameWithOpenModalWindows)->Arg(1)->Arg(20);

void BM_PrepareLargeWindow(benchmark::State& state) {
    engine::Screen::SetSize(1600, 900);
    engine::Engine engine;
    engine.scenes().RegisterScene("Bench", [](engine::Scene&) {});
    engine.scenes().LoadScene("Bench");
    // Fetched once before the loop, which keeps any cost of the first fetch out of the timing.
    const kv::WartegReferenceTheme* theme = kv::WartegReferenceTheme::Shared();
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Prepare works on the window it is given, so each iteration builds a fresh one with the
        // clock stopped.
        state.PauseTiming();
        GameObject& safe = MakeScreen(1);
        GameObject& root = *safe.parent();
        root.SetName("Bench UI");
        auto& panel = PhoneScreen::Centered("Shop Panel", safe, {0, 0}, {1200, 800});
        panel.gameObject().AddComponent<engine::Image>();
        for (int r = 0; r < rows; ++r) {
            // Rows wrap after 25: row 24 sits at 20 + 30 * 24 = 740 and ends at 768, inside the
            // 800 panel, and row 25 lands on row 0 again. 250 rows thus lie ten deep.
            auto& row = PhoneScreen::Box("Row - " + std::to_string(r), panel, 20,
                                         20 + 30.0f * static_cast<float>(r % 25), 900, 28);
            kv::StyledImage::Mark(row.gameObject().AddComponent<engine::Image>(),
                                  kv::WindowStyle::Row);
            PhoneScreen::Label("Item", row, "Nasi telur dadar " + std::to_string(r), 22,
                               {0.5f, 0.5f, 0.5f, 1}, 10, 0, 600, 28,
                               engine::TextAnchor::MiddleLeft);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(kv::SharedPanelTheme::Prepare(root, theme));
        state.PauseTiming();
        // Removes this iteration's window so that trees don't pile up. The timer must run again
        // afterwards, because the next iteration begins by pausing it.
        engine::Destroy(&root);
        engine.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareLargeWindow)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
