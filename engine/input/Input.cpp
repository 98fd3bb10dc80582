/*
 * Turns injected keyboard, text, pointer and wheel events into a state that stays fixed for one
 * frame. The Inject methods only add to pending queues. BeginFrame wipes the last frame's presses,
 * releases and movement, replays the queues in order into the held keys and the pointer list, then
 * empties them. A release-all cuts the key and pointer queues in two, so that BeginFrame can lift
 * everything between the two halves.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

Input& Input::Main() {
    static Input input;
    return input;
}

void Input::SetBit(Bits& b, Key k, bool on) {
    const auto i = static_cast<unsigned>(k);
    // Key value 70 lands in word 1, bit 6 (70 / 64 and 70 % 64), the layout Bit reads back.
    const uint64_t mask = uint64_t{1} << (i % 64);
    if (on)
        b[i / 64] |= mask;
    else
        b[i / 64] &= ~mask;
}

void Input::InjectKey(Key key, bool down) {
    // AnyKeyDown tests whole words, so a bit set for either of these would count as a key press.
    if (key == Key::None || key == Key::Count)
        return;
    pendingKeys_.push_back({key, down});
}

void Input::InjectText(std::string_view utf8) {
    pendingText_.append(utf8);
}

void Input::InjectPointer(PointerAction action, int id, Vec2 position, int button) {
    pendingPointers_.push_back({action, id, position, button});
}

void Input::InjectScroll(Vec2 delta) {
    pendingScroll_ += delta;
}

void Input::InjectReleaseAll() {
    pendingReleaseAll_ = true;
    // The marks are queue lengths: with two keys pending the mark is 2, so entries 0 and 1 are
    // applied before the release and later ones after it. A second call before the frame moves the
    // marks forward.
    releaseKeyMark_ = pendingKeys_.size();
    releasePointerMark_ = pendingPointers_.size();
}

PointerState& Input::PointerFor(int id) {
    for (PointerState& p : pointers_) {
        if (p.id == id)
            return p;
    }
    // An unknown id gets a new entry. The reference is good only until pointers_ grows or loses
    // entries.
    PointerState& p = pointers_.emplace_back();
    p.id = id;
    return p;
}

void Input::ApplyPointer(const PointerEvent& e) {
    PointerState& p = PointerFor(e.id);
    switch (e.action) {
        case PointerAction::Down:
            p.down = true;
            p.pressedThisFrame = true;
            p.pressPosition = e.position;
            p.position = e.position;  // a press is not a movement
            break;
        case PointerAction::Move:
            break;
        case PointerAction::Up:
            p.down = false;
            p.releasedThisFrame = true;
            break;
    }
    // Movement adds up over the frame: moves from x = 10 to 14 and then 20 give a delta of 4 + 6 =
    // 10. An Up at a new position counts as movement too.
    p.delta += e.position - p.position;
    p.position = e.position;
}

void Input::BeginFrame() {
    ++frames_;
    pressed_ = {};
    released_ = {};
    repeated_ = {};

    // Pointers released last frame are forgotten; the mouse stays known for hover.
    std::erase_if(pointers_,
                  [](const PointerState& p) { return !p.down && p.id != kMousePointer; });
    for (PointerState& p : pointers_) {
        p.pressedThisFrame = false;
        p.releasedThisFrame = false;
        p.delta = {};
    }

    // Events in the order they came: a key pressed before the window lost focus is lifted
    // with the rest, since its release will happen in another window.
    events_.clear();
    const bool release = pendingReleaseAll_;
    pendingReleaseAll_ = false;
    // Without a release both marks are the queue ends, and the second pair of Apply calls gets
    // empty ranges.
    const std::size_t keyMark = release ? releaseKeyMark_ : pendingKeys_.size();
    const std::size_t pointerMark = release ? releasePointerMark_ : pendingPointers_.size();
    ApplyKeys(0, keyMark);
    ApplyPointers(0, pointerMark);
    if (release)
        ReleaseEverything();
    ApplyKeys(keyMark, pendingKeys_.size());
    ApplyPointers(pointerMark, pendingPointers_.size());
    pendingKeys_.clear();
    pendingPointers_.clear();

    text_.swap(pendingText_);
    // After the swap this holds the previous frame's text, which would be typed again if it
    // stayed.
    pendingText_.clear();

    scroll_ = pendingScroll_;
    pendingScroll_ = {};
}

void Input::ApplyKeys(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        const KeyEvent& e = pendingKeys_[i];
        if (e.down) {
            // held_ changes as the loop runs, so two downs in one batch give a press and then a
            // repeat.
            if (GetKey(e.key)) {
                SetBit(repeated_, e.key, true);
            } else {
                SetBit(held_, e.key, true);
                SetBit(pressed_, e.key, true);
            }
        } else if (GetKey(e.key)) {
            // An up for a key that is not held is ignored, so a key lifted by ReleaseEverything
            // reports no second release when its real one arrives.
            SetBit(held_, e.key, false);
            SetBit(released_, e.key, true);
        }
    }
}

void Input::ApplyPointers(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        events_.push_back(pendingPointers_[i]);
        ApplyPointer(pendingPointers_[i]);
    }
}

void Input::ReleaseEverything() {
    for (int k = 1; k < kKeyCount; ++k) {
        const auto key = static_cast<Key>(k);
        if (GetKey(key)) {
            SetBit(held_, key, false);
            SetBit(released_, key, true);
        }
    }
    // ApplyPointer finds each of these by its id, so the list does not grow while it is walked.
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        if (!pointers_[i].down)
            continue;
        // Releasing at the pointer's own position adds no movement. The event also goes to
        // events_, so readers of the event list see the release as well.
        const PointerEvent up{PointerAction::Up, pointers_[i].id, pointers_[i].position, 0};
        events_.push_back(up);
        ApplyPointer(up);
    }
}

void Input::EndFrame() {}

bool Input::AnyKeyDown() const {
    return std::any_of(pressed_.begin(), pressed_.end(), [](uint64_t w) { return w != 0; });
}

const PointerState* Input::FindPointer(int id) const {
    for (const PointerState& p : pointers_) {
        if (p.id == id)
            return &p;
    }
    // A found pointer refers into pointers_, so it must not be kept past the next BeginFrame.
    return nullptr;
}

}  // namespace engine
