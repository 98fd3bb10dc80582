// Layout and drawing cost of a code-built screen of 500 UI elements: 100 rows, each a sliced
// background, an icon, a label, a button with its caption.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycast.h"
#include "engine/ui/UiRenderPass.h"
#include "tests/support/UiBox.h"

namespace {

using namespace engine;

using kv_test::Box;

// Builds the whole screen before any timing starts. A bench has to keep it alive while it runs,
// since UiRenderPass and UiRaycast are given no screen and find the elements themselves.
class Screen500 {
public:
    Screen500() {
        // The screen size is shared by the whole process, so it is set before the canvas is built
        // and set again by the destructor.
        Screen::SetSize(1920, 1080);
        engine_.scenes().RegisterScene("Bench", [](Scene&) {});
        // GameObject::Create names no scene, so an empty one is loaded before the root is made.
        engine_.scenes().LoadScene("Bench");
        std::vector<Color32> px(64 * 64, Color32{255, 255, 255, 255});
        texture_ = CreateTexture({"corners", 64, 64}, px.data());
        // Borders of 18 on each side leave a 28 x 28 centre of the 64 x 64 texture to stretch.
        sprite_ = Sprite::Create(texture_, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {18, 18, 18, 18});
        GameObject& root = GameObject::Create("Bench UI");
        RectTransform::Of(root);
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        root.AddComponent<GraphicRaycaster>();
        for (int i = 0; i < 100; ++i) {
            // Four columns of 25 lines: row 99 starts at x 1200, y 864 and ends at x 1590, y 898,
            // inside 1920 x 1080.
            const float x = static_cast<float>(i % 4) * 400;
            const float y = static_cast<float>(i / 4) * 36;
            RectTransform& row = Box("Row " + std::to_string(i), root, x, y, 390, 34);
            Image& bg = row.gameObject().AddComponent<Image>();
            bg.sprite = sprite_;
            bg.type = ImageType::Sliced;
            bg.pixelsPerUnitMultiplier = 4;
            Box("Icon", row.gameObject(), 4, 2, 30, 30).gameObject().AddComponent<Image>();
            Text& label =
                Box("Label", row.gameObject(), 40, 0, 220, 34).gameObject().AddComponent<Text>();
            // Each label has its own text, while the 100 captions share one.
            label.text = "Nasi goreng " + std::to_string(i);
            label.fontSize = 18;
            // Lets the text shrink from 18 to no less than 12 to fit its 220 x 34 box.
            label.resizeTextForBestFit = true;
            label.resizeTextMinSize = 12;
            label.resizeTextMaxSize = 18;
            label.alignment = TextAnchor::MiddleLeft;
            RectTransform& buy = Box("Beli", row.gameObject(), 270, 2, 110, 30);
            Image& buyImage = buy.gameObject().AddComponent<Image>();
            buyImage.sprite = sprite_;
            buyImage.type = ImageType::Sliced;
            buy.gameObject().AddComponent<Button>();
            Text& caption =
                Box("Text", buy.gameObject(), 0, 0, 110, 30).gameObject().AddComponent<Text>();
            caption.text = "Beli";
            caption.alignment = TextAnchor::MiddleCenter;
            // A pointer over the caption then hits the button's own image, not its text.
            caption.raycastTarget = false;
        }
    }
    ~Screen500() { Screen::SetSize(1600, 900); }

private:
    Engine engine_;
    TexturePtr texture_;
    SpritePtr sprite_;
};

void BM_UiLayoutAndDraw500(benchmark::State& state) {
    Screen500 screen;
    UiRenderPass pass;
    DrawList list;
    pass.Build(list);  // warm the caches once, like the frames before
    // Nothing on the screen changes between builds, so this is the cost of a steady frame, not of
    // one after an edit.
    for (auto _ : state) {
        pass.Build(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    state.counters["commands"] = static_cast<double>(list.Commands().size());
    state.counters["vertices"] = static_cast<double>(list.Vertices().size());
}
BENCHMARK(BM_UiLayoutAndDraw500)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast500(benchmark::State& state) {
    Screen500 screen;
    float x = 0;
    for (auto _ : state) {
        // Steps through 37, 74 and so on up to 1924, then starts again from 0: 53 points along one
        // line instead of a single spot.
        x = x > 1900 ? 0 : x + 37;
        benchmark::DoNotOptimize(UiRaycast::RaycastTop({x, 900}).object);
    }
}
BENCHMARK(BM_UiRaycast500)->Unit(benchmark::kMicrosecond);

}  // namespace
