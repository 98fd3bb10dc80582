#pragma once
// The entry motion every window shares: the panel rises 38 units into place, grows from 97 %
// and fades in over a cubic ease-out, on real time (it also runs while the game is paused).
// Hiding the window (disabling the component) puts the panel back to its rest pose at once.
// Also the static helpers of dialogue windows: tappable lines, tap hints, a corner close button.

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
}

namespace kv {

class ConversationPanelMotion : public engine::Component {
public:
    static constexpr float DefaultDuration = 0.28f;
    static constexpr float MinimumDuration = 0.01f;
    static constexpr float RiseDistance = 38.0f;
    static constexpr float StartScale = 0.97f;

    // Starts the entry of `content` from its current pose, which becomes the rest pose.
    void Show(engine::RectTransform& content, float duration = DefaultDuration);
    // Stops the entry and puts the rest pose back; Completed is not raised.
    void ResetMotion();
    bool IsAnimating() const { return animating_; }
    // Raised when an entry runs to its end.
    engine::Event<> Completed;

    engine::RectTransform* panel() const { return panel_.get(); }
    engine::CanvasGroup* group() const { return group_.get(); }
    engine::Vec2 restPosition() const { return position_; }
    engine::Vec3 restScale() const { return scale_; }

    void OnDisable() override { ResetMotion(); }

    // The eased progress for a normalised time (clamped to 0..1).
    static float Ease(float t);

    // A tap on `label` presses `action` (only while `action` is active, enabled and
    // interactable). Nothing happens when either is missing.
    static void LinkTextToButton(engine::Text* label, engine::Button* action);
    // A "Tap Hint" text along the bottom of `line`, which gives up 8 units for it.
    static engine::Text& AddTapHint(engine::Text& line, std::string caption);
    // The line catches taps and the hint shows exactly when `available`.
    static void SetTapHint(engine::Text& line, engine::Text& hint, bool available);
    // Moves a close button into the box's top-right corner; the heading makes room for it.
    static void PlaceCloseButton(engine::RectTransform* button, engine::RectTransform* box,
                                 engine::RectTransform* heading = nullptr);

private:
    engine::Routine Entry(float duration);
    void Pose(float a);
    void Restore();

    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<engine::RectTransform> panel_;
    engine::Vec2 position_;
    engine::Vec3 scale_{1, 1, 1};
    engine::RoutineHandle entry_;
    bool animating_ = false;
};

}  // namespace kv
