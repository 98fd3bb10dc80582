/*
 * Known backdrops are picked out by name when a scene loads, and each gets a component that fits
 * it to the root canvas again on enable and in every late update. Cover decides once whether the
 * backdrop is stretched or surrounded, and Refresh then follows that choice. Both ways first carry
 * the canvas corners into a local space, so nested scales and offsets need no special handling.
 * Edge images are created when first needed and afterwards only moved, shown or hidden.
 */
#include "game/core/ui/FullScreenModalBlocker.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/core/Boot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/core/ui/MainMenuSafeArea.h"

namespace kv {

namespace {

using engine::Vec2;

constexpr std::array<std::string_view, 23> kModalBackdropNames = {
    "Konfirmasi Perjalanan", "Overwrite Window",      "Full Screen Input Blocker",
    "Ad Input Blocker",      "Konter HP UI",          "Bak Sampah Ular Tangga",
    "Bill Blocker",          "Bak Sampah Karambol",   "Condition Window",
    "Nickname Window",       "Touch Blocker",         "Tutorial Window",
    "Sleep Transition",      "Batu Bacan Reward",     "Dining Touch Blocker",
    "Buku Keramat Panel",    "Dim Background",        "Parked Motor Warning",
    "Service Window",        "Detail Window",         "Settings Window",
    "Scrap Buyer",           "Silver Paint Required",
};

// Lives in the persistent scene of the engine it hooks, so the subscription ends with that
// engine's scene manager and a second registration can replace it safely.
class ModalSceneHook : public engine::Component {
public:
    void Awake() override { Subscribe(); }
    void OnDestroy() override { Unsubscribe(); }

    void Subscribe() {
        // Dropping the old subscription first keeps a repeated call from leaving two handlers. The
        // manager is remembered so that the token goes back to the one that issued it.
        Unsubscribe();
        manager_ = &engine::SceneManager::Get();
        token_ = manager_->SubscribeSceneLoaded([](engine::Scene& scene, engine::LoadSceneMode) {
            FullScreenModalBlocker::CoverScene(scene);
        });
    }

private:
    void Unsubscribe() {
        if (manager_ != nullptr && token_ != 0)
            manager_->UnsubscribeSceneLoaded(token_);
        manager_ = nullptr;
        token_ = 0;
    }

    engine::SceneManager* manager_ = nullptr;
    engine::EventToken token_ = 0;
};

engine::Ref<ModalSceneHook>& SceneHook() {
    static engine::Ref<ModalSceneHook> hook;
    return hook;
}

const engine::BootRegistrar kRegisterHook(engine::BootPhase::BeforeFirstScene,
                                          "FullScreenModalBlocker",
                                          [] { FullScreenModalBlocker::RegisterSceneHook(); });

bool SamePlacement(const engine::RectPlacement& a, const engine::RectPlacement& b) {
    return a.anchorMin == b.anchorMin && a.anchorMax == b.anchorMax &&
           a.anchoredPosition == b.anchoredPosition && a.sizeDelta == b.sizeDelta &&
           a.pivot == b.pivot;
}

void Place(engine::RectTransform& rect, const engine::RectPlacement& p) {
    // Refresh comes through here in every late update, so a placement that has not changed is not
    // written again.
    if (!SamePlacement(rect.placement(), p))
        rect.SetPlacement(p);
}

float ClampInto(float v, float lo, float hi) {
    // If lo lies above hi the result is lo, whereas std::clamp is undefined for such a range.
    // Surround can pass one, because it clamps before SetEdge acts on the visibility test.
    return std::max(lo, std::min(v, hi));
}

}  // namespace

void FullScreenModalBlocker::RegisterSceneHook() {
    if (ModalSceneHook* hook = SceneHook().get()) {
        hook->Subscribe();
        return;
    }
    engine::GameObject& object = engine::GameObject::Create("Modal Backdrop Scene Hook");
    engine::DontDestroyOnLoad(object);
    SceneHook() = &object.AddComponent<ModalSceneHook>();
}

void FullScreenModalBlocker::CoverScene(const engine::Scene& scene) {
    std::vector<engine::Image*> images;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        scene.GetRoot(i)->GetComponentsInChildren(images, true);
    }
    // Gathering is finished before the first image is covered, since covering can add edge images
    // to the same hierarchy.
    for (engine::Image* image : images)
        CoverIfModal(image);
}

