/*
 * Builds a screen with two buttons that open the carrom and snakes windows with fixed seeds, so
 * each run plays the same round. When a window reports its round, the round is turned into a
 * sentence, shown on the result label and handed back to the window as its answer. A second label
 * counts these reports, which lets a script see whether a window reported twice.
 */
#include "BinGamesScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/residential/ScrapCatalog.h"
#include "game/residential/bins/BinCarromView.h"
#include "game/residential/bins/BinSnakesView.h"
#include "tests/support/UiBox.h"

namespace engine::testscenes {
namespace {

using kv_test::Box;

// The column, size and font are fixed, so callers choose just the row. The text ignores pointer
// rays and cannot take a click.
Text& Label(const std::string& name, GameObject& parent, float y, const std::string& text) {
    Text& t = Box(name, parent, 480, y, 800, 90).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = 30;
    t.alignment = TextAnchor::MiddleLeft;
    t.raycastTarget = false;
    return t;
}

Button& MakeButton(const std::string& name, GameObject& panel, float y) {
    return kv_test::LabelledButton(name, panel, y, {0.95f, 0.75f, 0.2f, 1},
                                   {0.05f, 0.05f, 0.05f, 1});
}

// What the street will answer, in the street's own words for each outcome.
std::string CarromText(const kv::BinCarromRound& round) {
    // The win is tested first, and only then is RewardProduct used as an index into the product
    // table. The last line is the remaining case: not won, not scratched, not cancelled.
    if (round.Won())
        return "Dapat " +
               std::string(
                   kv::ScrapCatalog::Products()[static_cast<std::size_t>(round.RewardProduct())]
                       .Name);
    if (round.Scratched())
        return "Master masuk lubang. Gagal! Bak sampah kosong.";
    if (round.Cancelled())
        return "Pencarian dibatalkan. Tidak mendapat barang.";
    return "Bola target tidak masuk. Bak sampah kosong.";
}

std::string SnakesText(const kv::BinSnakesRound& round) {
    if (round.Won())
        return "Dapat " +
               std::string(
                   kv::ScrapCatalog::Products()[static_cast<std::size_t>(round.RewardProduct())]
                       .Name);
    if (round.Cancelled())
        return "Pencarian dibatalkan. Tidak mendapat barang.";
    return "Zonk! Bak sampah kosong.";
}

}  // namespace

void BuildBinGamesScene(Scene& scene) {
    GameObject& canvas = kv_test::ScreenCanvas(scene);
    Image& panel = kv_test::ScreenPanel(canvas, {0.15f, 0.2f, 0.3f, 1});
    Text& result = Label("Hasil", panel.gameObject(), 60, "Hasil: -");
    Text& calls = Label("Panggilan", panel.gameObject(), 180, "Panggilan: 0");
    // The count is shared because report is copied into both click handlers and again into each
    // result function; a plain captured int would give every copy its own count.
    auto count = std::make_shared<int>(0);
    // The captured references name the labels themselves, not locals of this function, so they
    // stay valid after it returns for as long as the scene keeps the labels.
    auto report = [&result, &calls, count](std::string text) {
        result.text = "Hasil: " + text;
        calls.text = "Panggilan: " + std::to_string(++*count);
        return text;
    };
    // Both windows are installed before the buttons, whose handlers hold references to them and
    // reopen the same window on each click.
    kv::BinCarromView& carrom = kv::BinCarromView::Install();
    kv::BinSnakesView& snakes = kv::BinSnakesView::Install();
    MakeButton("Karambol", panel.gameObject(), 60).onClick.AddListener([&carrom, report] {
        carrom.Open(kCarromSeed, [report](kv::BinCarromRound& r) { return report(CarromText(r)); });
    });
    MakeButton("Ular Tangga", panel.gameObject(), 180).onClick.AddListener([&snakes, report] {
        snakes.Open(kSnakesSeed, [report](kv::BinSnakesRound& r) { return report(SnakesText(r)); });
    });
}

}  // namespace engine::testscenes
