#pragma once
// SceneManager: the registry of scene builders and the loaded scenes of the running Engine.
//
// Loading:
// - LoadScene(name, mode) builds the scene with its builder, then activates it. Called while a
//   frame or an application notice is running, the load waits for the next frame's load pass
//   (the first thing Engine::Step does); called between frames it happens at once.
// - Single mode first unloads every loaded scene (the persistent pseudo-scene stays), then the
//   new scene becomes the active one. Additive keeps the others and the active scene.
// - Activation: the scene becomes loaded, every component of it wakes and the enabled ones get
//   OnEnable (tree order), then the scene-loaded notice goes out, then later the Starts.
// - LoadSceneAsync: see AsyncOperation. The scene is built at the first load pass after the
//   request and activated at a later one once activation is allowed; a load that waits for
//   activation holds back the loads requested after it.
// - Builders receive the new Scene and create its objects in it (GameObject::Create and
//   Instantiate also put new roots into the scene being built).
//
// - Preparation: a scene may have one (its pictures decoded ahead on workers); it starts when
//   the load is asked for. While the load gate says no, loads wait in the queue and frames go
//   on, so the window keeps drawing while a preparation runs; without a gate loads never wait.
//
// - Waking: a spread build's scene wakes over frames too. At its activation frame it becomes
//   loaded and its components wake and enable as ever, but none starts; from the next frame on
//   WakeBudget's worth of its Starts run before each frame's own Starts, in the order they would
//   all have run at once, and the frame after the last it updates whole. Until then its components
//   skip every pass and its routines wait (Scene::waking), so none runs before all have started.
//
// - Steps: a builder may hand parts of its work to BuildLater. When builds are spread (the
//   window), those steps wait: the load runs its builder at one frame and one step at each frame
//   after (the steps a step hands on coming right after it), then activates the scene at the
//   frame after the last, so that no frame carries the whole build while the scene left keeps
//   running. The scene is made in the same order as when builds are not spread, where a step
//   runs at once, inside the call, and the builder returns with its scene whole.
//
// Unknown names are refused with an error line (false / nullptr); CanLoadScene asks first.
//
// A builder that throws leaves a scene with only part of its objects: it is dropped unseen,
// the loaded scenes stay as they were, an asynchronous load ends failed, and the build-failed
// notice names the scene and the error so that the game can send the player somewhere whole.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // The running engine's scene manager.
    static SceneManager& Get();

    // Registering a name again replaces its builder.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool CanLoadScene(std::string_view name) const;
    std::vector<std::string> RegisteredScenes() const;

    void SetScenePreparation(std::string name, std::function<void()> prepare);
    void SetLoadGate(std::function<bool()> ready) { gate_ = std::move(ready); }
    void SetSpreadsBuilds(bool spread) { spread_ = spread; }
    // The window: work a scene could do at once is better spread over frames.
    bool spreadsBuilds() const { return spread_; }
    // Inside a spread build: `step` runs later on the scene being built. Elsewhere: at once, on
    // the scene being built or else the scene for new objects.
    void BuildLater(std::function<void(Scene&)> step);

    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a loaded scene by name (deferred like LoadScene). False when none is loaded.
    bool UnloadScene(std::string_view name);

    // Loaded scenes in load order (the persistent pseudo-scene is not among them).
    std::size_t sceneCount() const { return loaded_.size(); }
    Scene* GetSceneAt(std::size_t index) const;
    Scene* GetSceneByName(std::string_view name) const;
    Scene* activeScene() const { return active_; }
    bool SetActiveScene(Scene& scene);
    Scene& persistentScene() { return *persistent_; }
    // Where new roots go: the scene being built, else the active scene (an empty "Untitled"
    // scene is made when nothing is loaded).
    Scene& SceneForNewObjects();

    // Moves a root object (with its tree) into another scene; a child is moved with its root.
    void MoveToScene(GameObject& object, Scene& target);
    void DontDestroyOnLoad(GameObject& object);

    // Notice after every activation (see above), with the mode it was loaded in.
    EventToken SubscribeSceneLoaded(std::function<void(Scene&, LoadSceneMode)> handler);
    bool UnsubscribeSceneLoaded(EventToken token);
    EventToken SubscribeSceneUnloaded(std::function<void(Scene&)> handler);
    bool UnsubscribeSceneUnloaded(EventToken token);
    // Notice after a builder failed: the scene's name and the error.
    EventToken SubscribeBuildFailed(std::function<void(const std::string&, const std::string&)> h);
    bool UnsubscribeBuildFailed(EventToken token);

    // Searches over the loaded scenes in load order, then the persistent pseudo-scene.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindFirstObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <class Fn>
    void ForEachScene(Fn&& fn) const;  // fn(Scene&), loaded scenes then persistent

    // What a frame may spend on a waking scene's Starts.
    static constexpr std::chrono::microseconds WakeBudget{4000};

    // Called by the Engine at the start of every frame.
    void ProcessPending();
    // Called by the Engine before the frame's Starts.
    void ContinueWaking();
    bool HasPending() const { return !pending_.empty(); }
    // Unloads everything, the persistent pseudo-scene included (engine shutdown).
    void UnloadAll();

private:
    struct Request {
        std::string name;
        LoadSceneMode mode = LoadSceneMode::Single;
        bool unload = false;
        std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
        std::unique_ptr<Scene> built;
        std::deque<std::function<void(Scene&)>> steps;
        std::int64_t builtFrame = 0;
    };

    bool Deferred() const;
    void Prepare(std::string_view name);
    bool GateOpen() const { return !gate_ || gate_(); }
    void RunNow(Request& request);
    // Runs the builder, or the next step; every step when builds are not spread. False when one
    // threw: the half-built scene is dropped and the failure told.
    bool Build(Request& request);
    bool Waits() const { return spread_ || !GateOpen(); }
    void Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode);
    void Unload(Scene& scene);
    // Runs one request; false when it must wait for a later frame.
    bool Run(Request& request);

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::map<std::string, std::function<void()>, std::less<>> preparations_;
    std::function<bool()> gate_;
    bool spread_ = false;
    std::deque<std::function<void(Scene&)>>* steps_ = nullptr;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    struct Waking {
        Scene* scene;
        std::int64_t since;  // its activation frame, which starts none of it
    };
    std::vector<Waking> waking_;
    int loading_ = 0;
    std::deque<Request> pending_;
    Event<Scene&, LoadSceneMode> sceneLoaded_;
    Event<Scene&> sceneUnloaded_;
    Event<const std::string&, const std::string&> buildFailed_;
};

template <class T>
T* SceneManager::FindFirstObjectOfType(bool includeInactive) const {
    for (const auto& s : loaded_) {
        if (T* t = s->FindFirstObjectOfType<T>(includeInactive))
            return t;
    }
    return persistent_->FindFirstObjectOfType<T>(includeInactive);
}

template <class T>
std::vector<T*> SceneManager::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& s : loaded_)
        s->FindObjectsOfType(out, includeInactive);
    persistent_->FindObjectsOfType(out, includeInactive);
    return out;
}

template <class Fn>
void SceneManager::ForEachScene(Fn&& fn) const {
    for (std::size_t i = 0; i < loaded_.size(); ++i)
        fn(*loaded_[i]);
    fn(*persistent_);
}

// Shorthands over the running engine's scene manager.
template <class T>
T* FindFirstObjectOfType(bool includeInactive = false) {
    return SceneManager::Get().FindFirstObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return SceneManager::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
