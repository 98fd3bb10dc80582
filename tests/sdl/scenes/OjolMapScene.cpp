/*
 * Puts a result label and two buttons around the pickup map, so that a script can read each
 * outcome from the label's text. Opening hands the map two callbacks, one for arrival and one for
 * closing. The refusal flag is shared by both buttons' listeners and read at arrival, so it also
 * affects a map opened before it was set.
 */
#include "OjolMapScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/motorbike_work/ojol/OjolPickupMap.h"
#include "tests/support/UiBox.h"

namespace engine::testscenes {
namespace {

using kv_test::Box;

Button& MapButton(const std::string& name, GameObject& panel, float y) {
    return kv_test::LabelledButton(name, panel, y, {0.85f, 0.93f, 0.57f, 1},
                                   {0.16f, 0.17f, 0.14f, 1});
}

}  // namespace

void BuildOjolMapScene(Scene& scene) {
    GameObject& canvas = kv_test::ScreenCanvas(scene);
    Image& panel = kv_test::ScreenPanel(canvas, {0.16f, 0.17f, 0.14f, 1});
    Text& result =
        Box("Hasil", panel.gameObject(), 480, 60, 800, 90).gameObject().AddComponent<Text>();
    result.text = "Hasil: -";
    result.fontSize = 30;
    result.alignment = TextAnchor::MiddleLeft;
    result.raycastTarget = false;
    // Shared ownership because the listeners outlive this function; nothing sets it back to false.
    auto refuse = std::make_shared<bool>(false);
    MapButton("Gagal", panel.gameObject(), 180).onClick.AddListener([refuse] { *refuse = true; });
    MapButton("Buka Peta", panel.gameObject(), 60).onClick.AddListener([&result, refuse] {
        static kv::OjolPickupMap* map = nullptr;
        // A failed Create leaves the pointer null, so the next tap tries again.
        if (map == nullptr)
            map = kv::OjolPickupMap::Create();
        if (map == nullptr) {
            result.text = "Hasil: Peta belum tersedia.";
            return;
        }
        map->Open(
            [&result, refuse] {
                // Returns before the label and Hide, so a refused arrival leaves both as they
                // were.
                if (*refuse)
                    return false;
                result.text = "Hasil: Sampai";
                map->Hide();
                return true;
            },
            [&result] {
                result.text = "Hasil: Ditutup";
                map->Hide();
            });
    });
}

}  // namespace engine::testscenes
