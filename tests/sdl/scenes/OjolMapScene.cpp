#include "OjolMapScene.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/motorbike_work/ojol/OjolPickupMap.h"
#include "tests/support/UiBox.h"

namespace engine::testscenes {
namespace {

using kv_test::Box;

Button& MapButton(const std::string& name, GameObject& panel, float y) {
    Image& image = Box(name, panel, 60, y, 360, 90).gameObject().AddComponent<Image>();
    image.color = {0.85f, 0.93f, 0.57f, 1};
    Button& button = image.gameObject().AddComponent<Button>();
    button.targetGraphic.Reset(&image);
    button.navigation = NavigationMode::None;
    RectTransform& rt = RectTransform::Create("Label", &image.gameObject());
    rt.Stretch();
    Text& t = rt.gameObject().AddComponent<Text>();
    t.text = name;
    t.fontSize = 32;
    t.fontStyle = FontStyleKind::Bold;
    t.color = {0.16f, 0.17f, 0.14f, 1};
    t.alignment = TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    return button;
}

}  // namespace

void BuildOjolMapScene(Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    RectTransform::Of(canvas);
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<GraphicRaycaster>();
    Image& panel = Box("Panel", canvas, 100, 100, 1400, 700).gameObject().AddComponent<Image>();
    panel.color = {0.16f, 0.17f, 0.14f, 1};
    Text& result =
        Box("Hasil", panel.gameObject(), 480, 60, 800, 90).gameObject().AddComponent<Text>();
    result.text = "Hasil: -";
    result.fontSize = 30;
    result.alignment = TextAnchor::MiddleLeft;
    result.raycastTarget = false;
    auto refuse = std::make_shared<bool>(false);
    MapButton("Gagal", panel.gameObject(), 180).onClick.AddListener([refuse] { *refuse = true; });
    MapButton("Buka Peta", panel.gameObject(), 60).onClick.AddListener([&result, refuse] {
        static kv::OjolPickupMap* map = nullptr;
        if (map == nullptr)
            map = kv::OjolPickupMap::Create();
        if (map == nullptr) {
            result.text = "Hasil: Peta belum tersedia.";
            return;
        }
        map->Open(
            [&result, refuse] {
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
