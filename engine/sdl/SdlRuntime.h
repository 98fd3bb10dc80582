#pragma once
// Owns the SDL, SDL_image and SDL_ttf libraries for the life of a backend. The headless backend
// starts no video and no audio subsystem: it draws into a memory surface only.

namespace engine {

class SdlRuntime {
public:
    enum class Mode { Headless, Window };

    explicit SdlRuntime(Mode mode);  // throws SdlError
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    Mode GetMode() const { return mode_; }

private:
    Mode mode_;
};

}  // namespace engine
