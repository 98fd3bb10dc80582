#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/Key.h"

namespace engine {

enum class PointerAction : uint8_t { Down, Move, Up };

// Pointer ids: the mouse is kMousePointer (its button in `button`), touches use their finger
// index (0, 1, ...). Positions are screen pixels, origin at the BOTTOM-left, y up (the same space
// as drawing; backends with a top-left origin convert with y = height - y).
inline constexpr int kMousePointer = -1;

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    int id = 0;
    Vec2 position;
    int button = 0;  // 0 left / primary, 1 right, 2 middle
};

// The state of a pointer as of the current frame.
struct PointerState {
    int id = 0;
    Vec2 position;
    Vec2 pressPosition;  // where it went down last
    Vec2 delta;          // movement since the previous frame
    bool down = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

// Keyboard, text and pointer state for one frame.
//
// The backend (or a headless script) injects events at any time; they queue up and take effect
// at the next BeginFrame, which the frame driver calls before any update. Queries between
// BeginFrame and the next BeginFrame see that frame's state. A key pressed and released before
// one frame reports both "pressed" and "released" in that frame and is not held.
class Input {
public:
    // The process-wide instance fed by the backend.
    static Input& Main();

    // --- feeding -------------------------------------------------------------------------------
    // A down for a key already held counts as a repeat (see KeyRepeated).
    void InjectKey(Key key, bool down);
    void InjectText(std::string_view utf8);
    void InjectPointer(PointerAction action, int id, Vec2 position, int button = 0);
    // Mouse wheel: y > 0 scrolls content up (towards its start), as with most wheels.
    void InjectScroll(Vec2 delta);
    void SetKeyboardPresent(bool present) { keyboardPresent_ = present; }
    // Releases every held key and pointer at the next frame (focus lost, scene reset): what was
    // injected before it is lifted too, what comes after it stands.
    void InjectReleaseAll();

    // --- frame driver --------------------------------------------------------------------------
    void BeginFrame();
    void EndFrame();

    // --- queries -------------------------------------------------------------------------------
    bool GetKey(Key key) const { return Bit(held_, key); }
    bool GetKeyDown(Key key) const { return Bit(pressed_, key); }
    bool GetKeyUp(Key key) const { return Bit(released_, key); }
    // Pressed this frame or auto-repeated by the platform this frame.
    bool KeyRepeated(Key key) const { return Bit(pressed_, key) || Bit(repeated_, key); }
    bool AnyKeyDown() const;
    // UTF-8 text typed this frame.
    const std::string& TextThisFrame() const { return text_; }
    // Pointer events of this frame, in the order they happened.
    std::span<const PointerEvent> PointerEvents() const { return events_; }
    // Pointers known this frame (down ones, and ones released this frame).
    std::span<const PointerState> Pointers() const { return pointers_; }
    const PointerState* FindPointer(int id) const;
    Vec2 ScrollDelta() const { return scroll_; }
    bool KeyboardPresent() const { return keyboardPresent_; }
    int FrameCount() const { return frames_; }

private:
    struct KeyEvent {
        Key key;
        bool down;
    };
    using Bits = std::array<uint64_t, (kKeyCount + 63) / 64>;
    static bool Bit(const Bits& b, Key k) {
        auto i = static_cast<unsigned>(k);
        return (b[i / 64] >> (i % 64)) & 1u;
    }
    static void SetBit(Bits& b, Key k, bool on);
    PointerState& PointerFor(int id);
    void ApplyPointer(const PointerEvent& e);
    void ApplyKeys(std::size_t from, std::size_t to);
    void ApplyPointers(std::size_t from, std::size_t to);
    void ReleaseEverything();

    Bits held_{}, pressed_{}, released_{}, repeated_{};
    std::vector<KeyEvent> pendingKeys_;
    std::string pendingText_, text_;
    std::vector<PointerEvent> pendingPointers_, events_;
    std::vector<PointerState> pointers_;
    Vec2 pendingScroll_, scroll_;
    bool pendingReleaseAll_ = false;
    // Where the last release-all stood among the pending keys and pointer events.
    std::size_t releaseKeyMark_ = 0, releasePointerMark_ = 0;
    bool keyboardPresent_ = true;
    int frames_ = 0;
};

}  // namespace engine
