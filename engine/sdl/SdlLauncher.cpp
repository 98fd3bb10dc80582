#include "engine/sdl/SdlLauncher.h"

#include <exception>
#include <iostream>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/base/Random.h"
#include "engine/core/Boot.h"
#include "engine/core/Engine.h"
#include "engine/core/HeapTrim.h"
#include "engine/core/Log.h"
#include "engine/core/StopSignal.h"
#include "engine/core/Time.h"
#include "engine/files/FileSystem.h"
#include "engine/headless/EngineScriptWorld.h"
#include "engine/headless/ScriptRunner.h"
#include "engine/input/Input.h"
#include "engine/openal/OpenAlAudioBackend.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/ResourcePrefetch.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/SdlAssetLoaders.h"
#include "engine/sdl/SdlHeadlessBackend.h"
#include "engine/sdl/SdlWindowBackend.h"
#include "engine/three/CaptureQueue.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr std::uint32_t kHeadlessSeed = 1;

constexpr int kStartFailed = 2;

// Builds the engine and the first scene around a backend that already exists.
// The window plays through the sound device when there is one; headless runs (and machines
// without sound) keep the silent mixer, which still times every voice.
class SoundDevice {
public:
    explicit SoundDevice(bool open) {
        std::unique_ptr<AudioBackend> device = open ? MakeOpenAlAudioBackend() : nullptr;
        if (open && !device) {
            Log::Warning("No sound device; the game runs silent");
        }
        AudioSystem::Instance().SetBackend(std::move(device));
    }
    ~SoundDevice() { AudioSystem::Instance().SetBackend(nullptr); }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
};

class Session {
public:
    Session(const GameSetup& setup, bool window) : ui_(engine_, Input::Main()) {
        engine_.AddFramePhase(FramePhase::EndOfFrame, [this] {
            AudioSystem::Instance().Update(Time::unscaledDeltaTime());
            trim_.EndFrame();
        });
        // Once a scene is up, the pictures of the one it replaced that nothing draws any more
        // let go of their textures (the menu's on the street, an area left behind); a picture
        // both scenes show is held by the new one and stays. The heap gives the pages back
        // after the scene's first seconds.
        engine_.scenes().SubscribeSceneLoaded([this](Scene&, LoadSceneMode) {
            ResourcePrefetch::Forget();
            Resources::ReleaseUnused<Sprite>();
            Resources::ReleaseUnused<Texture>();
            trim_.Ask(kTrimAfterFrames);
        });
        if (setup.registerScenes) {
            setup.registerScenes();
        }
        Boot::Run(BootPhase::BeforeFirstScene);
        loaded_ = engine_.scenes().LoadScene(setup.firstScene);
        if (loaded_) {
            Boot::Run(BootPhase::AfterFirstScene);
        } else {
            std::cerr << "kalvanor: cannot load the first scene \"" << setup.firstScene << "\"\n";
        }
        // From the first scene on, the window keeps drawing while the next scene's pictures
        // decode on the workers and its build is spread over frames. Headless loads come at the
        // same frame as ever (a script sees the same frames on every machine), their loaders
        // waiting for the decodes they need.
        if (window) {
            engine_.scenes().SetLoadGate([] { return ResourcePrefetch::Idle(); });
            engine_.scenes().SetSpreadsBuilds(true);
            // Each picture goes up as soon as it is decoded, a bounded share a frame, so that
            // neither one frame nor the heap carries a whole scene's pictures at once.
            engine_.AddFramePhase(FramePhase::BeforeUpdate,
                                  [] { ResourcePrefetch::Finish(ResourcePrefetch::FrameBudget); });
        }
    }
    ~Session() { engine_.SendQuit(); }

    bool Loaded() const { return loaded_; }
    Engine& GetEngine() { return engine_; }
    void DrawEveryFrame(bool draws) { ui_.SetDrawsEveryFrame(draws); }
    // The window shows the UI as the last frame drew it.
    FrameSource LastFrame() {
        return [this]() -> const DrawList& { return ui_.drawList(); };
    }
    // Headless screenshots come between frames: the UI is drawn again as it stands, with the 3D
    // captures that waited for a picture to be asked for.
    FrameSource CurrentState() {
        return [this]() -> const DrawList& {
            CaptureQueue::Main().Flush();
            ui_.Render();
            return ui_.drawList();
        };
    }

private:
    static constexpr int kTrimAfterFrames = 180;
    HeapTrim trim_;  // declared first: it outlives the engine whose scene notice starts it
    Engine engine_;
    UiSystem ui_;
    bool loaded_ = false;
};

