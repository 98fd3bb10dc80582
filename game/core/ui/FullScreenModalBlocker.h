#pragma once
// Makes a modal window's backdrop cover its whole root canvas, also where the window itself sits
// inside the safe area: a childless backdrop is stretched over the canvas, one with content keeps
// its place and gets up to four "Modal Screen Edge" images around it (touch targets in the
// backdrop's colour). Every loaded scene's known modal backdrops are covered by a scene hook.

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Scene;
}

namespace kv {

class FullScreenModalBlocker : public engine::Component {
public:
    static constexpr const char* EdgeName = "Modal Screen Edge";
    enum Edge { Left, Right, Bottom, Top };

    FullScreenModalBlocker(engine::Image* backdrop, engine::RectTransform* canvasRect,
                           bool stretchBackdrop)
        : backdrop_(backdrop), canvasRect_(canvasRect), stretchBackdrop_(stretchBackdrop) {}

    // Subscribes the scene-load handler (once, however often it is called).
    static void RegisterSceneHook();
    // Covers every modal backdrop of the scene (inactive objects included).
    static void CoverScene(const engine::Scene& scene);
    static void Cover(engine::Image* image);
    static void CoverIfModal(engine::Image* image);
    static bool IsModalBackdrop(const engine::Image& image);

    void Refresh();
    bool stretchBackdrop() const { return stretchBackdrop_; }
    engine::Image* backdrop() const { return backdrop_.get(); }
    // The edge image, or null before it was first needed.
    engine::Image* edge(Edge which) const { return edges_[which].get(); }

    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

private:
    void Stretch(engine::RectTransform& rect, engine::RectTransform& parent);
    void Surround(engine::RectTransform& rect);
    void SetEdge(Edge which, bool visible, engine::Vec2 min, engine::Vec2 max);

    engine::Ref<engine::Image> backdrop_;
    engine::Ref<engine::RectTransform> canvasRect_;
    bool stretchBackdrop_ = false;
    std::array<engine::Ref<engine::Image>, 4> edges_;
};

}  // namespace kv