bool FullScreenModalBlocker::IsModalBackdrop(const engine::Image& image) {
    const engine::GameObject& object = image.gameObject();
    const std::string& name = object.name();
    // These names count wherever the object sits, and the whole name has to match, case included.
    if (std::find(kModalBackdropNames.begin(), kModalBackdropNames.end(), name) !=
        kModalBackdropNames.end()) {
        return true;
    }
    const engine::GameObject* parent = object.parent();
    if (parent == nullptr)
        return false;
    // "Backdrop" and "Window" are too general to count alone, so the direct parent decides as
    // well. A "Window" must also have no sprite.
    if (name == "Backdrop")
        return parent->name() == "Pickpocket Minigame";
    if (name == "Window") {
        return image.sprite == nullptr && parent->GetComponent<MainMenuSafeArea>() != nullptr;
    }
    return false;
}

void FullScreenModalBlocker::CoverIfModal(engine::Image* image) {
    // An image that catches no touches blocks nothing to begin with, so it is left as it is even
    // when its name matches.
    if (image != nullptr && image->raycastTarget && IsModalBackdrop(*image))
        Cover(image);
}

void FullScreenModalBlocker::Cover(engine::Image* image) {
    if (image == nullptr)
        return;
    engine::GameObject& object = image->gameObject();
    // The component doubles as the mark that a backdrop is covered, which makes repeated calls for
    // the same image harmless.
    if (object.GetComponent<FullScreenModalBlocker>() != nullptr)
        return;
    engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>(true);
    if (canvas == nullptr)
        return;
    engine::Canvas& root = canvas->rootCanvas();
    // A canvas standing in the world has no screen area to fill.
    if (root.renderMode == engine::RenderMode::WorldSpace)
        return;
    engine::RectTransform* canvasRect = root.gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* rect = image->rectTransform();
    // Stretching a backdrop with children would also move whatever is anchored to it, so those are
    // surrounded instead. The root canvas's own rectangle is never stretched, and without a parent
    // rectangle there is nothing to measure the offsets from.
    const bool stretch = object.childCount() == 0 && rect != nullptr && rect != canvasRect &&
                         rect->parentRect() != nullptr;
    object.AddComponent<FullScreenModalBlocker>(image, canvasRect, stretch).Refresh();
}

void FullScreenModalBlocker::Refresh() {
    engine::Image* image = backdrop_.get();
    engine::RectTransform* canvas = canvasRect_.get();
    if (image == nullptr || canvas == nullptr)
        return;
    // A hidden backdrop is skipped; OnEnable and the late updates fit it once it is shown.
    if (!image->gameObject().activeInHierarchy())
        return;
    const engine::Rect area = canvas->rect();
    // A canvas without an area gives no usable corners, so the last placement stays until a later
    // refresh.
    if (area.width <= 0 || area.height <= 0)
        return;
    engine::RectTransform* rect = image->rectTransform();
    if (rect == nullptr)
        return;
    if (stretchBackdrop_) {
        // The parent is looked up anew each time; if it has gone, the backdrop is surrounded
        // instead.
        if (engine::RectTransform* parent = rect->parentRect()) {
            Stretch(*rect, *parent);
            return;
        }
    }
    Surround(*rect);
}

namespace {

// Canvas-space corners of the root canvas carried into `target`'s local space.
bool CanvasCornersIn(const engine::RectTransform& canvas, const engine::RectTransform& target,
                     Vec2& low, Vec2& high) {
    engine::Affine2 toLocal;
    if (!target.LocalToWorld().Invert(toLocal))
        return false;
    // The product works from right to left: canvas space to world, then world to the target's
    // space. Only two opposite corners are carried over, which describes the area as long as the
    // target is not rotated against the canvas.
    const engine::Affine2 m = toLocal * canvas.LocalToWorld();
    const engine::Rect area = canvas.rect();
    low = m.Apply(area.min());
    high = m.Apply(area.max());
    return true;
}

}  // namespace

