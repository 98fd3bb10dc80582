/*
 * Shows and hides windows and plays a sound for each change that can be seen. ShowUI records the
 * panel in a shared list and HideUI takes it out again, which is how a close knows whether it
 * deserves a sound. Both sounds go through PlayClip, which loads the clip on first need and
 * creates one persistent source object for all of them. The state is static and is reset at boot
 * registration, so nothing carries over from an earlier run.
 */
#include "game/core/ui/SpeechBubbleSfx.h"

#include <algorithm>

#include "engine/audio/AudioClipStore.h"
#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/core/ui/FullScreenModalBlocker.h"
#include "game/core/ui/SpeechBubbleSfxSource.h"

namespace kv {

namespace {

struct State {
    engine::Ref<SpeechBubbleSfxSource> source;
    std::shared_ptr<const engine::AudioClip> clip;
    std::shared_ptr<const engine::AudioClip> closeClip;
    std::vector<engine::Ref<engine::GameObject>> openedPanels;
    // -1 matches no real frame, so the first close is heard.
    std::int64_t lastCloseFrame = -1;
};

// A function-local static is built on first use, so it is ready even for code that runs during
// static initialisation.
State& S() {
    static State state;
    return state;
}

const engine::BootRegistrar kReset(engine::BootPhase::AtRegistration, "SpeechBubbleSfx",
                                   [] { SpeechBubbleSfx::ResetStatics(); });

}  // namespace

void SpeechBubbleSfx::ResetStatics() {
    S() = State{};
}

SpeechBubbleSfxSource* SpeechBubbleSfx::Source() {
    return S().source.get();
}

bool SpeechBubbleSfx::WasOpened(const engine::GameObject* panel) {
    const auto& set = S().openedPanels;
    // The null test comes first because a Ref to a destroyed object also gives null and would
    // otherwise match a null panel.
    return panel != nullptr &&
           std::any_of(set.begin(), set.end(), [&](const auto& ref) { return ref.get() == panel; });
}

void SpeechBubbleSfx::ShowUI(engine::GameObject* panel) {
    if (panel == nullptr)
        return;
    auto& set = S().openedPanels;
    // Drops panels destroyed without HideUI, so the list can't grow with dead entries.
    std::erase_if(set, [](const engine::Ref<engine::GameObject>& ref) { return !ref; });
    if (!WasOpened(panel))
        set.emplace_back(panel);
    // Read before SetActive, which would make it true every time.
    const bool wasActive = panel->activeSelf();
    panel->SetActive(true);
    // A panel that was already active gets no sound or backdrop, but it is now in the list, so its
    // close can still sound.
    if (wasActive)
        return;
    if (auto* image = panel->GetComponent<engine::Image>()) {
        FullScreenModalBlocker::CoverIfModal(image);
    }
    Play();
}

void SpeechBubbleSfx::HideUI(engine::GameObject* panel) {
    if (panel == nullptr)
        return;
    auto& set = S().openedPanels;
    auto it =
        std::find_if(set.begin(), set.end(), [&](const auto& ref) { return ref.get() == panel; });
    if (it == set.end()) {
        panel->SetActive(false);
        return;
    }
    set.erase(it);
    // Taken before deactivating. A panel under an inactive parent wasn't visible, so it closes
    // silently.
    const bool wasShown = panel->activeInHierarchy();
    panel->SetActive(false);
    if (!wasShown)
        return;
    const std::int64_t frame = engine::Time::frameCount();
    if (S().lastCloseFrame == frame)
        return;  // several windows closing together: one sound
    // Two windows closing in frame 500: the first stores 500 and plays, the second finds 500 and
    // returns.
    S().lastCloseFrame = frame;
    PlayClip(S().closeClip, CloseClipPath);
}

void SpeechBubbleSfx::Play() {
    PlayClip(S().clip, OpenClipPath);
}

// `clip` is a reference into the shared state, so a loaded clip is kept for later calls; after a
// failed load the next call tries again.
void SpeechBubbleSfx::PlayClip(std::shared_ptr<const engine::AudioClip>& clip, const char* path) {
    if (!clip)
        clip = engine::AudioClipStore::Instance().Load(path);
    if (!clip || !engine::Application::isPlaying())
        return;
    State& s = S();
    // The Ref turns null if the object is destroyed, and the next sound then makes a new one.
    if (!s.source) {
        engine::GameObject& object = engine::GameObject::Create(SpeechBubbleSfxSource::ObjectName);
        engine::DontDestroyOnLoad(object);
        s.source = &object.AddComponent<SpeechBubbleSfxSource>();
    }
    s.source->PlayOneShot(clip);
}

}  // namespace kv
