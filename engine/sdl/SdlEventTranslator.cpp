/*
 * Routes each SDL event either to Input, as keys, text, pointers or scrolling, or to the sink, as
 * focus, pause, resize and quit notices. Handle is the entry point and passes window events on to
 * HandleWindow. Mouse and touch positions take separate first steps to drawable pixels, then share
 * InArea, so both depend on the sizes and area last given to SetScreen. The finger table lives
 * between events: a touch enters it on finger down and leaves it on finger up.
 */
#include "engine/sdl/SdlEventTranslator.h"

#include <SDL_touch.h>

#include <algorithm>

#include "engine/sdl/SdlKeyMap.h"

namespace engine {
namespace {

// SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2, with left
// as 0.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

void SdlEventTranslator::SetScreen(int windowWidth, int windowHeight, int pixelWidth,
                                   int pixelHeight, std::optional<FrameRect> area) {
    // At least 1, because FromWindow divides by the window size and a zero would give infinite or
    // undefined positions.
    windowWidth_ = static_cast<float>(std::max(windowWidth, 1));
    windowHeight_ = static_cast<float>(std::max(windowHeight, 1));
    pixelWidth_ = static_cast<float>(std::max(pixelWidth, 1));
    pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
    // Without an area the whole drawable is used, so positions count from its bottom-left corner.
    area_ = area.value_or(
        FrameRect{0, 0, static_cast<int>(pixelWidth_), static_cast<int>(pixelHeight_)});
}

// Moves the origin to the area's bottom-left corner and turns y upwards. With an area at (100, 50)
// of 800 × 600, the pixel (300, 150) from the top left becomes (200, 500). Points outside the area
// are not clamped and may come out negative.
Vec2 SdlEventTranslator::InArea(float px, float pyFromTop) const {
    return {px - static_cast<float>(area_.x),
            static_cast<float>(area_.y + area_.height) - pyFromTop};
}

// Scales event coordinates to pixels first: in a window 800 wide with a drawable 1600 wide, x =
// 100 becomes pixel 200.
Vec2 SdlEventTranslator::FromWindow(int x, int y) const {
    const float px = static_cast<float>(x) * pixelWidth_ / windowWidth_;
    const float py = static_cast<float>(y) * pixelHeight_ / windowHeight_;
    return InArea(px, py);
}

// SDL gives touch positions as fractions of the window, so the pixel size alone scales them.
Vec2 SdlEventTranslator::FromTouch(float x, float y) const {
    return InArea(x * pixelWidth_, y * pixelHeight_);
}

// Returns the index a finger already holds; for an unknown finger it assigns one if `create` is
// set, otherwise it returns -1.
int SdlEventTranslator::FingerFor(SDL_FingerID finger, bool create) {
    for (const auto& [id, index] : fingers_) {
        if (id == finger)
            return index;
    }
    if (!create)
        return -1;
    int index = 0;
    // Finds the lowest gap: with 0 and 1 held and 0 lifted, the next finger gets 0 while the other
    // keeps 1.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [&](const auto& f) { return f.second == index; })) {
        ++index;
    }
    fingers_.emplace_back(finger, index);
    return index;
}

void SdlEventTranslator::ReleaseFinger(SDL_FingerID finger) {
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [&](const auto& f) { return f.first == finger; }),
                   fingers_.end());
}

void SdlEventTranslator::HandleWindow(const SDL_WindowEvent& e, SdlEventSink& sink) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            sink.OnFocusChanged(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Keys released while another window has focus never reach us.
            input_.InjectReleaseAll();
            sink.OnFocusChanged(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Pause notices go out only when the state changes, since a window can also be
            // maximised or restored without having been minimised.
            if (!minimised_) {
                minimised_ = true;
                sink.OnPauseChanged(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimised_) {
                minimised_ = false;
                sink.OnPauseChanged(false);
            }
            break;
        // SDL sends this for size changes made by the program as well as by the user.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            sink.OnResized();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            sink.OnQuitRequested();
            break;
        default:
            break;
    }
}

void SdlEventTranslator::Handle(const SDL_Event& event, SdlEventSink& sink) {
    switch (event.type) {
        case SDL_QUIT:
            sink.OnQuitRequested();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            sink.OnPauseChanged(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            sink.OnPauseChanged(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindow(event.window, sink);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The key comes from the layout's key code, not the physical position; keys without a
            // mapping are dropped.
            const Key key = KeyFromSdl(event.key.keysym.sym);
            if (key != Key::None)
                input_.InjectKey(key, event.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            input_.InjectText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID)
                break;
            input_.InjectPointer(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                kMousePointer, FromWindow(event.button.x, event.button.y),
                ButtonIndex(event.button.button));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID)
                break;
            input_.InjectPointer(PointerAction::Move, kMousePointer,
                                 FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID)
                break;
            // A flipped wheel reports both axes with opposite sign, so they are turned back here.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            input_.InjectScroll({event.wheel.preciseX * flip, event.wheel.preciseY * flip});
            break;
        }
        case SDL_FINGERDOWN:
            input_.InjectPointer(PointerAction::Down, FingerFor(event.tfinger.fingerId, true),
                                 FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            // Motion never creates an entry, so a finger whose press was not seen is ignored.
            const int id = FingerFor(event.tfinger.fingerId, false);
            if (id >= 0) {
                input_.InjectPointer(PointerAction::Move, id,
                                     FromTouch(event.tfinger.x, event.tfinger.y));
            }
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerFor(event.tfinger.fingerId, false);
            if (id >= 0) {
                input_.InjectPointer(PointerAction::Up, id,
                                     FromTouch(event.tfinger.x, event.tfinger.y));
                // Released only after the Up is injected, so the index stays taken until its
                // pointer has ended.
                ReleaseFinger(event.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