void FullScreenModalBlocker::Stretch(engine::RectTransform& rect, engine::RectTransform& parent) {
    Vec2 low, high;
    if (!CanvasCornersIn(*canvasRect_, parent, low, high))
        return;
    const engine::Rect own = parent.rect();
    engine::RectPlacement p = rect.placement();
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    // With the anchors on the parent's corners, the offsets are the distances from those corners
    // to the canvas corners. If the parent spans -400 to 400 and the canvas -500 to 450 in its
    // space, the offsets are -100 and 50, so the backdrop reaches 100 further left and 50 further
    // right.
    p.SetOffsetMin(low - own.min());
    p.SetOffsetMax(high - own.max());
    Place(rect, p);
}

void FullScreenModalBlocker::Surround(engine::RectTransform& rect) {
    Vec2 low, high;
    // Equal corners fail the test below, so a transform that cannot be inverted hides all four
    // edges.
    if (!CanvasCornersIn(*canvasRect_, rect, low, high))
        low = high = {};
    const engine::Rect r = rect.rect();
    const engine::Image& image = *backdrop_;
    const bool visible = image.isActiveAndEnabled() && image.raycastTarget && low.x < high.x &&
                         low.y < high.y && r.width > 0 && r.height > 0;
    // The backdrop may reach past the canvas, so its sides are held within it before the strips
    // are cut.
    const float left = ClampInto(r.xMin(), low.x, high.x);
    const float right = ClampInto(r.xMax(), low.x, high.x);
    // Left and right take the full height, corners included; bottom and top fill only the width
    // between them, so the strips do not overlap and a translucent colour is not laid on twice. On
    // a canvas of -500 to 500 by -300 to 300 with a backdrop of -200 to 200 by -100 to 100, the
    // left strip is 300 by 600 and the top one 400 by 200.
    SetEdge(Left, visible, low, {left, high.y});
    SetEdge(Right, visible, {right, low.y}, high);
    SetEdge(Bottom, visible, {left, low.y}, {right, std::min(high.y, r.yMin())});
    SetEdge(Top, visible, {left, std::max(low.y, r.yMax())}, {right, high.y});
}

void FullScreenModalBlocker::SetEdge(Edge which, bool visible, Vec2 min, Vec2 max) {
    engine::Ref<engine::Image>& slot = edges_[which];
    const Vec2 size = max - min;
    // The size turns zero or negative where the backdrop reaches the canvas border. The edge is
    // then hidden, not destroyed, and used again later.
    if (!visible || size.x <= 0.01f || size.y <= 0.01f) {
        if (engine::Image* edge = slot.get()) {
            if (edge->gameObject().activeSelf())
                edge->gameObject().SetActive(false);
        }
        return;
    }
    engine::Image& backdrop = *backdrop_;
    if (!slot) {
        engine::RectTransform& rect =
            engine::RectTransform::Create(EdgeName, &backdrop.gameObject());
        rect.gameObject().SetLayer(gameObject().layer());
        // As first sibling the edge is drawn beneath the backdrop's other children.
        rect.SetAsFirstSibling();
        // The backdrop's local space has its origin at its pivot. Anchoring the edge there, with
        // its own pivot at the lower left, lets `min` serve directly as the anchored position
        // below.
        const Vec2 pivot = backdrop.rectTransform()->pivot();
        rect.SetAnchors(pivot, pivot);
        rect.SetPivot({0, 0});
        slot = &rect.gameObject().AddComponent<engine::Image>();
    }
    engine::Image& edge = *slot;
    // Copied on each pass, so a backdrop that changes colour takes its edges along.
    edge.color = backdrop.color;
    engine::RectTransform& rect = *edge.rectTransform();
    engine::RectPlacement p = rect.placement();
    p.anchoredPosition = min;
    p.sizeDelta = size;
    Place(rect, p);
    if (!edge.gameObject().activeSelf())
        edge.gameObject().SetActive(true);
}

}  // namespace kv
