#pragma once
// The progress of an asynchronous scene load. progress() goes from 0 to 0.9 while the scene is
// built; with allowSceneActivation false it stays at 0.9 and the scene waits, built but not
// loaded. Once activation is allowed the scene is activated at a later frame's load pass:
// progress becomes 1, isDone true, and the completion callbacks run (right after the scene's
// loaded notice). A scene whose builder failed is never activated: the operation is done at
// once with failed() true, and its completion callbacks run.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    const std::string& sceneName() const { return sceneName_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }

    // Runs `callback` when the load completes, or at once when it already has.
    void OnCompleted(std::function<void(AsyncOperation&)> callback);

private:
    friend class SceneManager;
    void SetProgress(float p) { progress_ = p; }
    void Complete();
    void Fail();

    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    bool allowActivation_ = true;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