// Frees cached pictures while their texture store still exists.
struct CacheRelease {
    ~CacheRelease() {
        ResourcePrefetch::Forget();
        Resources::ClearCache();
    }
};

int RunHeadless(const LaunchOptions& options, const GameSetup& setup) {
    SdlHeadlessBackend backend(options.width, options.height);
    // Nobody sees headless frames: 3D looks and the draw list are made only for a screenshot
    // (--draw-every-frame builds the draw list of every frame all the same).
    CaptureQueue::SetOnDemand(true);
    SoundDevice sound(false);
    CacheRelease release;
    // The street draws its people and traffic from the shared source from the first scene on,
    // before a script can reach its own seed step: a source seeded by the operating system
    // would give each run (and each machine under each load) other frames to check.
    SeedSharedRandom(kHeadlessSeed);
    Session session(setup, false);
    if (!session.Loaded()) {
        return kStartFailed;
    }
    session.DrawEveryFrame(options.drawEveryFrame);
    backend.SetFrameSource(session.CurrentState());
    Engine& engine = session.GetEngine();
    if (!options.script.empty()) {
        EngineScriptWorld world(engine, Input::Main(),
                                [&backend](const std::string& file, std::string& error) {
                                    return backend.Screenshot(file, error);
                                });
        ScriptRunner runner(world);
        return runner.RunFile(options.script, std::cerr);
    }
    for (int i = 0;
         i < options.frames.value_or(1) && !engine.quitRequested() && !StopSignal::Requested();
         ++i) {
        engine.Step(ScriptRunner::kFrame);
    }
    if (!options.screenshot.empty()) {
        std::string error;
        if (!backend.Screenshot(options.screenshot, error)) {
            std::cerr << "kalvanor: screenshot failed: " << error << "\n";
            return 1;
        }
    }
    return 0;
}

int RunWindow(const LaunchOptions& options, const GameSetup& setup) {
    SdlAssetLoaders::Register();
    ResourcePrefetch::Folders(setup.firstPictures);
    SdlWindowBackend backend(options.width, options.height, setup.title, options.sizeGiven);
    SoundDevice sound(true);
    CacheRelease release;
    Session session(setup, options.script.empty());
    if (!session.Loaded()) {
        return kStartFailed;
    }
    if (!options.script.empty()) {
        // The script steps the game; the window shows every frame and takes its events.
        backend.SetFrameSource(session.CurrentState());
        backend.PumpAndPresent();
        EngineScriptWorld world(
            session.GetEngine(), Input::Main(),
            [&backend](const std::string& file, std::string& error) {
                return backend.Screenshot(file, error);
            },
            [&backend] { backend.PumpAndPresent(); });
        ScriptRunner runner(world);
        return runner.RunFile(options.script, std::cerr);
    }
    backend.SetFrameSource(session.LastFrame());
    return backend.Run(session.GetEngine(), options.frames, options.screenshot);
}

}  // namespace

int SdlLauncher::Run(const LaunchOptions& options, const GameSetup& setup) {
    if (!options.dataDir.empty())
        SetPersistentDataPath(options.dataDir);
    // Before SDL starts, so that a kill closes the game the way the window's close button does.
    StopSignal::Install();
    try {
        Boot::Run(BootPhase::AtRegistration);
        return options.headless ? RunHeadless(options, setup) : RunWindow(options, setup);
    } catch (const std::exception& e) {
        std::cerr << "kalvanor: " << e.what() << "\n";
        return kStartFailed;
    }
}

int SdlLauncher::Main(int argc, char** argv, const GameSetup& setup) {
    HeapTrim::KeepHeapLean();
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = argc > 0 ? argv[0] : "kalvanor";
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(args, options, error)) {
        std::cerr << program << ": " << error << "\n" << LaunchOptions::Usage(program);
        return kStartFailed;
    }
    if (options.help) {
        std::cout << LaunchOptions::Usage(program);
        return 0;
    }
    return Run(options, setup);
}

}  // namespace engine
