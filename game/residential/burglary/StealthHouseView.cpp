/*
 * Puts the house on the screen as a texture stretched over a canvas of its own. Create builds the
 * canvas and wires the view, Awake hooks drawing into the engine's render phase, and Draw renders
 * the scene into target_ and passes it to the picture as a texture. OnDestroy removes the hook.
 */
#include "game/residential/burglary/StealthHouseView.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/three/CaptureQueue.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/ui/PhoneScreen.h"
#include "game/residential/burglary/StealthHouse.h"

namespace kv {

StealthHouseView& StealthHouseView::Create(StealthHouse& house, float scale) {
    engine::GameObject& root = engine::GameObject::Create(ObjectName);
    engine::RectTransform::Of(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = SortingOrder;
    root.AddComponent<engine::CanvasScaler>();
    engine::RectTransform& fill = PhoneScreen::Stretch("Gambar", root);
    auto& picture = fill.gameObject().AddComponent<engine::RawImage>();
    picture.raycastTarget = false;
    picture.color = {0, 0, 0, 0};  // nothing until the first picture is drawn
    auto& view = root.AddComponent<StealthHouseView>();
    // Set after the component is added; Awake uses none of these fields, and Draw does nothing
    // while the house or picture is null.
    view.house_ = &house;
    view.picture_ = &picture;
    view.scale_ = std::clamp(scale, 0.25f, 1.0f);
    return view;
}

void StealthHouseView::Awake() {
    // hardware_concurrency may return 0 when the count is unknown; the pool then gets one thread,
    // and at most eight on larger machines.
    const unsigned hw = std::max(1u, std::thread::hardware_concurrency());
    pool_ = std::make_unique<engine::BandedCapture>(static_cast<int>(std::min(8u, hw)));
    hooked_ = engine::Engine::Current();
    if (hooked_ == nullptr)
        return;
    // Just before the UI's draw list, after the frame's camera follow and see-through pass.
    phase_ = hooked_->AddFramePhase(
        engine::FramePhase::Render,
        [this] {
            if (isActiveAndEnabled() && !engine::CaptureQueue::OnDemand())
                Draw();
        },
        -90);
}

void StealthHouseView::OnDestroy() {
    // The callback holds this, so it must be gone before the view is.
    if (hooked_ != nullptr && phase_ != 0)
        hooked_->RemoveFramePhase(phase_);
    phase_ = 0;
    hooked_ = nullptr;
}

void StealthHouseView::Draw() {
    if (house_ == nullptr || picture_ == nullptr || !pool_)
        return;
    // Rounded, but at least one pixel, so a tiny screen still gives a valid target.
    const int width = std::max(1, static_cast<int>(std::lround(engine::Screen::width() * scale_)));
    const int height =
        std::max(1, static_cast<int>(std::lround(engine::Screen::height() * scale_)));
    if (target_.Width() != width || target_.Height() != height)
        target_.Resize(width, height, engine::Antialias::None);
    // Uses the full screen size, since rounding the scaled size could shift the ratio slightly. It
    // must precede Render so that camera queries match this picture.
    house_->SetAspect(static_cast<float>(engine::Screen::width()) /
                      static_cast<float>(std::max(1, engine::Screen::height())));
    pool_->Render(house_->Scene(), house_->View(), Ground, target_);
    target_.UpdateTexture(texture_, ObjectName);
    picture_->texture = texture_;
    // Undoes the transparent tint from Create now that there is something to show.
    picture_->color = engine::Color::White();
}

}  // namespace kv
