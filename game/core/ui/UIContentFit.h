#pragma once
// The fit pass over a window built in code: scroll indicators on tall scroll views, panel
// fitting on large panels, one font and line spacing for every text, best fit for texts that
// overflow, and one size and place for close buttons. Returns the number of changes.

#include <functional>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace kv {

class WartegReferenceTheme;

class UIContentFit {
public:
    static int Apply(engine::GameObject& root, bool includeInactive = true);
    // The same with an explicit theme (null: no theme).
    static int Apply(engine::GameObject& root, bool includeInactive,
                     const WartegReferenceTheme* theme);
    // The same as build steps (SceneManager::BuildLater), the texts a share at a time: a
    // window of hundreds of rows fitted them in one frame of 5 to 11 ms.
    static void ApplyInSteps(engine::GameObject& root, bool includeInactive,
                             const WartegReferenceTheme* theme);

    // True for a text inside a speech bubble ("Pedestrian Speech", "NPC Speech Bubbles", or an
    // object the speech-bubble probe accepts); such texts keep their font in every pass.
    static bool ApplySpeechFont(const engine::Text& text);
    // Recognises the objects that carry a floating speech bubble of the street (registered by
    // the owner of that component; none by default).
    static void SetSpeechBubbleProbe(std::function<bool(const engine::GameObject&)> probe);

    // Scroll indicator look.
    static constexpr float IndicatorWidth = 10.0f;
    static constexpr float IndicatorInset = 4.0f;
};

}  // namespace kv
