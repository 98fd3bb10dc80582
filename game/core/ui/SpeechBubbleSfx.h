#pragma once
// How windows open and close: ShowUI activates a window with the open sound (and makes a known
// modal backdrop cover the screen); HideUI deactivates it with the close sound when ShowUI had
// opened it, at most one close sound per frame. The sounds are the resources "Sound/OpenHUD" and
// "Sound/CloseHUD"; a missing one is silent.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace kv {

class SpeechBubbleSfxSource;

class SpeechBubbleSfx {
public:
    static constexpr const char* OpenClipPath = "Sound/OpenHUD";
    static constexpr const char* CloseClipPath = "Sound/CloseHUD";

    static void ShowUI(engine::GameObject* panel);
    static void HideUI(engine::GameObject* panel);
    // The open sound once (the floating speech bubbles use it alone).
    static void Play();

    // Whether the panel is among the windows opened through ShowUI.
    static bool WasOpened(const engine::GameObject* panel);
    // The voices' object, or null before the first sound.
    static SpeechBubbleSfxSource* Source();
    // Forgets the run's state (at registration and in tests).
    static void ResetStatics();

private:
    static void PlayClip(std::shared_ptr<const engine::AudioClip>& clip, const char* path);
};

}  // namespace kv
