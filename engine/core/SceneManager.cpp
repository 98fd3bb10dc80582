/*
 * Carries out requests to load and unload scenes, over one or more frames. A request runs at once
 * through RunNow or waits in pending_, which ProcessPending works through from the front, stopping
 * at the first one not finished. Run takes a load through Build, which fills a Scene not yet in
 * loaded_, then Activate, which adds it there and wakes it. With spread_ set, Build does one share
 * per call and ContinueWaking starts components in later frames. While loading_ is above zero,
 * requests made by hooks are queued rather than nested.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

SceneManager::SceneManager() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {
    persistent_->persistent_ = true;
    persistent_->live_ = true;
}

SceneManager::~SceneManager() {
    UnloadAll();
}

SceneManager& SceneManager::Get() {
    Engine* e = Engine::Current();
    if (!e) {
        std::fputs("engine::SceneManager::Get() needs a running engine::Engine\n", stderr);
        std::terminate();
    }
    return e->scenes();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::CanLoadScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

std::vector<std::string> SceneManager::RegisteredScenes() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_)
        names.push_back(name);
    return names;
}

void SceneManager::SetScenePreparation(std::string name, std::function<void()> prepare) {
    preparations_[std::move(name)] = std::move(prepare);
}

void SceneManager::Prepare(std::string_view name) {
    if (auto it = preparations_.find(name); it != preparations_.end() && it->second)
        it->second();
}

bool SceneManager::Deferred() const {
    const Engine* e = Engine::Current();
    return loading_ > 0 || (e && e->busy());
}

// Run's result is dropped here, so a load that needs another frame has to go through pending_
// instead.
void SceneManager::RunNow(Request& request) {
    ++loading_;
    Run(request);
    --loading_;
    // Loads asked for by the hooks of this one.
    if (loading_ == 0 && !Deferred())
        ProcessPending();
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!CanLoadScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: no such scene");
        return false;
    }
    Prepare(name);
    Request request;
    request.name = std::string(name);
    request.mode = mode;
    // A non-empty queue also defers the load, so it cannot overtake earlier requests. True means
    // accepted; the scene may not be loaded yet on return.
    if (Deferred() || !pending_.empty() || Waits()) {
        pending_.push_back(std::move(request));
        return true;
    }
    RunNow(request);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    if (!CanLoadScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' cannot be loaded: no such scene");
        return nullptr;
    }
    Prepare(name);
    Request request;
    request.name = std::string(name);
    request.mode = mode;
    request.op = std::make_shared<AsyncOperation>(request.name);
    auto op = request.op;
    pending_.push_back(std::move(request));
    return op;
}

bool SceneManager::UnloadScene(std::string_view name) {
    // Looks at loaded scenes only: a scene whose load is still pending gives false.
    if (!GetSceneByName(name))
        return false;
    Request request;
    request.name = std::string(name);
    request.unload = true;
    if (Deferred() || !pending_.empty()) {
        pending_.push_back(std::move(request));
        return true;
    }
    RunNow(request);
    return true;
}

void SceneManager::ProcessPending() {
    ++loading_;
    // Loads asked for while these run wait for the next frame, so a scene that loads itself
    // on wake cannot spin here.
    std::size_t budget = pending_.size();
    // With two requests waiting the budget is 2; a third pushed by the first stays for the next
    // call. A false from Run keeps its request at the front, holding back those behind it.
    while (budget-- > 0 && !pending_.empty()) {
        if (!Run(pending_.front()))
            break;
        pending_.pop_front();
    }
    --loading_;
}

// Returns true when the request is done with, which includes a failed build and an unload whose
// scene has gone meanwhile; false means call again with the same request. An asynchronous load
// whose build ends in frame 10 reports 0.9 and waits; frame <= builtFrame still holds in frame 10,
// so frame 11 is the first that can activate it.
bool SceneManager::Run(Request& request) {
    if (request.unload) {
        if (Scene* s = GetSceneByName(request.name))
            Unload(*s);
        return true;
    }
    // The gate is asked only before the build begins; a load already under way goes on even if it
    // closes.
    if (!request.built && !GateOpen())
        return false;
    const std::int64_t frame = Time::frameCount();
    if (!request.built || !request.steps.empty()) {
        if (!Build(request)) {
            if (request.op)
                request.op->Fail();
            return true;
        }
        if (!request.steps.empty())
            return false;
        request.builtFrame = frame;
        if (request.op) {
            request.op->SetProgress(0.9f);
            return false;
        }
    }
    if (request.op && !request.op->allowSceneActivation())
        return false;
    // A spread build wakes its scene at a frame of its own; an asynchronous one always does.
    if ((request.op || spread_) && frame <= request.builtFrame)
        return false;
    // Activate runs scene hooks and handlers, so completion relies on this local share instead of
    // reading request afterwards.
    std::shared_ptr<AsyncOperation> op = request.op;
    Activate(std::move(request.built), request.mode);
    if (op)
        op->Complete();
    return true;
}

void SceneManager::BuildLater(std::function<void(Scene&)> step) {
    if (spread_ && steps_ != nullptr) {
        steps_->push_back(std::move(step));
        return;
    }
    step(building_ != nullptr ? *building_ : SceneForNewObjects());
}

// Runs the builder, then the queued steps: in one call when not spread, else one piece per call.
// If the builder queues A and B, and A queues A1, the order is A, A1, B either way; spread, that
// takes four calls, the first for the builder alone. False means an exception ended the build and
// the scene is gone.
bool SceneManager::Build(Request& request) {
    const bool begin = !request.built;
    if (begin)
        request.built = std::make_unique<Scene>(request.name);
    Scene* outer = building_;
    auto* outerSteps = steps_;
    building_ = request.built.get();
    // Steps queued by a step run right after it, before those queued earlier: the scene is made
    // in the same order whether its build is spread or not.
    std::deque<std::function<void(Scene&)>> queued;
    steps_ = &queued;
    const auto settle = [&] {
        request.steps.insert(request.steps.begin(), std::make_move_iterator(queued.begin()),
                             std::make_move_iterator(queued.end()));
        queued.clear();
    };
    std::string error;
    try {
        if (begin) {
            if (auto it = builders_.find(request.name); it != builders_.end() && it->second)
                it->second(*request.built);
            settle();
        }
        while ((!spread_ || !begin) && !request.steps.empty()) {
            std::function<void(Scene&)> step = std::move(request.steps.front());
            // Taken off before it runs, so that settle puts the steps it queues exactly where it
            // stood.
            request.steps.pop_front();
            step(*request.built);
            settle();
            if (spread_)
                break;
        }
    } catch (const std::exception& e) {
        error = e.what();
        // An empty error means success below, so an exception without text needs one.
        if (error.empty())
            error = "unknown error";
    }
    building_ = outer;
    steps_ = outerSteps;
    if (error.empty())
        return true;
    Log::Error("Scene builder failed: " + error, request.name);
    request.built.reset();
    request.steps.clear();
    buildFailed_.Invoke(request.name, error);
    return false;
}

// A Single load drops the old scenes only here, after the new one has been built, so a failed
// build leaves them loaded.
void SceneManager::Activate(std::unique_ptr<Scene> scene, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!loaded_.empty())
            Unload(*loaded_.back());
    }
    Scene& s = *scene;
    loaded_.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single || !active_)
        active_ = &s;
    s.live_ = true;
    if (Lifecycle* l = Lifecycle::Current()) {
        if (spread_) {
            l->Hold(s);
            waking_.push_back({&s, Time::frameCount()});
        }
        // Indexing against a fresh size each round copes with hooks that add roots: the vector may
        // reallocate, but the objects it points to stay put.
        for (std::size_t i = 0; i < s.roots_.size(); ++i) {
            GameObject& root = *s.roots_[i];
            root.RefreshHierarchyState();
            l->SyncTree(root);
        }
    }
    sceneLoaded_.Invoke(s, mode);
}

// Starts the components of spread scenes under one deadline shared by them. A scene activated in
// frame 20 is passed over in that frame, can get starts from 21 on, and is released by the first
// call that finds none left, not by the one that ran the last.
void SceneManager::ContinueWaking() {
    Lifecycle* l = Lifecycle::Current();
    if (waking_.empty() || l == nullptr)
        return;
    const auto until = std::chrono::steady_clock::now() + WakeBudget;
    const std::int64_t frame = Time::frameCount();
    std::erase_if(waking_, [&](const Waking& w) {
        if (w.since == frame)
            return false;
        if (l->HasStartsOf(*w.scene)) {
            l->StartSome(*w.scene, until);
            return false;
        }
        l->Release(*w.scene);
        return true;
    });
}

void SceneManager::Unload(Scene& scene) {
    if (Lifecycle* l = Lifecycle::Current()) {
        l->Release(scene);
        l->TearDownScene(scene);
    }
    // waking_ holds raw pointers, so the entry must go before the scene is destroyed.
    std::erase_if(waking_, [&](const Waking& w) { return w.scene == &scene; });
    scene.live_ = false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
    if (it == loaded_.end())
        return;
    // Out of loaded_ and no longer active before handlers run, yet still alive for them through
    // owned.
    std::unique_ptr<Scene> owned = std::move(*it);
    loaded_.erase(it);
    if (active_ == &scene)
        active_ = loaded_.empty() ? nullptr : loaded_.front().get();
    sceneUnloaded_.Invoke(*owned);
    owned.reset();
}

void SceneManager::UnloadAll() {
    pending_.clear();
    while (!loaded_.empty())
        Unload(*loaded_.back());
    if (persistent_) {
        if (Lifecycle* l = Lifecycle::Current())
            l->TearDownScene(*persistent_);
        persistent_->roots_.clear();
        persistent_->live_ = true;
    }
}

Scene* SceneManager::GetSceneAt(std::size_t index) const {
    return index < loaded_.size() ? loaded_[index].get() : nullptr;
}

// Names need not be unique: of two loaded copies the one earlier in loaded_ wins, also for
// UnloadScene.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& s : loaded_) {
        if (s->name() == name)
            return s.get();
    }
    return nullptr;
}

bool SceneManager::SetActiveScene(Scene& scene) {
    for (const auto& s : loaded_) {
        if (s.get() == &scene) {
            active_ = &scene;
            return true;
        }
    }
    return false;
}

Scene& SceneManager::SceneForNewObjects() {
    // The scene under construction comes first, so objects a builder makes do not land in the
    // active one.
    if (building_)
        return *building_;
    if (active_)
        return *active_;
    // Nothing loaded yet (start-up code): an empty scene to hold the objects.
    auto scene = std::make_unique<Scene>("Untitled");
    scene->live_ = true;
    active_ = scene.get();
    // Being in loaded_, this scene is unloaded by the next Single load like the others there;
    // sceneLoaded_ is not raised for it.
    loaded_.push_back(std::move(scene));
    return *active_;
}

void SceneManager::MoveToScene(GameObject& object, Scene& target) {
    // The whole tree moves, even when object is a child deep inside it.
    GameObject& root = object.root();
    if (root.scene_ == &target)
        return;
    std::unique_ptr<GameObject> self = root.Detach();
    if (!self)
        return;
    root.AttachTo(nullptr, &target, std::move(self));
    root.RefreshHierarchyState();
    if (Lifecycle* l = Lifecycle::Current())
        l->SyncTree(root);
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    MoveToScene(object, *persistent_);
}

EventToken SceneManager::SubscribeSceneLoaded(std::function<void(Scene&, LoadSceneMode)> h) {
    return sceneLoaded_.Subscribe(std::move(h));
}

bool SceneManager::UnsubscribeSceneLoaded(EventToken token) {
    return sceneLoaded_.Unsubscribe(token);
}

EventToken SceneManager::SubscribeSceneUnloaded(std::function<void(Scene&)> h) {
    return sceneUnloaded_.Subscribe(std::move(h));
}

bool SceneManager::UnsubscribeSceneUnloaded(EventToken token) {
    return sceneUnloaded_.Unsubscribe(token);
}

EventToken SceneManager::SubscribeBuildFailed(
    std::function<void(const std::string&, const std::string&)> h) {
    return buildFailed_.Subscribe(std::move(h));
}

bool SceneManager::UnsubscribeBuildFailed(EventToken token) {
    return buildFailed_.Unsubscribe(token);
}

// Loaded scenes are searched in the order of loaded_, the persistent one last.
GameObject* SceneManager::Find(std::string_view path) const {
    for (const auto& s : loaded_) {
        if (GameObject* o = s->Find(path))
            return o;
    }
    return persistent_->Find(path);
}

}  // namespace engine
